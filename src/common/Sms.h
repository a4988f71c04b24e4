#pragma once
// SMS texts: cleaning of a message for the SMS service and filling of a template.

#include <string>
#include <string_view>

namespace kavorin::common {
inline namespace PelmoraSMS {

// Trimmed; tabs and line breaks become blanks, Turkish letters plain Latin ones (İ and ı both
// "i"), a few symbols are removed; trimmed again.
std::string CleanSmsText(std::string_view text);

// The trimmed template with its six placeholders filled in order, then trimmed.
std::string FillSmsTemplate(std::string_view tmpl, std::string_view recordNo,
                            std::string_view customer, std::string_view serialNo,
                            std::string_view brand, std::string_view model, std::string_view fee);

// Title and text of the message shown when the SMS service refuses the account.
inline constexpr std::string_view kSmsRefusedTitle = "SMS GÖNDERİLEMEDİ";
inline constexpr std::string_view kSmsRefusedText =
    "Hata No : 401\r\n\r\nAçıklama : Üyelik Bilgileri Hatalı";

}  // namespace PelmoraSMS
}  // namespace kavorin::common
