/*
 * Builds the record finder and feeds its searches through one timer. Load points Data2 at the main
 * database, stores the opening query in txtsorgu and starts Timer1. Each search box change empties
 * the grid down to its header, replaces txtsorgu and re-arms Timer1, and the tick runs whatever
 * query txtsorgu then holds. A double click writes the row's record number back only when the
 * hidden caller code is "2".
 */
#include "invoice_print/faturafrm4.h"

#include <array>
#include <cmath>

#include "common/Keys.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "common/WheelGrid.h"
#include "platform/db/DbError.h"
#include "platform/forms/DataGridSource.h"
#include "platform/forms/Design.h"
#include "platform/forms/GridColumns.h"
#include "program/MainDatabase.h"

namespace kavorin::invoice_print {

namespace {

// Columns 0 and "BAYİ ADI" have width 0, so they hide gseveservis and Gelyer. Column 1 holds
// Kayitno, which the double click reads.
constexpr forms::GridColumn kColumns[] = {
    {"", 0},
    {"KAYIT NO", 1000, forms::flexAlignCenterCenter},
    {"BAYİ ADI", 0},
    {"MÜŞTERİ ADI", 2700},
    {"MARKA", 1800},
    {"MODEL", 2000},
    {"SERİ NO", 2000},
    {"SERVİSTEKİ DURUMU", 2400},
    {"TOPLAM", 1000, forms::flexAlignCenterCenter},
};

}  // namespace

faturafrm4::faturafrm4(forms::App& app) : forms::Form(app, "faturafrm4") {
    forms::SetWindow(*this, forms::WindowKind::Fixed, "Cihaz Bul", 13440, 6900);
    forms::LayOut({
        {lblText10, "Kayıt No Ara", 120, 120, 1800, 255},
        {Text10, "", 120, 390, 1800, 330},
        {lblText12, "Müşteri Adı Ara", 2040, 120, 4200, 255},
        {Text12, "", 2040, 390, 4200, 330},
        {lblText11, "Cihaz Seri No Ara", 6360, 120, 3000, 255},
        {Text11, "", 6360, 390, 3000, 330},
        {Command2, "EKRANI KAPAT", 10920, 300, 2400, 420},
        {Grid1, "", 120, 900, 13200, 5880},
        {txtform, "", 780, 120, 600, 300},
    });
    // txtform holds the caller code from the hand-over. Its value "2" decides whether the pick is
    // written back and whether the opener is enabled again on unload.
    txtform.SetVisible(false);
    for (forms::TextBox* box : {&Text10, &Text12, &Text11}) box->SetFont({"Tahoma", 9.75, true});
    Grid1.SetFixedCols(0);
    Grid1.SetSelectionMode(forms::GridSelection::ByRow);
    for (int i = 0;
         auto* c : std::array<forms::Control*, 5>{&Text10, &Text12, &Text11, &Grid1, &Command2})
        c->SetTabIndex(i++);
    source_ = forms::BindToData(Grid1, Data2);

    Text10.Change = [this] { Text10_Change(); };
    Text11.Change = [this] { Text11_Change(); };
    Text12.Change = [this] { Text12_Change(); };
    Text12.KeyPress = [this](int& k) { Text12_KeyPress(k); };
    Timer1.OnTimer = [this] { Timer1_Timer(); };
    Grid1.DblClick = [this] { Grid1_DblClick(); };
    Command2.Click = [this] { Command2_Click(); };
}

faturafrm4::~faturafrm4() = default;

void faturafrm4::TakeHandOver(const RecordFinderHandOver& handOver) {
    handOver_ = handOver;
    txtform.SetText(handOver.callerCode);
}

void faturafrm4::Form_Load() {
    Data2.SetDatabase(program::MainDbOrFailure(app()));
    Grid1.SetRows(1);
    forms::SetColumnWidths(Grid1, kColumns);
    forms::SetColumnHeaders(Grid1, kColumns);
    // The opening list holds records whose status is 'TESLİM EDİLECEK' and whose total is above 0.
    txtsorgu = kOpeningQuery;
    Timer1.SetEnabled(true);
}

bool faturafrm4::Form_Unload() {
    Timer1.SetEnabled(false);
    forms::ReleaseBoundData(Grid1, Data2);
    if (txtform.Text() == "2") handOver_.opener.Enable();
    return false;
}

void faturafrm4::MouseWheel(int keys, int rotation, int x, int y) {
    common::ScrollGridsUnderPointer(*this, keys, rotation, x, y);
}

void faturafrm4::Queue(db::ListQuery query) {
    Grid1.SetRows(1);
    // The timer is off while the query is swapped and on afterwards, so the tick runs only the
    // latest query.
    Timer1.SetEnabled(false);
    txtsorgu = std::move(query);
    Timer1.SetEnabled(true);
}

db::NameSearch faturafrm4::RecordSearch(const char* column, db::NameSearch::Match match,
                                        const forms::TextBox& box) {
    db::NameSearch records;
    records.table = "Kayit";
    records.columns = {"gseveservis", "Kayitno", "Gelyer", "adsoy", "Marka",
                       "Model",       "SeriNo",  "Durumu", "Toplam"};
    records.column = column;
    records.match = match;
    records.term = common::Trimmed(box.Text());
    records.order = {{"Kayitno", true}};
    // The 200-row limit matches the TOP 200 of the record number query.
    records.limit = 200;
    return records;
}

void faturafrm4::Text10_Change() {
    // The whole number at the start of the box, in plain digits: no separator reaches the query.
    const double value = common::Val(Text10.Text());
    // The whole-number part of the text goes into the query: "12AB" gives "Kayitno =12". Values of
    // 1e15 or more give 0.
    const long long number = std::abs(value) < 1e15 ? static_cast<long long>(value) : 0;
    Queue(std::string(kSelect) + "Kayitno =" + std::to_string(number) + " ORDER BY Kayitno DESC;");
}

void faturafrm4::Text12_Change() {
    Queue(RecordSearch("adsoy", db::NameSearch::Match::Contains, Text12));
}

void faturafrm4::Text11_Change() {
    Queue(RecordSearch("SeriNo", db::NameSearch::Match::StartsWith, Text11));
}

void faturafrm4::Text12_KeyPress(int& keyAscii) {
    // Keys typed into the customer name box pass through UpperKeyFilter before they reach the box.
    keyAscii = static_cast<int>(common::UpperKeyFilter(static_cast<char32_t>(keyAscii)));
}

void faturafrm4::Timer1_Timer() {
    // The grid is hidden during the run and shown again once the captions are set.
    Grid1.SetVisible(false);
    Data2.SetRecordSource(txtsorgu);
    // A query the database refuses leaves the list with its header row.
    forms::RunGridQuery(Grid1, Data2);
    forms::SetColumnHeaders(Grid1, kColumns);
    Grid1.SetVisible(true);
    // Switching off at the end makes each queued query run once.
    Timer1.SetEnabled(false);
}

void faturafrm4::Grid1_DblClick() {
    // With only the header row there is nothing to pick, so the screen stays open.
    if (Grid1.Rows() < 2) return;
    // Without a selected data row, the first record is taken.
    const int row = Grid1.Row() < 1 ? 1 : Grid1.Row();
    if (txtform.Text() == "2")
        if (forms::TextBox* recordNo = handOver_.recordNo.get())
            recordNo->SetText(Grid1.TextMatrix(row, 1));
    Unload();
}

void faturafrm4::Command2_Click() {
    Unload();
}

}  // namespace kavorin::invoice_print
