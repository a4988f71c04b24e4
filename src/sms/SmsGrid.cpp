/*
 * Turns stored delivery states into their words and shapes one row of a log grid: the mobile
 * number is rewritten in place in its readable form, and the row height is taken from the first
 * step that the message's character count reaches.
 */
#include "sms/SmsGrid.h"

#include <array>

#include "common/Numbers.h"
#include "common/Text.h"
#include "common/Utf8.h"

namespace kavorin::sms {

std::string_view StateWord(std::string_view stored) {
    static constexpr std::array<std::string_view, 4> kWords = {"SORULACAK", "BEKLEMEDE",
                                                               "GÖNDERİLDİ", "ULAŞMADI"};
    // Any value other than 0 to 3, fractions included, gives empty text; "2" gives GÖNDERİLDİ.
    const double n = common::Val(common::TrimBlanks(stored));
    for (std::size_t i = 0; i < kWords.size(); ++i)
        if (n == static_cast<double>(i)) return kWords[i];
    return {};
}

void ShapeLogRow(forms::FlexGrid& grid, int row, std::span<const RowHeightStep> heights) {
    grid.SetTextMatrix(row, kLogGsmCol, common::FormatPhone(grid.TextMatrix(row, kLogGsmCol)));
    const std::size_t length = common::CharCount(grid.TextMatrix(row, kLogTextCol));
    for (const RowHeightStep& step : heights) {
        // The steps are tried in order, so they must run from the longest to the shortest; a
        // message shorter than every step keeps its row height.
        if (length >= step.fromChars) {
            grid.SetRowHeight(row, step.height);
            break;
        }
    }
}

}  // namespace kavorin::sms
