#pragma once
// What the invoice report and the warranty lookup share: both show two grids filled from two data
// controls on the main database, and both fill their list from a pair of search boxes.

#include <functional>
#include <initializer_list>
#include <string>

#include "platform/db/DataControl.h"
#include "platform/forms/Forms.h"

namespace kavorin::stock_invoices {

// Puts the main database behind both data controls; a database that cannot be opened tells its
// number and why at the first read of either.
void OpenOnMainDb(forms::Form& form, db::DataControl& first, db::DataControl& second);

// Captions in bold blue over the boxes they name.
void BlueBoldCaptions(std::initializer_list<forms::Label*> labels);

// Grids without fixed columns that select whole rows.
void RowGrids(std::initializer_list<forms::FlexGrid*> grids);

// The two search boxes: the first through the upper-case filter, Enter in the second moves the
// focus on; a change of either runs `search` with the box and whether it is the first.
void WireSearchBoxes(forms::Form& form, forms::TextBox& first, forms::TextBox& second,
                     std::function<void(forms::TextBox&, bool)> search);

// A search box changed: the result grid and the other grid are emptied and the pending query is
// stopped; a text that is not blank once trimmed becomes the data control's query (made by
// `query`), which the timer then runs.
void StartSearch(const forms::TextBox& box, forms::FlexGrid& results, forms::FlexGrid& other,
                 forms::Timer& timer, db::DataControl& data,
                 const std::function<db::NameSearch(const std::string&)>& query);

}  // namespace kavorin::stock_invoices
