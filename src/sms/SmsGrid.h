#pragma once
// What the two lists of the SMS log show alike: the delivery state words and the row height a
// message text needs.

#include <span>
#include <string>
#include <string_view>

#include "platform/forms/Forms.h"

namespace kavorin::sms {

// The word of a stored delivery state ("0" SORULACAK, "1" BEKLEMEDE, "2" GÖNDERİLDİ,
// "3" ULAŞMADI); empty for any other value. An empty value reads as 0.
std::string_view StateWord(std::string_view stored);

// A row height step: from `fromChars` characters of the message on, the row is `height` twips.
struct RowHeightStep {
    std::size_t fromChars;
    int height;
};

// The message and the mobile number columns of the log query both lists run.
inline constexpr int kLogTextCol = 6;
inline constexpr int kLogGsmCol = 7;

// Row `row` of a log list: the mobile number written for reading, and the row as high as the
// first of `heights` (the longest first) that its message reaches.
void ShapeLogRow(forms::FlexGrid& grid, int row, std::span<const RowHeightStep> heights);

}  // namespace kavorin::sms
