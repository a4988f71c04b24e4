/*
 * Base form for the spare-device grid screens. The constructor styles the search band and the
 * grid, binds Grid1 to Data2 and wires the events. The derived screen places the controls through
 * PlaceBand, supplies the query and handles the double click. Form_Load sets the main database,
 * runs the unfiltered query and sizes the columns once. Each search box change trims its text and
 * queues its own query on Timer1, or the whole list when the text is blank. The timer handler
 * stops the timer and reloads, rewriting the headers but not the widths.
 */
#include "record_ledgers/SpareGridScreen.h"

#include "common/Keys.h"
#include "common/SearchListKeys.h"
#include "common/Utf8.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/forms/DataGridSource.h"
#include "platform/forms/Design.h"
#include "program/MainDatabase.h"

namespace kavorin::record_ledgers {

namespace {
constexpr forms::Color kSearchBack = 0x00E0E0E0;
}  // namespace

SpareGridScreen::SpareGridScreen(forms::App& app, std::string name,
                                 std::span<const forms::GridColumn> columns)
    : forms::Form(app, std::move(name)), columns_(columns) {
    Frame6.SetBorder(false);
    Frame6.SetBackColor(forms::vbWhite);
    for (forms::Label* l : {&Label2, &Label3}) {
        l->SetForeColor(forms::vbBlue);
        l->SetBackColor(forms::vbWhite);
        l->SetFont({"Verdana", 8.25, true});
    }
    for (forms::TextBox* t : {&Text10, &Text8}) {
        t->SetBackColor(kSearchBack);
        t->SetFont({"Verdana", 9.75, true});
    }
    Text10.SetTabIndex(0);
    Text8.SetTabIndex(1);
    Grid1.SetFontName("Tahoma");
    Grid1.SetFixedCols(0);
    Grid1.SetSelectionMode(forms::GridSelection::ByRow);

    // The returned source is held in a member as the grid's binding to Data2 for the form's life.
    source_ = forms::BindToData(Grid1, Data2);

    Text8.Change = [this] { Text8_Change(); };
    Text10.Change = [this] { Text10_Change(); };
    Text8.KeyPress = [this](int& k) { SearchBox_KeyPress(k); };
    Text10.KeyPress = [this](int& k) { SearchBox_KeyPress(k); };
    Timer1.OnTimer = [this] { Timer1_Timer(); };
    Command2.Click = [this] { Command2_Click(); };
    Grid1.DblClick = [this] { Grid1_DblClick(); };
    common::WireSearchListKeys({&Text10, &Text8}, Grid1, Timer1);
}

SpareGridScreen::~SpareGridScreen() = default;

void SpareGridScreen::PlaceBand(int clientWidth, int bandHeight, int boxWidth) {
    forms::LayOut({
        {Frame6, "", 0, 0, clientWidth, bandHeight},
        {Label2, "Cihaz Seri No Ara", 120, 100, boxWidth, 240, &Frame6},
        {Text10, "", 120, 370, boxWidth, 360, &Frame6},
        {Label3, "Cihaz Marka Ara", 240 + boxWidth, 100, boxWidth, 240, &Frame6},
        {Text8, "", 240 + boxWidth, 370, boxWidth, 360, &Frame6},
    });
    // Command2 is placed inside the band; its position and caption come from the derived screen.
    Command2.SetContainer(Frame6);
}

void SpareGridScreen::Form_Load() {
    // The database is set first, then the derived screen's whole-list query, and only then is the
    // query run once.
    Data2.SetDatabase(program::MainDbOrFailure(app()));
    Data2.SetRecordSource(Query(SpareFilter::None, {}));
    Grid1.SetRedraw(false);
    RunQuery();
    // Widths are set only here; later reloads rewrite just the headers and alignments.
    forms::SetColumnWidths(Grid1, columns_);
    forms::SetColumnHeaders(Grid1, columns_);
    Grid1.SetRedraw(true);
}

void SpareGridScreen::SearchBox_KeyPress(int& keyAscii) {
    keyAscii = static_cast<int>(common::UpperKeyFilter(static_cast<char32_t>(keyAscii)));
}

void SpareGridScreen::Text8_Change() {
    FilterChanged(SpareFilter::Brand, Text8);
}

void SpareGridScreen::Text10_Change() {
    FilterChanged(SpareFilter::Serial, Text10);
}

void SpareGridScreen::FilterChanged(SpareFilter filter, const forms::TextBox& box) {
    // Example: "  SAM " in the brand box searches SAM. Blanking that box shows the whole list,
    // whatever the other box holds.
    const std::string_view search = common::TrimBlanks(box.Text());
    forms::QueueGridQuery(Grid1, Timer1, Data2,
                          search.empty() ? Query(SpareFilter::None, {}) : Query(filter, search));
}

void SpareGridScreen::Timer1_Timer() {
    // Stopping the timer first makes each queued query run only once.
    Timer1.SetEnabled(false);
    Reload();
}

void SpareGridScreen::Reload() {
    Grid1.SetRedraw(false);
    RunQuery();
    forms::SetColumnHeaders(Grid1, columns_);
    Grid1.SetRedraw(true);
}

void SpareGridScreen::RunQuery() {
    forms::RunGridQuery(Grid1, Data2);
}

void SpareGridScreen::Command2_Click() {
    Unload();
}

std::string SpareGridScreen::PickedKey() const {
    // Fewer than 2 rows means only the header row exists; a current row below 1 is the header
    // itself.
    if (Grid1.Rows() < 2 || Grid1.Row() < 1 || Grid1.Cols() < 1) return {};
    // A double click on the header row picks nothing, whatever row is current.
    if (Grid1.MouseRow() < Grid1.FixedRows()) return {};
    const std::string key(Grid1.TextMatrix(Grid1.Row(), 0));
    // A key text that does not read above 0 picks nothing and gives an empty string.
    return ReadsAsKey(key) ? key : std::string();
}

void SpareGridScreen::ReleaseData() {
    // SpareLendDialog calls this first in its Form_Unload, before handing the pick back.
    forms::ReleaseBoundData(Grid1, Data2);
}

}  // namespace kavorin::record_ledgers
