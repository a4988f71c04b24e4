/*
 * Reports `carihesap` payments filtered by year (Combo6), dealer (Combo1) and payment kind
 * (Combo2). Form_Load fills the three lists and runs an opening query so the grid gets its
 * columns. A click in any list empties the grid and starts Timer1. Timer1_Timer then builds the
 * query with ReportQuery from the current list texts, runs it, writes the amount total into
 * Label66 and turns itself off.
 */
#include "dealers/Form43.h"

#include <cstdint>
#include <string_view>

#include "common/Numbers.h"
#include "common/WheelGrid.h"
#include "dealers/DealerData.h"
#include "platform/db/DbError.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/forms/DataGridSource.h"
#include "platform/forms/Design.h"
#include "platform/forms/GridColumns.h"
#include "platform/forms/ListFigure.h"
#include "program/ExportGrid.h"
#include "program/MainDatabase.h"
#include "program/MainScreen.h"
#include "program/ProgramValues.h"
#include "program/Settings.h"

namespace kavorin::dealers {

namespace {

constexpr int kClientWidth = 14715;
constexpr int kClientHeight = 9210;
constexpr forms::Color kWindowBack = 0x00E3DFE0;
constexpr forms::Color kBandBack = 0x000000C0;  // red
// Both a list item and the value that ReportQuery treats as "no condition".
constexpr std::string_view kAll = "HEPSİ";
constexpr std::string_view kTotalCaption = "Ödemeler Toplamı : ";

// Column order matches the SELECT. Column 0 (`chkn`) is hidden, and column 4 is the amount that
// gets summed.
constexpr forms::GridColumn kColumns[] = {
    {"C.H.K.N", 0},
    {"TARİH", 1400, forms::flexAlignCenterCenter},
    {"KAYDEDEN", 2000, forms::flexAlignLeftCenter},
    {"BAYİ ADI", 4000, forms::flexAlignLeftCenter},
    {"ÖDENEN TUTAR", 1600, forms::flexAlignCenterCenter},
    {"ÖDEME ŞEKLİ", 1600, forms::flexAlignCenterCenter},
    {"AÇIKLAMA", 9900},
};

}  // namespace

Form43::Form43(forms::App& app) : forms::Form(app, "Form43") {
    forms::SetWindow(*this, forms::WindowKind::ListScreen, "", kClientWidth, kClientHeight);
    SetBackColor(kWindowBack);
    forms::LayOut({
        {Frame1, "", 0, 0, kClientWidth, 2040},
        {Label55, "CARİ HESAP ÖDEME GİRİŞLERİ RAPORU", 180, 90, 8400, 480, &Frame1},
        {Label66, "", 8700, 120, 5880, 420, &Frame1},
        {Frame2, "", 120, 630, 14475, 1320, &Frame1},
        {Label1, " ÖDEME YAPAN BAYİ ADI", 120, 60, 6000, 240, &Frame2},
        {Combo1, "", 120, 300, 6000, 330, &Frame2},
        {Label2, " ÖDEME ŞEKLİ", 120, 690, 2800, 240, &Frame2},
        {Combo2, "", 120, 930, 2800, 330, &Frame2},
        {Label6, " SENE", 3120, 690, 1500, 240, &Frame2},
        {Combo6, "", 3120, 930, 1500, 330, &Frame2},
        {Command20, " EXCEL DOSYA", 10200, 360, 2040, 600, &Frame2},
        {Command2, "ÇIKIŞ", 12360, 360, 1980, 600, &Frame2},
        {Grid1, "", 60, 2100, kClientWidth - 120, kClientHeight - 2160},
    });
    Frame1.SetBorder(false);
    Frame1.SetBackColor(kBandBack);
    Frame2.SetBorder(false);
    Frame2.SetBackColor(forms::vbWhite);
    Label55.SetBackColor(kBandBack);
    Label55.SetForeColor(forms::vbWhite);
    Label55.SetFont({"Times New Roman", 18, true});
    Label66.SetBackColor(kBandBack);
    Label66.SetForeColor(forms::vbWhite);
    Label66.SetFont({"Tahoma", 12, true});
    Label66.SetAlignment(forms::Align::Right);
    Label66.SetCaption(std::string(kTotalCaption) + "0");
    for (forms::Label* l : {&Label1, &Label2, &Label6}) {
        l->SetBackColor(forms::vbWhite);
        l->SetForeColor(forms::vbBlue);
        l->SetFontBold(true);
    }
    // Because Combo1 is sorted, "HEPSİ" has no fixed position; the loop at the end of Form_Load
    // searches for it.
    Combo1.SetSorted(true);
    int tab = 0;
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Combo1, &Combo2, &Combo6,
                                                                    &Command20, &Command2, &Grid1})
        c->SetTabIndex(tab++);
    Grid1.SetFixedCols(0);
    Grid1.SetSelectionMode(forms::GridSelection::ByRow);
    source_ = forms::BindToData(Grid1, Data5);

    // All three lists share one handler, so any choice runs the same query.
    for (forms::ComboBox* c : {&Combo1, &Combo2, &Combo6}) c->Click = [this] { List_Click(); };
    Timer1.OnTimer = [this] { Timer1_Timer(); };
    Command20.Click = [this] { Command20_Click(); };
    Command2.Click = [this] { Command2_Click(); };
}

Form43::~Form43() = default;

std::string Form43::ReportQuery(const std::string& year, const std::string& dealer,
                                const std::string& kind) {
    // The year is joined as the number it reads as. Dealer and kind pass through SqlText before
    // they are quoted.
    std::string sql =
        "SELECT chkn,chtarih,chuser,chgelyer,chodenen,chodesek,chack FROM carihesap WHERE "
        "YEAR(chtarih)=" +
        std::to_string(static_cast<int>(common::Val(year)));
    if (dealer != kAll) sql += " AND chgelyer='" + db::SqlText(dealer) + "'";
    if (kind != kAll) sql += " AND chodesek='" + db::SqlText(kind) + "'";
    return sql + " ORDER BY chtarih;";
}

void Form43::Form_Load() {
    SetCaption(app().Globals().gAppTitle);
    Data5.SetDatabase(program::MainDbOrFailure(app()));
    Combo1.AddItem(kAll);
    try {
        // Dealer names come from the payments themselves, as distinct `chgelyer` values; blank
        // names are skipped.
        db::Recordset dealers(Data5.database(),
                              db::DistinctNamesQuery("carihesap", "chgelyer", "chkn"));
        for (; !dealers.Eof(); dealers.MoveNext())
            if (!dealers.Text(0).empty()) Combo1.AddItem(dealers.Text(0));
    } catch (const db::DbError&) {
        // Nothing is lost: only "HEPSİ" is offered, and the list it selects tells its own
        // failure.
    }
    // The `chkn = 0` query gives the grid its columns before any filter runs.
    Data5.SetRecordSource(
        "SELECT chkn,chtarih,chuser,chgelyer,chodenen,chodesek,chack FROM carihesap WHERE chkn = "
        "0");
    forms::RunGridQuery(Grid1, Data5);
    for (std::string_view kind : {kAll, std::string_view("BANKA"), std::string_view("NAKIT ODEME"),
                                  std::string_view("KREDI KARTI")})
        Combo2.AddItem(kind);
    // Six years are offered, the current one and the five before it, with the current year last.
    const int year = static_cast<int>(app().Now().year);
    for (int y = year - 5; y <= year; ++y) Combo6.AddItem(std::to_string(y));
    forms::SetColumnWidths(Grid1, kColumns);
    forms::SetColumnHeaders(Grid1, kColumns);
    // The last item, the current year, is selected.
    Combo6.SetListIndex(Combo6.ListCount() - 1);
    Combo2.SetListIndex(0);
    // If "HEPSİ" appears more than once, the last match is the one selected.
    for (int i = 0; i < Combo1.ListCount(); ++i)
        if (Combo1.List(i) == kAll) Combo1.SetListIndex(i);
}

bool Form43::Form_Unload() {
    Timer1.SetEnabled(false);
    forms::ReleaseBoundData(Grid1, Data5);
    program::ShowMainScreen(app());
    return false;
}

void Form43::MouseWheel(int keys, int rotation, int x, int y) {
    common::ScrollGridsUnderPointer(*this, keys, rotation, x, y);
}

void Form43::List_Click() {
    // The grid drops to its title row at once; the query waits for Timer1 and reads the lists as
    // they stand when it fires.
    Grid1.SetRows(1);
    Timer1.SetEnabled(true);
}

void Form43::Timer1_Timer() {
    Grid1.SetRedraw(false);
    Data5.SetRecordSource(ReportQuery(Combo6.Text(), Combo1.Text(), Combo2.Text()));
    forms::RunGridQuery(Grid1, Data5);
    forms::SetColumnHeaders(Grid1, kColumns);
    // Each amount enters the sum as it shows with two decimals; the sum is kept in whole kuruş.
    const std::optional<double> total = forms::ListSum(Grid1, [&](int r) {
        // An amount that cannot be read counts as 0; if rounding yields nothing, the unrounded
        // amount is used.
        const double amount = common::ReadRegional(Grid1.TextMatrix(r, 4)).value_or(0);
        return common::RoundToKurus(amount).value_or(amount);
    });
    // FigureText receives the optional total; the rounded sum is shown as an invariant number.
    Label66.SetCaption(std::string(kTotalCaption) + forms::FigureText(total, [](double sum) {
                           return InvariantNumber(common::RoundToKurus(sum).value_or(sum));
                       }));
    Grid1.SetRedraw(true);
    // Turns off at the end, so each click gives a single query.
    Timer1.SetEnabled(false);
}

void Form43::Command20_Click() {
    program::ExportGrid(*this, Grid1);
}

void Form43::Command2_Click() {
    Unload();
}

}  // namespace kavorin::dealers
