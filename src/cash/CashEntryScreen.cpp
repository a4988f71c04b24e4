/*
 * Builds and runs one cash entry screen of either kind, taking every difference from the
 * CashEntryDesign it is given. Form_Load fills the lists and starts Timer1. Each timer tick
 * rebuilds the month list for the picker's month through Data2 and then switches itself off; a
 * date change, a save or a closed edit dialog starts it again. Command1 checks the inputs and
 * writes one Kasa row. A double click hands the row's key to Form171 and disables this screen
 * until EntryEditClosed is called.
 */
#include "cash/CashEntryScreen.h"

#include <array>

#include "cash/CashBook.h"
#include "cash/CashKeys.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "common/ValueBoxes.h"
#include "platform/db/DbError.h"
#include "platform/forms/DataGridSource.h"
#include "platform/forms/Design.h"
#include "platform/forms/GridColumns.h"
#include "platform/forms/ListCount.h"
#include "platform/forms/ListFigure.h"
#include "platform/forms/SaveEnd.h"
#include "program/MainDatabase.h"
#include "program/ProgramValues.h"
#include "program/ScreenRegistry.h"

namespace kavorin::cash {

namespace {

// These are zero-based grid columns in the order of MonthListQuery's columns: kasatutar is the
// sixth and kasaodeme the seventh.
constexpr int kAmountColumn = 5;
constexpr int kPaymentColumn = 6;

// The month list's columns; the type column's header is the screen's own.
std::array<forms::GridColumn, 8> Columns(std::string_view typeHeader) {
    // A width of 0 hides the key and kind columns. The double click still reads the key from
    // column 0.
    return {{{"KASA-ID", 0},
             {"KASA İŞLEM", 0},
             {"TARİH", 1300, forms::flexAlignCenterCenter},
             {"KAYDEDEN", 2000, forms::flexAlignLeftCenter},
             {typeHeader, 2200, forms::flexAlignLeftCenter},
             {"TUTAR", 1200},
             {"ÖDEME ŞEKLİ", 1400, forms::flexAlignLeftCenter},
             {"AÇIKLAMA", 5200, forms::flexAlignLeftCenter}}};
}

}  // namespace

// design is kept by reference, so the design object must outlive the screen.
CashEntryScreen::CashEntryScreen(forms::App& app, std::string name, const CashEntryDesign& design)
    : forms::Form(app, std::move(name)), design_(design) {
    forms::SetWindow(*this, forms::WindowKind::Screen, design.caption, 13800, 8460);
    forms::LayOut({
        {Frame1, "", 120, 60, 13560, 1500},
        {Label1, "Tarih", 120, 180, 1500, 240, &Frame1},
        {DT1, "", 120, 420, 1500, 330, &Frame1},
        {Label33, design.typeLabel, 1740, 180, 2800, 240, &Frame1},
        {Combo1, "", 1740, 420, 2800, 330, &Frame1},
        {Label2, "Ödeme Şekli", 4660, 180, 2000, 240, &Frame1},
        {Combo2, "", 4660, 420, 2000, 330, &Frame1},
        {Label3, "Tutar", 6780, 180, 1500, 240, &Frame1},
        {M1, "", 6780, 420, 1500, 330, &Frame1},
        {Command1, design.saveCaption, 8400, 300, 3000, 450, &Frame1},
        {Command2, "KAPAT", 11520, 300, 1900, 450, &Frame1},
        {Label4, "Açıklama", 120, 1005, 1000, 240, &Frame1},
        {Text3, "", 1260, 960, 12180, 330, &Frame1},
        {Frame2, "", 120, 1680, 13560, 6660},
        {Grid1, "", 120, 300, 13320, 6240, &Frame2},
    });
    // As drop-down lists, both boxes keep ListIndex at -1 until the user picks an item, and that
    // is what the save's checks test.
    for (forms::ComboBox* c : {&Combo1, &Combo2}) {
        c->SetStyle(forms::ComboStyle::DropDownList);
        c->SetSorted(true);
    }
    M1.SetAlignment(forms::Align::Right);
    common::MarkAmountBox(M1, "Tutar");
    Text3.SetMaxLength(100);
    // Text1 is never shown or tabbed to. It only carries the payment code from the start of the
    // save to the row it writes.
    Text1.SetVisible(false);
    Text1.SetTabStop(false);
    Grid1.SetFixedCols(0);
    Grid1.SetSelectionMode(forms::GridSelection::ByRow);
    int tab = 0;
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &DT1, &Combo1, &Combo2, &M1, &Text3, &Command1, &Command2, &Grid1})
        c->SetTabIndex(tab++);
    // source_ holds what BindToData returns for the screen's lifetime. Form_Unload releases the
    // same grid and data control.
    source_ = forms::BindToData(Grid1, Data2);

    Timer1.OnTimer = [this] { Timer1_Timer(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Grid1.DblClick = [this] { Grid1_DblClick(); };
    DT1.Change = [this] { DT1_Change(); };
    Combo1.Click = [this] { Combo1_Click(); };
    Combo2.Click = [this] { Combo2_Click(); };
    M1.KeyPress = [this](int& k) { M1_KeyPress(k); };
    Text3.KeyPress = [this](int& k) { Text3_KeyPress(k); };
}

CashEntryScreen::~CashEntryScreen() = default;

void CashEntryScreen::Form_Load() {
    Text3.SetText("");
    M1.SetFormat(app().Globals().gMoneyFormat);
    // Data2 gets its database here, before the first timer tick runs a query through it.
    Data2.SetDatabase(program::MainDbOrFailure(app()));
    const program::ProgramValues& values = program::Values(app());
    (design_.incomeTypes ? values.incomeTypes : values.expenseTypes).CopyTo(Combo1);
    AddPaymentKinds(Combo2);
    forms::SetColumnWidths(Grid1, Columns(design_.typeHeader));
    // Whether or not setting the date raises DT1_Change, the next line enables the timer, so the
    // first list shown is always today's month.
    DT1.SetValue(app().Now().DateOnly());
    Timer1.SetEnabled(true);
}

bool CashEntryScreen::Form_Unload() {
    // The timer stops before the binding is released, so no later tick queries a released data
    // control.
    Timer1.SetEnabled(false);
    forms::ReleaseBoundData(Grid1, Data2);
    return false;
}

void CashEntryScreen::EntryEditClosed(bool saved) {
    SetEnabled(true);
    // The grid is marked before the timer restarts, so the next read knows a change was written.
    if (saved) Grid1.MarkQueryAfterSave();
    Timer1.SetEnabled(true);
}

void CashEntryScreen::Timer1_Timer() {
    // Switching itself off first makes each tick a single read. Only a date change, a save or a
    // closed edit dialog turns it on again.
    Timer1.SetEnabled(false);
    // The month before goes, and the list says it is read, before the read holds the window.
    Grid1.SetRows(1);
    forms::ShowListReading(Frame2);
    Grid1.SetRedraw(false);
    // The date is read once, so the query and the caption always refer to the same month.
    const forms::DateTime day = DT1.Value();
    Data2.SetRecordSource(MonthListQuery(design_.kind, day.month, day.year));
    forms::RunGridQuery(Grid1, Data2);
    const auto columns = Columns(design_.typeHeader);
    forms::SetColumnHeaders(Grid1, columns);
    // Each amount enters the total as the list shows it.
    const std::optional<double> total = forms::ListSum(Grid1, [&](int r) {
        return ShownAmount(GroupedAmountText(Grid1.TextMatrix(r, kAmountColumn)));
    });
    // Row 0 is the header row, so data rows start at 1. The amount and payment cells are
    // overwritten in place with their shown texts.
    for (int r = 1; r < Grid1.Rows(); ++r) {
        Grid1.SetTextMatrix(r, kAmountColumn,
                            GroupedAmountText(Grid1.TextMatrix(r, kAmountColumn)));
        Grid1.SetTextMatrix(r, kPaymentColumn, PaymentText(Grid1.TextMatrix(r, kPaymentColumn)));
    }
    Frame2.SetCaption(MonthCaption(day.year, day.month, design_.listEntries, total));
    Grid1.SetRedraw(true);
}

void CashEntryScreen::Command1_Click() {
    // The code is set before any check, so a refused save leaves Text1 with the chosen kind's
    // code, or empty when no kind is chosen.
    Text1.SetText(PaymentCode(Combo2.Text()));
    if (Combo1.ListIndex() < 0) {
        MsgBox(std::string(design_.typeLabel) + "nü Belirtin..", forms::vbExclamation);
        return;
    }
    if (Combo2.ListIndex() < 0) {
        MsgBox("Ödeme Şeklini Belirtin..", forms::vbExclamation);
        return;
    }
    if (M1.Text().empty()) {
        MsgBox("Tutarı Belirtin..", forms::vbExclamation);
        return;
    }
    // A blank note takes the chosen type's text, and that text stays in the box even if a later
    // check stops the save.
    if (common::Trimmed(Text3.Text()).empty()) Text3.SetText(Combo1.Text());
    const auto amount = common::TakeAmount(M1);
    // With no amount read, the save stops and every box keeps what was typed.
    if (!amount) return;
    if (*amount <= 0) {
        MsgBox("Tutarı Kontrol Edin..", forms::vbExclamation);
        return;
    }
    // AddCashEntry throws when the database refuses the row, so the writer returns true only after
    // a written row. How a throw ends is left to RunSave and read back through Written.
    const forms::SaveEnd end = forms::RunSave(
        *this,
        [&] {
            AddCashEntry(Data2.database(),
                         {DayText(DT1.Value()), app().Globals().gUserName, *amount, Text3.Text(),
                          std::string(design_.kind), Combo1.Text(), Text1.Text()});
            return true;
        },
        {}, "KAYDETME HATASI");
    // Not written, or not known whether: the entry stays on the screen.
    if (!forms::Written(end)) return;
    // After a written row, the note and amount are cleared but the date, type and payment stay for
    // the next entry; the list is then marked and read again.
    Text3.SetText("");
    M1.SetText("");
    Grid1.MarkQueryAfterSave();
    Timer1.SetEnabled(true);
}

void CashEntryScreen::Command2_Click() {
    Unload();
}

void CashEntryScreen::Grid1_DblClick() {
    // Fewer than two rows means only the header row, so there is nothing to open.
    if (Grid1.Rows() < 2) return;
    const std::string key = common::Trimmed(Grid1.TextMatrix(Grid1.Row(), 0));
    // A key that does not read as a positive number, such as an empty cell, opens nothing.
    if (common::Val(key) <= 0) return;
    // While a Form171 is visible, another double click does nothing, so only one edit dialog is
    // open at a time.
    if (const forms::Form* open = program::ScreenRegistry::Of(app()).IfLoaded(app(), "Form171");
        open && open->Visible())
        return;
    const program::ProgramValues& values = program::Values(app());
    const program::PickList& types = design_.incomeTypes ? values.incomeTypes : values.expenseTypes;
    // The dialog gets this screen as the opener it calls back on close, along with the same type
    // list this screen loaded.
    CashEntryEditHandOver handOver{*this, std::string(design_.editCaption), Label33.Caption(),
                                   key,   std::string(design_.callerCode),  types.Items()};
    // The screen is disabled only when OpenScreen reports the dialog open; EntryEditClosed enables
    // it again.
    if (program::OpenScreen(app(), "Form171", handOver)) SetEnabled(false);
}

void CashEntryScreen::DT1_Change() {
    Timer1.SetEnabled(true);
}

// Picking a type moves the focus to the payment list, and picking a payment moves it on to the
// amount.
void CashEntryScreen::Combo1_Click() {
    Combo2.SetFocus();
}

void CashEntryScreen::Combo2_Click() {
    M1.SetFocus();
}

void CashEntryScreen::M1_KeyPress(int& keyAscii) {
    AmountKeyPress(*this, M1, keyAscii);
}

void CashEntryScreen::Text3_KeyPress(int& keyAscii) {
    NoteKeyPress(*this, keyAscii);
}

}  // namespace kavorin::cash
