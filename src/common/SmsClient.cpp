#include "common/SmsClient.h"

#include "common/Sms.h"
#include "platform/forms/Dialogs.h"

namespace kavorin::common {
inline namespace PelmoraSMS {

void PelmoraSmsClient::ShowRefusal() {
    forms::MessageRequest box;
    box.text = std::string(kSmsRefusedText);
    box.title = std::string(kSmsRefusedTitle);
    box.buttons = forms::MsgButtons::OKOnly;
    box.icon = forms::MsgIcon::Exclamation;
    dialogs_.MessageBox(box);
}

std::string PelmoraSmsClient::SendSms(std::string_view, std::string_view, std::string_view,
                                      std::string_view, std::string_view, std::string_view,
                                      std::string_view) {
    ShowRefusal();
    return {};
}

std::string PelmoraSmsClient::QueryDeliveryStatus(std::string_view, std::string_view,
                                                  std::string_view, std::string_view,
                                                  std::string_view, std::string_view) {
    return {};
}

std::string PelmoraSmsClient::QueryCredit(std::string_view, std::string_view, std::string_view) {
    ShowRefusal();
    return "0";
}

}  // namespace PelmoraSMS
}  // namespace kavorin::common
