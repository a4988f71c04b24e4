#pragma once
// The one way a screen turns a list into a figure (a total, a count, a sum that a save writes):
// a figure is made only from a list whose every row was read. A list whose query failed, or
// whose read was cut short after some rows, gives no figure at all: its figure shows as unread
// and a save writes none of it, never a 0 nor the sum of the rows that were read.
//
//   const std::optional<double> total = forms::ListSum(Grid1, [&](int row) { ... });
//   Label8.SetCaption(forms::FigureText(total, [](double v) { return common::NumberText(v); }));

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/db/DbError.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/SaveEnd.h"

namespace kavorin::forms {

// What a figure of a list that could not be read shows.
inline constexpr std::string_view kUnreadFigure = "Okunamadı";

// `figure()` (it reads the grid's rows, or the rows of the list through a statement of its own)
// when the grid's list was read whole; nothing when its query failed or it was cut short. The
// rest of a list still being read is read first (FlexGrid::ReadWhole), so that a cut met there
// counts. A `figure` that gives an optional gives it as it is.
template <class Figure>
auto ListFigure(FlexGrid& grid, Figure&& figure) {
    using Made = std::invoke_result_t<Figure&>;
    if constexpr (requires(Made m) { m.has_value(); }) {
        return grid.ReadWhole() ? std::forward<Figure>(figure)() : Made();
    } else {
        return grid.ReadWhole() ? std::optional<Made>(std::forward<Figure>(figure)())
                                : std::optional<Made>();
    }
}

// The sum of `value(row)` over the data rows of the grid's list (row 1 on), when it was read
// whole.
inline std::optional<double> ListSum(FlexGrid& grid, const std::function<double(int row)>& value) {
    return ListFigure(grid, [&] {
        double sum = 0;
        for (int row = 1; row < grid.Rows(); ++row) sum += value(row);
        return sum;
    });
}

// Figures a screen reads by statements of its own, row after row, when no grid holds their list
// (a run of counts, a summary): `read()` when every statement gave its rows; a failure of the data
// layer, at the first statement or midway, is told and gives nothing, never the figures read so
// far.
template <class Read>
auto ReadFigure(Form& form, Read&& read) -> std::optional<std::invoke_result_t<Read&>> {
    try {
        return std::forward<Read>(read)();
    } catch (const db::DbError& e) {
        form.MsgBox(FailureText(e), vbExclamation);
        return std::nullopt;
    }
}

// A figure as its screen shows it: `shown(value)` for a figure made, `unread` (the screen's own
// word, kUnreadFigure unless it has one) for a list not read whole.
template <class T, class Shown>
std::string FigureText(const std::optional<T>& figure, Shown&& shown,
                       std::string_view unread = kUnreadFigure) {
    return figure ? std::string(std::forward<Shown>(shown)(*figure)) : std::string(unread);
}

}  // namespace kavorin::forms
