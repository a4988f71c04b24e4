/*
 * Lists the dealers (the `musteri` rows with `mstrkod='S'`) in Grid1 through Data1, narrowed by
 * the search box and sorted by name when the box is empty. Typing queues a query on Timer1. After
 * the dealer card saves or deletes, it calls DealerListChanged, which starts Timer2. Both timers
 * end in RunListQuery, which turns both off so each query runs once. Opening the card disables
 * this form; the card's unload enables it again through the hand-over.
 */
#include "dealers/Form26.h"

#include "common/Keys.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "common/WheelGrid.h"
#include "dealers/DealerData.h"
#include "platform/db/DbError.h"
#include "platform/forms/DataGridSource.h"
#include "platform/forms/Design.h"
#include "platform/forms/GridColumns.h"
#include "program/ExportGrid.h"
#include "program/MainDatabase.h"
#include "program/MainScreen.h"
#include "program/ProgramValues.h"
#include "program/Settings.h"

namespace kavorin::dealers {

namespace {

constexpr int kClientWidth = 15000;
constexpr int kClientHeight = 8400;
// The grid starts 60 below the band, so its height is 8400 - 900 - 120 = 7380.
constexpr int kBandHeight = 900;
constexpr forms::Color kWindowBack = 0x00E3DFE0;
constexpr forms::Color kSearchBack = 0x00C0FFFF;

// Column order matches the SELECT in kHead and the field list in ListQuery. Column 0 holds
// `mstrno`, the key that Grid1_DblClick reads, and has width 0 like FAKS and E-MAIL, so all three
// are hidden.
constexpr forms::GridColumn kColumns[] = {
    {"", 0},
    {"BAYİ ADI", 3500},
    {"TELEFON", 1500, forms::flexAlignCenterCenter},
    {"GSM", 1500, forms::flexAlignCenterCenter},
    {"FAKS", 0},
    {"E-MAIL", 0},
    {"ADRES", 3600},
    {"VERGİ DAİRESİ", 2000, forms::flexAlignCenterCenter},
    {"VERGİ NUMARASI", 2000, forms::flexAlignCenterCenter},
};

// The trailing blank lets a WHERE clause be appended directly.
constexpr std::string_view kHead =
    "SELECT mstrno,mstrunvan,mstrev,mstrcep,mstris,mstrmail,mstradres,mstrverda,mstrverno FROM "
    "musteri ";

}  // namespace

Form26::Form26(forms::App& app) : forms::Form(app, "Form26") {
    forms::SetWindow(*this, forms::WindowKind::ListScreen, "Bayi İşlemleri", kClientWidth,
                     kClientHeight);
    SetBackColor(kWindowBack);
    forms::LayOut({
        {Frame6, "", 0, 0, kClientWidth, kBandHeight},
        {Label9, "Bayi Adı Ara", 180, 120, 3600, 240, &Frame6},
        {Text10, "", 180, 390, 3600, 360, &Frame6},
        {Command1, " YENİ BAYİ  EKLE", 8700, 240, 2000, 450, &Frame6},
        {Command20, " EXCEL DOSYA", 10800, 240, 2000, 450, &Frame6},
        {Command2, " KAPAT", 12900, 240, 1920, 450, &Frame6},
        {Grid1, "", 60, kBandHeight + 60, kClientWidth - 120, kClientHeight - kBandHeight - 120},
    });
    Frame6.SetBorder(false);
    Frame6.SetBackColor(forms::vbWhite);
    Label9.SetForeColor(forms::vbBlue);
    Label9.SetBackColor(forms::vbWhite);
    Label9.SetFont({"Verdana", 8.25, true});
    Text10.SetBackColor(kSearchBack);
    Text10.SetFont({"Tahoma", 9.75, true});
    // Tab order follows this list, from the search box (0) to the grid (4).
    int tab = 0;
    for (forms::Control* c :
         std::initializer_list<forms::Control*>{&Text10, &Command1, &Command20, &Command2, &Grid1})
        c->SetTabIndex(tab++);
    Grid1.SetFontName("Tahoma");
    Grid1.SetFixedCols(0);
    Grid1.SetSelectionMode(forms::GridSelection::ByRow);
    Grid1.SetToolTipText("  BAYİ BİLGİSİNİ GÜNCELLEMEK İÇİN KAYDIN ÜZERİNE ÇİFT TIKLAYIN  ");
    // The returned source is kept as a member, so it lasts as long as the form.
    source_ = forms::BindToData(Grid1, Data1);

    Text10.Change = [this] { Text10_Change(); };
    Text10.KeyPress = [this](int& k) { Text10_KeyPress(k); };
    Timer1.OnTimer = [this] { RunListQuery(); };
    Timer2.OnTimer = [this] { RunListQuery(); };
    Grid1.DblClick = [this] { Grid1_DblClick(); };
    Command1.Click = [this] { Command1_Click(); };
    Command20.Click = [this] { Command20_Click(); };
    Command2.Click = [this] { Command2_Click(); };
}

Form26::~Form26() = default;

db::ListQuery Form26::ListQuery(std::string_view search) {
    // An empty search lists only dealers with code 'S', sorted by name. Any other text goes to
    // DealerNameSearch with the same nine fields, in grid column order.
    if (search.empty()) return std::string(kHead) + "WHERE mstrkod='S' ORDER BY mstrunvan;";
    return DealerNameSearch({"mstrno", "mstrunvan", "mstrev", "mstrcep", "mstris", "mstrmail",
                             "mstradres", "mstrverda", "mstrverno"},
                            search);
}

void Form26::Form_Load() {
    Data1.SetDatabase(program::MainDbOrFailure(app()));
    Data1.SetRecordSource(ListQuery({}));
    Grid1.SetRedraw(false);
    forms::RunGridQuery(Grid1, Data1);
    // Widths are set only here. RunListQuery sets only the headers again after each query.
    forms::SetColumnWidths(Grid1, kColumns);
    forms::SetColumnHeaders(Grid1, kColumns);
    Grid1.SetRedraw(true);
}

bool Form26::Form_Unload() {
    // Both timers stop before the data is released, so a pending query cannot run against released
    // data.
    Timer1.SetEnabled(false);
    Timer2.SetEnabled(false);
    forms::ReleaseBoundData(Grid1, Data1);
    program::ShowMainScreen(app());
    return false;
}

void Form26::MouseWheel(int keys, int rotation, int x, int y) {
    common::ScrollGridsUnderPointer(*this, keys, rotation, x, y);
}

void Form26::Text10_Change() {
    // Each keystroke queues a new query with the trimmed text, so "  ABC " searches for "ABC".
    forms::QueueGridQuery(Grid1, Timer1, Data1, ListQuery(common::TrimBlanks(Text10.Text())));
}

void Form26::Text10_KeyPress(int& keyAscii) {
    // Enter is swallowed; every other key goes through the upper-case filter.
    if (keyAscii == static_cast<int>(common::kKeyEnter)) {
        keyAscii = 0;
        return;
    }
    keyAscii = static_cast<int>(common::UpperKeyFilter(static_cast<char32_t>(keyAscii)));
}

void Form26::RunListQuery() {
    Grid1.SetRedraw(false);
    // Both timers are disabled whichever one fired, so one query serves both a search and a card
    // change.
    Timer1.SetEnabled(false);
    Timer2.SetEnabled(false);
    forms::RunGridQuery(Grid1, Data1);
    forms::SetColumnHeaders(Grid1, kColumns);
    Grid1.SetRedraw(true);
}

void Form26::DealerListChanged() {
    Grid1.MarkQueryAfterSave();
    Timer2.SetEnabled(true);
}

void Form26::Grid1_DblClick() {
    // Opens nothing when the grid holds only its title row or no row is current.
    if (Grid1.Rows() < 2 || Grid1.Row() < 1) return;
    // A double click on the title row opens nothing, whatever row is current.
    if (Grid1.MouseRow() < Grid1.FixedRows()) return;
    const std::string key(Grid1.TextMatrix(Grid1.Row(), 0));
    // A key that reads as zero or less opens nothing, so a row never opens the card in new-dealer
    // mode.
    if (common::Val(key) <= 0) return;
    OpenCard(key);
}

void Form26::Command1_Click() {
    // Key "0" opens the card as a new dealer.
    OpenCard("0");
}

void Form26::OpenCard(const std::string& key) {
    // The list disables itself only when the card actually opened.
    if (program::OpenScreen(app(), "Form27", DealerCardHandOver{*this, key})) SetEnabled(false);
}

void Form26::Command20_Click() {
    program::ExportGrid(*this, Grid1);
}

void Form26::Command2_Click() {
    Unload();
}

}  // namespace kavorin::dealers
