#pragma once
// Price columns of a list in the money form: a bound grid shows a stored 45.5 as "45,5"; a list
// of prices shows "45,50", as the money boxes do.

#include <initializer_list>
#include <string_view>

#include "platform/forms/FlexGrid.h"

namespace kavorin::common {

// Rewrites the data rows of each column in `moneyFormat` (gMoneyFormat); an empty cell or a
// text that is no number stays as it is.
void ShowMoneyColumns(forms::FlexGrid& grid, std::initializer_list<int> columns,
                      std::string_view moneyFormat);

}  // namespace kavorin::common
