// The general service report: its query for the filters, the record list, the summary, the parts
// cost, the record screen opened from it and its exports.

#include <cctype>
#include <fstream>
#include <sstream>

#include "program/MainDatabase.h"
#include "record/Form7.h"
#include "reports/Form151.h"
#include "reports_support.h"
#include "support/SqlitePlan.h"
#include "support/StatementFaults.h"

namespace kavorin::reports::testing {
namespace {

using forms::DateTime;

class GeneralReport : public ReportTest {
  protected:
    Form151& f = Open<Form151>();

    // The range from 1 March to today (15 March 2024), as a user picks it.
    void PickMarch() {
        f.DT1.UserSetValue(DateTime::Date(2024, 3, 1));
        kit.Advance(300);
    }
    // The reset step after the last filter change, then the query and the summary step.
    void Run() {
        kit.Advance(300);
        kit.Click(f.Command3);
        kit.Advance(300);
    }
    std::string Value(int row) const { return std::string(f.Grid2.TextMatrix(row, 2)); }
};

constexpr const char* kHead =
    "SELECT krt,Kayitno,adsoy,Gelyer,Geltar,Kategori,Marka,Model,SeriNo,garantibilgi,Onarbittar,"
    "Teslimtar,Teknisyen,onarbilgi,Onarbittar-Geltar,partop,iscilik,nakliye,artespit,iskonto,"
    "toplam,odenen,kalan FROM Kayit WHERE ";

TEST_F(GeneralReport, QueryOfTheDefaultsAndOfEveryFilter) {
    f.DT1.SetValue(DateTime::Date(2024, 3, 5));
    f.DT2.SetValue(DateTime::Date(2024, 3, 5));
    EXPECT_EQ(f.ReportQuery(), std::string(kHead) +
                                   "Geltar >= #3/5/2024# AND Geltar <= #3/5/2024# ORDER BY "
                                   "Kayitno;");

    // Set in screen order; the conditions follow their own order.
    kit.Select(f.Combo10, "TESLİMAT TARİHİ");
    kit.Select(f.Combo2, "MÜŞTERİ");
    kit.Select(f.Combo4, "TELEVİZYON");
    kit.Select(f.Combo3, "VESTEL");
    kit.Select(f.Combo7, "SERVİS GARANTİLİ");
    kit.Select(f.Combo1, "MEHMET");
    kit.Select(f.Combo9, "ONARILDI");
    kit.Select(f.Combo6, "MERKEZ SERVİS");
    kit.Select(f.Combo5, "ÜCRETLİ");
    EXPECT_EQ(f.ReportQuery(),
              std::string(kHead) +
                  "Teslimtar >= #3/5/2024# AND Teslimtar <= #3/5/2024# AND Gonyer = 'MERKEZ "
                  "SERVİS' AND Teknisyen='MEHMET' AND Gelyer='MÜŞTERİ' AND Marka='VESTEL' AND "
                  "Kategori='TELEVİZYON' AND garantibilgi = 'SG' AND onarbilgi ='ONARILDI' AND "
                  "toplam > 0 ORDER BY Kayitno;");

    // The lists decided by position, entry by entry.
    struct Case {
        forms::ComboBox* list;
        const char* entry;
        const char* condition;
    };
    for (const Case& c : {Case{&f.Combo7, "GARANTİLİ CİHAZ", " AND garantibilgi = 'YG'"},
                          {&f.Combo7, "GARANTİSİZ CİHAZ", " AND garantibilgi = 'NG'"},
                          {&f.Combo6, "GÖNDERİLDİ", " AND Gonyer <> ''"},
                          {&f.Combo6, "GÖNDERİLMEDİ", " AND (Gonyer IS NULL OR Gonyer = '')"},
                          {&f.Combo5, "ÜCRETSİZ", " AND (toplam IS NULL OR toplam = 0)"}}) {
        for (forms::ComboBox* l : {&f.Combo2, &f.Combo4, &f.Combo3, &f.Combo7, &f.Combo1, &f.Combo9,
                                   &f.Combo6, &f.Combo5})
            kit.Select(*l, 0);
        kit.Select(*c.list, c.entry);
        kit.Select(f.Combo10, "ONARIM TARİHİ");
        EXPECT_EQ(f.ReportQuery(), std::string(kHead) +
                                       "Onarbittar >= #3/5/2024# AND Onarbittar <= #3/5/2024#" +
                                       c.condition + " ORDER BY Kayitno;")
            << c.entry;
    }
}

TEST_F(GeneralReport, DatesKeepTheirOrder) {
    kit.Advance(300);
    f.DT1.UserSetValue(DateTime::Date(2024, 3, 20));
    EXPECT_EQ(f.DT2.Value(), DateTime::Date(2024, 3, 20));
    f.DT2.UserSetValue(DateTime::Date(2024, 3, 2));
    EXPECT_EQ(f.DT1.Value(), DateTime::Date(2024, 3, 2));
}

TEST_F(GeneralReport, ListAndSummary) {
    const int a = AddRecord(
        "Geltar='2024-03-01', Onarbittar='2024-03-05', garantibilgi='YG', partop=10.004, "
        "iscilik=50, toplam=100, "
        "odenen=100, kalan=0");
    const int b = AddRecord(
        "Geltar='2024-03-02', Onarbittar='2024-03-08', garantibilgi='SG', partop=10.004, toplam=0, "
        "Gonyer='MERKEZ "
        "SERVİS'");
    AddRecord("garantibilgi=''");
    AddRecord("garantibilgi='yg', toplam=1234.5, kalan=1234.5");
    AddRecord("Geltar='2024-02-29'");
    kit.Advance(300);
    ASSERT_EQ(f.Grid2.Rows(), 20);
    EXPECT_EQ(f.Grid2.TextMatrix(0, 1), "ADETSEL SONUÇLAR");
    EXPECT_EQ(f.Grid2.TextMatrix(7, 1), "ORTALAMA ONARIM (Gün)");
    EXPECT_EQ(f.Grid2.CellBackColorAt(7, 2), forms::Rgb(0, 255, 255));
    EXPECT_EQ(Value(19), "????");
    EXPECT_EQ(f.Grid2.CellBackColorAt(19, 1), forms::Rgb(255, 0, 0));

    PickMarch();
    Run();
    ASSERT_EQ(f.Grid1.Rows(), 5);
    EXPECT_EQ(f.Label55.Caption(), "SERVİS GENEL RAPORU - 01.03.2024 / 15.03.2024");
    EXPECT_FALSE(f.Command3.Enabled());
    EXPECT_EQ(f.Grid1.TextMatrix(0, 14), "ONARIM SÜRESİ");
    EXPECT_EQ(f.Grid1.TextMatrix(1, 1), std::to_string(a));
    EXPECT_EQ(f.Grid1.TextMatrix(1, 4), "01.03.2024");
    EXPECT_EQ(f.Grid1.TextMatrix(1, 14), "4");
    EXPECT_EQ(f.Grid1.TextMatrix(1, 15), "10,004");
    EXPECT_EQ(f.Grid1.TextMatrix(3, 14), "");

    // Counts, repair days (averaged over the repaired records), money rounded row by row.
    const std::pair<int, const char*> expected[] = {
        {1, "4"},       {2, "1"},         {3, "0"},      {4, "1"},     {6, "10"},
        {7, "5,00"},    {9, "20,00"},     {10, "50,00"}, {11, "0,00"}, {15, "1.334,50"},
        {16, "100,00"}, {17, "1.234,50"}, {19, "????"}};
    for (const auto& [row, text] : expected) EXPECT_EQ(Value(row), text) << "row " << row;
    // The warranty words replace exact codes only.
    EXPECT_EQ(f.Grid1.TextMatrix(1, 9), "GARANTİLİ");
    EXPECT_EQ(f.Grid1.TextMatrix(2, 9), "SERVİS GARANTİLİ");
    EXPECT_EQ(f.Grid1.TextMatrix(3, 9), "");
    EXPECT_EQ(f.Grid1.TextMatrix(4, 9), "yg");

    // A filter change empties the list at once and the summary 250 ms later.
    kit.Select(f.Combo6, "GÖNDERİLDİ");
    EXPECT_EQ(f.Grid1.Rows(), 1);
    EXPECT_EQ(Value(1), "4");
    kit.Advance(300);
    EXPECT_EQ(Value(1), "");
    EXPECT_EQ(Value(19), "????");
    EXPECT_TRUE(f.Command3.Enabled());
    Run();
    ASSERT_EQ(f.Grid1.Rows(), 2);
    EXPECT_EQ(f.Grid1.TextMatrix(1, 1), std::to_string(b));

    // Not sent: no centre or an empty one; no fee: no total or a total of 0.
    kit.Select(f.Combo6, "GÖNDERİLMEDİ");
    Run();
    EXPECT_EQ(f.Grid1.Rows(), 4);
    kit.Select(f.Combo6, 0);
    kit.Select(f.Combo5, "ÜCRETSİZ");
    Run();
    EXPECT_EQ(f.Grid1.Rows(), 3);
    EXPECT_EQ(Value(15), "0,00");
    // The repair-end date: records without one never appear.
    kit.Select(f.Combo5, 0);
    kit.Select(f.Combo10, "ONARIM TARİHİ");
    Run();
    EXPECT_EQ(f.Grid1.Rows(), 3);
}

TEST_F(GeneralReport, ASummaryThatCannotBeReadIsToldAndShowsAsUnread) {
    AddRecord("Geltar='2024-03-01', toplam=100");
    kit.Advance(300);
    while (kit.PopMessage()) {
    }
    PickMarch();
    const db::Database db = program::OpenMainDb(kit.app);
    kavorin::testing::SetStatementFault(db, [](std::int64_t, std::string_view sql) {
        // The summary's query, on either engine: its own words.
        std::string lower(sql);
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower.find("sum(case when garantibilgi") != std::string::npos)
            throw db::DbError(5, "Veri tabanı başka bir işlem tarafından kullanılıyor.");
    });
    Run();
    kavorin::testing::SetStatementFault(db, nullptr);
    ASSERT_EQ(f.Grid1.Rows(), 2);  // the list itself was read
    const auto told = kit.PopMessage();
    ASSERT_TRUE(told);
    EXPECT_NE(told->text.find("Hata No"), std::string::npos) << told->text;
    for (int row : {1, 2, 6, 7, 9, 15}) EXPECT_EQ(Value(row), "Okunamadı") << row;
}

TEST_F(GeneralReport, TheSummaryAndThePartsOfARangeOfArrivalDatesReadTheirIndexes) {
    if (folder.Main().OnServer()) GTEST_SKIP() << "the plans of the SQLite file's indexes";
    PickMarch();
    const struct {
        std::string query;
        const char* read;
    } cases[] = {
        // The summary reads the records' counted and added fields from one index alone.
        {Form151::SummaryQuery(f.ReportCondition()),
         "USING COVERING INDEX Kayit_Geltar_rapor (Geltar>? AND Geltar<?)"},
        // The parts view finds each record's parts by its number,
        {Form151::UsedPartsQuery(f.ReportCondition()), "USING INDEX raporlar_rapkn (rapkn=?)"},
        // and the price of the first part of each code from the index of the codes alone: the
        // part of the line's code, and no part of that code before it.
        {Form151::UsedPartsQuery(f.ReportCondition()),
         "USING COVERING INDEX Parca_parcakodu_liste (parcakodu=?)"},
        {Form151::UsedPartsQuery(f.ReportCondition()),
         "USING COVERING INDEX Parca_parcakodu (parcakodu=? AND rowid<?)"},
    };
    for (const auto& c : cases) {
        const std::string sql = folder.Main().OpenRecordset(c.query).TranslatedSql();
        const std::string plan = kavorin::testing::SqlitePlan(folder.Main(), sql);
        EXPECT_NE(plan.find(c.read), std::string::npos) << sql << "\n" << plan;
    }
}

TEST_F(GeneralReport, EmptyResult) {
    Run();
    EXPECT_EQ(f.Grid1.Rows(), 1);
    for (const auto& [row, text] : {std::pair{1, "0"}, {6, "0"}, {7, "0,00"}, {15, "0,00"}})
        EXPECT_EQ(Value(row), text);
    kit.Click(f.Command4);
    EXPECT_EQ(f.Grid3.Rows(), 1);
    EXPECT_EQ(Value(19), "0,00");
    kit.DblClickCell(f.Grid1, 0, 1);
    EXPECT_FALSE(kit.app.IsLoaded<record::Form7>());
}

TEST_F(GeneralReport, PartsCostAtTodaysPurchasePrices) {
    const int a = AddRecord();
    AddRecord();
    folder.Exec(
        "INSERT INTO Parca (parcakodu, parcaadi, paralfiyat) VALUES ('P1', 'KART', 12.5), "
        "('P2', 'KABLO', 5);"
        "INSERT INTO raporlar (rapkn, rapparkodu, rapac, rapadet, rapucret, rapalfiyat) VALUES "
        "('" +
        std::to_string(a) +
        "', 'P1', 'KART', 2, 150, 99),"
        "('" +
        std::to_string(a) +
        "', 'P2', 'KABLO', NULL, NULL, 99),"
        "('" +
        std::to_string(a) + "', 'GONE', 'ESKİ', 3, 20, 99);");
    PickMarch();
    Run();
    kit.Click(f.Command4);
    EXPECT_TRUE(f.Grid3.Visible());
    EXPECT_FALSE(f.Command4.Visible());
    EXPECT_TRUE(f.Command5.Visible());
    ASSERT_EQ(f.Grid3.Rows(), 4);
    const char* rows[3][6] = {{"P1", "KART", "12,50", "150", "2", ""},
                              {"P2", "KABLO", "5,00", "0", "1", ""},
                              {"GONE", "ESKİ", "0,00", "20", "3", ""}};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(f.Grid3.TextMatrix(r + 1, 0), std::to_string(a));
        for (int c = 0; c < 4; ++c) EXPECT_EQ(f.Grid3.TextMatrix(r + 1, c + 1), rows[r][c]);
    }
    EXPECT_EQ(Value(19), "30,00");

    // Back and again: the list is shown from the grid, not read anew.
    folder.Exec("UPDATE Parca SET paralfiyat = 100;");
    kit.Click(f.Command5);
    EXPECT_TRUE(f.Grid1.Visible());
    EXPECT_FALSE(f.Grid3.Visible());
    kit.Click(f.Command4);
    EXPECT_EQ(Value(19), "30,00");
    // The next report run reads today's prices.
    kit.Select(f.Combo5, 0);
    kit.Advance(300);
    EXPECT_EQ(f.Grid3.Rows(), 1);
    EXPECT_EQ(Value(19), "????");
    Run();
    kit.Click(f.Command4);
    EXPECT_EQ(Value(19), "300,00");

    // A double click on a part opens the record that used it.
    kit.DblClickCell(f.Grid3, 1, 2);
    auto* record = kit.app.IfLoaded<record::Form7>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Text12.Text(), std::to_string(a));
}

TEST_F(GeneralReport, PartsViewFollowsTheListAndPricesByTheFirstPartOfACode) {
    const int a = AddRecord("Geltar='2024-03-01'");
    const int b = AddRecord("Geltar='2024-03-02'");
    const std::string A = std::to_string(a), B = std::to_string(b);
    folder.Exec(
        "INSERT INTO Parca (parcakodu, parcaadi, paralfiyat) VALUES ('P1', 'KART', 10), "
        "('P1', 'KART ESKİ', 99), ('P2', 'KABLO', NULL);"
        "INSERT INTO raporlar (rapkn, rapparkodu, rapac, rapadet) VALUES ('" +
        B + "', 'P2', 'KABLO', 1), ('" + A + "', 'p1', 'KART', 2), ('" + B +
        "', 'P1', 'KART', 1);");
    PickMarch();
    Run();
    ASSERT_EQ(f.Grid1.TextMatrix(1, 1), A);
    kit.Click(f.Command4);
    ASSERT_EQ(f.Grid3.Rows(), 4);
    const std::string rows[3][4] = {
        {A, "p1", "KART", "10,00"}, {B, "P2", "KABLO", "0,00"}, {B, "P1", "KART", "10,00"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(f.Grid3.TextMatrix(r + 1, c), rows[r][c]);
    EXPECT_EQ(Value(19), "30,00");
}

// Record numbers need not follow the dates: a record of the range written after one outside it,
// and one before it, are listed, counted and have their parts listed; the one between is not.
TEST_F(GeneralReport, RecordsOfTheRangeWhateverTheirNumbers) {
    const int a = AddRecord("Geltar='2024-03-05', garantibilgi='YG', toplam=10");
    const int b = AddRecord("Geltar='2024-02-10', garantibilgi='YG', toplam=100");
    const int c = AddRecord("Geltar='2024-03-01', garantibilgi='SG', toplam=20");
    std::string parts = "INSERT INTO raporlar (rapkn, rapparkodu, rapac, rapadet) VALUES ";
    for (const int n : {c, b, a, c}) parts += "('" + std::to_string(n) + "', 'P1', 'KART', 1),";
    parts.back() = ';';
    folder.Exec("INSERT INTO Parca (parcakodu, parcaadi, paralfiyat) VALUES ('P1', 'KART', 5);" +
                parts);
    PickMarch();
    Run();
    ASSERT_EQ(f.Grid1.Rows(), 3);
    EXPECT_EQ(f.Grid1.TextMatrix(1, 1), std::to_string(a));
    EXPECT_EQ(f.Grid1.TextMatrix(2, 1), std::to_string(c));
    for (const auto& [row, text] : {std::pair{1, "2"}, {2, "1"}, {4, "1"}, {15, "30,00"}})
        EXPECT_EQ(Value(row), text) << "row " << row;
    kit.Click(f.Command4);
    ASSERT_EQ(f.Grid3.Rows(), 4);
    for (int r = 1; const int n : {a, c, c})
        EXPECT_EQ(f.Grid3.TextMatrix(r++, 0), std::to_string(n));
    EXPECT_EQ(Value(19), "15,00");
}

TEST_F(GeneralReport, OpensTheRecordAndComesBackUnchanged) {
    AddRecord();
    const int b = AddRecord();
    PickMarch();
    Run();
    kit.DblClickCell(f.Grid1, 2, 3);
    kit.Advance(10);
    auto* record = kit.app.IfLoaded<record::Form7>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Text12.Text(), std::to_string(b));
    EXPECT_EQ(record->Text9.Text(), "151");
    EXPECT_FALSE(f.Visible());
    kit.Close(*record);
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(f.Grid1.Rows(), 3);
    EXPECT_EQ(f.Grid1.TextMatrix(2, 9), "GARANTİSİZ");
}

TEST_F(GeneralReport, ExportsAndClose) {
    AddRecord("garantibilgi='YG'");
    PickMarch();
    Run();
    kit.Click(f.Command21);
    ASSERT_EQ(shellFake->Opened().size(), 1u);
    std::ifstream in(shellFake->Opened()[0]);
    std::stringstream text;
    text << in.rdbuf();
    // The header row and columns 1 on: the hidden dealer column is exported, the words too.
    EXPECT_EQ(text.str().rfind("KAYIT NO;MÜŞTERİ ADI;BAYİ ADI;", 0), 0u);
    EXPECT_NE(text.str().find(";MÜŞTERİ;14.03.2024;"), std::string::npos);
    EXPECT_NE(text.str().find(";GARANTİLİ;"), std::string::npos);

    values.optionFlags = "1000000001";
    kit.Advance(0);  // the first export's turn comes back
    kit.Click(f.Command22);
    ASSERT_EQ(excelFake->Saved().size(), 1u);
    const excel::Worksheet& sheet = excelFake->Saved()[0].second.Sheet(1);
    ASSERT_NE(sheet.CellAt(2, 1), nullptr);
    EXPECT_EQ(sheet.CellAt(2, 1)->text, "TOPLAM");

    kit.app.Screen<shell::Form8>().Hide();
    kit.Click(f.Command2);
    EXPECT_FALSE(kit.app.IsLoaded<Form151>());
    EXPECT_TRUE(kit.app.Screen<shell::Form8>().Visible());
}

TEST_F(GeneralReport, CleanLayout) {
    ScreenTestKit::ExpectCleanLayout(f);
    kit.Click(f.Command4);
    ScreenTestKit::ExpectCleanLayout(f);
}

}  // namespace
}  // namespace kavorin::reports::testing
