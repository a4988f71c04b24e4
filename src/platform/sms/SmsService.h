#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavorin::sms {

// Why the service refused a message, in the words it shows the user.
struct SmsRefusal {
    std::string title;
    std::string text;
    bool operator==(const SmsRefusal&) const = default;
};

// The answer of a send that leaves telling a refusal to its caller.
struct SmsAnswer {
    std::string packageId;              // as SendSms answers it
    std::optional<SmsRefusal> refusal;  // why it was refused, when the service says
};

// The outside SMS service. All arguments and answers are texts.
class SmsService {
  public:
    virtual ~SmsService() = default;

    // Hands one message for one mobile number to the service. Answers the package id; a package
    // id whose number is above 0 means the message was accepted; "" when it was not.
    virtual std::string SendSms(std::string_view user, std::string_view password,
                                std::string_view header, std::string_view reserved,
                                std::string_view message, std::string_view gsm,
                                std::string_view flag) = 0;
    // Sends as SendSms does but shows nothing: a refusal comes back with its reason, so that a
    // run over many recipients tells one reason once rather than for each recipient.
    virtual SmsAnswer SendSmsQuietly(std::string_view user, std::string_view password,
                                     std::string_view header, std::string_view reserved,
                                     std::string_view message, std::string_view gsm,
                                     std::string_view flag) = 0;
    // The delivery state of a sent package: "1" sending, "2" delivered, "3" not delivered, or
    // "" when there is none.
    virtual std::string QueryDeliveryStatus(std::string_view user, std::string_view password,
                                            std::string_view packageId, std::string_view first,
                                            std::string_view second, std::string_view flag) = 0;
    // How many messages the account may still send, as a number text.
    virtual std::string QueryCredit(std::string_view user, std::string_view password,
                                    std::string_view flag) = 0;
};

// An SMS service for tests: it records every call with its arguments and answers from set
// values.
class FakeSmsService : public SmsService {
  public:
    struct Call {
        std::string operation;  // "SendSms", "QueryDeliveryStatus", "QueryCredit"
        std::vector<std::string> arguments;
    };

    std::string SendSms(std::string_view user, std::string_view password, std::string_view header,
                        std::string_view reserved, std::string_view message, std::string_view gsm,
                        std::string_view flag) override;
    // Recorded as "SendSms" too; an answer "" comes with `refusal`.
    SmsAnswer SendSmsQuietly(std::string_view user, std::string_view password,
                             std::string_view header, std::string_view reserved,
                             std::string_view message, std::string_view gsm,
                             std::string_view flag) override;
    std::string QueryDeliveryStatus(std::string_view user, std::string_view password,
                                    std::string_view packageId, std::string_view first,
                                    std::string_view second, std::string_view flag) override;
    std::string QueryCredit(std::string_view user, std::string_view password,
                            std::string_view flag) override;

    const std::vector<Call>& Calls() const { return calls_; }
    // Answers of later calls. A send answers the first of `sendAnswers` while it holds any (and
    // drops it); else the next package id, counted up, when `countPackages` is on ("1001",
    // "1002", ...); otherwise `sendAnswer`.
    std::deque<std::string> sendAnswers;
    std::string sendAnswer;
    // The reason given with a refused send (an answer ""), when set.
    std::optional<SmsRefusal> refusal;
    bool countPackages = false;
    long nextPackage = 1001;
    std::string deliveryAnswer;
    std::string creditAnswer = "0";

  private:
    std::vector<Call> calls_;
};

}  // namespace kavorin::sms
