/*
 * Searches service records by one key at a time and shows them in a grid bound to `Data5`. Each
 * search box's change empties the grid and asks `SearchQuery` for a query. When the box's text
 * gives one, that query becomes the stored `Text20`. A sort or filter click reuses the stored
 * query. The one-shot `Timer6` turns `Text20`, the completed filter, the sort field and the
 * direction into `txtsorgu` and runs it. `Timer6` then adjusts its own wait for the next run.
 * Double clicks and Enter in the record number box open the record screen with caller code "9".
 */
#include "lists/Form9.h"

#include <optional>
#include <string>
#include <string_view>

#include "common/GridExportRun.h"
#include "common/Keys.h"
#include "common/WheelGrid.h"
#include "platform/db/DbError.h"
#include "platform/forms/DataGridSource.h"
#include "platform/forms/Design.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/GridColumns.h"
#include "platform/forms/ListCount.h"
#include "program/ExportGrid.h"
#include "program/MainDatabase.h"
#include "program/MainScreen.h"
#include "program/ProgramValues.h"
#include "program/RecordNumber.h"
#include "program/Settings.h"
#include "record/OpenRecordScreen.h"

namespace kavorin::lists {

namespace {

constexpr std::string_view kCallerCode = "9";
constexpr int kClientWidth = 16800;
constexpr int kClientHeight = 9900;
constexpr int kGridTop = 2760;
// Wait, in milliseconds, before the first run. After each run `SearchWait` derives the next wait
// from the highest record number and the current interval.
constexpr int kOpeningWait = 100;
constexpr std::string_view kGridTip = "  DETAYLI KAYIT BİLGİSİ İÇİN İLGİLİ SATIRA ÇİFT TIKLAYIN  ";
constexpr std::string_view kFailureTitle = "SORGULAMA HATASI";

constexpr auto kCenter = forms::flexAlignCenterCenter;
constexpr auto kLeft = forms::flexAlignLeftCenter;

// Headers, widths and the alignments the grid opens with.
constexpr forms::GridColumn kColumns[] = {
    {"", 0},
    {"KAYIT NO", 1000, kCenter},
    {"BAYİ ADI", 0},
    {"MÜŞTERİ ADI", 3000},
    {"GELİŞ TARİHİ", 1500, kCenter},
    {"CİHAZ TÜRÜ", 2000, kCenter},
    {"MARKA", 1600, kCenter},
    {"MODEL", 1800, kCenter},
    {"SERİ NO", 2200, kCenter},
    {"SERVİSTEKİ DURUMU", 2200, kLeft},
    {"TOPLAM", 900},
};
// After every run: the headers again and three columns centred again.
constexpr forms::GridColumn kRunColumns[] = {
    {"", 0},
    {"KAYIT NO", 1000, kCenter},
    {"BAYİ ADI", 0},
    {"MÜŞTERİ ADI", 3000},
    {"GELİŞ TARİHİ", 1500, kCenter},
    {"CİHAZ TÜRÜ", 2000},
    {"MARKA", 1600},
    {"MODEL", 1800},
    {"SERİ NO", 2200},
    {"SERVİSTEKİ DURUMU", 2200},
    {"TOPLAM", 900, kCenter},
};

}  // namespace

Form9::Form9(forms::App& app) : forms::Form(app, "Form9") {
    forms::SetWindow(*this, forms::WindowKind::Fixed, "", kClientWidth, kClientHeight);
    // Two rows of search boxes, each under its caption; the sort frame below them.
    constexpr int c1 = 150, c2 = 2400, c3 = 4650, c4 = 6900, c5 = 9150, w = 2100;
    forms::LayOut({
        {Frame1, "", 60, 0, 11400, 1800},
        {Label1, "Kayıt No Ara", c1, 220, w, 240, &Frame1},
        {Text5, "", c1, 480, w, 330, &Frame1},
        {Label2, "Cihaz Seri No Ara", c2, 220, w, 240, &Frame1},
        {Text1, "", c2, 480, w, 330, &Frame1},
        {Label3, "Cihaz Modeli Ara", c3, 220, w, 240, &Frame1},
        {Text3, "", c3, 480, w, 330, &Frame1},
        {Label4, "Takip No Ara", c4, 220, w, 240, &Frame1},
        {Text8, "", c4, 480, w, 330, &Frame1},
        {Label5, "Gelen Kargo Ara", c5, 220, w, 240, &Frame1},
        {Text12, "", c5, 480, w, 330, &Frame1},
        {Option1, "Müşteri Adı Ara", c1, 960, w, 255, &Frame1},
        {Option2, "Bayi Adı Ara", c2, 960, w, 255, &Frame1},
        {Text4, "", c1, 1260, c2 - c1 + w, 330, &Frame1},
        {Label6, "T.C. Kimlik No Ara", c3, 1000, w, 240, &Frame1},
        {Text15, "", c3, 1260, w, 330, &Frame1},
        {Label7, "GSM No Ara", c4, 1000, w, 240, &Frame1},
        {Text7, "", c4, 1260, w, 330, &Frame1},
        {Label8, "Telefon No Ara", c5, 1000, w, 240, &Frame1},
        {Text9, "", c5, 1260, w, 330, &Frame1},
        {Frame2, "", 60, 1860, 11400, 780},
        {Combo2, "", c1, 270, 3000, 330, &Frame2},
        {Option3, "Artan Şekilde Sırala", 3400, 300, 2400, 255, &Frame2},
        {Option4, "Azalan Şekilde Sırala", 5900, 300, 2400, 255, &Frame2},
        {Check1, "Tamamlanmış Cihazları Gösterme", 8400, 300, 2900, 255, &Frame2},
        {Command20, "EXCEL'e AKTAR", 11700, 120, 2400, 500},
        {Command3, "EKRANI KAPAT", 14280, 120, 2400, 500},
        {Label15, "", 11700, 900, 4980, 330},
        {Grid1, "", 60, kGridTop, kClientWidth - 120, kClientHeight - kGridTop - 60},
    });
    int tab = 0;
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &Text5, &Text1, &Text3, &Text8, &Text12, &Option1, &Option2, &Text4, &Text15, &Text7,
             &Text9, &Combo2, &Option3, &Option4, &Check1, &Command20, &Command3, &Grid1})
        c->SetTabIndex(tab++);
    // Text10 only holds the cleaned phone digits, and the count label stays hidden until the first
    // run.
    Text10.SetVisible(false);
    Label15.SetVisible(false);
    Label15.SetToolTipText(" BULUNAN KAYIT SAYISI ");
    Label15.SetFontBold(true);
    Grid1.SetFixedCols(0);
    Grid1.SetSelectionMode(forms::GridSelection::ByRow);
    Grid1.SetToolTipText(std::string(kGridTip));
    // The customer name is the name option the screen opens with.
    Option1.SetValue(true);

    // The binding is kept in `source_` for the form's life and released in `Form_Unload`.
    source_ = forms::BindToData(Grid1, Data5);

    Text1.Change = [this] { Text1_Change(); };
    Text3.Change = [this] { Text3_Change(); };
    Text4.Change = [this] { Text4_Change(); };
    Text5.Change = [this] { Text5_Change(); };
    Text7.Change = [this] { Text7_Change(); };
    Text8.Change = [this] { Text8_Change(); };
    Text9.Change = [this] { Text9_Change(); };
    Text12.Change = [this] { Text12_Change(); };
    Text15.Change = [this] { Text15_Change(); };
    Text5.KeyPress = [this](int& k) { Text5_KeyPress(k); };
    Text3.KeyPress = [this](int& k) { UpperBox_KeyPress(k); };
    Text4.KeyPress = [this](int& k) { UpperBox_KeyPress(k); };
    Option1.Click = [this] { NameOption_Click(); };
    Option2.Click = [this] { NameOption_Click(); };
    // The sort list, both directions and the completed filter share one handler. Each reruns the
    // stored query in the new order.
    for (forms::Control* c :
         std::initializer_list<forms::Control*>{&Combo2, &Option3, &Option4, &Check1})
        c->Click = [this] { SortOrFilter_Click(); };
    Timer6.OnTimer = [this] { Timer6_Timer(); };
    Grid1.DblClick = [this] { Grid1_DblClick(); };
    Command20.Click = [this] { Command20_Click(); };
    Command3.Click = [this] { Command3_Click(); };
}

Form9::~Form9() = default;

void Form9::Form_Load() {
    // The wheel reaches MouseWheel through the window itself; no hook to install.
    SetCaption(app().Globals().gAppTitle);
    Data5.SetDatabase(program::MainDbOrFailure(app()));
    // Before any box is typed in, a run uses `kSearchStart` as the stored query.
    Text20 = kSearchStart;
    for (std::string_view entry : SearchSortOrders()) Combo2.AddItem(entry);
    forms::SetColumnWidths(Grid1, kColumns);
    forms::SetColumnHeaders(Grid1, kColumns);
    // The interval is set before the selections below, because they start `Timer6`.
    Timer6.SetInterval(kOpeningWait);
    // Each selection is a sort change: the first run follows one wait after opening.
    Combo2.SetListIndex(Combo2.ListCount() - 1);
    Option4.SetValue(true);
}

bool Form9::Form_Unload() {
    // The timer is stopped before the binding is released, so no run reaches a released grid.
    Timer6.SetEnabled(false);
    forms::ReleaseBoundData(Grid1, Data5);
    program::ShowMainScreen(app());
    return false;
}

void Form9::MouseWheel(int keys, int rotation, int x, int y) {
    common::ScrollGridsUnderPointer(*this, keys, rotation, x, y);
}

void Form9::EmptyResult() {
    Grid1.SetRows(1);
    Label15.SetCaption("");
}

void Form9::SearchChanged(SearchKey key, const forms::TextBox& box) {
    EmptyResult();
    // Stopping the timer restarts the wait on each keystroke. With no query (text too short), the
    // timer stays off and `Text20` keeps the last query, which a later sort click reruns.
    Timer6.SetEnabled(false);
    auto query = SearchQuery(key, box.Text());
    if (!query) return;
    Text20 = std::move(*query);
    Timer6.SetEnabled(true);
}

void Form9::Text5_Change() {
    SearchChanged(SearchKey::RecordNo, Text5);
}
void Form9::Text1_Change() {
    SearchChanged(SearchKey::SerialNo, Text1);
}
void Form9::Text3_Change() {
    SearchChanged(SearchKey::Model, Text3);
}
void Form9::Text4_Change() {
    // The key follows the name option chosen at the moment of the change.
    SearchChanged(Option2.Value() ? SearchKey::Dealer : SearchKey::Customer, Text4);
}
void Form9::Text8_Change() {
    SearchChanged(SearchKey::TrackingNo, Text8);
}
void Form9::Text12_Change() {
    SearchChanged(SearchKey::CargoNo, Text12);
}
void Form9::Text15_Change() {
    SearchChanged(SearchKey::NationalId, Text15);
}
void Form9::Text7_Change() {
    // Text10 holds the digits of whichever phone box changed last.
    Text10.SetText(SearchPhoneDigits(Text7.Text()));
    SearchChanged(SearchKey::Mobile, Text7);
}
void Form9::Text9_Change() {
    Text10.SetText(SearchPhoneDigits(Text9.Text()));
    SearchChanged(SearchKey::Telephone, Text9);
}

void Form9::Text5_KeyPress(int& keyAscii) {
    // Only Enter acts here, and other keys pass unchanged. The record opens only when
    // `SearchRecordNo` gives a non-empty number.
    if (keyAscii != common::kKeyEnter) return;
    keyAscii = 0;
    const std::string n = SearchRecordNo(Text5.Text());
    if (!n.empty()) OpenRecord(n);
}

void Form9::UpperBox_KeyPress(int& keyAscii) {
    // Enter is swallowed without moving focus. Other keys go through the upper-case filter.
    if (keyAscii == common::kKeyEnter) {
        keyAscii = 0;
        return;
    }
    keyAscii = static_cast<int>(common::UpperKeyFilter(static_cast<char32_t>(keyAscii)));
}

void Form9::NameOption_Click() {
    Grid1.SetRows(1);
    // The blank is a change of the box: the name query of the option now chosen.
    Text4.SetText(Text4.Text() + " ");
    // Focus returns to the name box so typing continues; the added blank stays in its text.
    Text4.SetFocus();
}

void Form9::SortOrFilter_Click() {
    EmptyResult();
    // No new query is built; the timer reruns `Text20` with the new sort and filter choices.
    Timer6.SetEnabled(true);
    Command3.SetFocus();
}

void Form9::Timer6_Timer() {
    Timer6.SetEnabled(false);
    // Check1 leaves out completed records, the Combo2 index picks the sort field, and Option3
    // means ascending.
    txtsorgu = SearchRunQuery(Text20, Check1.Checked(), Combo2.ListIndex(), Option3.Value());
    // Redraw stays off while the rows arrive and the headers are rewritten, then is turned back
    // on.
    Grid1.SetRedraw(false);
    Data5.SetRecordSource(txtsorgu);
    Label15.SetVisible(true);
    forms::ShowListReading(Label15);
    const std::optional<db::DbError> failure = forms::TryGridQuery(Grid1, Data5);
    forms::SetColumnHeaders(Grid1, kRunColumns);
    Grid1.SetRedraw(true);
    // A search that failed says so beside its message, not "0".
    forms::ShowListCount(Label15, Grid1, [](int rows) { return std::to_string(rows); });
    Timer6.SetInterval(SearchWait(program::Values(app()).highestRecordNo, Timer6.Interval()));
    // A failed search is told as such, not shown as an empty result.
    if (failure)
        MsgBox(forms::ErrorText(failure->Number(), failure->Description()), forms::vbExclamation,
               kFailureTitle);
}

void Form9::Grid1_DblClick() {
    // Rows below 2 means only the header row is present. Column 1 holds the record number.
    if (Grid1.Rows() < 2 || Grid1.Row() < 1) return;
    OpenRecord(std::string(Grid1.TextMatrix(Grid1.Row(), 1)));
}

void Form9::OpenRecord(const std::string& recordNo) {
    record::OpenRecordScreen(app(), program::RecordNumber::FromText(recordNo), kCallerCode);
}

void Form9::Command20_Click() {
    program::ExportGrid(*this, Grid1);
}

void Form9::Command3_Click() {
    // Unloading runs `Form_Unload`, which stops the timer, releases the grid binding and shows the
    // main screen.
    Unload();
}

}  // namespace kavorin::lists
