/*
 * Lists on-site service records in two modes: waiting jobs, or finished jobs within a date range
 * of at most ten days. `Head` builds the start of the list query from the mode, the all-dates or
 * range option and the two dates. The base list adds the three filters and the order. Each change
 * of mode or date empties the grid and starts `Timer1`. Typing a customer name instead runs
 * `OnSiteNameSearch` through `Timer2`, 1000 ms after the last keystroke. In the waiting mode,
 * `Command21` saves the shown rows as a work sheet and opens it.
 */
#include "lists/Form146.h"

#include <exception>
#include <filesystem>
#include <optional>

#include "common/Dates.h"
#include "common/EntryKeys.h"
#include "common/GridExportRun.h"
#include "common/Keys.h"
#include "common/Utf8.h"
#include "lists/WorkSheet.h"
#include "platform/PlatformError.h"
#include "platform/excel/ExcelService.h"
#include "platform/forms/DataGridSource.h"
#include "platform/forms/Design.h"
#include "platform/forms/ListCount.h"
#include "program/ProgramValues.h"

namespace kavorin::lists {

namespace {

// The query ends inside its WHERE clause, so `Head` and the filter fragments, each starting with "
// AND", can add conditions after it. The 18 selected fields line up, in the same order, with the
// 18 entries of `kColumns`.
constexpr std::string_view kFields =
    "gseveservis,Kayitno,Geltar,adsoy,Adres,Evtel,Ceptel,istel,Kategori,Marka,Model,SeriNo,"
    "dsrvtarih,dsrvsaat,Sikayet,dsrvbolge,Teknisyen,Durumu FROM Kayit WHERE gseveservis = True";
// Widest range, in days, allowed in the finished mode. Example: DT1 on day 100 and DT2 moved to
// day 120 makes DT1 day 110. DT1 moved to day 100 with DT2 on day 120 makes DT2 day 110.
constexpr int kMostRangeDays = 10;

// clang-format off
constexpr ListFilter kFilters[] = {
    {"Combo5", " DIŞ SERVİS BÖLGESİ", FilterSource::OnSiteRegions, " AND dsrvbolge='", FilterUse::Text, {}, {}, 1, 5160, 2600},
    {"Combo4", " CİHAZ TÜRÜ", FilterSource::DeviceTypes, " AND Kategori='", FilterUse::Text, {}, {}, 1, 120, 2400},
    {"Combo6", " TEKNİSYEN", FilterSource::Technicians, " AND Teknisyen='", FilterUse::Text, {}, {}, 1, 2640, 2400},
};

// A width of 0 keeps a column's data in the grid but gives it no visible width.
constexpr int C = forms::flexAlignCenterCenter;
constexpr forms::GridColumn kColumns[] = {
    {"", 0}, {"KAYIT NO", 1000, C}, {"KAYIT TARİHİ ", 0}, {"MÜŞTERİ ADI", 2200},
    {"ADRESİ", 3800}, {"EV TELEFONU", 0}, {"CEP TELEFONU", 0}, {"İŞ TELEFONU", 0},
    {"CİHAZ TÜRÜ", 0}, {"MARKA", 0}, {"MODEL", 0}, {"SERİ NO", 0}, {"TARİH", 1200, C},
    {"SAAT", 1000, C}, {"ŞİKAYETİ - ARIZA BİLGİSİ", 3800}, {"SERVİS BÖLGESİ", 1600, C},
    {"TEKNİSYEN", 1600, C}, {"DURUMU", 0},
};
// clang-format on

constexpr ListDesign kDesign{
    .callerCode = "146",
    .title = "BEKLEYEN DIŞ SERVİSLER",
    .head = {},
    .filters = kFilters,
    .orderBy = " ORDER BY dsrvbolge,dsrvtarih ASC;",
    .columns = kColumns,
    .interval = 500,
    .headersOnLoad = true,
    .headersEachQuery = true,
};

// Gives an empty string when the picker's value cannot be turned into a date, so the title still
// shows the separator.
std::string DayText(const forms::DateTime& d) {
    const auto day = common::FromForms(d);
    return day ? common::DateText(day->date) : std::string();
}

}  // namespace

// Selects the same 18 columns in the same order as `kFields`, so `WriteColumns` fits the name
// results as well as the list results.
db::NameSearch OnSiteNameSearch(std::string_view name) {
    db::NameSearch records;
    records.table = "Kayit";
    records.columns = {"gseveservis", "Kayitno",  "Geltar",   "adsoy",     "Adres",     "Evtel",
                       "Ceptel",      "istel",    "Kategori", "Marka",     "Model",     "SeriNo",
                       "dsrvtarih",   "dsrvsaat", "Sikayet",  "dsrvbolge", "Teknisyen", "Durumu"};
    records.column = "adsoy";
    records.match = db::NameSearch::Match::StartsWith;
    records.term = std::string(name);
    // Only on-site records can be found; the waiting or finished status is not applied, so both
    // kinds appear.
    records.condition = "gseveservis = True";
    records.order = {{"Kayitno", true}};
    records.limit = 250;
    return records;
}

Form146::Form146(forms::App& app) : DeviceList(app, "Form146", kDesign) {
    Build();
    // The name row sits one row height below the mode frames. Command21 is placed left of three
    // 1700-wide button slots and their margins, counted from the right edge.
    const int top = FiltersTop();
    const int nameTop = top + kRowHeight;
    forms::LayOut({
        {Frame1, "", 120, top, 4200, 560},
        {Option1, "Bekleyen Servisler", 120, 180, 2000, 300, &Frame1},
        {Option2, "Biten Servisler", 2200, 180, 1900, 300, &Frame1},
        {Frame2, "", 4440, top, 4000, 560},
        {Option3, "Hepsini Göster", 120, 180, 1800, 300, &Frame2},
        {Option4, "Tarih Aralıklı", 2000, 180, 1900, 300, &Frame2},
        {DT1, "", 8580, top + 160, 1600, 315},
        {DT2, "", 10300, top + 160, 1600, 315},
        {Label7, " MÜŞTERİ ADI ARA", 7880, nameTop, 3200, 240},
        {Text1, "", 7880, nameTop + 240, 3200, 315},
        {Command21, " SERVİS LİSTESİ", ClientWidth() - 120 - 3 * 1700 - 240, nameTop + 60, 1700,
         480},
    });
    Label7.SetFont({"Verdana", 8.25, true});
    Label7.SetForeColor(forms::vbBlue);
    Text1.SetMaxLength(50);
    txtexcel.SetVisible(false);
    // The keyboard: options and dates first, then the filters, the name box and the buttons.
    int tab = 0;
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &Option1, &Option2, &Option3, &Option4, &DT1, &DT2, &Combo4, &Combo6, &Combo5, &Text1,
             &Command21, &Command20, &Command2, &Grid1})
        c->SetTabIndex(tab++);

    Option1.Click = [this] { Option1_Click(); };
    Option2.Click = [this] { Option2_Click(); };
    // Both date options go to the base list's `FilterChosen`, the same path as a filter choice.
    Option3.Click = [this] { FilterChosen(); };
    Option4.Click = [this] { FilterChosen(); };
    DT1.Change = [this] { DT1_Change(); };
    DT2.Change = [this] { DT2_Change(); };
    Text1.KeyPress = [this](int& k) { Text1_KeyPress(k); };
    Text1.Change = [this] { Text1_Change(); };
    Timer2.OnTimer = [this] { Timer2_Timer(); };
    Command21.Click = [this] { Command21_Click(); };
}

forms::DateTime Form146::TodayDate() const {
    return app().Now().DateOnly();
}

void Form146::LoadExtras() {
    DT1.SetValue(TodayDate());
    DT2.SetValue(TodayDate());
    // The screen opens in the waiting mode over all dates, with both dates on today.
    Option1.SetValue(true);
    Option3.SetValue(true);
    Command21.SetEnabled(true);
}

std::string Form146::Head() const {
    std::string sql = "SELECT " + std::string(kFields);
    // The mode picks the status: completed records, or records still marked for on-site service.
    sql += Finished() ? " AND Durumu = 'TAMAMLANDI'" : " AND Durumu = 'DIŞ SERVİS YAPILACAK'";
    // The range includes both ends, compared on `dsrvtarih`. The finished mode always sets
    // Option4, so it always carries a range.
    if (Option4.Value())
        sql += " AND dsrvtarih >= " + common::JetDate(DT1.Value()) +
               " AND dsrvtarih <= " + common::JetDate(DT2.Value());
    return sql;
}

void Form146::RewriteTitle() {
    const std::string mode = Finished() ? "BİTEN DIŞ SERVİSLER - " : "BEKLEYEN DIŞ SERVİSLER - ";
    // The finished mode always names its range, even though Option4 is what selects it.
    if (Option4.Value() || Finished())
        Label55.SetCaption(mode + DayText(DT1.Value()) + " / " + DayText(DT2.Value()));
    else
        Label55.SetCaption(mode + std::string(kAll));
}

// Sets the options and dates before starting `Timer1`, so whatever it fires sees the new mode. The
// finished mode disables "Hepsini Göster", so it can never ask for all dates. The work sheet
// button works only in the waiting mode.
void Form146::SetMode(bool finished) {
    Grid1.SetRows(1);
    DT1.SetValue(TodayDate());
    DT2.SetValue(TodayDate());
    if (finished) {
        Option3.SetValue(false);
        Option3.SetEnabled(false);
        Option4.SetValue(true);
    } else {
        Option3.SetEnabled(true);
        Option3.SetValue(true);
        Option4.SetValue(false);
    }
    Command21.SetEnabled(!finished);
    Timer1.SetEnabled(true);
}

void Form146::Option1_Click() {
    // Acts only for the option now on, not for one being switched off.
    if (Option1.Value()) SetMode(false);
}

void Form146::Option2_Click() {
    if (Option2.Value()) SetMode(true);
}

void Form146::DT1_Change() {
    Grid1.SetRows(1);
    // DT2 is never left before DT1. In the finished mode DT2 is also pulled back to at most
    // `kMostRangeDays` after DT1.
    if (DT2.Value().DayNumber() < DT1.Value().DayNumber()) DT2.SetValue(DT1.Value().DateOnly());
    if (Finished() && DT2.Value().DayNumber() > DT1.Value().DayNumber() + kMostRangeDays)
        DT2.SetValue(DT1.Value().DateOnly().AddDays(kMostRangeDays));
    Timer1.SetEnabled(true);
}

void Form146::DT2_Change() {
    Grid1.SetRows(1);
    // In the finished mode, a DT2 too far ahead moves DT1 up to `kMostRangeDays` before it.
    if (Finished() && DT2.Value().DayNumber() > DT1.Value().DayNumber() + kMostRangeDays)
        DT1.SetValue(DT2.Value().DateOnly().AddDays(-kMostRangeDays));
    Timer1.SetEnabled(true);
}

void Form146::Text1_KeyPress(int& keyAscii) {
    // Enter is swallowed and sent on as Tab, which moves focus to the next control in the tab
    // order, Command21. Other keys pass through the upper-case filter.
    if (keyAscii == 13) {
        keyAscii = 0;
        common::PressKey(app(), forms::vbKeyTab);
        return;
    }
    keyAscii = static_cast<int>(common::UpperKeyFilter(static_cast<char32_t>(keyAscii)));
}

void Form146::Text1_Change() {
    Grid1.SetRows(1);
    // Stopping and restarting the timer on every change means the search runs only 1000 ms after
    // the last keystroke. A blank name leaves the timer off, so no search runs.
    Timer2.SetEnabled(false);
    const std::string name = common::Trimmed(Text1.Text());
    if (name.empty()) return;
    Data5.SetRecordSource(OnSiteNameSearch(name));
    Timer2.SetEnabled(true);
}

// The timer is stopped first, so each pause runs one search. The grid's columns, count and title
// are then rewritten as after a list query.
void Form146::Timer2_Timer() {
    Timer2.SetEnabled(false);
    forms::ShowListReading(Label66);
    forms::RunGridQuery(Grid1, Data5);
    WriteColumns();
    forms::ShowListCount(Label66, Grid1, [](int rows) { return CountText(rows); });
    RewriteTitle();
    frmkont.SetText("");
}

void Form146::Command21_Click() {
    // Nothing happens unless the export turn is free. The turn is given back here only on failure.
    if (!common::TakeExportTurn(app())) return;
    const auto& globals = app().Globals();
    // Falls back to `common::Now()` when the app's time cannot be converted.
    const auto now = common::FromForms(app().Now()).value_or(common::Now());
    const std::filesystem::path path = UniqueWorkSheetPath(globals.gReportsDir, now);
    txtexcel.SetText(path.string());
    SetMousePointer(forms::vbHourglass);
    std::string failure;
    std::filesystem::path saved;
    auto& excel = app().Service<excel::ExcelService>();
    // Builds the sheet from the shown grid, the region and technician choices and service setting
    // 22. Any platform or standard exception becomes the message shown below, so no file is
    // opened.
    try {
        const excel::Workbook book = BuildWorkSheet(Grid1, Combo5.Text(), Combo6.Text(),
                                                    program::Values(app()).ServiceFormSettings[22]);
        saved = excel.Save(book, path.parent_path(), path.filename().string());
    } catch (const PlatformError& e) {
        failure = e.Description();
    } catch (const std::exception& e) {
        failure = e.what();
    }
    SetMousePointer(forms::MousePointer::Default);
    if (!failure.empty()) {
        MsgBox(failure, forms::vbExclamation, "EXCEL'E YAZDIRMA HATASI");
        common::GiveBackExportTurn(app());
        return;
    }
    // `saved` is captured by value because the callback may run after this method returns. The
    // Excel service is captured by reference.
    common::OpenAndReport(app(), saved, [&excel, saved](shell::OpenAnswer answer) {
        excel.Open(saved, std::move(answer));
    });
}

}  // namespace kavorin::lists
