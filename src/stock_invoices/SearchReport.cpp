/*
 * Helpers for the two search screens: putting one main database behind both data controls, styling
 * captions and grids, wiring the pair of search boxes to one search callback, and starting a
 * search. A box change reaches StartSearch through the callback given to WireSearchBoxes.
 * StartSearch empties both grids and sets the data control's query, which the timer then runs.
 */
#include "stock_invoices/SearchReport.h"

#include "common/Utf8.h"
#include "platform/db/DbError.h"
#include "platform/forms/SaveEnd.h"
#include "program/MainDatabase.h"
#include "stock/StockSupport.h"

namespace kavorin::stock_invoices {

void OpenOnMainDb(forms::Form& form, db::DataControl& first, db::DataControl& second) {
    // A database that cannot be opened tells why at the first read.
    const db::Database db = program::MainDbOrFailure(form.app());
    first.SetDatabase(db);
    second.SetDatabase(db);
}

void BlueBoldCaptions(std::initializer_list<forms::Label*> labels) {
    for (forms::Label* l : labels) {
        l->SetForeColor(forms::vbBlue);
        l->SetFontBold(true);
    }
}

void RowGrids(std::initializer_list<forms::FlexGrid*> grids) {
    for (forms::FlexGrid* g : grids) {
        g->SetFixedCols(0);
        g->SetSelectionMode(forms::GridSelection::ByRow);
    }
}

void WireSearchBoxes(forms::Form& form, forms::TextBox& first, forms::TextBox& second,
                     std::function<void(forms::TextBox&, bool)> search) {
    first.KeyPress = [&form](int& k) { stock::UpperKeyPress(form, k); };
    second.KeyPress = [&form](int& k) { stock::EnterMovesOn(form, k); };
    // This copies search before the next line moves it, so the two lines must stay in this order.
    // Both lambdas keep references to the boxes, so the boxes must outlive the form's events.
    first.Change = [search, &first] { search(first, true); };
    second.Change = [search = std::move(search), &second] { search(second, false); };
}

void StartSearch(const forms::TextBox& box, forms::FlexGrid& results, forms::FlexGrid& other,
                 forms::Timer& timer, db::DataControl& data,
                 const std::function<db::NameSearch(const std::string&)>& query) {
    // Both grids are cut to one row and the timer stopped before the blank check, so a blank box
    // leaves the grids empty and no query pending.
    results.SetRows(1);
    other.SetRows(1);
    timer.SetEnabled(false);
    const std::string text = common::Trimmed(box.Text());
    if (text.empty()) return;
    data.SetRecordSource(query(text));
    timer.SetEnabled(true);
}

}  // namespace kavorin::stock_invoices
