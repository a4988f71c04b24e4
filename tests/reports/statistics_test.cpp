// The monthly and yearly statistics: the empty charts, the filter condition, the queries of a
// run, the three statistics' figures and labels, and the workbook.

#include <array>
#include <cstdio>
#include <memory>

#include "common/Numbers.h"
#include "platform/excel/ExcelService.h"
#include "program/MainDatabase.h"
#include "reports/Form62.h"
#include "reports_support.h"
#include "support/StatementFaults.h"

namespace kavorin::reports::testing {
namespace {

// Fixture for the statistics screen. `f` is initialised after the ReportTest base constructor has
// run, so the folder, the signed-in user and the filled lists exist before Form62 opens, and Open
// has already let 300 ms of simulated time pass.
class Statistics : public ReportTest {
  protected:
    Form62& f = Open<Form62>();

    // Runs the selected statistic with Command1, then lets 150 ms pass before any test reads
    // MonthlyData, YearlyData or the charts.
    void Show() {
        kit.Click(f.Command1);
        kit.Advance(150);
    }
    // The month figures as strings, January first, so that formatted values such as "5,50" compare
    // exactly.
    std::vector<std::string> MonthValues() const {
        std::vector<std::string> v;
        for (const auto& r : f.MonthlyData) v.push_back(r.value);
        return v;
    }
    // Labels of the five year rows, each in the form "year - figure", ending at the year chosen in
    // Combo10.
    std::vector<std::string> YearLabels() const {
        std::vector<std::string> v;
        for (const auto& r : f.YearlyData) v.push_back(r.label);
        return v;
    }
};

// Counts the times a run let pending events run while the screen took no input.
class RunWatcher : public forms::AppObserver {
  public:
    // Holds a reference to the form, so the observer must be removed from the app before the
    // watcher goes out of scope.
    explicit RunWatcher(const forms::Form& f) : f_(f) {}
    // Counts only the pending-event passes made while the form is disabled, that is, while a run
    // has taken away input.
    void DoEvents() override {
        if (!f_.Enabled()) ++closed;
    }
    int closed = 0;

  private:
    const forms::Form& f_;
};

// The screen as it opens, before any run.
TEST_F(Statistics, OpensWithEmptyCharts) {
    for (forms::ComboBox* c : {&f.Combo2, &f.Combo3, &f.Combo4, &f.Combo6, &f.Combo7})
        EXPECT_EQ(c->Text(), "HEPSİ");
    // Eleven years from 2014 up to the current 2024, with 2024 selected.
    ASSERT_EQ(f.Combo10.ListCount(), 11);
    EXPECT_EQ(f.Combo10.List(0), "2014");
    EXPECT_EQ(f.Combo10.Text(), "2024");
    EXPECT_TRUE(f.Op1.Value());
    ASSERT_EQ(f.Chart1.Rows().size(), 12u);
    // Month names are padded to ten characters before the figure: "Ocak" gets six spaces and
    // "Ağustos" gets three.
    EXPECT_EQ(f.Chart1.Rows()[0].label, "Ocak      0");
    EXPECT_EQ(f.Chart1.Rows()[7].label, "Ağustos   0");
    EXPECT_EQ(f.Chart1.SeriesLabel(), "");
    // The yearly chart covers the five years ending at the selected one, 2020 to 2024.
    ASSERT_EQ(f.Chart2.Rows().size(), 5u);
    EXPECT_EQ(f.Chart2.Rows()[0].label, "2020 - 0");
    EXPECT_EQ(f.Chart2.Rows()[4].label, "2024 - 0");
    EXPECT_EQ(f.txtay.Text(), "");
    ScreenTestKit::ExpectCleanLayout(f);
}

TEST_F(Statistics, ConditionInItsOwnOrder) {
    Show();
    // With every list at "HEPSİ" the condition is empty, so StatQuery appends nothing before the
    // semicolon.
    EXPECT_EQ(f.StatCondition, "");
    // A month's range runs from its first day to the first day of the next month, exclusive, so
    // December 2024 ends at 1/1/2025. Month 0 takes the whole year instead. Repair time counts by
    // Onarbittar and adds the SUM of the day differences.
    EXPECT_EQ(Form62::StatQuery(Form62::kIncoming, 2024, 3, f.StatCondition),
              "SELECT Count(*) FROM Kayit WHERE Geltar >= #3/1/2024# AND Geltar < #4/1/2024#;");
    EXPECT_EQ(Form62::StatQuery(Form62::kDelivered, 2024, 12, ""),
              "SELECT Count(*) FROM Kayit WHERE Teslimtar >= #12/1/2024# AND Teslimtar < "
              "#1/1/2025#;");
    EXPECT_EQ(Form62::StatQuery(Form62::kRepairTime, 2021, 0, " AND x"),
              "SELECT Count(*), SUM(Onarbittar - Geltar) FROM Kayit WHERE "
              "Onarbittar >= #1/1/2021# AND Onarbittar < #1/1/2022# AND x;");

    // The lists are set in the reverse of the order the condition uses, to show that the condition
    // keeps its own order.
    kit.Select(f.Combo7, "MEHMET");
    kit.Select(f.Combo6, "SERVİS GARANTİLİ");
    kit.Select(f.Combo3, "VESTEL");
    kit.Select(f.Combo4, "TELEVİZYON");
    kit.Select(f.Combo2, "MÜŞTERİ");
    Show();
    EXPECT_EQ(f.StatCondition,
              " AND Gelyer = 'MÜŞTERİ' AND kategori = 'TELEVİZYON' AND Marka = 'VESTEL' AND "
              "garantibilgi = 'SG' AND Teknisyen = 'MEHMET'");
    // The warranty entries map to their codes: GARANTİLİ to YG and GARANTİSİZ to NG.
    for (const auto& [entry, code] : {std::pair{"GARANTİLİ", "YG"}, {"GARANTİSİZ", "NG"}}) {
        kit.Select(f.Combo6, entry);
        Show();
        EXPECT_NE(f.StatCondition.find(std::string("garantibilgi = '") + code + "'"),
                  std::string::npos);
    }
}

TEST_F(Statistics, IncomingAndDeliveredCounts) {
    // Five arrivals that were all delivered on 2 February 2024, plus one VESTEL arrival of 9
    // January that was never delivered. Incoming January gives 3, March gives 1, the year 2024
    // gives 4 and 2022 gives 1. The 2019 record falls outside 2020–2024.
    for (const char* day : {"2024-01-05", "2024-01-20", "2024-03-01", "2022-07-07", "2019-12-31"})
        AddRecord(std::string("Geltar='") + day + "', Teslimtar='2024-02-02'");
    AddRecord("Geltar='2024-01-09', Marka='VESTEL'");
    RunWatcher watcher(f);
    kit.app.SetObserver(&watcher);
    Show();
    kit.app.SetObserver(nullptr);
    // 17 queries, each after pending events ran, while the screen took no input.
    EXPECT_EQ(watcher.closed, 17);
    EXPECT_TRUE(f.AcceptsInput());
    EXPECT_EQ(MonthValues(), (std::vector<std::string>{"3", "0", "1", "0", "0", "0", "0", "0", "0",
                                                       "0", "0", "0"}));
    EXPECT_EQ(f.MonthlyData[0].label, "Ocak      3");
    EXPECT_EQ(f.Chart1.Rows()[0].value, 3);
    EXPECT_EQ(YearLabels(), (std::vector<std::string>{"2020 - 0", "2021 - 0", "2022 - 1",
                                                      "2023 - 0", "2024 - 4"}));
    EXPECT_EQ(f.Chart2.Rows()[4].value, 4);
    EXPECT_EQ(f.txtay.Text(), "Aylık Bazda Gelen Cihaz Adetleri - 2024");
    EXPECT_EQ(f.txtsene.Text(), "Yıllık Bazda Gelen Cihaz Toplamları");
    // Each chart shows the title of its figures.
    EXPECT_EQ(f.Chart1.Title(), "Aylık Bazda Gelen Cihaz Adetleri - 2024");
    EXPECT_EQ(f.Chart2.Title(), "Yıllık Bazda Gelen Cihaz Toplamları");

    kit.Select(f.Combo3, "VESTEL");
    Show();
    // Under the VESTEL filter only the 9 January record counts for January.
    EXPECT_EQ(f.MonthlyData[0].value, "1");

    kit.Select(f.Combo3, 0);
    kit.Click(f.Op2);
    kit.Advance(150);
    // Picking Op2 alone does not run the delivered statistic, so February stays "0" until the next
    // Show. After it, February reads 5.
    EXPECT_EQ(f.MonthlyData[1].value, "0");
    Show();
    EXPECT_EQ(f.MonthlyData[1].value, "5");
    EXPECT_EQ(f.txtay.Text(), "Aylık Bazda Teslim Edilen Cihaz Adetleri - 2024");
    EXPECT_EQ(f.txtsene.Text(), "Yıllık Bazda Teslim Edilen Cihaz Toplamları");

    // Another year clears the charts; its years show at once, its figures after the click.
    kit.Select(f.Combo10, "2019");
    kit.Advance(150);
    EXPECT_EQ(YearLabels(), (std::vector<std::string>{"2015 - 0", "2016 - 0", "2017 - 0",
                                                      "2018 - 0", "2019 - 0"}));
    EXPECT_EQ(f.txtsene.Text(), "");
    EXPECT_EQ(f.Chart1.Title(), "");
    EXPECT_EQ(f.Chart2.Title(), "");
}

// Repair time is bucketed by month of Onarbittar. March 2024 has 4 days and 7 days (leap
// February), so (4+7)/2 = 5,50. April's same-day repair gives 0,00. The year 2024 gives (4+7+0)/3
// = 3,67.
TEST_F(Statistics, AverageRepairTime) {
    AddRecord("Geltar='2024-03-01', Onarbittar='2024-03-05'");
    AddRecord("Geltar='2024-02-25', Onarbittar='2024-03-03'");
    AddRecord("Geltar='2024-04-10', Onarbittar='2024-04-10'");
    AddRecord("Geltar='2023-01-01', Onarbittar='2023-01-02'");
    kit.Click(f.Op5);
    Show();
    EXPECT_EQ(f.MonthlyData[2].value, "5,50");
    EXPECT_EQ(f.MonthlyData[2].label, "Mart      5,50");
    EXPECT_EQ(f.MonthlyData[3].value, "0,00");
    EXPECT_EQ(f.MonthlyData[0].value, "0,00");
    EXPECT_DOUBLE_EQ(f.Chart1.Rows()[2].value, 5.5);
    EXPECT_EQ(YearLabels()[3], "2023 - 1,00");
    EXPECT_EQ(YearLabels()[4], "2024 - 3,67");
    EXPECT_EQ(f.txtay.Text(), "Aylık Bazda Ortalama Onarım Süreleri - 2024");
}

// The run reads each month's and year's count with its total days in one query; the figures
// are those of a count query and a separate total query per month and year, on records with
// times of day, a missing arrival date, repairs ending before arrival, and under a filter.
TEST_F(Statistics, AverageRepairTimeEqualsSeparateCountAndTotal) {
    // Arrival and repair-end pairs. nullptr becomes SQL NULL, and the times of day make the day
    // differences fractional.
    const char* const repairs[][2] = {
        {"2024-03-01", "2024-03-05"},
        {"2024-02-25 09:30", "2024-03-03 17:45"},
        {"2024-03-10 23:59:59", "2024-03-11"},
        {"2024-04-10", "2024-04-10"},
        {"2024-04-12", "2024-04-02"},
        {nullptr, "2024-04-20"},
        {"2023-12-30 08:00", "2024-01-02 16:20"},
        {"2023-01-01", "2023-01-02 12:00"},
        {"2022-06-01 10:00", "2022-06-08 10:07"},
        {"2020-12-31", "2021-01-01"},
        {"2024-05-01", nullptr},
        {"2024-11-30 13:13", "2024-12-01 00:01"},
    };
    for (const auto& [in, out] : repairs)
        AddRecord(std::string("Geltar=") + (in ? "'" + std::string(in) + "'" : "NULL") +
                  ", Onarbittar=" + (out ? "'" + std::string(out) + "'" : "NULL"));
    // The only VESTEL record: 2 March 11:00 to 9 March 15:00 is 7 days 4 hours, which is about
    // 7,17.
    AddRecord("Geltar='2024-03-02 11:00', Onarbittar='2024-03-09 15:00', Marka='VESTEL'");

    // The figures as the count and the total days read separately give them.
    const auto value = [&](const std::string& where) {
        // Reads the count and the total separately and formats the average. It gives 0,00 unless
        // both the count and the total are positive. For example, April 2024 totals 0 + (−10) with
        // the NULL arrival adding nothing, so −10 yields 0,00.
        const double count = folder.Main()
                                 .OpenRecordset("SELECT Count(Kayitno) FROM Kayit WHERE " + where)
                                 .Number(0);
        const double total =
            folder.Main()
                .OpenRecordset("SELECT SUM(Onarbittar - Geltar) FROM Kayit WHERE " + where)
                .Number(0);
        return common::FormatGrouped2(count > 0 && total > 0 ? total / count : 0);
    };
    // The first pass runs unfiltered. The second selects VESTEL in Combo3, and that selection
    // stays in effect for the check after the loop.
    for (const char* brand : {"", "VESTEL"}) {
        SCOPED_TRACE(brand);
        // Builds the same brand clause the screen's condition uses, so the reference query filters
        // like the run.
        const std::string filter = *brand ? std::string(" AND Marka = '") + brand + "'" : "";
        if (*brand) kit.Select(f.Combo3, brand);
        kit.Click(f.Op5);
        Show();
        for (int m = 1; m <= 12; ++m)
            EXPECT_EQ(f.MonthlyData[m - 1].value, value("MONTH(Onarbittar) = " + std::to_string(m) +
                                                        " AND YEAR(Onarbittar)=2024" + filter))
                << m;
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(f.YearlyData[k].value,
                      value("YEAR(Onarbittar)=" + std::to_string(2020 + k) + filter))
                << k;
    }
    EXPECT_EQ(f.MonthlyData[2].value, "7,17");  // the VESTEL record alone: 7 days 4 hours
}

// Each statistic under each filter, on records that differ from the fixture's in one filter
// column or two, with a brand in other letter case, a device type left empty and dates on both
// sides of a year's end: March of 2024 and the five years up to 2024.
TEST_F(Statistics, EachStatisticUnderEachFilter) {
    // Records start from the fixture's defaults: arrival 2024-03-14, MÜŞTERİ, TELEVİZYON, ARÇELİK,
    // NG, AHMET. Each record changes only the columns listed in its SET.
    AddRecord("Teslimtar='2024-03-20', Onarbittar='2024-03-16'");
    AddRecord(
        "Gelyer='YILDIZ ELEKTRONİK', garantibilgi='YG', Teslimtar='2024-03-25', "
        "Onarbittar='2024-03-18'");
    AddRecord(
        "Geltar='2024-03-01', Marka='vestel', kategori='BUZDOLABI', "
        "Teslimtar='2024-04-02', Onarbittar='2024-03-31'");
    AddRecord(
        "Geltar='2023-12-30', garantibilgi='YG', Teknisyen='MEHMET', "
        "Teslimtar='2024-03-05', Onarbittar='2024-03-02'");
    AddRecord(
        "Geltar='2024-03-10', Gelyer='YILDIZ ELEKTRONİK', Marka='VESTEL', "
        "Teknisyen='MEHMET'");
    AddRecord(
        "Geltar='2022-05-05', kategori=NULL, Teslimtar='2022-05-09', "
        "Onarbittar='2022-05-08'");

    using Years = std::array<const char*, 5>;  // 2020 to 2024
    // Pointers to members let a single loop select each case's option button and filter list on
    // the same form.
    struct Case {
        forms::OptionButton Form62::*statistic;
        forms::DropDownList Form62::*filter;  // nullptr: every list at "HEPSİ"
        const char* entry;
        const char* march;
        Years years;
    };
    // Worked example for Op5 unfiltered in March: repairs of 2, 4, 30 and 63 days (30 December to
    // 2 March) total 99, and 99/4 = 24,75. The lowercase "vestel" still counts under VESTEL. The
    // NULL kategori record of 2022 drops out under TELEVİZYON.
    const Case cases[] = {
        {&Form62::Op1, nullptr, "", "4", {"0", "0", "1", "1", "4"}},
        {&Form62::Op1, &Form62::Combo2, "YILDIZ ELEKTRONİK", "2", {"0", "0", "0", "0", "2"}},
        {&Form62::Op1, &Form62::Combo3, "VESTEL", "2", {"0", "0", "0", "0", "2"}},
        {&Form62::Op1, &Form62::Combo4, "TELEVİZYON", "3", {"0", "0", "0", "1", "3"}},
        {&Form62::Op1, &Form62::Combo6, "GARANTİLİ", "1", {"0", "0", "0", "1", "1"}},
        {&Form62::Op1, &Form62::Combo7, "MEHMET", "1", {"0", "0", "0", "1", "1"}},
        {&Form62::Op2, nullptr, "", "3", {"0", "0", "1", "0", "4"}},
        {&Form62::Op2, &Form62::Combo2, "YILDIZ ELEKTRONİK", "1", {"0", "0", "0", "0", "1"}},
        {&Form62::Op2, &Form62::Combo3, "VESTEL", "0", {"0", "0", "0", "0", "1"}},
        {&Form62::Op2, &Form62::Combo4, "TELEVİZYON", "3", {"0", "0", "0", "0", "3"}},
        {&Form62::Op2, &Form62::Combo6, "GARANTİLİ", "2", {"0", "0", "0", "0", "2"}},
        {&Form62::Op2, &Form62::Combo7, "MEHMET", "1", {"0", "0", "0", "0", "1"}},
        {&Form62::Op5, nullptr, "", "24,75", {"0,00", "0,00", "3,00", "0,00", "24,75"}},
        {&Form62::Op5,
         &Form62::Combo2,
         "YILDIZ ELEKTRONİK",
         "4,00",
         {"0,00", "0,00", "0,00", "0,00", "4,00"}},
        {&Form62::Op5,
         &Form62::Combo3,
         "VESTEL",
         "30,00",
         {"0,00", "0,00", "0,00", "0,00", "30,00"}},
        {&Form62::Op5,
         &Form62::Combo4,
         "TELEVİZYON",
         "23,00",
         {"0,00", "0,00", "0,00", "0,00", "23,00"}},
        {&Form62::Op5,
         &Form62::Combo6,
         "GARANTİLİ",
         "33,50",
         {"0,00", "0,00", "0,00", "0,00", "33,50"}},
        {&Form62::Op5,
         &Form62::Combo7,
         "MEHMET",
         "63,00",
         {"0,00", "0,00", "0,00", "0,00", "63,00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " " + (f.*c.statistic).Caption());
        // Every list goes back to its first entry before each case, so filters from earlier cases
        // do not accumulate.
        for (forms::DropDownList* l : {&f.Combo2, &f.Combo3, &f.Combo4, &f.Combo6, &f.Combo7})
            kit.Select(*l, 0);
        if (c.filter) kit.Select(f.*c.filter, c.entry);
        kit.Click(f.*c.statistic);
        // The option change is given time before the run, as a user's click would be.
        kit.Advance(150);
        Show();
        EXPECT_EQ(f.MonthlyData[2].value, c.march);
        std::vector<std::string> years;
        for (const auto& r : f.YearlyData) years.push_back(r.value);
        EXPECT_EQ(years, std::vector<std::string>(c.years.begin(), c.years.end()));
    }
}

// The figures' cells of a workbook that hold a number.
int NumberCells(const excel::Worksheet& s) {
    // Column 4 holds the figures: rows 2 to 13 are the months, 15 to 19 the years, with the yearly
    // title row in between.
    int numbers = 0;
    for (int row = 2; row <= 19; ++row)
        if (const excel::Cell* c = s.CellAt(row, 4); c && c->kind == excel::Cell::Kind::Number)
            ++numbers;
    return numbers;
}

TEST_F(Statistics, WorkbookOfTheFigures) {
    // Before any run: the names, the years and empty titles; no figure, since none was read.
    kit.Click(f.Command20);
    ASSERT_EQ(excelFake->Saved().size(), 1u);
    {
        const auto& [path, book] = excelFake->Saved()[0];
        // The file is saved under the Raporlar folder of the program folder.
        EXPECT_EQ(path.parent_path(), folder.Dir() / "Raporlar");
        const excel::Worksheet& s = book.Sheet(1);
        EXPECT_EQ(s.CellAt(2, 1)->text, "Ocak");
        EXPECT_EQ(s.CellAt(13, 1)->text, "Aralık");
        EXPECT_EQ(s.CellAt(15, 1)->number, 2020);
        EXPECT_EQ(NumberCells(s), 0);
        EXPECT_EQ(s.CellAt(1, 2)->text, "");
        // The second sheet holds the two charts and is left active.
        EXPECT_EQ(book.ActiveSheet(), 2);
        ASSERT_EQ(book.Sheet(2).Charts().size(), 2u);
    }
    EXPECT_EQ(excelFake->Opened().size(), 1u);

    AddRecord("Geltar='2024-03-01', Onarbittar='2024-03-05'");
    kit.Click(f.Op5);
    Show();
    kit.Click(f.Command20);
    ASSERT_EQ(excelFake->Saved().size(), 2u);
    const excel::Workbook& book = excelFake->Saved()[1].second;
    const excel::Worksheet& s = book.Sheet(1);
    EXPECT_EQ(s.CellAt(1, 2)->text, "Aylık Bazda Ortalama Onarım Süreleri - 2024");
    EXPECT_EQ(s.CellAt(14, 2)->text, "Yıllık Bazda Ortalama Onarım Süreleri");
    // Row 4 is March, since row 2 is January. It holds the 4-day repair as a number with two
    // decimals.
    EXPECT_EQ(s.CellAt(4, 4)->number, 4);
    EXPECT_EQ(s.CellAt(4, 4)->format.numberFormat, "#,##0.00");
    const auto& charts = book.Sheet(2).Charts();
    EXPECT_EQ(charts[0].title, "Aylık Bazda Ortalama Onarım Süreleri - 2024");
    // The monthly chart reads rows 2–13 of column 4, and the yearly chart starts at row 15.
    EXPECT_EQ(charts[0].series[0].categories.firstRow, 2);
    EXPECT_EQ(charts[0].series[0].values.lastRow, 13);
    EXPECT_EQ(charts[0].series[0].values.firstColumn, 4);
    EXPECT_EQ(charts[1].series[0].categories.firstRow, 15);
    EXPECT_EQ(charts[1].series[0].values.lastRow, 19);
}

// A run that fails at one month shows none of its figures and leaves none of the run before it:
// the charts say the figures are unread, and the workbook holds neither run's title nor figures.
TEST_F(Statistics, ARunThatFailsMidwayLeavesNoFigures) {
    AddRecord("Geltar='2024-03-01'");
    Show();
    ASSERT_EQ(f.MonthlyData[2].value, "1");
    kit.Click(f.Op2);
    kit.Advance(150);
    // Counts statements sent to the main database during the run and fails the sixth with a
    // database error.
    int sent = 0;
    kavorin::testing::SetStatementFault(program::OpenMainDb(kit.app),
                                        [&](std::int64_t, std::string_view) {
                                            if (++sent == 6)
                                                throw db::DbError(5, "Veri tabanı kilitli.");
                                        });
    Show();
    kavorin::testing::SetStatementFault(program::OpenMainDb(kit.app), nullptr);
    // The failure is reported in a message.
    ASSERT_TRUE(kit.PopMessage());
    // January shows "Okunamadı" too, although it was read before the failure: no partial figures
    // are kept.
    EXPECT_EQ(f.MonthlyData[0].label, "Ocak      Okunamadı");
    EXPECT_EQ(f.MonthlyData[2].label, "Mart      Okunamadı");
    EXPECT_EQ(f.YearlyData[4].label, "2024 - Okunamadı");
    EXPECT_EQ(f.txtay.Text(), "");
    EXPECT_EQ(f.txtsene.Text(), "");
    // The workbook from the failed run carries neither this run's titles and figures nor those of
    // the earlier successful run.
    kit.Click(f.Command20);
    ASSERT_EQ(excelFake->Saved().size(), 1u);
    const excel::Worksheet& s = excelFake->Saved()[0].second.Sheet(1);
    EXPECT_EQ(NumberCells(s), 0);
    EXPECT_EQ(s.CellAt(1, 2)->text, "");
    EXPECT_EQ(s.CellAt(14, 2)->text, "");
}

// One member of a saved xlsx package, read with unzip.
std::string ReadMember(const std::filesystem::path& file, const std::string& member) {
    // Quotes the path and member for the shell. The text is empty if the pipe cannot open or the
    // member is missing.
    const std::string command = "unzip -p '" + file.string() + "' '" + member + "'";
    // pclose is the deleter, so the pipe is closed on every return.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string text;
    std::array<char, 4096> buffer{};
    while (pipe && std::fgets(buffer.data(), buffer.size(), pipe.get())) text += buffer.data();
    return text;
}

TEST_F(Statistics, WorkbookFileReadBack) {
    // Replaces the recording fake with the xlsx writer, which opens the saved file through the
    // recording shell.
    kit.app.SetService<excel::ExcelService>(excel::MakeXlsxExcel(*shellFake));
    AddRecord("Geltar='2024-01-05'");
    Show();
    // The desktop has no program for workbooks: the one message says where it went and that.
    shellFake->SetResult(
        Failure{shell::kNoAssociation, "Bu dosyayı açacak bir program bulunamadı"});
    kit.Click(f.Command20);
    ASSERT_EQ(shellFake->Opened().size(), 1u);
    const std::filesystem::path file = shellFake->Opened()[0];
    // Exactly one message is shown: the file's path together with the shell's explanation.
    ASSERT_EQ(kit.PendingMessages(), 1u);
    EXPECT_EQ(kit.PopMessage()->text,
              "DOSYA KAYDEDİLDİ, ANCAK AÇILAMADI..\n\n" + file.string() +
                  "\n\nAçıklama : Bu dosyayı açacak bir program bulunamadı");
    EXPECT_EQ(file.extension(), ".xlsx");
    const std::string sheet = ReadMember(file, "xl/worksheets/sheet1.xml");
    // Cell D2 is January's figure, the single arrival of 5 January. A19 is the last year row.
    EXPECT_NE(sheet.find("<c r=\"D2\""), std::string::npos);
    EXPECT_NE(sheet.find("<v>1</v>"), std::string::npos);
    EXPECT_NE(sheet.find("<c r=\"A19\""), std::string::npos);
    const std::string strings = ReadMember(file, "xl/sharedStrings.xml");
    EXPECT_NE(strings.find("Aylık Bazda Gelen Cihaz Adetleri - 2024"), std::string::npos);
    EXPECT_NE(strings.find("Ağustos"), std::string::npos);
    EXPECT_NE(ReadMember(file, "xl/charts/chart1.xml").find("<c:barChart>"), std::string::npos);
    // The yearly chart's categories are the year cells A15 to A19.
    EXPECT_NE(ReadMember(file, "xl/charts/chart2.xml").find("$A$15:$A$19"), std::string::npos);
}

}  // namespace
}  // namespace kavorin::reports::testing
