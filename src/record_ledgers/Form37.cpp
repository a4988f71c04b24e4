/*
 * Takes one part out of stock onto the service record handed over by the record screen. Form_Load
 * opens the main database, lists the parts query in Grid1 and sets the quantity box to 1. A double
 * click on a row builds a PartUse from the row's cells and the typed quantity, and writes it
 * through UsePartOnRecord inside RunSave. Only when that write counts as done does the record
 * screen read its parts again and the dialog close. Unloading enables the record screen again.
 */
#include "record_ledgers/Form37.h"

#include <string>

#include "common/Numbers.h"
#include "common/Utf8.h"
#include "common/ValueBoxes.h"
#include "platform/db/DbError.h"
#include "platform/forms/DataGridSource.h"
#include "platform/forms/SaveEnd.h"
#include "program/MainDatabase.h"
#include "record_ledgers/LedgerSupport.h"
#include "record_ledgers/UsedParts.h"

namespace kavorin::record_ledgers {

namespace {

// A cell that does not read as a regional number counts as 0, so a blank price cell gives a zero
// price and does not stop the pick.
double CellAmount(const forms::FlexGrid& grid, int row, int col) {
    return common::ReadRegional(grid.TextMatrix(row, col)).value_or(0);
}

}  // namespace

Form37::Form37(forms::App& app)
    : PartPickerForm(app, "Form37",
                     {forms::WindowKind::Dialog, 500, forms::flexAlignLeftCenter, true}) {
    Grid1.DblClick = [this] { Grid1_DblClick(); };
    common::MarkQuantityBox(Text7, "Adet");
}

Form37::~Form37() = default;

void Form37::Form_Load() {
    Data2 = program::MainDbOrFailure(app());
    Data1.SetDatabase(Data2);
    Data1.SetRecordSource(kDefaultQuery);
    forms::RunGridQuery(Grid1, Data1);
    SetColumnWidths();
    SetHeaders();
    Text7.SetText("1");
}

bool Form37::Form_Unload() {
    Timer1.SetEnabled(false);
    handOver_.record.Enable();
    return false;
}

void Form37::Grid1_DblClick() {
    // Fewer than two rows means only the header row is there, so there is nothing to pick.
    if (Grid1.Rows() < 2) return;
    RecordSide* record = handOver_.record.get();
    if (record == nullptr) return;
    const int row = Grid1.Row();
    // A row without a key (an empty list cell) is no part: nothing reaches the database.
    const std::string key = common::Trimmed(Grid1.TextMatrix(row, 0));
    if (!common::AllDigits(key)) return;

    // Whole pieces: a text that is no whole number ("2,5") is refused, never cut to one.
    const auto typed = common::TakeQuantity(Text7);
    if (!typed) return;
    int quantity = static_cast<int>(*typed);
    // A typed zero is taken as one piece, and the box is set to show the one that is used.
    if (quantity == 0) {
        Text7.SetText("1");
        quantity = 1;
    }

    PartUse use;
    use.partId = std::stoll(key);
    use.code = Grid1.TextMatrix(row, 1);
    use.name = Grid1.TextMatrix(row, 2);
    use.quantity = quantity;
    use.purchasePrice = CellAmount(Grid1, row, 4);
    // ChargedPrice chooses the charged price from the record's dealer and the row's column 6 and
    // column 5 amounts.
    use.price =
        ChargedPrice(record->DealerName(), CellAmount(Grid1, row, 6), CellAmount(Grid1, row, 5));
    use.recordNo = handOver_.number.Text();
    use.warranted = record->Warranted();
    use.user = app().Globals().gUserName;
    use.today = TodayText(app());

    const forms::SaveEnd end = forms::RunSave(
        *this,
        [&] {
            // Any result other than PartMissing counts as written. A missing part shows the
            // message and returns false, so the save does not count and the record screen is not
            // told.
            if (UsePartOnRecord(Data2, use) != UseResult::PartMissing) return true;
            MsgBox("BELİRTTİĞİNİZ PARÇA STOKTA BULUNAMADI");
            return false;
        },
        {}, "KAYDETME HATASI");
    // When the save failed or was refused, the dialog stays open with its quantity, and the record
    // keeps its parts list as it was.
    if (!forms::Written(end)) return;
    record->UsedPartsChanged();
    Unload();
}

}  // namespace kavorin::record_ledgers
