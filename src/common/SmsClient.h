#pragma once
// The program's own SMS client: it opens no connection. Sending and the credit query refuse the
// account with a message box; the delivery query knows no state.

#include <memory>

#include "platform/sms/SmsService.h"

namespace kavorin::forms {
class Dialogs;
}

namespace kavorin::common {
inline namespace PelmoraSMS {

class PelmoraSmsClient : public sms::SmsService {
  public:
    explicit PelmoraSmsClient(forms::Dialogs& dialogs) : dialogs_(dialogs) {}

    // Shows the refusal and answers "" (not accepted).
    std::string SendSms(std::string_view user, std::string_view password, std::string_view header,
                        std::string_view reserved, std::string_view message, std::string_view gsm,
                        std::string_view flag) override;
    // Answers "" with the refusal, showing nothing.
    sms::SmsAnswer SendSmsQuietly(std::string_view user, std::string_view password,
                                  std::string_view header, std::string_view reserved,
                                  std::string_view message, std::string_view gsm,
                                  std::string_view flag) override;
    // Answers "" (no state) without a message.
    std::string QueryDeliveryStatus(std::string_view user, std::string_view password,
                                    std::string_view packageId, std::string_view first,
                                    std::string_view second, std::string_view flag) override;
    // Shows the refusal and answers "0".
    std::string QueryCredit(std::string_view user, std::string_view password,
                            std::string_view flag) override;

  private:
    void ShowRefusal();
    forms::Dialogs& dialogs_;
};

}  // namespace PelmoraSMS
}  // namespace kavorin::common
