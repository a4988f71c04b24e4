/*
 * Implements the window shared by the finders and the phrase pickers. The constructor styles the
 * controls, binds Grid1 to Data2 and wires the events and keys. Form_Load points Data2 at the main
 * database and runs LoadQuery; each edit of the search box queues a query that Timer1 later runs
 * through RunQuery; unloading releases the data and calls EnableOpener. A derived class supplies
 * the queries and the pick, and must call PlaceControls from its constructor to size the window
 * and place the controls.
 */
#include "intake/SearchListDialog.h"

#include "common/Keys.h"
#include "common/SearchListKeys.h"
#include "common/Utf8.h"
#include "common/WheelGrid.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "platform/forms/DataGridSource.h"
#include "platform/forms/Design.h"
#include "platform/forms/GridColumns.h"
#include "program/MainDatabase.h"

namespace kavorin::intake {

namespace {

constexpr forms::Color kWindowBack = 0x00E3DFE0;
constexpr forms::Color kSearchBack = 0x00E0E0E0;
constexpr int kMinRowHeight = 400;

}  // namespace

SearchListDialog::SearchListDialog(forms::App& app, std::string name, const ListLook& look)
    : forms::Form(app, std::move(name)),
      look_(look),
      columns_{{{"", 0}, {look.title, look.entryWidth, forms::flexAlignLeftCenter}}} {
    SetBackColor(kWindowBack);

    Frame6.SetBorder(false);
    Frame6.SetBackColor(forms::vbWhite);
    Label9.SetForeColor(forms::vbBlue);
    Label9.SetBackColor(forms::vbWhite);
    Label9.SetFont({"Verdana", 8.25, true});
    Text10.SetBackColor(kSearchBack);
    Text10.SetForeColor(forms::vbBlack);
    Text10.SetFont({"Verdana", 9.75, true});
    Text10.SetTabIndex(0);
    Grid1.SetFontName("Tahoma");
    Grid1.SetFixedCols(0);
    Grid1.SetToolTipText(std::string(look_.gridToolTip));
    Grid1.SetSelectionMode(forms::GridSelection::ByRow);

    // The binding is kept in source_ for the life of the window.
    source_ = forms::BindToData(Grid1, Data2);

    Command2.Click = [this] { Command2_Click(); };
    Text10.KeyPress = [this](int& k) { Text10_KeyPress(k); };
    Text10.Change = [this] { Text10_Change(); };
    Timer1.OnTimer = [this] { Timer1_Timer(); };
    Grid1.DblClick = [this] { Grid1_DblClick(); };
    // Connects the keys of the search box to the grid and the timer, as described in
    // SearchListKeys.h.
    common::WireSearchListKeys({&Text10}, Grid1, Timer1);
}

SearchListDialog::~SearchListDialog() = default;

void SearchListDialog::PlaceControls(int clientWidth, int clientHeight, const PanelGeometry& g) {
    forms::SetWindow(*this, forms::WindowKind::Dialog, look_.caption, clientWidth, clientHeight);
    // Turns a rectangle into a layout entry, so the five controls are placed from PanelGeometry in
    // one LayOut call.
    const auto row = [](forms::Control& c, std::string_view caption, const forms::Rect& r,
                        forms::Control* container) {
        return forms::ControlDesign{c, caption, r.left, r.top, r.width, r.height, container};
    };
    forms::LayOut({
        row(Frame6, "", g.panel, nullptr),
        row(Label9, look_.searchLabel, g.label, &Frame6),
        row(Text10, "", g.search, &Frame6),
        row(Command2, "KAPAT", g.close, &Frame6),
        row(Grid1, "", g.grid, nullptr),
    });
}

void SearchListDialog::Form_Load() {
    // The wheel reaches MouseWheel through the window itself; there is nothing to hook here.
    Data2.SetDatabase(program::MainDbOrFailure(app()));
    const std::string query = LoadQuery();
    Data2.SetRecordSource(query);
    // When the query is empty, nothing is run: the grid keeps only its header row, and the widths
    // and header are still set so the empty list looks right until the first search fills it.
    if (query.empty()) {
        Grid1.SetRows(1);
        SetColumnWidths();
        DecorateList();
        return;
    }
    // Redraw stays off while the grid fills and is turned back on only after the widths and header
    // are applied.
    Grid1.SetRedraw(false);
    RunQuery();
    SetColumnWidths();
    DecorateList();
    Grid1.SetRedraw(true);
}

bool SearchListDialog::Form_Unload() {
    // Release the database; the closing window keeps what its list showed.
    forms::ReleaseBoundData(Grid1, Data2);
    // The data are released first, and the opener is enabled as the last step of closing.
    EnableOpener();
    return false;
}

void SearchListDialog::MouseWheel(int keys, int rotation, int x, int y) {
    common::ScrollGridsUnderPointer(*this, keys, rotation, x, y);
}

void SearchListDialog::Command2_Click() {
    Unload();
}

void SearchListDialog::Text10_KeyPress(int& keyAscii) {
    // Each typed key is replaced in place by the filter's result before the box takes it.
    keyAscii = static_cast<int>(common::UpperKeyFilter(static_cast<char32_t>(keyAscii)));
}

void SearchListDialog::Text10_Change() {
    // The text is trimmed first, so a box holding only blanks brings back the full list instead of
    // a search.
    const std::string_view search = common::TrimBlanks(Text10.Text());
    // Only queues the query; it runs when Timer1 fires, 500 ms after the last change.
    forms::QueueGridQuery(
        Grid1, Timer1, Data2,
        search.empty() ? db::ListQuery(FullListQuery()) : db::ListQuery(SearchQuery(search)));
}

void SearchListDialog::Timer1_Timer() {
    Grid1.SetRedraw(false);
    // The timer is stopped before the query runs, so each queued search runs once.
    Timer1.SetEnabled(false);
    RunQuery();
    // Only the header is applied again here; the column widths are set once, at loading.
    DecorateList();
    Grid1.SetRedraw(true);
}

db::NameSearch SearchListDialog::ListSearch(std::string_view listCode, db::NameSearch::Match match,
                                            std::string_view search) {
    db::NameSearch entries;
    entries.table = "tblgeneltan";
    entries.columns = {"genkod", "gentan"};
    entries.column = "gentan";
    entries.match = match;
    entries.term = std::string(search);
    // Restricts the search to one list; the list code goes through SqlText, while the term and the
    // match mode are passed as given.
    entries.condition = "genkod='" + db::SqlText(listCode) + "'";
    entries.order = {{"gentan"}};
    return entries;
}

void SearchListDialog::RunQuery() {
    forms::RunGridQuery(Grid1, Data2);
    // At least two columns are kept, so the header and alignment of column 1 can always be
    // applied, even after a query that brings back fewer columns.
    if (Grid1.Cols() < 2) Grid1.SetCols(2);
    // Every row, header included, gets the 400-twip minimum height after each fill.
    for (int r = 0; r < Grid1.Rows(); ++r) Grid1.SetRowHeight(r, kMinRowHeight);
}

void SearchListDialog::SetColumnWidths() {
    forms::SetColumnWidths(Grid1, columns_);
}

void SearchListDialog::DecorateList() {
    forms::SetColumnHeaders(Grid1, columns_);
}

}  // namespace kavorin::intake
