/*
 * Builds the cash report screen: a summary of the cash book for a range of days or a chosen month
 * (Grid1) and the entries behind one summary line (Grid2). Work is deferred to short timers:
 * Timer4 empties both grids and rewrites their headers, and "RAPORU GÖSTER" titles Grid1 and
 * starts Timer1 (day range) or Timer2 (month), each of which calls Summarise once. A double click
 * on a summary line fills Grid2 through the bound Data5, and a double click on an entry with a
 * positive record number opens that record. Period() is the one place that turns the controls into
 * the report's period for both grids.
 */
#include "cash/Form39.h"

#include <array>
#include <chrono>
#include <initializer_list>
#include <optional>
#include <vector>

#include "cash/CashBook.h"
#include "cash/CashReport.h"
#include "common/Dates.h"
#include "common/Numbers.h"
#include "common/WheelGrid.h"
#include "platform/db/DbError.h"
#include "platform/forms/DataGridSource.h"
#include "platform/forms/Design.h"
#include "platform/forms/GridColumns.h"
#include "platform/forms/ListFigure.h"
#include "platform/forms/SaveEnd.h"
#include "program/ExportGrid.h"
#include "program/MainDatabase.h"
#include "program/MainScreen.h"
#include "program/ProgramValues.h"
#include "program/RecordNumber.h"
#include "record/OpenRecordScreen.h"

namespace kavorin::cash {

namespace {

// A user without this right can neither pick a month nor report more than one day, because each
// date picker then copies its value into the other.
constexpr int kFreePeriodRight = 46;
constexpr int kHeaderHeight = 450;

constexpr std::array<std::string_view, 12> kMonths = {"Ocak",  "Şubat",   "Mart",   "Nisan",
                                                      "Mayıs", "Haziran", "Temmuz", "Ağustos",
                                                      "Eylül", "Ekim",    "Kasım",  "Aralık"};

// Grid1's layout: column 0 is hidden, and Summarise fills columns 1 to 7 in this order, with
// column 5 left empty as a spacer.
constexpr forms::GridColumn kSummaryColumns[] = {
    {"", 0},
    {"KASA RAPORU", 3800},
    {"NAKİT ÖDEME", 1800, forms::flexAlignCenterCenter},
    {"KREDİ KARTI", 1800, forms::flexAlignCenterCenter},
    {"BANKA HAVALESİ", 1800, forms::flexAlignCenterCenter},
    {"", 0, forms::flexAlignRightCenter},
    {"GELİRLER TOPLAMI", 2400, forms::flexAlignRightCenter},
    {"GİDERLER TOPLAMI", 2400, forms::flexAlignRightCenter},
};

// Grid2's layout; column 0 has width 0, so it is hidden, and the indices below name the cells
// Grid1_DblClick rewrites.
constexpr forms::GridColumn kEntryColumns[] = {
    {"", 0},
    {"GELİR-GİDER TÜRÜ", 0},
    {"TARİH", 1300, forms::flexAlignCenterCenter},
    {"GİRİŞİ YAPAN", 2200, forms::flexAlignLeftCenter},
    {"TUTAR", 1400},
    {"ÖDEME ŞEKLİ", 1600, forms::flexAlignCenterCenter},
    {"AÇIKLAMA", 6000, forms::flexAlignLeftCenter},
    {"KAYIT NO", 1500, forms::flexAlignCenterCenter},
};

constexpr int kEntryAmount = 4;
constexpr int kEntryPayment = 5;
constexpr int kEntryRecord = 7;

}  // namespace

Form39::Form39(forms::App& app) : forms::Form(app, "Form39") {
    forms::SetWindow(*this, forms::WindowKind::Fixed, "Servis Kasa Raporu", 14805, 9750);
    forms::LayOut({
        {Frame1, "", 60, 0, 14655, 1065},
        {Op1, "Tarih Aralıklı Rapor", 120, 240, 2415, 195, &Frame1},
        {DT1, "", 120, 540, 1575, 330, &Frame1},
        {DT2, "", 1800, 540, 1575, 330, &Frame1},
        {Op2, "Aylık Rapor", 3780, 240, 1575, 195, &Frame1},
        {Combo4, "", 3780, 540, 1695, 330, &Frame1},
        {Combo3, "", 5520, 540, 1035, 330, &Frame1},
        {Command3, "RAPORU GÖSTER", 7020, 240, 1815, 675, &Frame1},
        {Command20, "KASA", 9660, 240, 1395, 675, &Frame1},
        {Command21, "SONUÇ", 11400, 240, 1395, 675, &Frame1},
        {Command2, "ÇIKIŞ", 13140, 240, 1395, 675, &Frame1},
        {Frame2, "", 60, 1140, 14655, 8535},
        {Grid1, "", 120, 180, 14415, 4455, &Frame2},
        {Grid2, "", 120, 4680, 14415, 3735, &Frame2},
    });
    // The drop-down list style limits month and year to the items Form_Load adds.
    for (forms::ComboBox* c : {&Combo4, &Combo3}) c->SetStyle(forms::ComboStyle::DropDownList);
    for (forms::TextBox* t : {&Text1, &Text3}) {
        t->SetVisible(false);
        t->SetTabStop(false);
    }
    for (forms::FlexGrid* g : {&Grid1, &Grid2}) {
        g->SetFixedCols(0);
        g->SetSelectionMode(forms::GridSelection::ByRow);
    }
    Grid1.SetCols(8);
    Grid1.SetToolTipText("  GELİR VE GİDER DETAYLARI İÇİN İLGİLİ SATIRA ÇİFT TIKLAYIN  ");
    int tab = 0;
    for (forms::Control* c :
         std::initializer_list<forms::Control*>{&Op1, &DT1, &DT2, &Op2, &Combo4, &Combo3, &Command3,
                                                &Command20, &Command21, &Command2, &Grid1, &Grid2})
        c->SetTabIndex(tab++);
    // Grid2 shows Data5's rows through this source, which Form_Unload releases again.
    source_ = forms::BindToData(Grid2, Data5);

    Op1.Click = [this] { Op1_Click(); };
    Op2.Click = [this] { Op2_Click(); };
    Combo3.Click = [this] { Combo3_Click(); };
    Combo4.Click = [this] { Combo4_Click(); };
    DT1.Change = [this] { DT1_Change(); };
    DT2.Change = [this] { DT2_Change(); };
    Timer1.OnTimer = [this] { Timer1_Timer(); };
    Timer2.OnTimer = [this] { Timer2_Timer(); };
    Timer4.OnTimer = [this] { Timer4_Timer(); };
    Command3.Click = [this] { Command3_Click(); };
    Command20.Click = [this] { Command20_Click(); };
    Command21.Click = [this] { Command21_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Grid1.DblClick = [this] { Grid1_DblClick(); };
    Grid2.DblClick = [this] { Grid2_DblClick(); };
}

Form39::~Form39() = default;

// The database failure is shown but loading goes on, so the month and year lists and the dates are
// still filled.
void Form39::Form_Load() {
    const auto& g = app().Globals();
    try {
        Data2 = program::OpenMainDb(app());
        Data5.SetDatabase(Data2);
    } catch (const db::DbError& e) {
        MsgBox(forms::FailureText(e), forms::vbExclamation);
    }
    for (std::string_view month : kMonths) Combo4.AddItem(month);
    const forms::DateTime today = app().Now().DateOnly();
    // Six years end at the current one; for example, in 2024 the list runs from 2019 to 2024, and
    // the last index selects 2024.
    for (int year = today.year - 5; year <= today.year; ++year)
        Combo3.AddItem(std::to_string(year));
    Combo3.SetListIndex(Combo3.ListCount() - 1);
    // Months are listed from January, so for March (month 3) the index is 2; Period() adds the 1
    // back.
    Combo4.SetListIndex(today.month - 1);
    DT1.SetValue(today);
    DT2.SetValue(today);
    Op1.SetValue(true);
    // Without the right only the day-range option stays usable.
    if (!g.HasRight(kFreePeriodRight)) {
        for (forms::Control* c : std::initializer_list<forms::Control*>{&Op2, &Combo3, &Combo4})
            c->SetEnabled(false);
    }
    // The grids get their headers on the first tick rather than here.
    Timer4.SetEnabled(true);
}

bool Form39::Form_Unload() {
    // The timers are stopped first, so none of them can fire after the bound data is released.
    for (forms::Timer* t : {&Timer1, &Timer2, &Timer4}) t->SetEnabled(false);
    forms::ReleaseBoundData(Grid2, Data5);
    Data2 = db::Database();
    program::ShowMainScreen(app());
    return false;
}

void Form39::MouseWheel(int keys, int rotation, int x, int y) {
    common::ScrollGridsUnderPointer(*this, keys, rotation, x, y);
}

void Form39::Op1_Click() {
    Timer4.SetEnabled(true);
}

void Form39::Op2_Click() {
    Timer4.SetEnabled(true);
}

// Picking a year or a month implies the monthly report, and the grids are cleared because what
// they show no longer matches the choice.
void Form39::Combo3_Click() {
    Op2.SetValue(true);
    Timer4.SetEnabled(true);
}

void Form39::Combo4_Click() {
    Op2.SetValue(true);
    Timer4.SetEnabled(true);
}

void Form39::DT1_Change() {
    Op1.SetValue(true);
    // Without the right the range is held to one day: DT2 follows DT1, and DT2_Change does the
    // reverse.
    if (!app().Globals().HasRight(kFreePeriodRight)) DT2.SetValue(DT1.Value());
    Timer4.SetEnabled(true);
}

void Form39::DT2_Change() {
    Op1.SetValue(true);
    if (!app().Globals().HasRight(kFreePeriodRight)) DT1.SetValue(DT2.Value());
    Timer4.SetEnabled(true);
}

// One row is kept, so the header row and the title set in it survive.
void Form39::EmptyGrids() {
    Grid1.SetRows(1);
    Grid2.SetRows(1);
}

void Form39::Timer4_Timer() {
    EmptyGrids();
    Grid1.SetCols(8);
    Grid1.SetRowHeight(0, kHeaderHeight);
    forms::SetColumnWidths(Grid1, kSummaryColumns);
    forms::SetColumnHeaders(Grid1, kSummaryColumns);
    Grid2.SetCols(8);
    Grid2.SetRowHeight(0, kHeaderHeight);
    forms::SetColumnWidths(Grid2, kEntryColumns);
    forms::SetColumnHeaders(Grid2, kEntryColumns);
    Timer4.SetEnabled(false);
}

void Form39::Command3_Click() {
    // A reset still waiting would wipe the new report's title: it runs now instead.
    if (Timer4.Enabled()) Timer4_Timer();
    // Only the data rows go; the header written just before stays.
    EmptyGrids();
    if (Op2.Value()) {
        Grid1.SetTextMatrix(0, 1, "KASA RAPORU - " + Combo4.Text() + " " + Combo3.Text());
        Timer2.SetEnabled(true);
    } else {
        // The range title shows both days, for example "KASA RAPORU  - <first day>- <last day>".
        Grid1.SetTextMatrix(0, 1,
                            "KASA RAPORU  - " + DayText(DT1.Value()) + "- " + DayText(DT2.Value()));
        Timer1.SetEnabled(true);
    }
}

// Both the date range and the month are always copied; byMonth says which one the queries use.
ReportPeriod Form39::Period() const {
    ReportPeriod p;
    p.byMonth = Op2.Value();
    p.first = DT1.Value();
    p.last = DT2.Value();
    p.month = Combo4.ListIndex() + 1;
    p.year = Combo3.Text();
    return p;
}

void Form39::Summarise() {
    const program::ProgramValues& values = program::Values(app());
    // The report's lines are shown only when every sum of them was read: a failure leaves the
    // report empty below its title (told), and the user can try again.
    const std::optional<std::vector<ReportLine>> lines = forms::ReadFigure(*this, [&] {
        return SummaryLines(Data2, Period(), values.incomeTypes.Items(),
                            values.expenseTypes.Items());
    });
    if (!lines) return;
    // The leading tab leaves the hidden column 0 empty, and the double tab leaves the spacer
    // column 5 empty, so the income and expense totals land in columns 6 and 7.
    for (const ReportLine& line : *lines)
        Grid1.AddItem("\t" + line.title + "\t" + line.kinds[0] + "\t" + line.kinds[1] + "\t" +
                      line.kinds[2] + "\t\t" + line.income + "\t" + line.expense);
}

// Timer1 and Timer2 differ only in which one Command3 starts; each tick summarises once and then
// stops its timer.
void Form39::Timer1_Timer() {
    Summarise();
    Timer1.SetEnabled(false);
}

void Form39::Timer2_Timer() {
    Summarise();
    Timer2.SetEnabled(false);
}

void Form39::Grid1_DblClick() {
    // Nothing happens on the header row or on an empty grid, nor on a line without a title.
    if (Grid1.Rows() < 2 || Grid1.Row() < 1) return;
    const std::string label(Grid1.TextMatrix(Grid1.Row(), 1));
    if (label.empty()) return;
    // The line's title is turned into its type and kept in the hidden Text3 for the entries query.
    Text3.SetText(LineType(label));
    // Grid2 is hidden while the query runs and its cells are rewritten, and shown once they hold
    // display text.
    Grid2.SetVisible(false);
    Data5.SetRecordSource(EntriesQuery(Period(), Text3.Text()));
    forms::RunGridQuery(Grid2, Data5);
    forms::SetColumnHeaders(Grid2, kEntryColumns);
    for (int r = 1; r < Grid2.Rows(); ++r) {
        Grid2.SetTextMatrix(r, kEntryAmount, GroupedAmountText(Grid2.TextMatrix(r, kEntryAmount)));
        Grid2.SetTextMatrix(r, kEntryPayment, PaymentText(Grid2.TextMatrix(r, kEntryPayment)));
        // A record number of 0 is shown as an empty cell.
        if (common::Val(Grid2.TextMatrix(r, kEntryRecord)) == 0)
            Grid2.SetTextMatrix(r, kEntryRecord, "");
    }
    Grid2.SetVisible(true);
}

void Form39::Grid2_DblClick() {
    if (Grid2.Rows() < 2) return;
    const std::string number(Grid2.TextMatrix(Grid2.Row(), kEntryRecord));
    // Only an entry with a positive record number opens a record.
    if (common::Val(number) <= 0) return;
    record::OpenRecordScreen(app(), program::RecordNumber::FromText(number), "39");
}

void Form39::Command20_Click() {
    program::ExportGrid(*this, Grid1);
}

void Form39::Command21_Click() {
    program::ExportGrid(*this, Grid2);
}

void Form39::Command2_Click() {
    Unload();
}

}  // namespace kavorin::cash
