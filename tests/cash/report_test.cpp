// The cash report: the summary's lines and totals for a range of days and a month, its query
// texts, the period controls and rights, and the drill-down to the entries and the record.
#include <string>
#include <vector>

#include "cash/CashReport.h"
#include "cash/Form39.h"
#include "cash_support.h"
#include "record/Form7.h"

namespace kavorin::cash::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Opens the cash report, builds it, and reads its summary grid as text lines.
class ReportTest : public CashTest {
  protected:
    Form39& OpenReport() {
        auto& f = Open<Form39>();
        return f;
    }
    // The summary grid's rows below the header: title, the three kinds, income, expense.
    static std::vector<std::string> Summary(const Form39& f) {
        std::vector<std::string> rows;
        for (int r = 1; r < f.Grid1.Rows(); ++r) {
            std::string row;
            // Columns 0 and 5 are left out of each line.
            for (int c : {1, 2, 3, 4, 6, 7})
                row += (c == 1 ? "" : "|") + std::string(f.Grid1.TextMatrix(r, c));
            rows.push_back(row);
        }
        return rows;
    }
    // The report is built after a short delay, so the clock is advanced after the click.
    void Show(Form39& f) {
        kit.Click(f.Command3);
        kit.Advance(100);
    }
};

// On opening, the first option (a range of days) is chosen, and the month and year boxes start
// from the kit's today; the years offered begin at 2019.
TEST_F(ReportTest, EmptyBookGivesNineRowsWithZeroTotals) {
    auto& f = OpenReport();
    EXPECT_EQ(f.Caption(), "Servis Kasa Raporu");
    EXPECT_TRUE(f.Op1.Value());
    EXPECT_EQ(f.Combo4.Text(), "Mart");
    EXPECT_EQ(f.Combo3.Text(), "2024");
    EXPECT_EQ(f.Combo3.List(0), "2019");
    Show(f);
    // In range mode the title carries both dates of the range.
    EXPECT_EQ(f.Grid1.TextMatrix(0, 1), "KASA RAPORU  - 15.03.2024- 15.03.2024");
    // With no entries, the two service lines and the totals still appear, while the income and
    // expense parts leave only blank separator rows: eight lines below the header.
    EXPECT_THAT(Summary(f),
                ElementsAre("DIŞ SERVİS GELİRİ||||0,00|", "|||||", "NORMAL SERVİS GELİRİ||||0,00|",
                            "|||||", "|||||", "|||||", "TOPLAM||||0,00|0,00", "KASA||||0,00|"));
    // Showing it again gives the same report, not one appended to the other.
    Show(f);
    EXPECT_EQ(f.Grid1.Rows(), 9);
}

// Entries outside the range, including one in the same month of another year, are left out of
// every line.
TEST_F(ReportTest, SumsByKindAndTypeWithPostingsInTheTotals) {
    AddCash("DSG", "DIS SERVIS", "P", 100, "2024-03-01", "AHMET", "", "7");
    AddCash("DSG", "DIS SERVIS", "K", 50.505, "2024-03-31");
    AddCash("NSG", "NORMAL SERVIS", "B", 200, "2024-03-10", "AHMET", "", "8");
    AddCash("GELIR", "SERVİS ÜCRETİ", "P", 300, "2024-03-11");
    // This lower-case type is summed into the upper-case line's second kind column.
    AddCash("GELIR", "servis ücreti", "K", 20, "2024-03-12");
    AddCash("GELIR", "PARÇA SATIŞI", "P", 1000, "2024-03-13");
    AddCash("GIDER", "KİRA", "B", 9000, "2024-03-02");
    // Kind X matches none of the three columns, so ELEKTRİK gets a line whose total is 0,00 rather
    // than 10.
    AddCash("GIDER", "ELEKTRİK", "X", 10, "2024-03-03");
    AddCash("GIDER", "YEMEK", "P", 99, "2024-02-29");        // the day before the period
    AddCash("GELIR", "KİRA GELİRİ", "P", 99, "2024-04-01");  // the day after
    AddCash("GELIR", "KİRA GELİRİ", "P", 99, "2023-03-15");  // the same month, another year
    // 100 + 50,505 = 150,51. Income is 150,51 + 200 + 320 + 1000 = 1670,51, expense is 9000, and
    // the cash line is 1670,51 − 9000 = −7329,49.
    const std::vector<std::string> expected = {
        "DIŞ SERVİS GELİRİ|100,00|50,51||150,51|",
        "|||||",
        "NORMAL SERVİS GELİRİ|||200,00|200,00|",
        "|||||",
        "SERVİS ÜCRETİ|300,00|20,00||320,00|",
        "PARÇA SATIŞI|1.000,00|||1.000,00|",
        "|||||",
        "ELEKTRİK|||||0,00",
        "KİRA|||9.000,00||9.000,00",
        "|||||",
        "TOPLAM||||1.670,51|9.000,00",
        "KASA||||-7.329,49|",
    };

    auto& f = OpenReport();
    f.DT1.UserSetValue(forms::DateTime::Date(2024, 3, 1));
    f.DT2.UserSetValue(forms::DateTime::Date(2024, 3, 31));
    Show(f);
    EXPECT_THAT(Summary(f), ::testing::ElementsAreArray(expected));

    // Choosing a month switches to the second option and empties the grid until the report is
    // shown again.
    kit.Select(f.Combo4, "Mart");
    EXPECT_TRUE(f.Op2.Value());
    kit.Advance(100);
    EXPECT_EQ(f.Grid1.Rows(), 1);
    Show(f);
    // In month mode the title names the month and the year instead of the dates.
    EXPECT_EQ(f.Grid1.TextMatrix(0, 1), "KASA RAPORU - Mart 2024");
    EXPECT_THAT(Summary(f), ::testing::ElementsAreArray(expected));
}

TEST_F(ReportTest, QueryTextsOfBothPeriods) {
    // The range's month number 1 is ignored; only its two dates bound the queries.
    ReportPeriod range{false, forms::DateTime::Date(2024, 3, 1), forms::DateTime::Date(2024, 3, 31),
                       1, "2024"};
    // A month period runs from the first day of the month to its last day, both worked out from
    // the month number and the year.
    ReportPeriod month{true, {}, {}, 3, "2024"};
    EXPECT_EQ(ServiceKindQuery(range, "DSG", "P"),
              "SELECT SUM(kasatutar) FROM Kasa WHERE kasaodeme='P' AND kasaislem ='DSG' AND "
              "kasatarih >=#3/1/2024# AND kasatarih <= #3/31/2024#");
    EXPECT_EQ(ServiceKindQuery(month, "NSG", "B"),
              "SELECT SUM(kasatutar) FROM Kasa WHERE kasaodeme='B' AND kasaislem ='NSG' AND "
              "kasatarih >=#3/1/2024# AND kasatarih <= #3/31/2024#");
    EXPECT_EQ(TypeTestQuery(range, "GELIR", "KİRA"),
              "SELECT SUM(kasatutar) FROM Kasa WHERE kasaislem ='GELIR' AND kasaturu ='KİRA' AND "
              "kasatarih >=#3/1/2024# AND kasatarih <= #3/31/2024#");
    // The month's last day follows the year, so a leap February ends on the 29th.
    EXPECT_EQ(TypeTestQuery(ReportPeriod{true, {}, {}, 2, "2024"}, "GIDER", "KİRA"),
              "SELECT SUM(kasatutar) FROM Kasa WHERE kasaislem ='GIDER' AND kasaturu ='KİRA' AND "
              "kasatarih >=#2/1/2024# AND kasatarih <= #2/29/2024#");
    // A quote inside a type is doubled, so the SQL literal stays closed.
    EXPECT_EQ(TypeKindQuery(range, "GIDER", "O'NUN", "K"),
              "SELECT SUM(kasatutar) FROM Kasa WHERE kasaodeme ='K' AND kasaislem ='GIDER' AND "
              "kasaturu ='O''NUN' AND kasatarih >=#3/1/2024# AND kasatarih <= #3/31/2024#");
    // The total line lists every entry of the period, ordered by kind of operation; a named type
    // lists only its own entries, ordered by key.
    EXPECT_EQ(EntriesQuery(month, "TOPLAM"),
              "SELECT kasaid,kasaturu,kasatarih,kasauser,kasatutar,kasaodeme,kasabilgi,kasakayno "
              "FROM Kasa WHERE kasatarih >=#3/1/2024# AND kasatarih <= #3/31/2024# ORDER BY "
              "kasaislem;");
    EXPECT_EQ(EntriesQuery(range, "DIS SERVIS"),
              "SELECT kasaid,kasaturu,kasatarih,kasauser,kasatutar,kasaodeme,kasabilgi,kasakayno "
              "FROM Kasa WHERE kasaturu ='DIS SERVIS' AND kasatarih >=#3/1/2024# AND kasatarih <= "
              "#3/31/2024# ORDER BY kasaid;");
    // Finds the next type after the given one within the same operation, with no period condition.
    EXPECT_EQ(NextTypeQuery("GELIR", "O'NUN"),
              "SELECT TOP 1 kasaturu FROM Kasa WHERE kasaislem ='GELIR' AND kasaturu > 'O''NUN' "
              "ORDER BY kasaturu;");
}

TEST_F(ReportTest, WithoutTheFreePeriodRightOnlyOneDayIsReported) {
    // With this right set to '0', only single-day reports are allowed.
    kit.app.Globals().gUserRights[45] = '0';
    auto& f = OpenReport();
    EXPECT_FALSE(f.Op2.Enabled());
    EXPECT_FALSE(f.Combo3.Enabled());
    EXPECT_FALSE(f.Combo4.Enabled());
    // Moving either date moves the other one to the same day.
    f.DT1.UserSetValue(forms::DateTime::Date(2024, 3, 2));
    EXPECT_EQ(f.DT2.Value(), forms::DateTime::Date(2024, 3, 2));
    f.DT2.UserSetValue(forms::DateTime::Date(2024, 3, 5));
    EXPECT_EQ(f.DT1.Value(), forms::DateTime::Date(2024, 3, 5));
}

TEST_F(ReportTest, DrillDownListsTheEntriesAndOpensTheRecord) {
    folder.Exec("INSERT INTO Kayit (Kayitno, adsoy, Durumu) VALUES (7, 'AYŞE', 'TESLİM EDİLDİ');");
    AddCash("DSG", "DIS SERVIS", "P", 1500, "2024-03-15", "AHMET", "DIŞ SERVİS ÖDEME", "7");
    AddCash("GELIR", "SERVİS ÜCRETİ", "Z", 20, "2024-03-15", "VELİ", "elden");
    AddCash("GIDER", "KİRA", "B", 10, "2024-03-15");
    auto& f = OpenReport();
    Show(f);
    // Double-clicking a summary line puts its type into Text3 and lists the type's entries in
    // Grid2.
    kit.DblClickCell(f.Grid1, 1, 1);
    EXPECT_EQ(f.Text3.Text(), "DIS SERVIS");
    ASSERT_EQ(f.Grid2.Rows(), 2);
    EXPECT_THAT(RowCells(f.Grid2, 1, 1),
                ElementsAre("DIS SERVIS", "15.03.2024", "AHMET", "1.500,00", "NAKIT ODEME",
                            "DIŞ SERVİS ÖDEME", "7"));
    kit.DblClickCell(f.Grid1, 2, 1);  // a separator row
    kit.DblClickCell(f.Grid1, 0, 1);  // the title row
    // Separator rows and the header row change neither the list nor the type box.
    EXPECT_EQ(f.Grid2.Rows(), 2);
    EXPECT_EQ(f.Text3.Text(), "DIS SERVIS");

    kit.DblClickCell(f.Grid1, f.Grid1.Rows() - 1, 1);  // "KASA"
    // The cash line lists all three entries of the period.
    ASSERT_EQ(f.Grid2.Rows(), 4);
    EXPECT_EQ(f.Grid2.TextMatrix(1, 1), "DIS SERVIS");
    // A kind with no long text is shown as stored, and a missing record number shows as an empty
    // cell.
    EXPECT_THAT(RowCells(f.Grid2, 2, 4), ElementsAre("20,00", "Z", "elden", ""));
    EXPECT_EQ(f.Grid2.TextMatrix(3, 1), "KİRA");

    // Without a record number, nothing opens.
    kit.DblClickCell(f.Grid2, 2, 3);  // no record number
    EXPECT_FALSE(kit.app.IsLoaded<record::Form7>());
    kit.DblClickCell(f.Grid2, 1, 3);
    auto* record = kit.app.IfLoaded<record::Form7>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Text9.Text(), "39");
    // Once the record screen has opened, the report hides itself. It comes back when the record is
    // closed, with its entry list unchanged.
    kit.Advance(500);
    EXPECT_FALSE(f.Visible());
    kit.Close(*record);
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(f.Grid2.Rows(), 4);
}

}  // namespace
}  // namespace kavorin::cash::testing
