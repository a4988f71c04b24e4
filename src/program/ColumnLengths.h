#pragma once
// Entry fields bound to a column of the data files take no more characters than the column
// holds. The lengths are those that data/schema declares for its text columns (the build reads
// them from there), so a screen names the column of each box, not a number:
//
//   program::LimitToColumns({{Text2, "Kayit.adsoy"}, {Combo3, "Kayit.Marka"}});

#include <initializer_list>
#include <optional>
#include <string_view>

namespace kavorin::forms {
class Control;
}

namespace kavorin::program {

// The longest text the schema declares for a text column ("Kayit.adsoy" -> 50); nothing for a
// column without a declared length.
std::optional<int> ColumnLength(std::string_view tableDotColumn);

struct BoxColumn {
    forms::Control& box;      // a text box, masked box or editable combo box
    std::string_view column;  // "table.column"
};

// Gives every box without a maximum length of its own the length of its column; a length the
// screen set stays (the screen's limit is the one it shows). Raises std::logic_error for a
// column without a declared length or a control that takes no typing.
void LimitToColumns(std::initializer_list<BoxColumn> boxes);

}  // namespace kavorin::program
