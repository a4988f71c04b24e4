#pragma once
// What the two lists of the SMS log show alike: the delivery state words and the row height a
// message text needs.

#include <string>
#include <string_view>

namespace kavorin::sms {

// The word of a stored delivery state ("0" SORULACAK, "1" BEKLEMEDE, "2" GÖNDERİLDİ,
// "3" ULAŞMADI); empty for any other value. An empty value reads as 0.
std::string_view StateWord(std::string_view stored);

// A row height step: from `fromChars` characters of the message on, the row is `height` twips.
struct RowHeightStep {
    std::size_t fromChars;
    int height;
};

}  // namespace kavorin::sms
