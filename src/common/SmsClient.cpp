/*
 * Implements the SMS service without any network traffic. Each sending or credit call ends in the
 * fixed account refusal, built from the texts in Sms.h. SendSms and QueryCredit show that refusal
 * through the dialogs given at construction. SendSmsQuietly returns it in the answer instead, and
 * QueryDeliveryStatus returns an empty state.
 */
#include "common/SmsClient.h"

#include "common/Sms.h"
#include "platform/forms/Dialogs.h"

namespace kavorin::common {
inline namespace PelmoraSMS {

namespace {

// Built anew on each call from the two constants.
sms::SmsRefusal AccountRefused() {
    return {std::string(kSmsRefusedTitle), std::string(kSmsRefusedText)};
}

}  // namespace

void PelmoraSmsClient::ShowRefusal() {
    const sms::SmsRefusal refusal = AccountRefused();
    forms::MessageRequest box;
    box.text = refusal.text;
    box.title = refusal.title;
    // A single OK button with the exclamation icon.
    box.buttons = forms::MsgButtons::OKOnly;
    box.icon = forms::MsgIcon::Exclamation;
    dialogs_.MessageBox(box);
}

std::string PelmoraSmsClient::SendSms(std::string_view, std::string_view, std::string_view,
                                      std::string_view, std::string_view, std::string_view,
                                      std::string_view) {
    // None of the arguments is read.
    ShowRefusal();
    return {};
}

sms::SmsAnswer PelmoraSmsClient::SendSmsQuietly(std::string_view, std::string_view,
                                                std::string_view, std::string_view,
                                                std::string_view, std::string_view,
                                                std::string_view) {
    // An empty first member with the refusal as the second, and no dialog.
    return {{}, AccountRefused()};
}

std::string PelmoraSmsClient::QueryDeliveryStatus(std::string_view, std::string_view,
                                                  std::string_view, std::string_view,
                                                  std::string_view, std::string_view) {
    return {};
}

std::string PelmoraSmsClient::QueryCredit(std::string_view, std::string_view, std::string_view) {
    ShowRefusal();
    // The credit is reported as "0" after the refusal is shown.
    return "0";
}

}  // namespace PelmoraSMS
}  // namespace kavorin::common
