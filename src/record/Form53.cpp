/*
 * Lists the earlier visits of a device, meaning the Kayit rows with the same trimmed serial number
 * and model, oldest first, in a grid bound to Data1. A double click hands the chosen visit's
 * record number back to the opener. Form_Load binds the grid, opens the main database and lists
 * once. TakeHandOver stores the serial number and model and lists again, so the grid shows the
 * hand-over's visits whichever of the two runs first. Closing enables the opener again.
 */
#include "record/Form53.h"

#include <array>
#include <memory>
#include <string_view>

#include "common/Utf8.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "platform/forms/DataGridSource.h"
#include "platform/forms/Design.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/GridColumns.h"
#include "program/MainDatabase.h"

namespace kavorin::record {

namespace {

constexpr forms::Color kWindowColor = 0x00E3DFE0;

// The grid columns; column 0 (gelsay) is hidden.
constexpr forms::GridColumn kColumns[] = {
    {"", 0},
    {"KAYIT NO", 1500, forms::flexAlignCenterCenter},
    {"GELİŞ TARİHİ", 1800, forms::flexAlignCenterCenter},
    {"SERİ NO", 2200, forms::flexAlignCenterCenter},
    {"MARKA", 2200, forms::flexAlignCenterCenter},
    {"MODEL", 2200, forms::flexAlignCenterCenter},
};

}  // namespace

Form53::Form53(forms::App& app) : forms::Form(app, "Form53") {
    forms::SetWindow(*this, forms::WindowKind::Dialog, "Önceki Gelişleri", 10140, 3975);
    SetBackColor(kWindowColor);
    forms::LayOut({{Grid1, "", 60, 60, 10035, 3855}});
    Grid1.SetSelectionMode(forms::GridSelection::ByRow);
    Grid1.DblClick = [this] { Grid1_DblClick(); };
}

// Both texts pass through db::SqlText inside single quotes. The selected gelsay fills hidden grid
// column 0 and Kayitno fills column 1, which the double click reads.
std::string Form53::VisitsQuery(std::string_view serialNo, std::string_view model) {
    return "SELECT gelsay,Kayitno,Geltar,SeriNo,Marka,Model FROM Kayit WHERE SeriNo='" +
           db::SqlText(serialNo) + "' AND Model='" + db::SqlText(model) + "' ORDER BY Geltar;";
}

void Form53::Form_Load() {
    Grid1.BindTo(std::make_shared<forms::DataGridSource>(Data1));
    try {
        // A database that fails to open leaves Data1 closed, and ListVisits then skips the query.
        Data1.SetDatabase(program::OpenMainDb(app()));
    } catch (const db::DbError& e) {
        // The list stays empty; the window still opens so that it can be closed.
        MsgBox(forms::ErrorText(e.Number(), e.Description()), forms::vbExclamation);
    }
    ListVisits();
}

void Form53::TakeHandOver(const VisitsHandOver& handOver) {
    handOver_ = handOver;
    ListVisits();
}

void Form53::ListVisits() {
    // Without an open database the query is skipped, but the grid is still refreshed and given its
    // widths and headers, so an empty list still shows its column titles.
    if (Data1.database().IsOpen()) {
        try {
            Data1.SetRecordSource(VisitsQuery(common::TrimBlanks(handOver_.serialNo),
                                              common::TrimBlanks(handOver_.model)));
            Data1.Refresh();
        } catch (const db::DbError& e) {
            MsgBox(forms::ErrorText(e.Number(), e.Description()), forms::vbExclamation);
        }
    }
    Grid1.Refresh();
    forms::SetColumnWidths(Grid1, kColumns);
    forms::SetColumnHeaders(Grid1, kColumns);
    // Column 0 is the hidden gelsay, so only columns 1 to 5 get the centred header alignment.
    for (int col = 1; col < static_cast<int>(std::size(kColumns)); ++col)
        Grid1.SetFixedAlignment(col, forms::flexAlignCenterCenter);
}

void Form53::Grid1_DblClick() {
    // With no visit rows there is nothing to open. Header rows below FixedRows and rows past
    // Rows() are ignored as well.
    if (Data1.Result().RowCount() == 0) return;
    const int row = Grid1.Row();
    if (row < Grid1.FixedRows() || row >= Grid1.Rows()) return;
    // An opener that is gone gives a null pointer; the screen then just closes.
    if (VisitOpener* opener = handOver_.opener.get())
        opener->OpenVisit(program::RecordNumber::FromText(Grid1.TextMatrix(row, 1)));
    Unload();
}

bool Form53::Form_Unload() {
    handOver_.opener.Enable();
    // Returning false lets the unload go on.
    return false;
}

}  // namespace kavorin::record
