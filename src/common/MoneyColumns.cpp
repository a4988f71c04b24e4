/*
 * Rewrites the chosen price columns of a grid from row 1 on, passing each cell's text through
 * FormatForDisplay in the given money format.
 */
#include "common/MoneyColumns.h"

#include <string>

#include "common/Numbers.h"

namespace kavorin::common {

void ShowMoneyColumns(forms::FlexGrid& grid, std::initializer_list<int> columns,
                      std::string_view moneyFormat) {
    for (const int col : columns)
        grid.RewriteColumn(col, 1, [format = std::string(moneyFormat)](const std::string& text) {
            return FormatForDisplay(text, format);
        });
}

}  // namespace kavorin::common
