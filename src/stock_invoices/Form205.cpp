/*
 * Reports stored parts invoices in two linked grids. Grid1 lists ASFATURA rows from a date-range
 * query (Command3) or a prefix search (the search boxes), and Timer1 runs whichever query was set.
 * A click on an invoice loads its ASPARCA lines into Grid2 through the separate Data2. Changing
 * any filter only arms Timer2, which empties both grids. A double click on a line opens Form210
 * with the line and invoice keys and disables this screen, and LineDeleted empties Grid2.
 */
#include "stock_invoices/Form205.h"

#include "common/Dates.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "common/WheelGrid.h"
#include "platform/forms/DataGridSource.h"
#include "platform/forms/Design.h"
#include "platform/forms/GridColumns.h"
#include "program/ExportGrid.h"
#include "program/HandOver.h"
#include "program/MainDatabase.h"
#include "program/MainScreen.h"
#include "stock_invoices/SearchReport.h"

namespace kavorin::stock_invoices {

namespace {

// The column order fixes the grid positions: the key lands in column 0 and the kind in column 4,
// which Grid1_Click reads.
constexpr const char* kSelect =
    "SELECT asfatid,asfatfirma,asfatfatno,asfatfattar,asfattip,asfatkaytar,asfatuser,asfattoplam "
    "FROM ASFATURA";

constexpr int L = forms::flexAlignLeftCenter;
constexpr int C = forms::flexAlignCenterCenter;
// Column 0, the invoice key, is hidden by width 0 but is still read by Grid1_Click.
constexpr forms::GridColumn kInvoiceColumns[] = {
    {"", 0},
    {"FİRMA-MÜŞTERİ ADI", 3200},
    {"FATURA N0", 1800, L},
    {"F.TARİHİ", 1400, C},
    {"F.TİPİ", 1000, C},
    {"KAYIT TARİHİ", 1400, C},
    {"KAYDI YAPAN", 2000, L},
    {"TOPLAM", 1200, C},
};
// The part name gives up the room that the grid's border and scroll bar take, so that every
// column shows beside them in the screen's width.
constexpr forms::GridColumn kLineColumns[] = {
    {"", 0},
    {"FATURA NO", 0},
    {"PARÇA KODU", 2500, L},
    {"PARÇA ADI", 5400, L},
    {"PARÇA SERİ NO", 2800, C},
    {"ADET", 1200, C},
    {"BİRİM FİYAT", 1500, C},
    {"TOPLAM", 1500, C},
};

constexpr int kBox = 315;

}  // namespace

// Example: registrationDate true and kind "S" give "... WHERE asfatkaytar >= <from> AND
// asfatkaytar <= <to> AND asfattip='S' ORDER BY asfatid DESC". Any kind other than "A" or "S",
// including "", adds no kind filter, so only those two fixed letters ever reach the SQL text.
std::string InvoiceRangeQuery(bool registrationDate, const forms::DateTime& from,
                              const forms::DateTime& to, std::string_view kind) {
    const char* field = registrationDate ? "asfatkaytar" : "asfatfattar";
    std::string q = std::string(kSelect) + " WHERE " + field + " >= " + common::JetDate(from) +
                    " AND " + field + " <= " + common::JetDate(to);
    if (kind == "A" || kind == "S") q += " AND asfattip='" + std::string(kind) + "'";
    return q + " ORDER BY asfatid DESC";
}

// The eight columns are the same as in kSelect, so search results fill Grid1 in the same layout as
// the range report.
db::NameSearch InvoiceSearchQuery(bool byName, std::string_view text) {
    db::NameSearch invoices;
    invoices.table = "ASFATURA";
    invoices.columns = {"asfatid",  "asfatfirma",  "asfatfatno", "asfatfattar",
                        "asfattip", "asfatkaytar", "asfatuser",  "asfattoplam"};
    invoices.column = byName ? "asfatfirma" : "asfatfatno";
    invoices.match = db::NameSearch::Match::StartsWith;
    invoices.term = std::string(text);
    invoices.order = {{"asfatid", true}};
    return invoices;
}

Form205::Form205(forms::App& app) : forms::Form(app, "Form205") {
    forms::SetWindow(*this, forms::WindowKind::ListScreen, "Parça Alış - Satış Raporu", 15300,
                     9900);
    forms::LayOut({
        {Grid1, "", 60, 60, 12240, 5400},
        {Frame2, "", 12360, 0, 2880, 5460},
        {lblCombo1, "Fatura Tipi", 120, 180, 2640, 210, &Frame2},
        {Combo1, "", 120, 390, 2640, kBox, &Frame2},
        {lblDT1, "Tarih Aralığı", 120, 780, 2640, 210, &Frame2},
        {DT1, "", 120, 990, 2640, kBox, &Frame2},
        {DT2, "", 120, 1350, 2640, kBox, &Frame2},
        {Option1, "KAYIT TARİHİ", 120, 1740, 2640, 255, &Frame2},
        {Option2, "FATURA TARİHİ", 120, 2040, 2640, 255, &Frame2},
        {Command3, "RAPORU GÖSTER", 120, 2400, 2640, 480, &Frame2},
        {lblText1, "Müşteri Ara", 120, 3000, 2640, 210, &Frame2},
        {Text1, "", 120, 3210, 2640, kBox, &Frame2},
        {lblText2, "Fatura No Ara", 120, 3600, 2640, 210, &Frame2},
        {Text2, "", 120, 3810, 2640, kBox, &Frame2},
        {Command20, "EXCEL DOSYA", 120, 4260, 2640, 480, &Frame2},
        {Command2, " EKRANI KAPAT", 120, 4860, 2640, 480, &Frame2},
        {Grid2, "", 60, 5520, 15180, 4320},
    });
    BlueBoldCaptions({&lblCombo1, &lblDT1, &lblText1, &lblText2});
    for (forms::CommandButton* b : {&Command3, &Command20, &Command2}) b->SetFontBold(true);
    // An invoice number search takes at most 15 characters.
    Text2.SetMaxLength(15);
    RowGrids({&Grid1, &Grid2});
    int tab = 0;
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &Combo1, &DT1, &DT2, &Option1, &Option2, &Command3, &Text1, &Text2, &Grid1, &Grid2,
             &Command20, &Command2})
        c->SetTabIndex(tab++);
    // Each grid has its own data control, so loading an invoice's lines never replaces the invoice
    // list's source.
    invoices_ = forms::BindToData(Grid1, Data1);
    lines_ = forms::BindToData(Grid2, Data2);

    // Changing the kind, the date field or either date does not rerun the report; Timer2 only
    // clears both grids, and the rows come back only when Command3 is pressed.
    Combo1.Click = [this] { Timer2.SetEnabled(true); };
    for (forms::OptionButton* o : {&Option1, &Option2})
        o->Click = [this] { Timer2.SetEnabled(true); };
    for (forms::DatePicker* d : {&DT1, &DT2}) d->Change = [this] { Timer2.SetEnabled(true); };
    // The flag given for each box is passed on as byName, choosing a name search or an invoice
    // number search.
    WireSearchBoxes(*this, Text1, Text2,
                    [this](forms::TextBox& box, bool first) { Search(box, first); });
    Command3.Click = [this] { Command3_Click(); };
    Command20.Click = [this] { program::ExportGrid(*this, Grid1); };
    Command2.Click = [this] { Unload(); };
    Timer1.OnTimer = [this] { Timer1_Timer(); };
    Timer2.OnTimer = [this] { Timer2_Timer(); };
    Grid1.Click = [this] { Grid1_Click(); };
    // A double click on a line hands it over for deletion.
    Grid2.DblClick = [this] { Grid2_DblClick(); };
    // From the keyboard, Enter on an invoice lists its lines (Enter on a grid is its double
    // click, which the invoice grid has no other use for).
    Grid1.DblClick = [this] { Grid1_Click(); };
}

Form205::~Form205() = default;

void Form205::Form_Load() {
    // Both data controls are opened on the main database before any query is set.
    OpenOnMainDb(*this, Data1, Data2);
    // List index 0 means all kinds, 1 purchases and 2 sales, which Command3_Click maps to "", "A"
    // and "S".
    for (const char* kind : {"HEPSİ", "ALIŞ FATURASI", "SATIŞ FATURASI"}) Combo1.AddItem(kind);
    forms::SetColumnWidths(Grid1, kInvoiceColumns);
    forms::SetColumnHeaders(Grid1, kInvoiceColumns);
    forms::SetColumnWidths(Grid2, kLineColumns);
    forms::SetColumnHeaders(Grid2, kLineColumns);
    // Both ends start at today's date without a time, so the first report covers today.
    const forms::DateTime today = app().Now().DateOnly();
    DT1.SetValue(today);
    DT2.SetValue(today);
    Option1.SetValue(true);
    Combo1.SetListIndex(0);
}

bool Form205::Form_Unload() {
    // Closing the report brings the main screen back.
    program::ShowMainScreen(app());
    return false;
}

void Form205::MouseWheel(int keys, int rotation, int x, int y) {
    common::ScrollGridsUnderPointer(*this, keys, rotation, x, y);
}

// Example: index 2 passes "S"; index 0, or -1 when nothing is selected, passes "" and lists both
// kinds.
void Form205::Command3_Click() {
    const int kind = Combo1.ListIndex();
    Data1.SetRecordSource(InvoiceRangeQuery(Option1.Value(), DT1.Value(), DT2.Value(),
                                            kind == 1   ? "A"
                                            : kind == 2 ? "S"
                                                        : ""));
    Timer1.SetEnabled(true);
}

// StartSearch is given both grids, Timer1 and Data1, and builds the query from the box text
// through the lambda.
void Form205::Search(forms::TextBox& box, bool byName) {
    StartSearch(box, Grid1, Grid2, Timer1, Data1,
                [byName](const std::string& text) { return InvoiceSearchQuery(byName, text); });
}

void Form205::Timer1_Timer() {
    // One-shot: the timer switches itself off before the invoice query is loaded.
    Timer1.SetEnabled(false);
    Grid1.SetRedraw(false);
    forms::RunGridQuery(Grid1, Data1);
    forms::SetColumnHeaders(Grid1, kInvoiceColumns);
    Grid1.SetRedraw(true);
}

void Form205::Timer2_Timer() {
    // One-shot clear: both grids drop to their header row until a new query runs.
    Timer2.SetEnabled(false);
    Grid1.SetRows(1);
    Grid2.SetRows(1);
}

void Form205::Grid1_Click() {
    const int row = Grid1.Row();
    // With no data row, or with the header row selected, nothing happens.
    if (Grid1.Rows() < 2 || row < 1) return;
    const std::string key(Grid1.TextMatrix(row, 0));
    const std::string kind(Grid1.TextMatrix(row, 4));
    // Only a purchase or a sale row whose key is all digits is queried, because the key is put
    // into the SQL without quotes.
    if ((kind != "A" && kind != "S") || !common::AllDigits(key)) return;
    // Purchases show the purchase price and sales the sale price; the last column multiplies that
    // price by the quantity, for example 3 at 12.50 gives 37.50.
    const char* price = kind == "A" ? "asparafiyat" : "asparsfiyat";
    Grid2.SetRedraw(false);
    Data2.SetRecordSource(std::string("SELECT asparid,asparfatid,asparkodu,asparadi,asparserno,"
                                      "asparadet,") +
                          price + "," + price + "*asparadet FROM ASPARCA WHERE asparfatid = " +
                          key + " ORDER BY asparid;");
    forms::RunGridQuery(Grid2, Data2);
    forms::SetColumnHeaders(Grid2, kLineColumns);
    Grid2.SetRedraw(true);
}

void Form205::Grid2_DblClick() {
    const int row = Grid2.Row();
    // Row 0 is the header. Columns 0 and 1 of a line row hold asparid and asparfatid, and both are
    // handed to Form210.
    if (Grid2.Rows() < 2 || row < 1) return;
    // This screen is disabled only when Form210 actually opened.
    if (program::OpenScreen(app(), "Form210",
                            LineDeletionHandOver{*this, std::string(Grid2.TextMatrix(row, 0)),
                                                 std::string(Grid2.TextMatrix(row, 1))},
                            program::Over(*this, 2400, 2900)))
        SetEnabled(false);
}

// After a deletion the lines grid is emptied rather than reloaded; clicking the invoice again
// lists the lines that remain.
void Form205::LineDeleted() {
    Grid2.SetRows(1);
}

}  // namespace kavorin::stock_invoices
