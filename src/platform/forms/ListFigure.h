#pragma once
// A figure a screen works out from the rows of a list (a total, a count): shown as unread when
// the list's query failed, so that rows that were not read never show as a total of 0.

#include <string>
#include <string_view>

#include "platform/forms/FlexGrid.h"

namespace kavorin::forms {

// What a figure of a list that could not be read shows.
inline constexpr std::string_view kUnreadFigure = "Okunamadı";

// `figure` for a list that was read; kUnreadFigure when the grid's query failed.
inline std::string ListFigure(const FlexGrid& grid, std::string figure) {
    return grid.ListState() == ListRead::QueryFailed ? std::string(kUnreadFigure)
                                                     : std::move(figure);
}

}  // namespace kavorin::forms
