/*
 * Holds the finder window both finders share. The constructor wires the timer, grid and close
 * button, and binds Grid1 to Data2. Form_Load opens the database, sets the headers, derives the
 * search wait and queues the opening query. QueueSearch and Timer1_Timer form the type-then-wait
 * search. Grid1_DblClick hands the current row to whichever opener's caller code matches, and
 * Form_Unload enables that opener again.
 */
#include "dealers/PartyFinder.h"

#include "common/Keys.h"
#include "common/Numbers.h"
#include "common/SearchListKeys.h"
#include "common/WheelGrid.h"
#include "platform/db/DbError.h"
#include "platform/forms/DataGridSource.h"
#include "platform/forms/Design.h"
#include "program/MainDatabase.h"
#include "program/ProgramValues.h"

namespace kavorin::dealers {

namespace {

constexpr int kClientWidth = 13845;
constexpr int kClientHeight = 7350;
constexpr int kBandHeight = 1035;
constexpr forms::Color kWindowBack = 0x00E3DFE0;  // red 224, green 223, blue 227
constexpr forms::Color kSearchBack = 0x00E0E0E0;
constexpr std::string_view kGridTip = "  MÜŞTERİYİ SEÇMEK İÇİN İLGİLİ SATIRA ÇİFT TIKLAYIN  ";

}  // namespace

PartyFinder::PartyFinder(forms::App& app, std::string name, const Look& look)
    : forms::Form(app, std::move(name)), look_(look) {
    SetBackColor(kWindowBack);
    // txtform is hidden and only carries the caller code set by TakeHandOver.
    txtform.SetVisible(false);
    txtform.SetTabStop(false);
    Frame6.SetBorder(false);
    Frame6.SetBackColor(forms::vbWhite);
    Grid1.SetFontName("Tahoma");
    Grid1.SetFixedCols(0);
    Grid1.SetSelectionMode(forms::GridSelection::ByRow);
    Grid1.SetToolTipText(std::string(kGridTip));
    // The returned source is kept in source_ for the form's lifetime.
    source_ = forms::BindToData(Grid1, Data2);

    Timer1.OnTimer = [this] { Timer1_Timer(); };
    Grid1.DblClick = [this] { Grid1_DblClick(); };
    Command2.Click = [this] { Command2_Click(); };
}

PartyFinder::~PartyFinder() = default;

void PartyFinder::PlaceFinder(std::initializer_list<forms::ControlDesign> band) {
    forms::SetWindow(*this, forms::WindowKind::Fixed, look_.caption, kClientWidth, kClientHeight);
    forms::LayOut({
        {Frame6, "", 0, 0, kClientWidth, kBandHeight},
        {Grid1, "", 135, kBandHeight + 90, 13575, 6135},
    });
    forms::LayOut(std::span<const forms::ControlDesign>(band.begin(), band.size()));
}

void PartyFinder::SearchBoxes(std::initializer_list<forms::TextBox*> boxes) {
    common::WireSearchListKeys(boxes, Grid1, Timer1);
}

void PartyFinder::StyleSearchBox(forms::TextBox& box, forms::Label& label) {
    label.SetForeColor(forms::vbBlue);
    label.SetBackColor(forms::vbWhite);
    label.SetFont({"Verdana", 8.25, true, false, true});
    box.SetBackColor(kSearchBack);
    box.SetFont({"Tahoma", 9.75, true});
}

void PartyFinder::TakeHandOver(const intake::PartyFieldsHandOver& handOver) {
    intake_ = handOver;
    txtform.SetText(handOver.callerCode);
}

void PartyFinder::TakeHandOver(const InvoicePartyHandOver& handOver) {
    invoice_ = handOver;
    txtform.SetText(handOver.callerCode);
}

int PartyFinder::SearchDelay(double highestRecord, int firstDelay,
                             std::span<const DelayStep> steps) {
    // The last step whose threshold is passed wins, whatever the order of the steps. For example,
    // with firstDelay 100 and the customer finder's table, a highest record of 6000 passes 1000,
    // 3000 and 5000 and waits 500 ms.
    int delay = firstDelay;
    for (const DelayStep& step : steps)
        if (highestRecord > step.above) delay = step.ms;
    return delay;
}

void PartyFinder::Form_Load() {
    Data2.SetDatabase(program::MainDbOrFailure(app()));
    // One row is left: the header, with no data rows until the first tick.
    Grid1.SetRows(1);
    forms::SetColumnWidths(Grid1, look_.columns);
    forms::SetColumnHeaders(Grid1, look_.columns);
    const double highest = common::Val(program::Values(app()).highestRecordNo);
    Timer1.SetInterval(SearchDelay(highest, look_.firstDelay, look_.delays));
    txtsorgu = OpeningQuery();
    Timer1.SetEnabled(true);
}

bool PartyFinder::Form_Unload() {
    forms::ReleaseBoundData(Grid1, Data2);
    // Only an opener whose non-empty caller code equals txtform is enabled. With no match, neither
    // opener is enabled.
    if (txtform.Text() == intake_.callerCode && !intake_.callerCode.empty())
        intake_.opener.Enable();
    else if (txtform.Text() == invoice_.callerCode && !invoice_.callerCode.empty())
        invoice_.opener.Enable();
    return false;
}

void PartyFinder::MouseWheel(int keys, int rotation, int x, int y) {
    common::ScrollGridsUnderPointer(*this, keys, rotation, x, y);
}

void PartyFinder::QueueSearch(db::ListQuery query) {
    // The list is cut to its header at once. Disabling before enabling restarts the wait, so each
    // keystroke pushes the search back.
    Grid1.SetRows(1);
    Timer1.SetEnabled(false);
    txtsorgu = std::move(query);
    Timer1.SetEnabled(true);
}

void PartyFinder::Timer1_Timer() {
    Grid1.SetRedraw(false);
    // An empty query, such as the dealer finder's opening or an empty search text, falls back to
    // the subclass's default list.
    if (txtsorgu.Empty()) txtsorgu = DefaultQuery();
    Data2.SetRecordSource(txtsorgu);
    // A text that makes the query invalid leaves the list with its header row.
    forms::RunGridQuery(Grid1, Data2);
    // The headers are set again after the query has filled the grid.
    forms::SetColumnHeaders(Grid1, look_.columns);
    Grid1.SetRedraw(true);
    // Disabling here makes the timer one-shot; the next change re-enables it.
    Timer1.SetEnabled(false);
}

void PartyFinder::Grid1_DblClick() {
    // No data row, or fewer columns than the look's (as after a failed query), means there is no
    // row to hand over.
    if (Grid1.Rows() < 2 || Grid1.Cols() < static_cast<int>(look_.columns.size())) return;
    // If the cursor is on the header row, the first data row is taken.
    const int row = Grid1.Row() < 1 ? 1 : Grid1.Row();
    if (txtform.Text() == "1" && txtform.Text() == intake_.callerCode)
        HandToIntake(intake_, row);
    else if (txtform.Text() == "2" && txtform.Text() == invoice_.callerCode)
        HandToInvoice(invoice_, row);
    // The window closes even when the caller code matched neither screen and nothing was written.
    Unload();
}

void PartyFinder::Command2_Click() {
    Unload();
}

void PartyFinder::UpperBox_KeyPress(int& keyAscii) {
    keyAscii = static_cast<int>(common::UpperKeyFilter(static_cast<char32_t>(keyAscii)));
}

void PartyFinder::Put(const program::FieldRef<forms::TextBox>& field, std::string_view text) {
    if (forms::TextBox* box = field.get()) box->SetText(text);
}

}  // namespace kavorin::dealers
