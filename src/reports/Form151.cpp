/*
 * Builds the general service report screen: the filter lists, the date range, the record list and
 * the helpers that turn the filters into SQL. Every list or date change goes through
 * FilterChanged, which empties the list, forgets the listed condition and arms Timer1. That tick
 * restores the record view and lays the summary and parts grids out empty. RAPORU GÖSTER runs the
 * query and keeps its condition in listed_ only when the read succeeds. It then arms Timer2, and
 * the summary figures and the parts view are both read with that same condition.
 */
#include "reports/Form151.h"

#include <algorithm>

#include "common/Dates.h"
#include "platform/db/SqlText.h"
#include "platform/forms/Design.h"
#include "platform/forms/GridColumns.h"
#include "program/ProgramValues.h"
#include "program/RecordNumber.h"
#include "record/OpenRecordScreen.h"

namespace kavorin::reports {

namespace {

constexpr int C = forms::flexAlignCenterCenter;

// The record list: one column per field of the query, in its order.
constexpr forms::GridColumn kRecordColumns[] = {
    {"", 0},
    {"KAYIT NO", 1200, C},
    {"MÜŞTERİ ADI", 2800},
    {"BAYİ ADI", 0, C},
    {"GELİŞ TARİHİ", 1500, C},
    {"CİHAZ TÜRÜ", 2000, C},
    {"MARKA", 1800, C},
    {"MODEL", 2000, C},
    {"SERİ NO", 2000, C},
    {"GARANTİ", 1500, C},
    {"ONARIM BİTİŞ", 1500, C},
    {"TESLİM TARİHİ", 2000, C},
    {"TEKNİSYEN", 1500, C},
    {"ONARIM SONUCU", 1800, C},
    {"ONARIM SÜRESİ", 1800, C},
    {"PARÇA", 1500, C},
    {"İŞÇİLİK", 1500, C},
    {"NAKLİYE", 1500, C},
    {"A.TESPİT", 1500, C},
    {"İSKONTO", 1500, C},
    {"TOPLAM ÜCRET", 1500, C},
    {"ÖDENEN", 1500},
    {"KALAN", -1},
};

// Its 23 fields match the 23 columns of kRecordColumns one to one, so a field added here needs a
// column there. Onarbittar-Geltar fills ONARIM SÜRESİ. The head ends in WHERE, and ReportCondition
// always supplies a condition, starting with the date range.
constexpr std::string_view kQueryHead =
    "SELECT krt,Kayitno,adsoy,Gelyer,Geltar,Kategori,Marka,Model,SeriNo,garantibilgi,Onarbittar,"
    "Teslimtar,Teknisyen,onarbilgi,Onarbittar-Geltar,partop,iscilik,nakliye,artespit,iskonto,"
    "toplam,odenen,kalan FROM Kayit WHERE ";

// The date field of each entry of the date list, in its order.
constexpr std::string_view kDateFields[] = {"Geltar", "Onarbittar", "Teslimtar"};
// Entry i of Combo10 picks field i of kDateFields, so the two arrays must keep the same order.
constexpr std::string_view kDateEntries[] = {"GELİŞ TARİHİ", "ONARIM TARİHİ", "TESLİMAT TARİHİ"};

// The fixed entries after "HEPSİ" of the lists decided by position, with their conditions.
struct FixedEntry {
    std::string_view entry;
    std::string_view condition;
};
// Counting HEPSİ as position 0, position i of the warranty list takes condition i-1.
constexpr FixedEntry kWarrantyEntries[] = {
    {"GARANTİLİ CİHAZ", " AND garantibilgi = 'YG'"},
    {"GARANTİSİZ CİHAZ", " AND garantibilgi = 'NG'"},
    {"SERVİS GARANTİLİ", " AND garantibilgi = 'SG'"},
};
// A record that was never sent has no centre: an empty text or none at all.
constexpr FixedEntry kOutsideEntries[] = {
    {"GÖNDERİLDİ", " AND Gonyer <> ''"},
    {"GÖNDERİLMEDİ", " AND (Gonyer IS NULL OR Gonyer = '')"},
};
// A record without a fee has no total or a total of 0.
constexpr FixedEntry kFeeEntries[] = {
    {"ÜCRETLİ", " AND toplam > 0"},
    {"ÜCRETSİZ", " AND (toplam IS NULL OR toplam = 0)"},
};

template <std::size_t N>
void AddFixed(forms::ComboBox& list, const FixedEntry (&entries)[N]) {
    // Entries are added in array order, so after HEPSİ, list position i holds entries[i-1], which
    // is the position FixedCondition reads back.
    for (const FixedEntry& e : entries) list.AddItem(e.entry);
}

// The condition of the chosen fixed entry (position 1 on); nothing for "HEPSİ".
template <std::size_t N>
std::string_view FixedCondition(const forms::ComboBox& list, const FixedEntry (&entries)[N]) {
    const int i = list.ListIndex();
    // For example, the warranty list at position 2 gives " AND garantibilgi = 'NG'". Position 0
    // (HEPSİ), -1 (nothing chosen) or any position past N gives no condition.
    return i >= 1 && i <= static_cast<int>(N) ? entries[i - 1].condition : std::string_view();
}

std::string DateText(const forms::DateTime& value) {
    const auto date = common::FromForms(value);
    // Gives the text of the date part, or an empty string when the value yields no date.
    return date ? common::DateText(date->date) : std::string();
}

}  // namespace

Form151::Form151(forms::App& app) : ReportScreen(app, "Form151") {
    forms::SetWindow(*this, forms::WindowKind::ListScreen, "", 16800, 9975);
    forms::LayOut({
        {Frame1, "", 90, 180, 16560, 3075},
        {Label55, "SERVİS GENEL RAPORU", 180, 90, 9000, 360, &Frame1},
        {Frame2, "", 120, 480, 16320, 2475, &Frame1},
        {Label11, " RAPOR TARİHİ SEÇİMİ", 120, 180, 2160, 240, &Frame2},
        {Combo10, "", 120, 420, 2160, 360, &Frame2},
        {Label8, " RAPOR TARİH ARALIĞI", 2460, 180, 3060, 300, &Frame2},
        {DT1, "", 2460, 480, 1500, 330, &Frame2},
        {DT2, "", 4020, 480, 1500, 330, &Frame2},
        {Command3, "RAPORU GÖSTER", 5760, 180, 2460, 615, &Frame2},
        {Command21, "CİHAZ BİLGİLERİ", 8520, 180, 1755, 600, &Frame2},
        {Command23, "KULLANILAN PARÇALAR", 10560, 180, 1995, 600, &Frame2},
        {Command22, "ADETSEL SONUÇLAR", 12840, 180, 1695, 600, &Frame2},
        {Command2, "EKRANI KAPAT", 14760, 180, 1395, 615, &Frame2},
        {Label3, " GELDİĞİ YER - BAYİ ADI", 120, 960, 5400, 240, &Frame2},
        {Combo2, "", 120, 1200, 5400, 360, &Frame2},
        {Label2, " CİHAZ TÜRÜ", 5700, 960, 2580, 240, &Frame2},
        {Combo4, "", 5700, 1200, 2580, 360, &Frame2},
        {Label4, " MARKA BİLGİSİ", 8460, 960, 2580, 240, &Frame2},
        {Combo3, "", 8460, 1200, 2580, 360, &Frame2},
        {Label6, " GARANTİ BİLGİSİ", 120, 1740, 2580, 240, &Frame2},
        {Combo7, "", 120, 1980, 2580, 360, &Frame2},
        {Label5, " TEKNİSYEN BİLGİSİ", 2880, 1740, 2640, 240, &Frame2},
        {Combo1, "", 2880, 1980, 2640, 360, &Frame2},
        {Label10, " ONARIM BİLGİSİ", 5700, 1740, 2580, 240, &Frame2},
        {Combo9, "", 5700, 1980, 2580, 360, &Frame2},
        {Label12, " ÜST SERVİS BİLGİSİ", 8460, 1740, 2580, 240, &Frame2},
        {Combo6, "", 8460, 1980, 2580, 360, &Frame2},
        {Label7, " ÜCRET BİLGİSİ", 11220, 1740, 1980, 240, &Frame2},
        {Combo5, "", 11220, 1980, 1980, 360, &Frame2},
        {Command4, "KULLANILAN PARÇALAR", 13740, 1800, 2475, 480, &Frame2},
        {Command5, "CİHAZ BİLGİLERİ", 13740, 1800, 2475, 480, &Frame2},
        {Grid1, "", 120, 3360, 12195, 6495},
        {Grid2, "", 12360, 3360, 4335, 6495},
        {Grid3, "", 120, 3360, 12195, 6495},
        {frmkont, "", 0, 0, 300, 300},
        {M1, "", 300, 0, 300, 300},
    });
    Frame1.SetBackColor(forms::Rgb(192, 0, 0));
    Label55.SetBackColor(forms::Rgb(192, 0, 0));
    Label55.SetForeColor(forms::vbWhite);
    Label55.SetFontBold(true);
    Frame2.SetBackColor(forms::vbWhite);
    for (forms::Label* l : {&Label11, &Label8, &Label3, &Label2, &Label4, &Label6, &Label5,
                            &Label10, &Label12, &Label7}) {
        l->SetBackColor(forms::Rgb(255, 255, 192));
        l->SetFontBold(true);
    }
    // The two buttons of the view switch, and the parts list over the record list, are shown by
    // turns.
    for (forms::CommandButton* b : {&Command4, &Command5}) b->SetAllowOverlap(true);
    for (forms::FlexGrid* g : {&Grid1, &Grid3}) g->SetAllowOverlap(true);
    // Command5 and Grid3 start hidden, so the screen opens on the record list with the parts
    // button offered.
    Command5.SetVisible(false);
    Grid3.SetVisible(false);
    frmkont.SetVisible(false);
    M1.SetVisible(false);
    // M1 stays hidden and carries the money format that the grids' amounts are formatted through.
    M1.SetFormat(std::string(kMoneyFormat));
    for (forms::FlexGrid* g : {&Grid1, &Grid2, &Grid3})
        g->SetSelectionMode(forms::GridSelection::ByRow);
    Grid1.SetToolTipText("  DETAYLI KAYIT BİLGİSİ İÇİN İLGİLİ SATIRA ÇİFT TIKLAYIN  ");
    Grid3.SetToolTipText(
        "  PARÇANIN KULLANILDIĞI KAYIT BİLGİSİ İÇİN İLGİLİ SATIRA ÇİFT TIKLAYIN  ");

    // All nine lists and both dates go through FilterChanged, so the shown list is emptied
    // whenever a filter moves.
    for (forms::ComboBox* list :
         {&Combo10, &Combo2, &Combo4, &Combo3, &Combo7, &Combo1, &Combo9, &Combo6, &Combo5})
        list->Click = [this] { FilterChanged(); };
    DT1.Change = [this] { DT1_Change(); };
    DT2.Change = [this] { DT2_Change(); };
    Timer1.OnTimer = [this] { Timer1_Timer(); };
    Timer2.OnTimer = [this] { Timer2_Timer(); };
    Command3.Click = [this] { Command3_Click(); };
    Command4.Click = [this] { Command4_Click(); };
    Command5.Click = [this] { Command5_Click(); };
    Command21.Click = [this] { ExportGrid(Grid1); };
    Command23.Click = [this] { ExportGrid(Grid3); };
    Command22.Click = [this] { ExportGrid(Grid2); };
    Command2.Click = [this] { Unload(); };
    Grid1.DblClick = [this] { Grid1_DblClick(); };
    Grid3.DblClick = [this] { Grid3_DblClick(); };
}

void Form151::Form_Load() {
    OpenReport();
    BindGrid(Grid1, Data5);

    // The lists: "HEPSİ" first, the fixed entries, then the main screen's lists.
    for (std::string_view entry : kDateEntries) Combo10.AddItem(entry);
    const program::ProgramValues& values = program::Values(app());
    FillWithAll(Combo3, values.brands);
    FillWithAll(Combo4, values.deviceTypes);
    FillWithAll(Combo2, values.dealers);
    FillWithAll(Combo1, values.technicians);
    FillWithAll(Combo9, values.repairResults);
    // kAll goes first, so position 0 means no condition and the fixed entries start at 1, as
    // FixedCondition expects.
    Combo7.AddItem(kAll);
    AddFixed(Combo7, kWarrantyEntries);
    Combo5.AddItem(kAll);
    AddFixed(Combo5, kFeeEntries);
    Combo6.AddItem(kAll);
    AddFixed(Combo6, kOutsideEntries);
    // The centres follow the two fixed entries, so the first centre sits at position 3. That is
    // where ReportCondition switches to a text match on Gonyer.
    values.outsideServices.CopyTo(Combo6);

    forms::SetColumnWidths(Grid1, kRecordColumns);
    Grid2.SetCols(3);
    // Column 0 of each grid gets width 0 and stays hidden. In Grid3, column 6 also holds the
    // record number and is hidden too.
    for (int col = 0; const int width : {0, 2500, 1400}) Grid2.SetColWidth(col++, width);
    Grid3.SetCols(7);
    for (int col = 0; const int width : {0, 2400, 5200, 1400, 1400, 1400, 0})
        Grid3.SetColWidth(col++, width);

    // The defaults; choosing them is a filter change, which lays the grids out.
    for (forms::ComboBox* list :
         {&Combo2, &Combo4, &Combo3, &Combo7, &Combo1, &Combo9, &Combo6, &Combo5})
        list->SetListIndex(0);
    Combo10.SetListIndex(0);
    // Both ends start on today, so the first range covers a single day.
    const forms::DateTime today = app().Now().DateOnly();
    DT1.SetValue(today);
    DT2.SetValue(today);
}

bool Form151::Form_Unload() {
    CloseReport(Grid1, Data5);
    return false;
}

std::string Form151::ReportQuery() const {
    return std::string(kQueryHead) + ReportCondition() + " ORDER BY Kayitno;";
}

std::string Form151::ReportCondition() const {
    // The index is clamped so that nothing chosen (-1) falls back to Geltar. For example, index 2
    // picks Teslimtar.
    const int dateIndex = std::clamp(Combo10.ListIndex(), 0, 2);
    const std::string field(kDateFields[dateIndex]);
    // Both ends are inclusive. With index 1, for example, this gives Onarbittar >= DT1 AND
    // Onarbittar <= DT2, with both dates in JetDate form.
    std::string q = field + " >= " + common::JetDate(DT1.Value()) + " AND " + field +
                    " <= " + common::JetDate(DT2.Value());
    // Outside service: sent, not sent, or one centre from the fourth entry on.
    if (Combo6.ListIndex() >= 3)
        q += TextCondition(" AND Gonyer = '", Combo6);
    else
        q += FixedCondition(Combo6, kOutsideEntries);
    q += TextCondition(" AND Teknisyen='", Combo1);
    q += TextCondition(" AND Gelyer='", Combo2);
    q += TextCondition(" AND Marka='", Combo3);
    q += TextCondition(" AND Kategori='", Combo4);
    q += FixedCondition(Combo7, kWarrantyEntries);
    q += TextCondition(" AND onarbilgi ='", Combo9);
    q += FixedCondition(Combo5, kFeeEntries);
    return q;
}

void Form151::FilterChanged() {
    Grid1.SetRows(1);
    // Clearing listed_ makes the summary and parts steps read nothing until the report is shown
    // again.
    listed_.clear();
    // The reset waits for Timer1's tick, so several changes in a row, as when Form_Load sets the
    // defaults, lead to one reset.
    Timer1.SetEnabled(true);
}

void Form151::DT1_Change() {
    // Keeps the range ordered. For example, moving DT1 to the 10th while DT2 holds the 5th sets
    // DT2 to the 10th as well.
    if (DT1.Value().DateOnly() > DT2.Value().DateOnly()) DT2.SetValue(DT1.Value());
    FilterChanged();
}

void Form151::DT2_Change() {
    // This is the mirror rule: setting DT2 before DT1 pulls DT1 back to it.
    if (DT2.Value().DateOnly() < DT1.Value().DateOnly()) DT1.SetValue(DT2.Value());
    FilterChanged();
}

void Form151::WriteRecordHeaders() {
    forms::SetColumnHeaders(Grid1, kRecordColumns);
}

void Form151::Timer1_Timer() {
    // The timer is disarmed first, so one tick does one reset.
    Timer1.SetEnabled(false);
    Grid1.SetVisible(true);
    Grid3.SetVisible(false);
    // RAPORU GÖSTER is offered again here. Command3_Click turns it off after a run, so the same
    // filters are not read twice.
    Command3.SetEnabled(true);
    Command4.SetVisible(true);
    Command5.SetVisible(false);
    Label55.SetCaption("SERVİS GENEL RAPORU");
    WriteRecordHeaders();
    // An empty busy mark lets double clicks open records again.
    frmkont.SetText("");
    // The summary is laid out with empty figures and the parts grid is cut back to its headers, so
    // neither shows numbers from an earlier list.
    LayOutSummary();
    ResetParts();
}

void Form151::Command3_Click() {
    // The form is locked and frmkont carries today's date while the query runs. The grids' double
    // clicks check that mark and do nothing in the meantime.
    SetEnabled(false);
    SetMousePointer(forms::vbHourglass);
    frmkont.SetText(DateText(app().Now()));

    // The condition is kept only when the query succeeds. The summary and parts views then read
    // the same records the grid shows, and nothing after a failed read.
    listed_ = RunBoundQuery(Grid1, Data5, ReportQuery()) ? ReportCondition() : std::string();
    WriteRecordHeaders();
    Label55.SetCaption("SERVİS GENEL RAPORU - " + DateText(DT1.Value()) + " / " +
                       DateText(DT2.Value()));
    Grid1.SetRedraw(true);

    Grid3.SetVisible(false);
    // The button stays off until a filter changes, when Timer1's tick turns it on again.
    Command3.SetEnabled(false);
    Command4.SetVisible(true);
    Command5.SetVisible(false);

    SetEnabled(true);
    SetMousePointer(forms::MousePointer::Default);
    frmkont.SetText("");
    // The summary is read on Timer2's tick, after this handler has returned.
    Timer2.SetEnabled(true);
}

void Form151::Command5_Click() {
    // Shows the record list again. The parts grid keeps its rows, so going back to it needs no new
    // read.
    Grid1.SetVisible(true);
    Command4.SetVisible(true);
    Grid3.SetVisible(false);
    Command5.SetVisible(false);
}

void Form151::OpenRecord(const std::string& number) {
    // Turns the number text into a RecordNumber and opens the record screen with "151" passed
    // along.
    record::OpenRecordScreen(app(), program::RecordNumber::FromText(number), "151");
}

void Form151::Grid1_DblClick() {
    // Ignored while the busy mark is set or while only the header row exists. Column 1 is KAYIT
    // NO.
    if (!frmkont.Text().empty() || Grid1.Rows() < 2) return;
    OpenRecord(std::string(Grid1.TextMatrix(Grid1.Row(), 1)));
}

void Form151::Grid3_DblClick() {
    // In the parts grid, the record number is column 0.
    if (!frmkont.Text().empty() || Grid3.Rows() < 2) return;
    OpenRecord(std::string(Grid3.TextMatrix(Grid3.Row(), 0)));
}

}  // namespace kavorin::reports
