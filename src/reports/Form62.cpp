/*
 * Drives the statistics screen: the constructor lays out and wires the controls, Form_Load fills
 * the filter and year lists and clears the charts, and a pick in any list or option only schedules
 * a clearing through Timer9. Command1 rebuilds StatCondition from the five filters and enables one
 * of the three statistic timers. That timer's handler, RunStatistic, reads twelve monthly and five
 * yearly figures into MonthlyData and YearlyData and draws them in Chart1 and Chart2. loading_
 * keeps the set-up picks from scheduling clearings, and figuresRead_ records whether the tables
 * hold a whole run for the workbook.
 */
#include "reports/Form62.h"

#include <array>
#include <optional>

#include "common/Dates.h"
#include "common/EntryKeys.h"
#include "common/Keys.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Design.h"
#include "platform/forms/ListFigure.h"
#include "platform/forms/SaveEnd.h"
#include "program/MainScreen.h"
#include "program/ProgramValues.h"

namespace kavorin::reports {

namespace {

// The warranty entries and their conditions.
struct WarrantyEntry {
    std::string_view entry;
    // Appended word for word to StatCondition; it begins with " AND " because it follows the
    // period condition that StatQuery writes.
    std::string_view condition;
};
// Combo6 lists these entries after "HEPSİ"; Command1_Click matches its trimmed text against each
// entry, so "HEPSİ" or an unknown text adds no warranty condition.
constexpr WarrantyEntry kWarranties[] = {
    {"GARANTİLİ", " AND garantibilgi = 'YG'"},
    {"SERVİS GARANTİLİ", " AND garantibilgi = 'SG'"},
    {"GARANTİSİZ", " AND garantibilgi = 'NG'"},
};

// The number of characters a month name is padded to before its value, so the monthly labels line
// up.
constexpr int kLabelWidth = 10;

// Padding counts characters with CharCount rather than bytes, since names such as "Şubat" hold
// multibyte letters: "Mart" (4) gets 6 spaces, giving "Mart      12", and a name of 10 or more
// characters gets none.
std::string MonthLabel(std::string_view name, const std::string& value) {
    const auto length = static_cast<int>(common::CharCount(name));
    return std::string(name) +
           std::string(static_cast<std::size_t>(std::max(0, kLabelWidth - length)), ' ') + value;
}

// Year 2024 and value "15" give "2024 - 15".
std::string YearLabel(int year, const std::string& value) {
    return std::to_string(year) + " - " + value;
}

template <std::size_t N>
std::vector<forms::Chart::Row> ChartRows(const std::array<Form62::StatRow, N>& table) {
    std::vector<forms::Chart::Row> rows;
    // A value that ReadRegional cannot read, such as the empty value of a failed run, is drawn as
    // 0.
    for (const Form62::StatRow& r : table)
        rows.push_back({r.label, common::ReadRegional(r.value).value_or(0)});
    return rows;
}

}  // namespace

const std::array<std::string_view, 12> Form62::MonthNames = {
    "Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
    "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};

// Each head ends in "WHERE " because StatQuery appends the date field and the period range
// straight after it.
const Statistic Form62::kIncoming{"SELECT Count(*) FROM Kayit WHERE ", "Geltar",
                                  "Aylık Bazda Gelen Cihaz Adetleri - ",
                                  "Yıllık Bazda Gelen Cihaz Toplamları"};
const Statistic Form62::kDelivered{"SELECT Count(*) FROM Kayit WHERE ", "Teslimtar",
                                   "Aylık Bazda Teslim Edilen Cihaz Adetleri - ",
                                   "Yıllık Bazda Teslim Edilen Cihaz Toplamları"};
// Selects the count and the summed day differences of the same records and reads the period on the
// repair end date; the average flag makes RunStatistic divide the two.
const Statistic Form62::kRepairTime{"SELECT Count(*), SUM(Onarbittar - Geltar) FROM Kayit WHERE ",
                                    "Onarbittar", "Aylık Bazda Ortalama Onarım Süreleri - ",
                                    "Yıllık Bazda Ortalama Onarım Süreleri", true};

Form62::Form62(forms::App& app) : ReportScreen(app, "Form62") {
    forms::SetWindow(*this, forms::WindowKind::Fixed, "", 15270, 9720);
    forms::LayOut({
        {Chart2, "", 60, 120, 8895, 4575},
        {Frame2, "Sorgu Seçenekleri", 9120, 60, 6075, 4575},
        {Label2, " GELDİĞİ YER - BAYİ ADI", 180, 300, 5760, 240, &Frame2},
        {Combo2, "", 180, 540, 5760, 330, &Frame2},
        {Label4, " MARKA", 180, 1080, 2760, 240, &Frame2},
        {Combo3, "", 180, 1320, 2760, 330, &Frame2},
        {Label3, " CİHAZ TÜRÜ", 3180, 1080, 2760, 240, &Frame2},
        {Combo4, "", 3180, 1320, 2760, 330, &Frame2},
        {Label7, " GARANTİ BİLGİSİ", 180, 1860, 2760, 240, &Frame2},
        {Combo6, "", 180, 2100, 2760, 330, &Frame2},
        {Label1, " TEKNİSYEN", 3180, 1860, 2760, 240, &Frame2},
        {Combo7, "", 3180, 2100, 2760, 330, &Frame2},
        {Op1, "Gelen Cihaz", 180, 2760, 2800, 270, &Frame2},
        {Op2, "Teslim Edilen Cihaz", 180, 3060, 2800, 270, &Frame2},
        {Op5, "Ortalama Onarım Süresi", 180, 3360, 2895, 270, &Frame2},
        {Command20, "GRAFİĞİ DOSYAYA AKTAR", 3180, 2760, 2775, 840, &Frame2},
        {Command1, "          YILINA AİT GRAFİĞİ GÖSTER   ", 180, 3900, 5775, 555, &Frame2},
        {Combo10, "", 300, 4020, 1275, 330, &Frame2},
        {Chart1, "", 60, 4800, 15135, 4815},
        {txtsene, "", 0, 0, 300, 300},
        {txtay, "", 300, 0, 300, 300},
    });
    const forms::FontInfo labels{"Tahoma", 8.25, true};
    for (forms::Label* l : {&Label2, &Label4, &Label3, &Label7, &Label1}) l->SetFont(labels);
    for (forms::ComboBox* c : {&Combo2, &Combo3, &Combo4, &Combo6, &Combo7, &Combo10})
        c->SetFont({"Tahoma", 9, true});
    Frame2.SetFont({"Verdana", 9, true});
    for (forms::OptionButton* o : {&Op1, &Op2, &Op5}) o->SetFont({"Verdana", 8.25, true});
    // The year list lies in the blank left part of the show button.
    Combo10.SetAllowOverlap(true);
    Command1.SetAllowOverlap(true);
    // The two hidden boxes hold the chart titles, and the charts and BuildWorkbook read their
    // text.
    txtsene.SetVisible(false);
    txtay.SetVisible(false);

    for (forms::ComboBox* c : {&Combo2, &Combo3, &Combo4, &Combo6, &Combo7, &Combo10})
        c->Click = [this] { FilterPicked(); };
    for (forms::OptionButton* o : {&Op1, &Op2, &Op5})
        o->Click = [this] {
            // While Form_Load sets its defaults, the option picks schedule nothing; after that,
            // each pick clears the charts through Timer9 instead of running a statistic.
            if (!loading_) Timer9.SetEnabled(true);
        };
    Command1.Click = [this] { Command1_Click(); };
    Command20.Click = [this] { Command20_Click(); };
    // Each timer gives a single run of its statistic, since RunStatistic turns the timer off
    // first.
    Timer1.OnTimer = [this] { RunStatistic(kIncoming, Timer1); };
    Timer2.OnTimer = [this] { RunStatistic(kDelivered, Timer2); };
    Timer5.OnTimer = [this] { RunStatistic(kRepairTime, Timer5); };
    Timer9.OnTimer = [this] { Timer9_Timer(); };
}

void Form62::Form_Load() {
    OpenReport();
    const program::ProgramValues& values = program::Values(app());
    const auto now = common::FromForms(app().Now());
    // If the clock cannot be read, the year list is built around 2000.
    const int year = now ? static_cast<int>(now->date.year()) : 2000;
    // Eleven years, oldest first, ending at the current year, which is the last entry and is
    // picked below.
    for (int y = year - 10; y <= year; ++y) Combo10.AddItem(std::to_string(y));
    FillWithAll(Combo2, values.dealers);
    FillWithAll(Combo4, values.deviceTypes);
    FillWithAll(Combo3, values.brands);
    Combo6.AddItem(kAll);
    for (const WarrantyEntry& w : kWarranties) Combo6.AddItem(w.entry);
    FillWithAll(Combo7, values.technicians);
    // Choosing the defaults clears nothing: the charts open empty.
    for (forms::ComboBox* c : {&Combo2, &Combo3, &Combo4, &Combo6, &Combo7}) c->SetListIndex(0);
    Combo10.SetListIndex(Combo10.ListCount() - 1);
    Op1.SetValue(true);
    // Cleared only after every default is set, so none of those picks reached Timer9; the charts
    // are then cleared directly.
    loading_ = false;
    bosgrafik();
}

bool Form62::Form_Unload() {
    // Closes the screen's connection and brings the main screen back.
    mainDb.Close();
    program::ShowMainScreen(app());
    return false;
}

void Form62::FilterPicked() {
    // The clearing is left to Timer9, which runs once the click has been handled; the Tab press
    // then moves focus off the list.
    if (loading_) return;
    Timer9.SetEnabled(true);
    common::PressKey(app(), common::kVkTab);
}

void Form62::bosgrafik() {
    // With year 2024 the yearly labels run from 2020 to 2024, the same five years a run reads.
    const int year = static_cast<int>(common::Val(Combo10.Text()));
    for (int r = 0; r < 12; ++r) MonthlyData[r] = {MonthLabel(MonthNames[r], "0"), "0"};
    Chart1.SetData(ChartRows(MonthlyData), "");
    for (int k = 0; k < 5; ++k) YearlyData[k] = {YearLabel(year - 4 + k, "0"), "0"};
    Chart2.SetData(ChartRows(YearlyData), "");
    // The tables now hold zeros rather than a run, so the workbook writes no values.
    figuresRead_ = false;
    txtsene.SetText("");
    txtay.SetText("");
    Chart1.SetTitle("");
    Chart2.SetTitle("");
}

void Form62::Timer9_Timer() {
    // Chart1 is hidden while both charts are reset, then shown again; the timer turns itself off
    // so that each enabling clears only once.
    Chart1.SetVisible(false);
    bosgrafik();
    Chart1.SetVisible(true);
    Timer9.SetEnabled(false);
}

// StatCondition is rebuilt from scratch on each click, in the order dealer, device type, brand,
// warranty, technician; Op1 is checked before Op2, and Op5's timer runs when neither is set.
void Form62::Command1_Click() {
    StatCondition.clear();
    StatCondition += TextCondition(" AND Gelyer = '", Combo2);
    StatCondition += TextCondition(" AND kategori = '", Combo4);
    StatCondition += TextCondition(" AND Marka = '", Combo3);
    const std::string warranty = common::Trimmed(Combo6.Text());
    for (const WarrantyEntry& w : kWarranties)
        if (warranty == w.entry) StatCondition += w.condition;
    StatCondition += TextCondition(" AND Teknisyen = '", Combo7);
    (Op1.Value() ? Timer1 : Op2.Value() ? Timer2 : Timer5).SetEnabled(true);
}

std::string Form62::StatQuery(const Statistic& statistic, int year, int month,
                              std::string_view condition) {
    using namespace std::chrono;
    // Month 0 starts the range at January of the year.
    const year_month first{std::chrono::year{year},
                           std::chrono::month{static_cast<unsigned>(month > 0 ? month : 1)}};
    // The end is exclusive: year 2023, month 12 gives field >= 2023-12-01 and field < 2024-01-01,
    // and month 0 gives 2023-01-01 to 2024-01-01, both written through JetDate; the filter
    // condition and ";" follow.
    const year_month next = first + (month > 0 ? months{1} : months{12});
    const std::string field(statistic.field);
    return std::string(statistic.head) + field +
           " >= " + common::JetDate(year_month_day{first / 1}) + " AND " + field + " < " +
           common::JetDate(year_month_day{next / 1}) + std::string(condition) + ";";
}

std::pair<double, double> Form62::FirstValues(const std::string& query) const {
    const db::Recordset rs(mainDb, query, db::Recordset::ReadOnly{});
    // No row gives two zeros; a query with one field gives 0 as its second value, which is how the
    // count-only statistics are read.
    if (rs.Eof()) return {0, 0};
    return {rs.Value(0).Number(), rs.FieldCount() > 1 ? rs.Value(1).Number() : 0};
}

void Form62::RunStatistic(const Statistic& s, forms::Timer& timer) {
    // Turned off at once, so each enabling starts only one run.
    timer.SetEnabled(false);
    // The run takes no input until it has finished: a pick or a click between two queries
    // would clear or start the charts under it.
    SetEnabled(false);
    SetMousePointer(forms::vbHourglass);
    const std::string yearText = common::Trimmed(Combo10.Text());
    const int year = static_cast<int>(common::Val(yearText));
    const auto valueText = [&](double count, double total) {
        // Counts are written as plain numbers; the average divides the total days by the count, so
        // 10 days over 4 records gives 2.5 with two decimals, and a zero count or a total that is
        // not positive gives 0.
        if (!s.average) return common::NumberText(count);
        return common::FormatGrouped2(count > 0 && total > 0 ? total / count : 0);
    };
    // The run's figures are taken only when every query of it gave its row: a run that fails at
    // one month shows none of its figures, nor those of the run before.
    struct Run {
        std::array<std::string, 12> months;
        std::array<std::string, 5> years;
    };
    const std::optional<Run> run = forms::ReadFigure(*this, [&] {
        Run r;
        for (int m = 1; m <= 12; ++m) {
            // Pending window events are processed before each of the seventeen queries.
            app().DoEvents();
            const auto [count, total] = FirstValues(StatQuery(s, year, m, StatCondition));
            r.months[m - 1] = valueText(count, total);
        }
        for (int k = 0; k < 5; ++k) {
            app().DoEvents();
            // Month 0 reads a whole year; the five years from year - 4 to year match the labels
            // bosgrafik writes.
            const auto [count, total] = FirstValues(StatQuery(s, year - 4 + k, 0, StatCondition));
            r.years[k] = valueText(count, total);
        }
        return r;
    });
    const auto shown = [&](const std::string& value) {
        // On a failed run each label shows kUnreadFigure while its value stays empty, so the chart
        // draws 0 there.
        return run ? value : std::string(forms::kUnreadFigure);
    };
    for (int m = 0; m < 12; ++m) {
        const std::string v = run ? run->months[m] : std::string();
        // The average flag goes with each row, so the workbook writes averages with two decimals.
        MonthlyData[m] = {MonthLabel(MonthNames[m], shown(v)), v, s.average};
    }
    for (int k = 0; k < 5; ++k) {
        const std::string v = run ? run->years[k] : std::string();
        YearlyData[k] = {YearLabel(year - 4 + k, shown(v)), v, s.average};
    }
    figuresRead_ = run.has_value();
    Chart1.SetData(ChartRows(MonthlyData), "");
    // Titles appear only for a run read whole, and the monthly title ends in the year text; each
    // chart takes its title back from its hidden box, so the workbook writes the same text.
    txtay.SetText(run ? std::string(s.monthTitle) + yearText : std::string());
    Chart1.SetTitle(txtay.Text());
    Chart2.SetData(ChartRows(YearlyData), "");
    txtsene.SetText(run ? std::string(s.yearTitle) : std::string());
    Chart2.SetTitle(txtsene.Text());
    SetMousePointer(forms::MousePointer::Default);
    // The form takes input again only after both charts and both titles are set.
    SetEnabled(true);
}

}  // namespace kavorin::reports
