/*
 * Stands in for the SMS service in tests: every call first appends its operation name and all its
 * arguments, copied as texts, to calls_, then answers from the public fields. SendSms goes through
 * SendSmsQuietly, so both are recorded as "SendSms" and draw on the same queue and counter. A send
 * takes its package id from queued answers first, then from the counter, then from the fixed
 * answer.
 */
#include "platform/sms/SmsService.h"

namespace kavorin::sms {

namespace {
// Builds owned strings from the views, so a recorded call keeps its arguments after the caller's
// buffers are gone.
std::vector<std::string> Texts(std::initializer_list<std::string_view> values) {
    return {values.begin(), values.end()};
}
}  // namespace

std::string FakeSmsService::SendSms(std::string_view user, std::string_view password,
                                    std::string_view header, std::string_view reserved,
                                    std::string_view message, std::string_view gsm,
                                    std::string_view flag) {
    // Keeps only the package id and drops any refusal.
    return SendSmsQuietly(user, password, header, reserved, message, gsm, flag).packageId;
}

SmsAnswer FakeSmsService::SendSmsQuietly(std::string_view user, std::string_view password,
                                         std::string_view header, std::string_view reserved,
                                         std::string_view message, std::string_view gsm,
                                         std::string_view flag) {
    calls_.push_back({"SendSms", Texts({user, password, header, reserved, message, gsm, flag})});
    SmsAnswer answer;
    if (!sendAnswers.empty()) {
        answer.packageId = std::move(sendAnswers.front());
        sendAnswers.pop_front();
    } else if (countPackages) {
        // With nextPackage at 1001 this answers "1001" and leaves 1002 for the next send.
        answer.packageId = std::to_string(nextPackage++);
    } else {
        answer.packageId = sendAnswer;
    }
    // Only an empty package id carries the refusal, whichever source gave it.
    if (answer.packageId.empty()) answer.refusal = refusal;
    return answer;
}

std::string FakeSmsService::QueryDeliveryStatus(std::string_view user, std::string_view password,
                                                std::string_view packageId, std::string_view first,
                                                std::string_view second, std::string_view flag) {
    calls_.push_back(
        {"QueryDeliveryStatus", Texts({user, password, packageId, first, second, flag})});
    return deliveryAnswer;
}

std::string FakeSmsService::QueryCredit(std::string_view user, std::string_view password,
                                        std::string_view flag) {
    calls_.push_back({"QueryCredit", Texts({user, password, flag})});
    return creditAnswer;
}

}  // namespace kavorin::sms
