/*
 * Builds the part picker window: three search boxes, a quantity box, a close button and a grid
 * bound to the data control Data1, with the controls' events routed to their handlers. A change in
 * any search box makes SearchBy set a new record source and enable Timer1. The timer handler stops
 * itself, runs the query into the grid, then writes the headers and money columns again. The Shape
 * given by a derived screen sets the window kind, the timer interval, the alignment of the key
 * column and how blank search text is treated.
 */
#include "record_ledgers/PartPickerForm.h"

#include <array>
#include <string>
#include <utility>

#include "common/Keys.h"
#include "common/MoneyColumns.h"
#include "common/Utf8.h"
#include "common/WheelGrid.h"
#include "platform/forms/DataGridSource.h"
#include "platform/forms/GridColumns.h"

namespace kavorin::record_ledgers {

namespace {

// Column 0 has no caption and width 0, so the part key stays in the grid but hidden. Columns 4 to
// 6 are the three prices, which SetHeaders formats as money.
constexpr forms::GridColumn kColumns[] = {
    {"", 0},
    {"PARÇA KODU", 2000, forms::flexAlignLeftCenter},
    {"PARÇA ADI", 5000, forms::flexAlignLeftCenter},
    {"S.ADET", 900, forms::flexAlignCenterCenter},
    {"ALIŞ F.", 1000, forms::flexAlignCenterCenter},
    {"BAYİ F.", 1000, forms::flexAlignCenterCenter},
    {"SATIŞ F.", 1000, forms::flexAlignCenterCenter},
    {"ÇEKMECE", 1000, forms::flexAlignCenterCenter},
};

}  // namespace

PartPickerForm::PartPickerForm(forms::App& app, std::string name, const Shape& shape)
    : forms::Form(app, std::move(name)),
      Timer1{*this, "Timer1", shape.timerInterval},
      keyColumnAlign_(shape.keyColumnAlign),
      blankListsStock_(shape.blankListsStock) {
    forms::SetWindow(*this, shape.kind, "Parça Ekle", 12560, 6420);
    forms::LayOut({
        {lblText20, "Parça Kodu Ara", 120, 120, 2300, 255},
        {Text20, "", 120, 390, 2300, 330},
        {lblText21, "Parça Adı Ara", 2540, 120, 4200, 255},
        {Text21, "", 2540, 390, 4200, 330},
        {lblText22, "Çekmece Ara", 6860, 120, 1500, 255},
        {Text22, "", 6860, 390, 1500, 330},
        {lblText7, "Adet", 8480, 120, 800, 255},
        {Text7, "", 8480, 390, 800, 330},
        {Command2, "KAPAT", 10940, 300, 1500, 420},
        {Grid1, "", 120, 900, 12320, 5400},
    });
    Text7.SetAlignment(forms::Align::Center);
    Text7.SetMaxLength(3);
    Grid1.SetFixedCols(0);
    Grid1.SetSelectionMode(forms::GridSelection::ByRow);
    Grid1.SetFont({"Verdana", 8.25, true});
    // Tab order follows the array, indices 0 to 5: the three search boxes, the quantity box, the
    // grid, then the close button.
    for (int i = 0; auto* c : std::array<forms::Control*, 6>{&Text20, &Text21, &Text22, &Text7,
                                                             &Grid1, &Command2})
        c->SetTabIndex(i++);
    // The source is kept in a member, which holds a shared owner of the grid's binding to Data1
    // for the window's life.
    source_ = forms::BindToData(Grid1, Data1);

    Text20.Change = [this] { Text20_Change(); };
    Text21.Change = [this] { Text21_Change(); };
    Text22.Change = [this] { Text22_Change(); };
    Text21.KeyPress = [this](int& k) { Text21_KeyPress(k); };
    Text7.KeyPress = [this](int& k) { Text7_KeyPress(k); };
    Timer1.OnTimer = [this] { Timer1_Timer(); };
    Command2.Click = [this] { Command2_Click(); };
}

PartPickerForm::~PartPickerForm() = default;

void PartPickerForm::MouseWheel(int keys, int rotation, int x, int y) {
    common::ScrollGridsUnderPointer(*this, keys, rotation, x, y);
}

void PartPickerForm::SetColumnWidths() {
    forms::SetColumnWidths(Grid1, kColumns);
}

void PartPickerForm::SetHeaders() {
    forms::SetColumnHeaders(Grid1, kColumns);
    // The alignment is applied only when a header row exists and the Shape value is not negative.
    if (keyColumnAlign_ >= 0 && Grid1.Rows() >= 1) Grid1.SetColAlignment(0, keyColumnAlign_);
    common::ShowMoneyColumns(Grid1, {4, 5, 6}, app().Globals().gMoneyFormat);
}

void PartPickerForm::SearchBy(const std::string& typed, const char* field, bool anywhere,
                              const char* emptyOrder) {
    // Example: with blankListsStock_ set, three spaces list the parts in stock, as an empty box
    // does. Without it, the blanks trim to an empty term that goes into the name search.
    if (typed.empty() || (blankListsStock_ && common::Trimmed(typed).empty())) {
        // This query ignores `field` and orders by the caller's column, so the drawer box lists
        // the parts in stock by name.
        Data1.SetRecordSource(std::string(kSelect) + "paradet > 0 ORDER BY " + emptyOrder + ";");
    } else {
        db::NameSearch parts;
        parts.table = "Parca";
        parts.columns = {"parcaid",    "parcakodu",    "parcaadi",    "paradet",
                         "paralfiyat", "parbayifiyat", "parsatfiyat", "parkutu"};
        parts.column = field;
        parts.match =
            anywhere ? db::NameSearch::Match::Contains : db::NameSearch::Match::StartsWith;
        parts.term = common::Trimmed(typed);
        parts.order = {{field}};
        parts.limit = kCap;
        Data1.SetRecordSource(std::move(parts));
    }
    // The grid is read only when Timer1 fires, in Timer1_Timer.
    Timer1.SetEnabled(true);
}

// Each search box builds the whole query from its own text alone.
void PartPickerForm::Text20_Change() {
    SearchBy(Text20.Text(), "parcakodu", false, "parcakodu");
}
void PartPickerForm::Text21_Change() {
    SearchBy(Text21.Text(), "parcaadi", true, "parcaadi");
}
void PartPickerForm::Text22_Change() {
    SearchBy(Text22.Text(), "parkutu", false, "parcaadi");
}

void PartPickerForm::Text21_KeyPress(int& keyAscii) {
    keyAscii = static_cast<int>(common::UpperKeyFilter(static_cast<char32_t>(keyAscii)));
}

void PartPickerForm::Text7_KeyPress(int& keyAscii) {
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    // Only digits, backspace and the comma pass; any other key is swallowed by setting it to 0.
    // With the box's maximum length of 3, an entry such as "2,5" fits.
    if (!digit && keyAscii != static_cast<int>(common::kKeyBackspace) && keyAscii != ',')
        keyAscii = 0;
}

void PartPickerForm::Timer1_Timer() {
    // Redraw stays off while the rows are replaced and the headers rewritten. The timer is stopped
    // first, so it does not fire again for the same query.
    Grid1.SetRedraw(false);
    Timer1.SetEnabled(false);
    // A query the database refuses leaves the list with its header row.
    forms::RunGridQuery(Grid1, Data1);
    SetHeaders();
    Grid1.SetRedraw(true);
}

void PartPickerForm::Command2_Click() {
    Unload();
}

}  // namespace kavorin::record_ledgers
