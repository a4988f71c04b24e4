/*
 * Turns the shared part picker into the invoice's part source. Load binds Data1 to the main
 * database, lists the parts with paradet above 0 by name and sets the quantity to 1. Each double
 * click posts an add-part line built from the row's code, name and sale price plus the typed
 * quantity, and the screen stays open. Unload stops the timer and enables the invoice screen
 * again.
 */
#include "invoice_print/faturafrm5.h"

#include <string>

#include "platform/db/DbError.h"
#include "platform/forms/DataGridSource.h"
#include "program/MainDatabase.h"

namespace kavorin::invoice_print {

namespace {

// These are the grid columns the double click reads for the code, the name and the sale price.
constexpr int kCodeColumn = 1;
constexpr int kNameColumn = 2;
constexpr int kSalePriceColumn = 6;

}  // namespace

faturafrm5::faturafrm5(forms::App& app)
    : record_ledgers::PartPickerForm(app, "faturafrm5",
                                     {forms::WindowKind::Fixed, 250, -1, false}) {
    Grid1.DblClick = [this] { Grid1_DblClick(); };
}

faturafrm5::~faturafrm5() = default;

void faturafrm5::Form_Load() {
    Data1.SetDatabase(program::MainDbOrFailure(app()));
    SetColumnWidths();
    Data1.SetRecordSource(std::string(kSelect) + "paradet > 0 ORDER BY parcaadi;");
    forms::RunGridQuery(Grid1, Data1);
    SetHeaders();
    // The quantity starts at 1 and carries over to every part picked until it is changed.
    Text7.SetText("1");
}

bool faturafrm5::Form_Unload() {
    Timer1.SetEnabled(false);
    handOver_.invoice.Enable();
    return false;
}

void faturafrm5::Grid1_DblClick() {
    if (Grid1.Rows() < 2) return;
    const int row = Grid1.Row() < 1 ? 1 : Grid1.Row();
    // When the invoice screen is gone the click does nothing. The quantity is posted as typed, and
    // the invoice screen trims it when it takes the post.
    if (LineMailbox* invoice = handOver_.invoice.get())
        invoice->PostLine({std::string(kAddPart),
                           {},
                           std::string(Grid1.TextMatrix(row, kCodeColumn)),
                           std::string(Grid1.TextMatrix(row, kNameColumn)),
                           Text7.Text(),
                           std::string(Grid1.TextMatrix(row, kSalePriceColumn))});
}

}  // namespace kavorin::invoice_print
