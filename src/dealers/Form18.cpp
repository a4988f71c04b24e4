/*
 * Shows the open service balances in two stacked lists. Form_Load opens the main database and
 * starts Timer1, whose single tick fills the dealer grid with each dealer's summed `kalan` and a
 * red grand total, then starts Timer2. Timer2's tick loads the open records into the data-bound
 * lower grid, for the dealer held in the hidden Text1 or for every dealer when it is empty. It
 * also writes their count, their remaining sum, and that figure into the matching row of the upper
 * grid. A double click above changes Text1 and runs Timer2 again; one below opens the record.
 */
#include "dealers/Form18.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/Numbers.h"
#include "common/WheelGrid.h"
#include "platform/db/DbError.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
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
#include "program/Settings.h"
#include "record/OpenRecordScreen.h"

namespace kavorin::dealers {

namespace {

constexpr int kClientWidth = 15120;
constexpr int kClientHeight = 9720;
constexpr forms::Color kWindowBack = 0x00E3DFE0;
constexpr forms::Color kTotalBack = 255;  // red

// Column 0 is zero-wide, so the name shown first is in column 1; each row Timer1 adds starts with
// a tab to leave column 0 empty, and Grid1_DblClick reads the name from column 1.
constexpr forms::GridColumn kDealerColumns[] = {
    {"", 0},
    {"BAYI ADI", 5000, forms::flexAlignLeftCenter},
    {"KALAN TOPLAM", 1900, forms::flexAlignCenterCenter},
};

// Follows kDeviceQuery's field order: gseveservis lands in hidden column 0, Gelyer in hidden
// column 2, and `kalan` in column 10, the column Timer2 sums and writes its total under, with
// "TOPLAM" in column 9.
constexpr forms::GridColumn kDeviceColumns[] = {
    {"", 0},
    {"KAYIT NO", 1200, forms::flexAlignCenterCenter},
    {"BAYI ADI", 0},
    {"MÜŞTERİ ADI", 2600, forms::flexAlignLeftCenter},
    {"SERİ NO", 2000, forms::flexAlignCenterCenter},
    {"MARKA", 1500, forms::flexAlignCenterCenter},
    {"MODEL", 1600, forms::flexAlignCenterCenter},
    {"GELİŞ TARİHİ", 1600, forms::flexAlignCenterCenter},
    {"TOPLAM", 1200, forms::flexAlignCenterCenter},
    {"ÖDENEN", 1200, forms::flexAlignCenterCenter},
    {"KALAN", 1200, forms::flexAlignCenterCenter},
    {"SERVİSTEKİ DURUMU", 2200},
    {"ONARIM BİTİŞ", 1600, forms::flexAlignCenterCenter},
    {"TESLİM TARİHİ", 1600, forms::flexAlignCenterCenter},
};

// Timer2 appends the optional dealer filter and the ORDER BY to this text, so it must end right
// after the condition.
constexpr std::string_view kDeviceQuery =
    "SELECT gseveservis,Kayitno,Gelyer,adsoy,SeriNo,Marka,Model,Geltar,toplam,odenen,kalan,Durumu,"
    "Onarbittar,Teslimtar FROM Kayit Where kalan > 0";

// Both the caption of the total row and the marker that Timer2 and Grid1_DblClick look for in
// column 1.
constexpr std::string_view kGrandTotal = "GENEL TOPLAM";

// A cell that does not read as a number in the regional form counts as 0, so an empty `kalan` adds
// nothing to the sum.
double CellAmount(const std::string& text) {
    return common::ReadRegional(text).value_or(0);
}

}  // namespace

Form18::Form18(forms::App& app) : forms::Form(app, "Form18") {
    forms::SetWindow(*this, forms::WindowKind::ListScreen, "Cari Hesap Durumu", kClientWidth,
                     kClientHeight);
    SetBackColor(kWindowBack);
    forms::LayOut({
        {Frame1, "CARİ HESAP SON DURUM", 120, 60, 14880, 3240},
        {Grid1, "", 120, 270, 7260, 2850, &Frame1},
        {Command20, "CARİ HESAP", 7560, 270, 2280, 600, &Frame1},
        {Command21, "CİHAZ BİLGİLERİ", 9960, 270, 2520, 600, &Frame1},
        {Command2, " KAPAT", 12600, 270, 2160, 600, &Frame1},
        {Label1, "", 7560, 1050, 7200, 450, &Frame1},
        {Label4, "CİHAZ SAYISI", 7560, 1680, 3540, 300, &Frame1},
        {Label3, "", 7560, 2010, 3540, 450, &Frame1},
        {Label5, "KALAN TOPLAM", 11220, 1680, 3540, 300, &Frame1},
        {Label2, "", 11220, 2010, 3540, 450, &Frame1},
        {Frame2, "CİHAZLAR", 120, 3420, 14880, 6180},
        {Grid2, "", 120, 270, 14640, 5790, &Frame2},
    });
    for (forms::Frame* f : {&Frame1, &Frame2}) f->SetBackColor(kWindowBack);
    for (forms::Label* l : {&Label1, &Label4, &Label3, &Label5, &Label2}) {
        l->SetAlignment(forms::Align::Center);
        l->SetFontBold(true);
        l->SetBackColor(kWindowBack);
    }
    for (forms::Label* l : {&Label1, &Label3, &Label2}) l->SetFont({"Tahoma", 12, true});
    // Never shown: it only carries the chosen dealer, and its Change handler keeps Label1 in step
    // with it.
    Text1.SetVisible(false);
    Text1.SetTabStop(false);
    int tab = 0;
    for (forms::Control* c :
         std::initializer_list<forms::Control*>{&Grid1, &Command20, &Command21, &Command2, &Grid2})
        c->SetTabIndex(tab++);
    for (forms::FlexGrid* g : {&Grid1, &Grid2}) {
        g->SetFixedCols(0);
        g->SetSelectionMode(forms::GridSelection::ByRow);
    }
    Grid1.SetToolTipText(" CARİ HESAPTAKİ CİHAZLAR İÇİN İLGİLİ SATIRA ÇİFT TIKLAYIN ");
    Grid2.SetToolTipText("  DETAYLI KAYIT BİLGİSİ İÇİN İLGİLİ SATIRA ÇİFT TIKLAYIN  ");
    // The lower grid shows whatever Data1's record source yields; source_ holds the binding until
    // Form_Unload releases it.
    source_ = forms::BindToData(Grid2, Data1);

    Timer1.OnTimer = [this] { Timer1_Timer(); };
    Timer2.OnTimer = [this] { Timer2_Timer(); };
    Grid1.DblClick = [this] { Grid1_DblClick(); };
    Grid2.DblClick = [this] { Grid2_DblClick(); };
    Text1.Change = [this] { Text1_Change(); };
    Command20.Click = [this] { Command20_Click(); };
    Command21.Click = [this] { Command21_Click(); };
    Command2.Click = [this] { Command2_Click(); };
}

Form18::~Form18() = default;

void Form18::Form_Load() {
    Data2 = program::MainDbOrFailure(app());
    // Data1 uses the same connection as the dealer queries, so both grids read one database.
    Data1.SetDatabase(Data2);
    Grid1.SetRows(1);
    Grid1.SetCols(3);
    forms::SetColumnWidths(Grid1, kDealerColumns);
    forms::SetColumnHeaders(Grid1, kDealerColumns);
    Grid2.SetRows(1);
    forms::SetColumnWidths(Grid2, kDeviceColumns);
    forms::SetColumnHeaders(Grid2, kDeviceColumns);
    Text1.SetText("");
    // Called directly so that Label1 shows "TÜM BAYİLER" from the start, whether or not setting an
    // empty text raises Change.
    Text1_Change();
    // Loading runs on Timer1's first tick, after Form_Load returns; Timer1 then starts Timer2 and
    // stops itself.
    Timer1.SetEnabled(true);
}

bool Form18::Form_Unload() {
    // The timers stop before the data is released, so a pending tick cannot query through a
    // cleared Data2.
    Timer1.SetEnabled(false);
    Timer2.SetEnabled(false);
    forms::ReleaseBoundData(Grid2, Data1);
    Data2 = db::Database();
    program::ShowMainScreen(app());
    return false;
}

void Form18::MouseWheel(int keys, int rotation, int x, int y) {
    common::ScrollGridsUnderPointer(*this, keys, rotation, x, y);
}

void Form18::Text1_Change() {
    Label1.SetCaption(Text1.Text().empty() ? std::string("TÜM BAYİLER") : Text1.Text());
}

void Form18::Timer1_Timer() {
    using Balances = std::vector<std::pair<std::string, double>>;
    SetMousePointer(forms::vbHourglass);
    Grid1.SetRows(1);
    Grid1.SetRedraw(false);
    // Each dealer's balance, read whole or not at all: a failed query is told, and no balance
    // nor grand total is shown.
    const auto balances = forms::ReadFigure(*this, [&] {
        std::vector<std::string> names;
        db::Recordset rows(Data2,
                           db::DistinctNamesQuery("Kayit", "Gelyer", "Kayitno", "kalan > 0"));
        for (; !rows.Eof(); rows.MoveNext())
            if (!rows.IsNull(0)) names.push_back(rows.Text(0));
        Balances read;
        for (const std::string& name : names) {
            db::Recordset sum(
                Data2, "SELECT SUM(kalan) FROM Kayit WHERE Gelyer='" + db::SqlText(name) + "';");
            // The sum covers every record of the dealer, not only the open ones; a NULL sum is
            // taken as 0.
            read.emplace_back(name, !sum.Eof() && !sum.IsNull(0) ? sum.Number(0) : 0.0);
        }
        return read;
    });
    double total = 0;
    // After a failed read the list is empty, nothing is added and total stays 0, so the total rows
    // are skipped too.
    for (const auto& [name, amount] : balances.value_or(Balances())) {
        Grid1.AddItem("\t" + name + "\t" + common::NumberText(amount));
        total += amount;
    }
    // Example: dealers owing 150 and 250 give a blank row and then a GENEL TOPLAM row of 400 below
    // the last dealer.
    if (total > 0) {
        Grid1.AddItem("");
        Grid1.AddItem("\t" + std::string(kGrandTotal) + "\t" + common::NumberText(total));
        // SetCellBackColor paints the current cell, so the total row is selected and columns 1 and
        // 2 are painted in turn. Selection then returns to row 1, which exists because a total
        // above 0 needs a dealer.
        Grid1.SetRow(Grid1.Rows() - 1);
        for (int col = 1; col <= 2; ++col) {
            Grid1.SetCol(col);
            Grid1.SetCellBackColor(kTotalBack);
        }
        Grid1.SetRow(1);
        Grid1.SetCol(1);
    }
    SetMousePointer(forms::MousePointer::Default);
    Grid1.SetRedraw(true);
    Timer2.SetEnabled(true);
    // Only Form_Load enables Timer1, so the balances are read once each time the screen is opened.
    Timer1.SetEnabled(false);
}

void Form18::Timer2_Timer() {
    SetMousePointer(forms::vbHourglass);
    // Hidden while the query refills it, and shown again at the end.
    Grid2.SetVisible(false);
    const std::string& dealer = Text1.Text();
    Data1.SetRecordSource(
        std::string(kDeviceQuery) +
        (dealer.empty() ? std::string() : " AND Gelyer='" + db::SqlText(dealer) + "'") +
        " ORDER BY Durumu;");
    forms::RunGridQuery(Grid2, Data1);
    forms::SetColumnHeaders(Grid2, kDeviceColumns);
    // The count is the rows under the header, taken before the two total rows are added; for
    // example, 5 records give Rows() 6 and a count of 5.
    const std::optional<int> records = forms::ListFigure(Grid2, [&] { return Grid2.Rows() - 1; });
    const std::optional<double> total = forms::ListSum(
        Grid2, [&](int r) { return CellAmount(std::string(Grid2.TextMatrix(r, 10))); });
    // The blank row and the TOPLAM row added here are not records; their column 1 stays empty, so
    // Grid2_DblClick ignores them.
    if (records && *records > 0) {
        Grid2.SetRows(Grid2.Rows() + 2);
        Grid2.SetTextMatrix(Grid2.Rows() - 1, 9, "TOPLAM");
        Grid2.SetTextMatrix(Grid2.Rows() - 1, 10, common::NumberText(*total));
    }
    Label3.SetCaption(forms::FigureText(records, [](int n) { return common::Str(n); }));
    Label2.SetCaption(forms::FigureText(total, [](double v) { return common::Str(v); }));
    // With no dealer chosen, only the GENEL TOPLAM row takes the new sum; otherwise only the
    // chosen dealer's row does, and the grand total keeps the value Timer1 wrote.
    for (int r = 1; r < Grid1.Rows(); ++r) {
        const std::string name(Grid1.TextMatrix(r, 1));
        if (dealer.empty() ? name == kGrandTotal : name == dealer)
            Grid1.SetTextMatrix(
                r, 2, forms::FigureText(total, [](double v) { return common::NumberText(v); }));
    }
    Grid2.SetVisible(true);
    SetMousePointer(forms::MousePointer::Default);
    Timer2.SetEnabled(false);
}

void Form18::Grid1_DblClick() {
    // With only the header row present there is nothing to pick, and the name stays empty.
    std::string name =
        Grid1.Rows() > 1 ? std::string(Grid1.TextMatrix(Grid1.Row(), 1)) : std::string();
    // The header, the total row and the blank separator row all clear the name, so every dealer's
    // records are listed.
    if (name == "BAYI ADI" || name == kGrandTotal) name.clear();
    Text1.SetText(name);
    Timer2.SetEnabled(true);
}

void Form18::Grid2_DblClick() {
    if (Grid2.Rows() < 2) return;
    const std::string number(Grid2.TextMatrix(Grid2.Row(), 1));
    // Blank and total rows, whose column 1 is empty, stop here.
    if (common::Val(number) <= 0) return;
    record::OpenRecordScreen(app(), program::RecordNumber::FromText(number), "18");
}

void Form18::Export(forms::FlexGrid& grid) {
    program::ExportGrid(*this, grid);
}

void Form18::Command20_Click() {
    Export(Grid1);
}

void Form18::Command21_Click() {
    Export(Grid2);
}

void Form18::Command2_Click() {
    Unload();
}

}  // namespace kavorin::dealers
