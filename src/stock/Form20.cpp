/*
 * Lists the parts master in Grid1 through the bound Data5 and acts on the selected part. A view
 * button or a search sets Data5's record source and enables Timer1; the tick runs the query, fills
 * the grid and resets the selected key in the hidden Text33 to "0". Clicking or moving to a row
 * copies its key into Text33 and its cells into Text1 to Text9, and each change of Text33 enables
 * the entry, exit and delete buttons by the user's rights. The part buttons open a dialog for that
 * key and disable this screen; deletion goes through a StockLedger and then asks for a refresh.
 */
#include "stock/Form20.h"

#include "common/Keys.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "common/WheelGrid.h"
#include "platform/db/DbError.h"
#include "platform/forms/DataGridSource.h"
#include "platform/forms/Design.h"
#include "platform/forms/GridColumns.h"
#include "platform/forms/SaveEnd.h"
#include "program/ExportGrid.h"
#include "program/MainDatabase.h"
#include "program/ProgramValues.h"
#include "program/Settings.h"
#include "program/StockLedger.h"
#include "stock/PartQueries.h"
#include "stock/StockSupport.h"

namespace kavorin::stock {

namespace {

// Column 0 holds the part key at width 0, so it is hidden yet read by Grid1_Select and
// Grid1_DblClick; columns 1 to 9 map in order onto cells_. The same table gives the widths in
// Form_Load and the headers after each query.
constexpr forms::GridColumn kColumns[] = {
    {"", 0},
    {"PARÇA KODU", 2000},
    {"PARÇA ADI", 5100},
    {"ALIŞ F.", 1000, forms::flexAlignCenterCenter},
    {"BAYİ F.", 1000, forms::flexAlignCenterCenter},
    {"SATIŞ F.", 1000, forms::flexAlignCenterCenter},
    {"STOK ADET", 1200, forms::flexAlignCenterCenter},
    {"M.S UYAR", 1000, forms::flexAlignCenterCenter},
    {"M.S ADET", 1000, forms::flexAlignCenterCenter},
    {"ÇEKMECE NO", 1200, forms::flexAlignCenterCenter},
};

// The rights of the part buttons (characters of the rights string).
constexpr int kExitRight = 12;
// These values match Form202's constants of the same names; a right changed here must be changed
// there too.
constexpr int kEntryRight = 57;
constexpr int kDeleteRight = 51;

}  // namespace

Form20::Form20(forms::App& app) : forms::Form(app, "Form20") {
    forms::SetWindow(*this, forms::WindowKind::ListScreen, "Parça İşlemleri", 15285, 9315);
    forms::LayOut({
        {Frame1, "", 60, 60, 15135, 7875},
        {Frame3, "", 120, 180, 14940, 615, &Frame1},
        {Command24, "STOKTAKİ PARÇALARI GÖSTER", 120, 120, 4275, 375, &Frame3},
        {Command25, "MİNİMUM STOKTAKİ PARÇALARI GÖSTER", 4800, 120, 4875, 375, &Frame3},
        {Command23, "STOKTAKİ PARÇALARIN HEPSİNİ GÖSTER", 10080, 120, 4755, 375, &Frame3},
        {Frame22, "", 120, 810, 14940, 855, &Frame1},
        {lblText20, "Parça Kodu Ara", 840, 120, 2475, 210, &Frame22},
        {Text20, "", 840, 360, 2475, 360, &Frame22},
        {lblText21, "Parça Adı Ara", 4440, 120, 7335, 210, &Frame22},
        {Text21, "", 4440, 360, 7335, 360, &Frame22},
        {lblText22, "Çekmece No Ara", 12900, 120, 1935, 210, &Frame22},
        {Text22, "", 12900, 360, 1935, 360, &Frame22},
        {Grid1, "", 120, 1680, 14940, 6075, &Frame1},
        {Frame2, "", 60, 7980, 15135, 1275},
        {Command20, "EXCEL DOSYA", 180, 240, 2055, 915, &Frame2},
        {Command29, "PARÇAYI SİL", 2640, 240, 2055, 915, &Frame2},
        {Command26, "PARÇA GİRİŞİ YAP", 5040, 240, 2475, 915, &Frame2},
        {Command27, "PARÇA ÇIKIŞI YAP", 7860, 240, 2475, 915, &Frame2},
        {Command28, "YENİ PARÇA TANIMLA", 10680, 240, 2535, 915, &Frame2},
        {Command2, "KAPAT", 13560, 240, 1455, 915, &Frame2},
    });
    Frame22.SetBackColor(forms::vbWhite);
    Frame22.SetBorder(false);
    for (forms::Label* l : {&lblText20, &lblText21, &lblText22}) {
        l->SetFontBold(true);
        l->SetForeColor(forms::vbBlue);
        l->SetTransparent(true);
    }
    for (forms::CommandButton* b : {&Command24, &Command25, &Command23, &Command20, &Command29,
                                    &Command26, &Command27, &Command28, &Command2})
        b->SetFontBold(true);
    Grid1.SetFixedCols(0);
    Grid1.SetSelectionMode(forms::GridSelection::ByRow);
    Grid1.SetToolTipText(" PARÇA BİLGİLERİNİ GÜNCELLEMEK İÇİN ÇİFT TIKLAYIN ");
    Grid1.SetFont({"Tahoma", 8.25, true});
    // Index i holds grid column i + 1: Text1 takes the code in column 1, Text9 the drawer in
    // column 9.
    cells_ = {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6, &Text7, &Text8, &Text9};
    // Frame5 stays hidden and carries Text33 and the cells, so the selection lives in boxes that
    // are never shown while their Change events still run.
    Frame5.SetVisible(false);
    Text33.SetContainer(Frame5);
    for (forms::TextBox* cell : cells_) cell->SetContainer(Frame5);
    for (int i = 0; forms::Control * c : std::initializer_list<forms::Control*>{
                        &Command24, &Command25, &Command23, &Text20, &Text21, &Text22, &Grid1,
                        &Command20, &Command29, &Command26, &Command27, &Command28, &Command2})
        c->SetTabIndex(i++);
    // The three part buttons stay off until Text33 holds a key above zero.
    for (forms::CommandButton* b : {&Command29, &Command26, &Command27}) b->SetEnabled(false);
    source_ = forms::BindToData(Grid1, Data5);

    Command24.Click = [this] { ShowView(kPartsInStock); };
    Command25.Click = [this] { ShowView(kPartsAtMinimum); };
    Command23.Click = [this] { ShowView(kAllParts); };
    Text20.Change = [this] { Search(Text20, &CodeSearch); };
    Text21.Change = [this] { Search(Text21, &NameSearch); };
    Text22.Change = [this] { Search(Text22, &DrawerSearch); };
    // Only the name and drawer searches get upper-case keys; the code search takes keys as typed.
    for (forms::TextBox* box : {&Text21, &Text22}) {
        box->KeyPress = [](int& k) {
            k = static_cast<int>(common::UpperKeyFilter(static_cast<char32_t>(k)));
        };
    }
    Text33.Change = [this] { Text33_Change(); };
    Grid1.Click = [this] { Grid1_Select(); };
    Grid1.RowColChange = [this] { Grid1_Select(); };
    Grid1.DblClick = [this] { Grid1_DblClick(); };
    Timer1.OnTimer = [this] { Timer1_Timer(); };
    Command20.Click = [this] { Command20_Click(); };
    Command29.Click = [this] { Command29_Click(); };
    Command26.Click = [this] { Command26_Click(); };
    Command27.Click = [this] { Command27_Click(); };
    Command28.Click = [this] { Command28_Click(); };
    Command2.Click = [this] { Unload(); };
}

Form20::~Form20() = default;

void Form20::Form_Load() {
    // The list and the deletion share the main database, Data2 serving Data5.
    Data2 = program::MainDbOrFailure(app());
    Data5.SetDatabase(Data2);
    forms::SetColumnWidths(Grid1, kColumns);
    // The screen opens on all parts; the grid fills on Timer1's first tick.
    ShowView(kAllParts);
}

bool Form20::Form_Unload() {
    // A query still waiting on the timer is dropped when the screen closes.
    Timer1.SetEnabled(false);
    return false;
}

void Form20::MouseWheel(int keys, int rotation, int x, int y) {
    common::ScrollGridsUnderPointer(*this, keys, rotation, x, y);
}

// The query is not run here: Timer1's tick runs it, so a view shows after the timer interval.
void Form20::ShowView(const char* query) {
    Data5.SetRecordSource(query);
    Timer1.SetEnabled(true);
}

void Form20::Search(const forms::TextBox& box, db::NameSearch (*query)(std::string_view)) {
    // The timer is stopped and the grid cut to its header row first, so an emptied box leaves an
    // empty list: deleting the last letter of Text20 shows no parts until a view button is
    // pressed.
    Timer1.SetEnabled(false);
    Grid1.SetRows(1);
    if (box.Text().empty()) return;
    Data5.SetRecordSource(query(box.Text()));
    Timer1.SetEnabled(true);
}

void Form20::Timer1_Timer() {
    // The selected key falls back to "0" before the grid is refilled, so Text33_Change sees no
    // part until a row is picked again.
    Text33.SetText("0");
    Grid1.SetRedraw(false);
    // The timer is stopped before the query, so each enabling runs the query once.
    Timer1.SetEnabled(false);
    forms::RunGridQuery(Grid1, Data5);
    forms::SetColumnHeaders(Grid1, kColumns);
    // Column 7 (M.S UYAR) is rewritten from row 1, below the header: "0" shows as HAYIR, any other
    // text, empty included, as EVET.
    Grid1.RewriteColumn(
        7, 1, [](const std::string& text) { return std::string(text == "0" ? "HAYIR" : "EVET"); });
    Grid1.SetRedraw(true);
}

void Form20::Text33_Change() {
    // All three buttons go off first; a key of "0", an empty one or one that is not a number stops
    // here with them off.
    for (forms::CommandButton* b : {&Command29, &Command26, &Command27}) b->SetEnabled(false);
    if (common::Val(Text33.Text()) <= 0) return;
    const auto& g = app().Globals();
    Command27.SetEnabled(g.HasRight(kExitRight));
    Command26.SetEnabled(g.HasRight(kEntryRight));
    Command29.SetEnabled(g.HasRight(kDeleteRight));
}

void Form20::Grid1_Select() {
    // Row 0 is the header, so a grid with fewer than two rows has no part to select.
    if (Grid1.Rows() < 2) return;
    const int row = Grid1.Row();
    if (row < 1) return;
    Text33.SetText(Grid1.TextMatrix(row, 0));
    for (int col = 1; col <= 9; ++col)
        cells_[static_cast<std::size_t>(col - 1)]->SetText(Grid1.TextMatrix(row, col));
}

void Form20::OpenPartDialog(const char* dialog, const std::string& key) {
    // The screen is disabled only when the dialog opened; the dialog gets this screen as its list
    // and is the one to enable it again.
    if (program::OpenScreen(app(), dialog, PartDialogHandOver{*this, key})) SetEnabled(false);
}

void Form20::Grid1_DblClick() {
    // The double click opens the update dialog whatever the user's rights; Form202 enables its own
    // buttons by them.
    if (Grid1.Rows() < 2 || Grid1.Row() < 1) return;
    OpenPartDialog("Form202", std::string(Grid1.TextMatrix(Grid1.Row(), 0)));
}

void Form20::Command26_Click() {
    if (common::Val(Text33.Text()) > 0) OpenPartDialog("Form203", Text33.Text());
}

void Form20::Command27_Click() {
    if (common::Val(Text33.Text()) > 0) OpenPartDialog("Form204", Text33.Text());
}

void Form20::Command28_Click() {
    if (program::OpenScreen(app(), "Form201", NewPartHandOver{*this})) SetEnabled(false);
}

void Form20::Command29_Click() {
    // The key must be above zero and all digits, so std::stoll below gets only a digit string.
    if (common::Val(Text33.Text()) <= 0 || !common::AllDigits(Text33.Text())) return;
    if (!AskToDelete("PARÇA STOKTAN SİLİNSİNMİ..?")) return;
    const forms::SaveEnd end = forms::RunSave(
        *this,
        [&] {
            program::StockLedger ledger(Data2, program::StampOf(app()));
            // The stored count leaves; a part that is gone already gets no second row.
            if (const auto stored = ledger.DeletePart(std::stoll(Text33.Text()))) {
                ledger.AddMovement(
                    program::Movement(program::StockOperation::Deletion,
                                      {common::Trimmed(stored->code), common::Trimmed(stored->name),
                                       stored->count, stored->count, 0}));
            }
            ledger.Commit();
            return true;
        },
        {}, "SİLME HATASI");
    // The list is read again only when the deletion was written.
    if (forms::Written(end)) RefreshSoon();
}

void Form20::Command20_Click() {
    // The grid is exported as shown, so column 7 holds HAYIR or EVET, not the stored values.
    program::ExportGrid(*this, Grid1);
}

}  // namespace kavorin::stock
