// The dealer balances with the record screen's refresh, and the dealer payments report.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "dealers/Form18.h"
#include "dealers/Form43.h"
#include "dealers_support.h"
#include "platform/shell/Shell.h"
#include "program/MainDatabase.h"
#include "record/Form7.h"
#include "shell/MainRoutes.h"
#include "support/BusyStatements.h"

namespace kavorin::dealers::testing {
namespace {

using ::testing::ElementsAre;

// ReportsTest adds two helpers on top of DealersTest. One seeds service records with a given
// dealer and remaining amount. The other reads the dealers grid back as text, so each test can
// compare whole rows.
class ReportsTest : public DealersTest {
  protected:
    // Writes one record through AddRecord with a fixed customer, date, a total of 200 and nothing
    // paid. The remaining amount goes into the SQL as written, so callers pass "NULL" or a dot
    // decimal such as "50.5".
    void Record(int number, const std::string& dealer, const std::string& remaining,
                const std::string& status = "TEKNİK SERVİSTE") {
        AddRecord("Kayitno, Gelyer, adsoy, Durumu, Geltar, toplam, odenen, kalan",
                  std::to_string(number) + ", '" + dealer + "', 'ALİ', '" + status +
                      "', '2024-03-01', 200, 0, " + remaining);
    }
    // The dealer rows of the dealers grid as "name=amount", and its total rows.
    static std::vector<std::string> Dealers(const forms::FlexGrid& g) {
        // Row 0 is the title row, so reading starts at 1. The blank gap row comes out as "=", and
        // the total row as "GENEL TOPLAM=…".
        std::vector<std::string> rows;
        for (int r = 1; r < g.Rows(); ++r)
            rows.push_back(std::string(g.TextMatrix(r, 1)) + "=" + std::string(g.TextMatrix(r, 2)));
        return rows;
    }
};

TEST_F(ReportsTest, BalancesWithoutOpenRecordsShowTitlesAndZeros) {
    Record(1, "ARI", "0");
    Record(2, "ARI", "NULL");
    Form18& f = OpenFromMenu<Form18>(kit, "carrap");
    // The first tick fills the dealers grid and the second lists the open records. Here both leave
    // only title rows, because neither record has a positive amount remaining.
    kit.Advance(10);
    kit.Advance(100);
    EXPECT_EQ(f.Caption(), "Cari Hesap Durumu");
    EXPECT_EQ(f.Grid1.Rows(), 1);
    EXPECT_EQ(f.Grid2.Rows(), 1);
    EXPECT_EQ(f.Label1.Caption(), "TÜM BAYİLER");
    // Label3 holds the count of open records and Label2 their total, each after one leading blank.
    EXPECT_EQ(f.Label3.Caption(), " 0");
    EXPECT_EQ(f.Label2.Caption(), " 0");
    ScreenTestKit::ExpectCleanLayout(f);
    // Command2 closes the screen and shows the main screen again, which OpenFromMenu had hidden.
    kit.Click(f.Command2);
    EXPECT_TRUE(kit.app.Screen<shell::Form8>().Visible());
}

// A list whose query fails shows what is worked out from its rows as unread, never as 0: the
// device count and total of the balances, the dealer's balance they set, and the payments total.
TEST_F(ReportsTest, ListsThatCannotBeReadShowTheirFiguresAsUnread) {
    Record(1, "ARI", "100");
    folder.Exec(
        "INSERT INTO carihesap (chtarih, chuser, chgelyer, chodenen, chodesek) VALUES "
        "('2024-02-10', 'AHMET', 'ARI', 10, 'BANKA');");
    // Held for the whole test, so both screens meet failing statements on these names. The first
    // message shown must be the text busy reports.
    const kavorin::testing::BusyStatements busy(program::OpenMainDb(kit.app),
                                                {"Onarbittar", "chack"});
    Form18& balances = OpenFromMenu<Form18>(kit, "carrap");
    kit.Advance(10);
    kit.Advance(100);
    EXPECT_EQ(kit.PopMessage()->text, busy.Told());
    EXPECT_EQ(balances.Label3.Caption(), "Okunamadı");
    EXPECT_EQ(balances.Label2.Caption(), "Okunamadı");
    // ARI's own row still shows its amount; only the grand total, which rests on the failed list,
    // reads as unread.
    EXPECT_THAT(Dealers(balances.Grid1), ElementsAre("ARI=100", "=", "GENEL TOPLAM=Okunamadı"));
    kit.Click(balances.Command2);

    Form43& payments = OpenFromMenu<Form43>(kit, "chesodeme");
    kit.Advance(250);
    // Drains every message the failures raise before the total label is read.
    while (kit.PopMessage()) {
    }
    EXPECT_EQ(payments.Label66.Caption(), "Ödemeler Toplamı : Okunamadı");
}

TEST_F(ReportsTest, BalancesByDealerBeforeAndAfterARefresh) {
    Record(1, "ARI", "100", "ONARIMI YAPILIYOR");
    Record(2, "ARI", "-30");
    Record(3, "YILDIZ", "50.5", "A BEKLİYOR");
    Record(4, "YILDIZ", "0");
    Record(5, "MÜŞTERİ", "20");
    Form18& f = OpenFromMenu<Form18>(kit, "carrap");
    // Ten milliseconds fill only the dealers grid; the list of open records comes with the later
    // tick.
    kit.Advance(10);
    // Each dealer's amount sums all of its records; the grand total stands in red below a gap.
    const std::vector<std::string> dealers = Dealers(f.Grid1);
    ASSERT_EQ(dealers.size(), 5u);
    // Compared as a set because the dealers' order is not fixed. Worked: ARI sums 100 and -30 to
    // 70, and YILDIZ sums 50.5 and 0, shown with a decimal comma.
    EXPECT_EQ(std::set<std::string>(dealers.begin(), dealers.begin() + 3),
              (std::set<std::string>{"ARI=70", "YILDIZ=50,5", "MÜŞTERİ=20"}));
    EXPECT_EQ(dealers[3], "=");
    EXPECT_EQ(dealers[4], "GENEL TOPLAM=140,5");
    // Row 5 is the total row, checked in both its cells.
    EXPECT_EQ(f.Grid1.CellBackColorAt(5, 1), 255u);
    EXPECT_EQ(f.Grid1.CellBackColorAt(5, 2), 255u);

    // The open records of all dealers, by status, with their total; the grand total follows them.
    kit.Advance(100);
    // Only records with a positive remaining amount are listed: 3, 1 and 5. Records 2 (-30) and 4
    // (0) drop out, then come the gap and the total row. Worked: 100 + 50.5 + 20 = 170.5. The
    // label shows it with a dot, while the grid uses a comma.
    EXPECT_THAT(Column(f.Grid2, 1), ElementsAre("3", "1", "5", "", ""));
    EXPECT_EQ(f.Grid2.TextMatrix(5, 9), "TOPLAM");
    EXPECT_EQ(f.Grid2.TextMatrix(5, 10), "170,5");
    EXPECT_EQ(f.Label3.Caption(), " 3");
    EXPECT_EQ(f.Label2.Caption(), " 170.5");
    EXPECT_EQ(Dealers(f.Grid1)[4], "GENEL TOPLAM=170,5");

    // One dealer: its row takes the sum of its open records only.
    int ari = 1;
    while (f.Grid1.TextMatrix(ari, 1) != "ARI") ++ari;
    // The dealer row is found by name, since its position is not fixed. Double-clicking it narrows
    // Label1 and the next refresh to that dealer.
    kit.DblClickCell(f.Grid1, ari, 1);
    EXPECT_EQ(f.Label1.Caption(), "ARI");
    kit.Advance(100);
    EXPECT_THAT(Column(f.Grid2, 1), ElementsAre("1", "", ""));
    // ARI now shows 100 rather than 70, because record 2's -30 is not open. The grand total still
    // counts all dealers' open records.
    EXPECT_EQ(f.Grid1.TextMatrix(ari, 2), "100");
    EXPECT_EQ(Dealers(f.Grid1)[4], "GENEL TOPLAM=170,5");
    EXPECT_EQ(f.Label2.Caption(), " 100");

    // The empty row, the total row and the devices' total row choose or open nothing else.
    kit.DblClickCell(f.Grid2, 3, 1);
    EXPECT_FALSE(kit.app.IsLoaded<record::Form7>());
    // Row 4 of Grid1 is the gap row; double-clicking it switches back to all dealers.
    kit.DblClickCell(f.Grid1, 4, 1);
    EXPECT_EQ(f.Label1.Caption(), "TÜM BAYİLER");
    // ARI is chosen again, so that Grid2 row 1 is record 1 for the next double click.
    kit.DblClickCell(f.Grid1, ari, 1);
    kit.Advance(100);

    // The record opens in the record screen, which hides this screen; a save there brings it back
    // with the record's dealer listed again.
    kit.DblClickCell(f.Grid2, 1, 3);
    // The record screen loads on pending work, which the short advance lets run.
    kit.Advance(5);
    auto* record = kit.app.IfLoaded<record::Form7>();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Text12.Text(), "1");
    EXPECT_EQ(record->Text9.Text(), "18");
    EXPECT_FALSE(f.Visible());
    // The stored record changes directly, so that after the refresh it has nothing remaining.
    folder.Exec("UPDATE Kayit SET kalan = NULL, odenen = 200 WHERE Kayitno = 1;");
    // With frmkont set to KAYDET, Command2 takes the save path that returns to the balances
    // screen.
    record->frmkont.SetText("KAYDET");
    kit.Click(record->Command2);
    // Pending work shows the balances screen again and arms Timer2 for its refresh.
    kit.app.ProcessPending();
    EXPECT_TRUE(f.Visible());
    EXPECT_TRUE(f.Timer2.Enabled());
    kit.Advance(100);
    EXPECT_EQ(f.Grid2.Rows(), 1);
    EXPECT_EQ(f.Label3.Caption(), " 0");
    // ARI is listed again but reads 0, as its only open record is gone.
    EXPECT_EQ(f.Grid1.TextMatrix(ari, 2), "0");
}

// Payment writes one carihesap row for user AHMET with the note NOT. The amount goes into the SQL
// as written, so it takes dot decimals.
class PaymentsReportTest : public ReportsTest {
  protected:
    void Payment(const std::string& date, const std::string& dealer, const std::string& amount,
                 const std::string& kind) {
        folder.Exec(
            "INSERT INTO carihesap (chtarih, chuser, chgelyer, chodenen, chodesek, chack) "
            "VALUES ('" +
            date + "', 'AHMET', '" + dealer + "', " + amount + ", '" + kind + "', 'NOT');");
    }
};

TEST_F(PaymentsReportTest, ListsAYearsPaymentsByDealerAndKindWithTheirTotal) {
    Payment("2024-02-10", "YILDIZ", "200.5", "NAKIT ODEME");
    Payment("2024-01-05", "ARI", "100.25", "BANKA");
    Payment("2024-03-01", "ARI", "10.555", "KREDI KARTI");
    Payment("2023-06-01", "ARI", "50", "BANKA");
    Payment("2022-06-01", "ZEYNEP", "70", "BANKA");
    // The screen takes its caption from gAppTitle.
    kit.app.Globals().gAppTitle = "Kavorin Teknik Servis";
    Form43& f = OpenFromMenu<Form43>(kit, "chesodeme");
    EXPECT_EQ(f.Caption(), "Kavorin Teknik Servis");
    EXPECT_EQ(f.Label66.Caption(), "Ödemeler Toplamı : 0");
    ScreenTestKit::ExpectCleanLayout(f);
    std::vector<std::string> years, dealers;
    for (int i = 0; i < f.Combo6.ListCount(); ++i) years.push_back(f.Combo6.List(i));
    for (int i = 0; i < f.Combo1.ListCount(); ++i) dealers.push_back(f.Combo1.List(i));
    EXPECT_THAT(years, ElementsAre("2019", "2020", "2021", "2022", "2023", "2024"));
    // The dealers list holds each dealer with a payment in any year, ZEYNEP's being from 2022,
    // with HEPSİ sorted among them and chosen at first.
    EXPECT_THAT(dealers, ElementsAre("ARI", "HEPSİ", "YILDIZ", "ZEYNEP"));
    EXPECT_EQ(f.Combo1.Text(), "HEPSİ");

    // The current year, all dealers and kinds, by date; each amount counted with two decimals.
    kit.Advance(250);
    // After the wait, only the 2024 rows appear, ordered by date. The total rounds each amount to
    // two decimals: 100.25 + 200.50 + 10.56 (from 10.555) = 311.31.
    EXPECT_THAT(Column(f.Grid1, 3), ElementsAre("ARI", "YILDIZ", "ARI"));
    EXPECT_EQ(f.Grid1.TextMatrix(1, 4), "100,25");
    EXPECT_EQ(f.Label66.Caption(), "Ödemeler Toplamı : 311.31");

    // Each step names a list, the choice made in it, the expected WHERE tail after the year, the
    // dates shown and the expected total.
    struct Step {
        forms::ComboBox* list;
        const char* choice;
        std::string condition;
        std::vector<std::string> dates;
        const char* total;
    };
    // Choices add up across steps: the dealer and the kind stay chosen while the year changes.
    // ZEYNEP's only payment is from 2022, so 2023 gives no rows and a total of 0.
    const std::vector<Step> steps{
        {&f.Combo2, "BANKA", " AND chodesek='BANKA'", {"05.01.2024"}, "100.25"},
        {&f.Combo1, "ARI", " AND chgelyer='ARI' AND chodesek='BANKA'", {"05.01.2024"}, "100.25"},
        {&f.Combo6, "2023", " AND chgelyer='ARI' AND chodesek='BANKA'", {"01.06.2023"}, "50"},
        {&f.Combo1, "ZEYNEP", " AND chgelyer='ZEYNEP' AND chodesek='BANKA'", {}, "0"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.choice);
        kit.Select(*s.list, s.choice);
        // A change clears the grid at once; the search runs only after the 250 ms wait.
        EXPECT_EQ(f.Grid1.Rows(), 1);
        kit.Advance(250);
        // The query is compared as text. The year comes from Combo6's text, and the dealer
        // condition always precedes the kind condition.
        EXPECT_EQ(f.Data5.RecordSource(),
                  "SELECT chkn,chtarih,chuser,chgelyer,chodenen,chodesek,chack FROM carihesap "
                  "WHERE YEAR(chtarih)=" +
                      f.Combo6.Text() + s.condition + " ORDER BY chtarih;");
        // Dates are shown as day.month.year.
        EXPECT_EQ(Column(f.Grid1, 1), s.dates);
        EXPECT_EQ(f.Label66.Caption(), std::string("Ödemeler Toplamı : ") + s.total);
    }

    // The export leaves out the key column and keeps the title row.
    kit.Select(f.Combo1, "HEPSİ");
    // HEPSİ comes back while 2023 and BANKA stay chosen, so the export holds ARI's 2023 payment.
    kit.Advance(250);
    program::Values(kit.app).csvSeparator = ";";
    // The recording shell replaces the shell service, so the exported file is recorded as opened.
    // The reference is taken before the pointer is moved away.
    auto opener = std::make_unique<shell::RecordingShell>();
    shell::RecordingShell& opened = *opener;
    kit.app.SetService<shell::ShellService>(std::move(opener));
    kit.Click(f.Command20);
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(folder.Dir() / "Raporlar"))
        files.push_back(e.path());
    ASSERT_EQ(files.size(), 1u);
    std::ifstream in(files[0]);
    std::string first;
    std::getline(in, first);
    // rfind with position 0 checks that the first line begins with these titles. The key column
    // chkn has none among them.
    EXPECT_EQ(first.rfind("TARİH;KAYDEDEN;BAYİ ADI;ÖDENEN TUTAR;ÖDEME ŞEKLİ;AÇIKLAMA", 0), 0u)
        << first;
    // The export asks the shell to open exactly one file.
    EXPECT_EQ(opened.Opened().size(), 1u);

    kit.Click(f.Command2);
    EXPECT_TRUE(kit.app.Screen<shell::Form8>().Visible());
}

}  // namespace
}  // namespace kavorin::dealers::testing
