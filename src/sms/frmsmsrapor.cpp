/*
 * Lists the SMS log rows of tblsmsdata whose date falls between DT1 and DT2, in a grid bound to
 * Data1 over the SMS database, with the total SMS parts and the row count. Changing either date
 * keeps DT1 no later than DT2 and, through Timer1, empties the grid, so no old result stands under
 * new dates. The report is read only when RAPORU GÖSTER is pressed. A double click opens the
 * record screen for the row's record number, and EXCEL DOSYA exports the grid.
 */
#include "sms/frmsmsrapor.h"

#include <array>
#include <optional>
#include <string>
#include <tuple>

#include "common/Dates.h"
#include "common/Numbers.h"
#include "common/ReportBand.h"
#include "common/Text.h"
#include "common/Utf8.h"
#include "common/WheelGrid.h"
#include "platform/db/DbError.h"
#include "platform/forms/DataGridSource.h"
#include "platform/forms/Design.h"
#include "platform/forms/GridColumns.h"
#include "platform/forms/ListCount.h"
#include "platform/forms/ListFigure.h"
#include "platform/forms/SaveEnd.h"
#include "program/ExportGrid.h"
#include "program/MainDatabase.h"
#include "program/MainScreen.h"
#include "program/RecordNumber.h"
#include "record/OpenRecordScreen.h"
#include "sms/SmsGrid.h"

namespace kavorin::sms {

namespace {

constexpr int C = forms::flexAlignCenterCenter;
constexpr int L = forms::flexAlignLeftCenter;
// The columns follow the order of the query's eleven fields. A width of 0 hides the SMS_ID and
// SMS_DURUM columns.
constexpr forms::GridColumn kColumns[] = {
    {"SMS_ID", 0},          {"KAYIT_NO", 1200, C}, {"TARİH", 1200, C},      {"SAAT", 1000, C},
    {"KULLANICI", 2000, L}, {"SMS_TÜRÜ", 1800, L}, {"SMS_İÇERİK", 5000, L}, {"GSM_NO", 1600, C},
    {"SMS_DURUM", 0, C},    {"PAKET_NO", 1500, C}, {"ADET", 850, C},
};
// Column 1 holds smskno and column 10 holds smsadet.
constexpr int kRecordCol = 1;
constexpr int kPartsCol = 10;

// Row heights by the length of the message, the longest first.
constexpr std::array<RowHeightStep, 6> kRowHeights = {{
    {300, 1300},
    {250, 1200},
    {200, 1100},
    {150, 1000},
    {100, 900},
    {50, 700},
}};

// Only year, month and day are compared, so the time of day never matters.
bool Before(const forms::DateTime& a, const forms::DateTime& b) {
    return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
}

// Returns an empty string when the value cannot be turned into a date.
std::string DayText(const forms::DateTime& d) {
    const auto day = common::FromForms(d);
    return day ? common::DateText(day->date) : std::string();
}

}  // namespace

frmsmsrapor::frmsmsrapor(forms::App& app) : forms::Form(app, "frmsmsrapor") {
    forms::SetWindow(*this, forms::WindowKind::Fixed, "", 16950, 9885);
    forms::LayOut({
        {Frame1, "", 90, 90, 16770, 1680},
        {Label55, "SMS RAPORU", 180, 120, 9000, 360, &Frame1},
        {Label66, "Toplam 0 Kayıt Bulundu", 11880, 150, 4740, 300, &Frame1},
        {Frame2, " SMS RAPORU TARİH ARALIĞI", 120, 540, 4800, 1020, &Frame1},
        {DT1, "", 120, 420, 2160, 360, &Frame2},
        {DT2, "", 2400, 420, 2160, 360, &Frame2},
        {Frame3, "SMS ADET", 5040, 540, 1800, 1020, &Frame1},
        {Label5, "0", 120, 420, 1560, 360, &Frame3},
        {Command3, "RAPORU GÖSTER", 12240, 600, 1380, 900, &Frame1},
        {Command20, "EXCEL DOSYA", 13740, 600, 1380, 900, &Frame1},
        {Command2, "EKRANI KAPAT", 15240, 600, 1380, 900, &Frame1},
        {Grid1, "", 90, 1860, 16770, 7935},
    });
    common::StyleReportBand(Frame1, Label55, Label66, Frame2);
    Frame3.SetBackColor(forms::vbWhite);
    Label5.SetAlignment(forms::Align::Center);
    Label5.SetBorder(true);
    Label5.SetFontBold(true);
    // The line breaks split each caption over two lines of the tall buttons.
    Command3.SetCaption("RAPORU\nGÖSTER");
    Command20.SetCaption("EXCEL\nDOSYA");
    Command2.SetCaption("EKRANI\nKAPAT");
    Grid1.SetCols(11);
    Grid1.SetRows(1);
    Grid1.SetFixedRows(1);
    Grid1.SetFixedCols(0);
    Grid1.SetSelectionMode(forms::GridSelection::ByRow);
    Grid1.SetToolTipText("  DETAYLI KAYIT BİLGİSİ İÇİN İLGİLİ SATIRA ÇİFT TIKLAYIN  ");
    const std::vector<forms::Control*> order = {&DT1,       &DT2,      &Command3,
                                                &Command20, &Command2, &Grid1};
    for (std::size_t i = 0; i < order.size(); ++i) order[i]->SetTabIndex(static_cast<int>(i));

    Timer1.OnTimer = [this] { Timer1_Timer(); };
    DT1.Change = [this] { DT1_Change(); };
    DT2.Change = [this] { DT2_Change(); };
    Command3.Click = [this] { Command3_Click(); };
    Command20.Click = [this] { Command20_Click(); };
    Command2.Click = [this] { Unload(); };
    Grid1.DblClick = [this] { Grid1_DblClick(); };
}

void frmsmsrapor::Form_Load() {
    SetCaption(app().Globals().gAppTitle);
    try {
        smsDb_ = program::OpenSmsDb(app());
    } catch (const db::DbError& e) {
        // If the database fails to open, Data1 still gets the closed database. Command3 checks
        // IsOpen before it refreshes.
        MsgBox(forms::FailureText(e), forms::vbExclamation);
    }
    Data1.SetDatabase(smsDb_);
    forms::BindToData(Grid1, Data1);
    // Both dates start at today, so the first report covers today only.
    const forms::DateTime today = app().Now().DateOnly();
    DT1.SetValue(today);
    DT2.SetValue(today);
    Grid1.SetRowHeight(0, 400);
    forms::SetColumnWidths(Grid1, kColumns);
    forms::SetColumnHeaders(Grid1, kColumns);
    // The first tick empties the grid down to its header row.
    Timer1.SetEnabled(true);
}

bool frmsmsrapor::Form_Unload() {
    forms::ReleaseBoundData(Grid1, Data1);
    smsDb_.Close();
    program::ShowMainScreen(app());
    return false;
}

void frmsmsrapor::MouseWheel(int keys, int rotation, int x, int y) {
    // The wheel scrolls whichever grid is under the pointer.
    common::ScrollGridsUnderPointer(*this, keys, rotation, x, y);
}

std::string frmsmsrapor::ReportQuery() const {
    // Both ends are inclusive, and the newest rows come first by smsid.
    return "SELECT smsid,smskno,smstarih,smssaat,smsuser,smsdurum,smsbilgi,smstelno,smssonuc,"
           "smspaket,smsadet FROM tblsmsdata WHERE smstarih >= " +
           common::JetDate(DT1.Value()) + " AND smstarih <= " + common::JetDate(DT2.Value()) +
           " ORDER BY smsid DESC;";
}

void frmsmsrapor::Timer1_Timer() {
    // A one-shot clear: it empties the grid down to its header row while drawing is off.
    Timer1.SetEnabled(false);
    Grid1.SetRedraw(false);
    Grid1.SetRows(1);
    Grid1.SetRedraw(true);
}

void frmsmsrapor::DT1_Change() {
    // Moving DT1 past DT2 drags DT2 along. For example, DT1 set to the 10th while DT2 is the 8th
    // leaves both on the 10th.
    if (Before(DT2.Value(), DT1.Value())) DT2.SetValue(DT1.Value());
    Timer1.SetEnabled(true);
}

void frmsmsrapor::DT2_Change() {
    // Moving DT2 before DT1 pulls DT1 back to the same day.
    if (Before(DT2.Value(), DT1.Value())) DT1.SetValue(DT2.Value());
    Timer1.SetEnabled(true);
}

void frmsmsrapor::Command3_Click() {
    // The window takes no input while the report is read.
    SetEnabled(false);
    Grid1.SetRedraw(false);
    Data1.SetRecordSource(ReportQuery());
    forms::ShowListReading(Label66);
    if (Data1.database().IsOpen()) {
        try {
            Data1.Refresh();
        } catch (const db::DbError& e) {
            Grid1.SetQueryFailed();
            MsgBox(forms::FailureText(e), forms::vbExclamation);
        }
    } else {
        Grid1.SetQueryFailed();
    }
    // The header row height and captions are set again after the refresh.
    Grid1.SetRowHeight(0, 400);
    forms::SetColumnHeaders(Grid1, kColumns);
    // The parts total counts in full: no sum is cut at a 16-bit limit.
    const std::optional<double> parts = forms::ListSum(Grid1, [&](int row) {
        // Each row's parts are cut to a whole number before summing, for example "2" → 2.
        return static_cast<double>(
            static_cast<long long>(common::Val(Grid1.TextMatrix(row, kPartsCol))));
    });
    // Each data row is shaped by its message length using kRowHeights.
    for (int row = 1; row < Grid1.Rows(); ++row) ShapeLogRow(Grid1, row, kRowHeights);
    Grid1.SetRedraw(true);
    Label5.SetCaption(forms::FigureText(
        parts, [](double n) { return std::to_string(static_cast<long long>(n)); }));
    // The title shows the date range, with an empty part for a date that cannot be converted.
    Label55.SetCaption("SMS RAPORU - " + DayText(DT1.Value()) + " - " + DayText(DT2.Value()));
    SetEnabled(true);
    forms::ShowListCount(Label66, Grid1, [](int rows) {
        return "Toplam " + std::to_string(rows) + " Kayıt Bulundu";
    });
}

void frmsmsrapor::Command20_Click() {
    program::ExportGrid(*this, Grid1);
}

void frmsmsrapor::Grid1_DblClick() {
    // Needs at least one data row below the header.
    if (Grid1.Rows() < 2) return;
    const std::string record(Grid1.TextMatrix(Grid1.Row(), kRecordCol));
    // A record number that is empty, zero or not a number opens nothing.
    if (!(common::Val(common::Trimmed(record)) > 0)) return;
    record::OpenRecordScreen(app(), program::RecordNumber::FromText(record), "frmsmsrapor");
}

}  // namespace kavorin::sms
