#include "intake/SearchListDialog.h"

#include "common/Keys.h"
#include "common/Utf8.h"
#include "common/WheelGrid.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/forms/DataGridSource.h"
#include "program/MainDatabase.h"

namespace kavorin::intake {

namespace {

constexpr forms::Color kWindowBack = 0x00E3DFE0;
constexpr forms::Color kSearchBack = 0x00E0E0E0;
constexpr int kMinRowHeight = 400;

}  // namespace

SearchListDialog::SearchListDialog(forms::App& app, std::string name, const ListLook& look)
    : forms::Form(app, std::move(name)), look_(look) {
    SetCaption(std::string(look_.caption));
    SetBorderStyle(forms::BorderStyle::FixedSingle);
    SetMinButton(false);
    SetMaxButton(false);
    SetStartUpPosition(forms::StartPosition::Manual);
    SetBackColor(kWindowBack);

    Frame6.SetBorder(false);
    Frame6.SetBackColor(forms::vbWhite);
    Label9.SetCaption(look_.searchLabel);
    Label9.SetForeColor(forms::vbBlue);
    Label9.SetBackColor(forms::vbWhite);
    Label9.SetFont({"Verdana", 8.25, true});
    Text10.SetBackColor(kSearchBack);
    Text10.SetForeColor(forms::vbBlack);
    Text10.SetFont({"Verdana", 9.75, true});
    Text10.SetTabIndex(0);
    Command2.SetCaption("KAPAT");
    Grid1.SetFontName("Tahoma");
    Grid1.SetFixedCols(0);
    Grid1.SetToolTipText(std::string(look_.gridToolTip));
    Grid1.SetSelectionMode(forms::GridSelection::ByRow);

    source_ = forms::BindToData(Grid1, Data2);

    Command2.Click = [this] { Command2_Click(); };
    Text10.KeyPress = [this](int& k) { Text10_KeyPress(k); };
    Text10.Change = [this] { Text10_Change(); };
    Timer1.OnTimer = [this] { Timer1_Timer(); };
    Grid1.DblClick = [this] { Grid1_DblClick(); };
}

SearchListDialog::~SearchListDialog() = default;

void SearchListDialog::PlaceControls(const PanelGeometry& g) {
    Frame6.Move(g.panel.left, g.panel.top, g.panel.width, g.panel.height);
    for (forms::Control* c :
         {static_cast<forms::Control*>(&Label9), static_cast<forms::Control*>(&Text10),
          static_cast<forms::Control*>(&Command2)})
        c->SetContainer(Frame6);
    Label9.Move(g.label.left, g.label.top, g.label.width, g.label.height);
    Text10.Move(g.search.left, g.search.top, g.search.width, g.search.height);
    Command2.Move(g.close.left, g.close.top, g.close.width, g.close.height);
    Grid1.Move(g.grid.left, g.grid.top, g.grid.width, g.grid.height);
}

void SearchListDialog::Form_Load() {
    // The wheel reaches MouseWheel through the window itself; there is nothing to hook here.
    try {
        Data2.SetDatabase(program::OpenMainDb(app()));
    } catch (const db::DbError&) {
        // No list without the database; the window still opens and closes.
    }
    const std::string query = LoadQuery();
    Data2.SetRecordSource(query);
    if (query.empty()) {
        Grid1.SetRows(1);
        SetColumnWidths();
        DecorateList();
        return;
    }
    Grid1.SetRedraw(false);
    RunQuery();
    SetColumnWidths();
    DecorateList();
    Grid1.SetRedraw(true);
}

bool SearchListDialog::Form_Unload() {
    // Release the database; the closing window keeps what its list showed.
    forms::ReleaseBoundData(Grid1, Data2);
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
    keyAscii = static_cast<int>(common::UpperKeyFilter(static_cast<char32_t>(keyAscii)));
}

void SearchListDialog::Text10_Change() {
    const std::string_view search = common::TrimBlanks(Text10.Text());
    forms::QueueGridQuery(Grid1, Timer1, Data2,
                          search.empty() ? FullListQuery() : SearchQuery(search));
}

void SearchListDialog::Timer1_Timer() {
    Grid1.SetRedraw(false);
    Timer1.SetEnabled(false);
    RunQuery();
    DecorateList();
    Grid1.SetRedraw(true);
}

void SearchListDialog::RunQuery() {
    forms::RunGridQuery(Grid1, Data2);
    if (Grid1.Cols() < 2) Grid1.SetCols(2);
    for (int r = 0; r < Grid1.Rows(); ++r) Grid1.SetRowHeight(r, kMinRowHeight);
}

void SearchListDialog::SetColumnWidths() {
    if (Grid1.Cols() < 2) Grid1.SetCols(2);
    Grid1.SetColWidth(0, 0);
    Grid1.SetColWidth(1, look_.entryWidth);
}

void SearchListDialog::DecorateList() {
    if (Grid1.Rows() < 1 || Grid1.Cols() < 2) return;
    Grid1.SetTextMatrix(0, 1, look_.title);
    Grid1.SetColAlignment(1, forms::flexAlignLeftCenter);
}

}  // namespace kavorin::intake
