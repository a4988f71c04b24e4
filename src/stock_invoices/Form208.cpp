/*
 * Runs the warranty lookup screen. Text in a search box becomes a starts-with query on invoice
 * lines, whose result fills Grid2. A double click on a line loads that line's invoice header into
 * Grid1. Each grid is bound to its own data control. Timer1 runs the line query and rewrites the
 * kind column, and Grid2_DblClick relies on that rewritten text to tell sale from purchase.
 */
#include "stock_invoices/Form208.h"

#include "common/Numbers.h"
#include "common/Utf8.h"
#include "platform/forms/DataGridSource.h"
#include "platform/forms/Design.h"
#include "platform/forms/GridColumns.h"
#include "program/MainDatabase.h"
#include "program/MainScreen.h"
#include "stock_invoices/SearchReport.h"

namespace kavorin::stock_invoices {

namespace {

// Column order matters. asparfatid is second, so Grid2 column 1 holds the invoice key read on
// double click, and aspartip lands in column 7.
constexpr const char* kLineSelect =
    "SELECT asparid,asparfatid,asparserno,asparkodu,asparadi,asparadet,asparfatno,aspartip FROM "
    "ASPARCA WHERE ";
// Ends in "asfatid = ", and every use appends either a digit string or 0.
constexpr const char* kInvoiceSelect =
    "SELECT asfatid,asfatfirma,asfatfatno,asfatfattar,asfatkaytar,asfatuser FROM ASFATURA WHERE "
    "asfatid = ";

constexpr int L = forms::flexAlignLeftCenter;
constexpr int C = forms::flexAlignCenterCenter;
// The first two widths of 0 hide the line key and the invoice key.
constexpr forms::GridColumn kLineColumns[] = {
    {"", 0},
    {"", 0},
    {"PARÇA SERİ NO", 2200, C},
    {"PARÇA KODU", 2200, C},
    {"PARÇA ADI", 5000, L},
    {"ADET", 1100, C},
    {"FATURA NO", 1600, C},
    {"FATURA TİPİ", 1600, C},
};
// Column 1's title changes with the kind of the invoice shown; the rest stay.
constexpr forms::GridColumn kInvoiceColumns[] = {
    {"", 0},
    {"FİRMA ADI - MÜŞTERİ ADI", 5800, L},
    {"FATURA N0", 1800, C},
    {"FATURA TARİHİ", 1800, C},
    {"KAYIT TARİHİ", 1800, C},
    {"KAYDI YAPAN", 2500, C},
};

constexpr int kBox = 330;

}  // namespace

// Uses the same eight columns as kLineSelect and matches the start of either the serial number or
// the code. For example, "AB" with bySerial finds serials such as "AB12".
db::NameSearch WarrantyLineQuery(bool bySerial, std::string_view text) {
    db::NameSearch lines;
    lines.table = "ASPARCA";
    lines.columns = {"asparid",  "asparfatid", "asparserno", "asparkodu",
                     "asparadi", "asparadet",  "asparfatno", "aspartip"};
    lines.column = bySerial ? "asparserno" : "asparkodu";
    lines.match = db::NameSearch::Match::StartsWith;
    lines.term = std::string(text);
    lines.order = {{"asparid"}};
    return lines;
}

Form208::Form208(forms::App& app) : forms::Form(app, "Form208") {
    forms::SetWindow(*this, forms::WindowKind::Screen, "Parça Garanti Takibi", 14400, 8880);
    forms::LayOut({
        {Frame1, "", 60, 0, 14280, 960},
        {lblText1, "Parça Seri No Ara", 180, 180, 3000, 210, &Frame1},
        {Text1, "", 180, 420, 3000, 360, &Frame1},
        {lblText2, "Parça Kodu Ara", 3360, 180, 3000, 210, &Frame1},
        {Text2, "", 3360, 420, 3000, 360, &Frame1},
        {Command2, "KAPAT", 12600, 240, 1500, 555, &Frame1},
        {Grid2, "", 60, 1020, 14280, 4800},
        {Frame6, "FATURA BİLGİLERİ", 60, 5880, 14280, 2940},
        {Grid1, "", 120, 270, 14040, 2550, &Frame6},
    });
    BlueBoldCaptions({&lblText1, &lblText2});
    for (forms::TextBox* box : {&Text1, &Text2}) {
        box->SetMaxLength(25);
        box->SetFont({"Tahoma", 9.75, true});
    }
    Command2.SetFontBold(true);
    RowGrids({&Grid1, &Grid2});
    Grid2.SetToolTipText("  FATURA DETAYLARI İÇİN PARÇA BİLGİSİNE ÇİFT TIKLAYIN  ");
    int tab = 0;
    for (forms::Control* c :
         std::initializer_list<forms::Control*>{&Text1, &Text2, &Grid2, &Grid1, &Command2})
        c->SetTabIndex(tab++);
    // Each grid stays bound to its data control for the screen's lifetime through these handles.
    invoices_ = forms::BindToData(Grid1, Data1);
    lines_ = forms::BindToData(Grid2, Data2);

    // The flag handed over as first becomes bySerial in Search.
    WireSearchBoxes(*this, Text1, Text2,
                    [this](forms::TextBox& box, bool first) { Search(box, first); });
    Timer1.OnTimer = [this] { Timer1_Timer(); };
    Grid2.DblClick = [this] { Grid2_DblClick(); };
    Command2.Click = [this] { Unload(); };
}

Form208::~Form208() = default;

// Queries keyed to 0 give both grids their columns before any search, so widths and headers can be
// set right after.
void Form208::Form_Load() {
    OpenOnMainDb(*this, Data1, Data2);
    Data1.SetRecordSource(std::string(kInvoiceSelect) + "0 ORDER BY asfatid;");
    Data2.SetRecordSource(std::string(kLineSelect) + "asparid = 0 ORDER BY asparid;");
    forms::RunGridQuery(Grid2, Data2);
    forms::RunGridQuery(Grid1, Data1);
    forms::SetColumnWidths(Grid2, kLineColumns);
    forms::SetColumnHeaders(Grid2, kLineColumns);
    forms::SetColumnWidths(Grid1, kInvoiceColumns);
    forms::SetColumnHeaders(Grid1, kInvoiceColumns);
}

// Closing this screen brings back the main screen.
bool Form208::Form_Unload() {
    program::ShowMainScreen(app());
    return false;
}

void Form208::Search(forms::TextBox& box, bool bySerial) {
    StartSearch(box, Grid2, Grid1, Timer1, Data2,
                [bySerial](const std::string& text) { return WarrantyLineQuery(bySerial, text); });
}

// Grid2 is hidden while it is refilled and while the kind column is rewritten.
void Form208::Timer1_Timer() {
    Grid2.SetVisible(false);
    forms::RunGridQuery(Grid2, Data2);
    forms::SetColumnHeaders(Grid2, kLineColumns);
    for (int row = 1; row < Grid2.Rows(); ++row)
        Grid2.SetTextMatrix(row, 7, Grid2.TextMatrix(row, 7) == "S" ? "SATIS" : "GIRIS");
    Grid2.SetVisible(true);
    Timer1.SetEnabled(false);
}

void Form208::Grid2_DblClick() {
    const int row = Grid2.Row();
    // An empty grid or a click on the header row does nothing.
    if (Grid2.Rows() < 2 || row < 1) return;
    const std::string key(Grid2.TextMatrix(row, 1));
    const bool sale = Grid2.TextMatrix(row, 7) == "SATIS";
    Grid1.SetRedraw(false);
    // Only a digit string goes into the SQL text; any other key becomes 0.
    Data1.SetRecordSource(std::string(kInvoiceSelect) + (common::AllDigits(key) ? key : "0"));
    forms::RunGridQuery(Grid1, Data1);
    forms::SetColumnHeaders(Grid1, kInvoiceColumns);
    // The headers are reset first, then column 1's title is set to match the line's kind.
    Grid1.SetTextMatrix(0, 1, sale ? "MÜŞTERİ ADI" : "FİRMA ADI");
    Frame6.SetCaption(sale ? "SATIŞ FATURA BİLGİLERİ" : "GİRİŞ FATURA BİLGİLERİ");
    Grid1.SetRedraw(true);
}

}  // namespace kavorin::stock_invoices
