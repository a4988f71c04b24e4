/*
 * Maps "table.column" names to the text lengths in a constant table built from ColumnLengths.inc,
 * and gives those lengths to entry controls. ColumnLength splits the name at its first dot and
 * scans the table in order. LimitToColumns looks up each box's column and then sets the limit on a
 * text box or combo box whose limit is still 0.
 */
#include "program/ColumnLengths.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/forms/ComboBox.h"
#include "platform/forms/Controls.h"

namespace kavorin::program {

namespace {

struct Column {
    std::string_view table;
    std::string_view column;
    int length;
};

constexpr Column kColumns[] = {
#include "ColumnLengths.inc"
};

}  // namespace

std::optional<int> ColumnLength(std::string_view tableDotColumn) {
    // For "Kayit.adsoy" the table part is "Kayit" and the column part is "adsoy"; a name without a
    // dot has no length.
    const auto dot = tableDotColumn.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string_view table = tableDotColumn.substr(0, dot);
    const std::string_view column = tableDotColumn.substr(dot + 1);
    const auto it = std::find_if(std::begin(kColumns), std::end(kColumns), [&](const Column& c) {
        return c.table == table && c.column == column;
    });
    if (it == std::end(kColumns)) return std::nullopt;
    return it->length;
}

void LimitToColumns(std::initializer_list<BoxColumn> boxes) {
    for (const BoxColumn& b : boxes) {
        const auto length = ColumnLength(b.column);
        // An unknown column throws before the control's type is looked at.
        if (!length)
            throw std::logic_error(b.box.DisplayName() + ": no length declared for " +
                                   std::string(b.column));
        // The control's type is found by dynamic_cast, trying the text box first and then the
        // combo box.
        if (auto* text = dynamic_cast<forms::TextBox*>(&b.box)) {
            if (text->MaxLength() == 0) text->SetMaxLength(*length);
        } else if (auto* combo = dynamic_cast<forms::ComboBox*>(&b.box)) {
            if (combo->MaxLength() == 0) combo->SetMaxLength(*length);
        } else {
            throw std::logic_error(b.box.DisplayName() + " takes no typing");
        }
    }
}

}  // namespace kavorin::program
