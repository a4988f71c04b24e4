/*
 * Holds the steps the report screens share. OpenReport sets the caption and opens the screen's own
 * connection on the main database. BindGrid and RunBoundQuery then feed grids through a data
 * control on that connection, and CloseReport releases the binding before closing it. The filter
 * helpers build the lists that start with "HEPSİ" and the SQL conditions picked from them, and the
 * money helpers format amounts through a masked field.
 */
#include "reports/ReportScreen.h"

#include <memory>

#include "common/Numbers.h"
#include "common/Utf8.h"
#include "common/WheelGrid.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "platform/forms/DataGridSource.h"
#include "platform/forms/SaveEnd.h"
#include "program/ExportGrid.h"
#include "program/MainDatabase.h"
#include "program/MainScreen.h"
#include "program/ProgramValues.h"
#include "program/Settings.h"

namespace kavorin::reports {

ReportScreen::ReportScreen(forms::App& app, std::string name) : forms::Form(app, std::move(name)) {}

void ReportScreen::MouseWheel(int keys, int rotation, int x, int y) {
    common::ScrollGridsUnderPointer(*this, keys, rotation, x, y);
}

void ReportScreen::OpenReport() {
    SetCaption(app().Globals().gAppTitle);
    try {
        mainDb = program::OpenMainDb(app());
    } catch (const db::DbError& e) {
        MsgBox(forms::FailureText(e), forms::vbExclamation);
    }
}

void ReportScreen::CloseReport(forms::FlexGrid& grid, db::DataControl& data) {
    // The grid's binding is released before the connection it reads is closed.
    forms::ReleaseBoundData(grid, data);
    mainDb.Close();
    program::ShowMainScreen(app());
}

void ReportScreen::BindGrid(forms::FlexGrid& grid, db::DataControl& data) {
    data.SetDatabase(mainDb);
    forms::BindToData(grid, data);
}

bool ReportScreen::RunBoundQuery(forms::FlexGrid& grid, db::DataControl& data, std::string query) {
    grid.SetRedraw(false);
    data.SetRecordSource(std::move(query));
    // The record source is set even on a closed connection, but nothing is refreshed then.
    if (!data.database().IsOpen()) {
        // Already reported when the screen opened: the list is marked as not read, not shown
        // as one without rows.
        grid.SetQueryFailed();
        grid.SetRedraw(true);
        return false;
    }
    bool ok = true;
    try {
        data.Refresh();
    } catch (const db::DbError& e) {
        grid.SetQueryFailed();
        grid.SetRedraw(true);
        MsgBox(forms::FailureText(e), forms::vbExclamation);
        ok = false;
    }
    return ok;
}

void ReportScreen::ExportGrid(const forms::FlexGrid& grid) {
    program::ExportGrid(*this, grid);
}

void ReportScreen::FillWithAll(forms::ComboBox& list, const program::PickList& entries) {
    list.AddItem(kAll);
    entries.CopyTo(list);
}

std::string ReportScreen::TextCondition(std::string_view head, const forms::ComboBox& list) {
    const std::string entry = common::Trimmed(list.Text());
    // With head " AND Marka = '" and entry "ABC" the result is " AND Marka = 'ABC'", with the
    // entry passed through SqlText.
    if (entry.empty() || entry == kAll) return {};
    return std::string(head) + db::SqlText(entry) + "'";
}

std::string ReportScreen::MoneyText(forms::MaskedBox& field, std::string_view raw) {
    // The masked field's own format produces the text.
    field.SetText(raw);
    return field.FormattedText();
}

std::string ReportScreen::MoneyText(forms::MaskedBox& field, double value) {
    return MoneyText(field, common::NumberText(value));
}

double ReportScreen::MoneyValue(forms::MaskedBox& field, std::string_view raw) {
    // Text that ReadRegional cannot read gives 0.
    return common::ReadRegional(MoneyText(field, raw)).value_or(0);
}

}  // namespace kavorin::reports
