/*
 * Lists stock parts for picking and hands the double-clicked one to the screen that opened it.
 * Form_Load shows the first 200 parts by code. Each keystroke in the code box or the name box
 * rebuilds the list from that box alone through Fill, which runs the query and re-applies headers
 * and price formats. The hand-over gives the opener and its caller code. Closing, picked or not,
 * enables the opener again and tells it the picker closed.
 */
#include "stock/Form209.h"

#include "common/Keys.h"
#include "common/MoneyColumns.h"
#include "common/Utf8.h"
#include "common/WheelGrid.h"
#include "platform/db/DbError.h"
#include "platform/forms/DataGridSource.h"
#include "platform/forms/Design.h"
#include "platform/forms/GridColumns.h"
#include "program/MainDatabase.h"
#include "stock/StockSupport.h"

namespace kavorin::stock {

namespace {

// The opening list: the first 200 parts in code order, with the seven fields matching kColumns one
// to one.
constexpr const char* kSelect =
    "SELECT TOP 200 parcaid,parcakodu,parcaadi,paralfiyat,parbayifiyat,parsatfiyat,paradet FROM "
    "Parca ";

// At most 200 parts whose `column` holds the box's text (trimmed), in the order of that column.
db::NameSearch PartSearch(const char* column, db::NameSearch::Match match, std::string_view text) {
    db::NameSearch parts;
    parts.table = "Parca";
    parts.columns = {"parcaid",      "parcakodu",   "parcaadi", "paralfiyat",
                     "parbayifiyat", "parsatfiyat", "paradet"};
    parts.column = column;
    parts.match = match;
    // Leading and trailing blanks are dropped before the term is matched.
    parts.term = std::string(common::TrimBlanks(text));
    parts.order = {{column}};
    parts.limit = 200;
    return parts;
}

// Column 0 holds parcaid and column 4 the dealer price, both at width 0 so they stay hidden; the
// dealer price is still read on a pick.
constexpr forms::GridColumn kColumns[] = {
    {"", 0},
    {"PARÇA KODU", 2300, forms::flexAlignLeftCenter},
    {"PARÇA ADI", 5000, forms::flexAlignLeftCenter},
    {"ALIŞ F.", 1000, forms::flexAlignCenterCenter},
    {"BAYİ F.", 0, forms::flexAlignCenterCenter},
    {"SATIŞ F.", 1000, forms::flexAlignCenterCenter},
    {"S.ADET", 900, forms::flexAlignCenterCenter},
};

}  // namespace

Form209::Form209(forms::App& app) : forms::Form(app, "Form209") {
    forms::SetWindow(*this, forms::WindowKind::ToolWindow, "Stoktan Parça Seç", 11070, 6000);
    forms::LayOut({
        {Frame1, "", 0, 0, 11070, 960},
        {lblText2, "Parça Kodu Ara", 1800, 180, 2355, 210, &Frame1},
        {Text2, "", 1800, 420, 2355, 360, &Frame1},
        {lblText3, "Parça Adı Ara", 4320, 180, 4755, 210, &Frame1},
        {Text3, "", 4320, 420, 4755, 360, &Frame1},
        {Command2, "KAPAT", 9480, 240, 1455, 555, &Frame1},
        {Grid1, "", 180, 1080, 10695, 4815},
    });
    Frame1.SetBackColor(forms::vbWhite);
    Frame1.SetBorder(false);
    for (forms::Label* l : {&lblText2, &lblText3}) {
        l->SetFont({"Verdana", 8.25, true});
        l->SetForeColor(forms::vbBlue);
        l->SetTransparent(true);
    }
    for (forms::TextBox* box : {&Text2, &Text3}) {
        box->SetFont({"Tahoma", 9.75, true});
        box->SetBackColor(0xE0E0E0);
    }
    Command2.SetFontBold(true);
    Grid1.SetFixedCols(0);
    Grid1.SetSelectionMode(forms::GridSelection::ByRow);
    Grid1.SetFont({"Tahoma", 8.25, true});
    Text1.SetVisible(false);
    // Tab runs code search, name search, grid, close.
    for (int i = 0; forms::Control * c :
                    std::initializer_list<forms::Control*>{&Text2, &Text3, &Grid1, &Command2})
        c->SetTabIndex(i++);
    // The grid's data binding is kept as a member for the form's life.
    source_ = forms::BindToData(Grid1, Data1);

    Text2.Change = [this] { Text2_Change(); };
    Text3.Change = [this] { Text3_Change(); };
    // Each key typed into the name box is replaced by its UpperKeyFilter result before the box
    // takes it.
    Text3.KeyPress = [](int& k) {
        k = static_cast<int>(common::UpperKeyFilter(static_cast<char32_t>(k)));
    };
    Grid1.DblClick = [this] { Grid1_DblClick(); };
    Command2.Click = [this] { Unload(); };
}

Form209::~Form209() = default;

void Form209::TakeHandOver(const PartPickHandOver& handOver) {
    handOver_ = handOver;
    Text1.SetText(handOver.callerCode);
}

void Form209::Form_Load() {
    Data1.SetDatabase(program::MainDbOrFailure(app()));
    Fill(std::string(kSelect) + "ORDER BY parcakodu;");
    forms::SetColumnWidths(Grid1, kColumns);
}

bool Form209::Form_Unload() {
    // The opener is usable again, picked or not; the purchase and sale screens put their focus.
    handOver_.opener.Enable();
    // The opener is told only when get() still gives it.
    if (PartPickOpener* opener = handOver_.opener.get()) opener->PickerClosed();
    return false;
}

void Form209::MouseWheel(int keys, int rotation, int x, int y) {
    common::ScrollGridsUnderPointer(*this, keys, rotation, x, y);
}

// Redraw stays off while the query runs and the headers and money formats are set, so the grid
// paints once. Columns 3 to 5 are the three prices.
void Form209::Fill(db::ListQuery query) {
    Grid1.SetRedraw(false);
    Data1.SetRecordSource(std::move(query));
    forms::RunGridQuery(Grid1, Data1);
    forms::SetColumnHeaders(Grid1, kColumns);
    common::ShowMoneyColumns(Grid1, {3, 4, 5}, app().Globals().gMoneyFormat);
    Grid1.SetRedraw(true);
}

// Each search uses its own box alone.
void Form209::Text2_Change() {
    Fill(PartSearch("parcakodu", db::NameSearch::Match::StartsWith, Text2.Text()));
}

void Form209::Text3_Change() {
    Fill(PartSearch("parcaadi", db::NameSearch::Match::Contains, Text3.Text()));
}

void Form209::Grid1_DblClick() {
    // Row 0 is the header, so a pick needs at least one data row and a selected data row;
    // otherwise the picker just closes.
    if (Grid1.Rows() > 1 && Grid1.Row() >= 1) {
        const int row = Grid1.Row();
        // Columns 1 to 5 give the code, the name and the purchase, dealer and sale prices; the id
        // and the stock count are not handed over.
        const PickedPart part{
            std::string(Grid1.TextMatrix(row, 1)), std::string(Grid1.TextMatrix(row, 2)),
            std::string(Grid1.TextMatrix(row, 3)), std::string(Grid1.TextMatrix(row, 4)),
            std::string(Grid1.TextMatrix(row, 5))};
        if (PartPickOpener* opener = handOver_.opener.get()) opener->PartPicked(part);
    }
    Unload();
}

}  // namespace kavorin::stock
