// The device search: its ten search keys, sort and filter, the wait, opening records, export.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lists/Form9.h"
#include "record/Form7.h"
#include "search_support.h"

namespace kavorin::lists::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The select prefix of the device search, capped at 250 rows. Its column order is the grid's, so
// column 0 holds gseveservis and column 1 the record number. Each expected query appends its own
// WHERE clause to this prefix.
const std::string kCapped =
    "SELECT TOP 250 gseveservis,Kayitno,Gelyer,adsoy,Geltar,Kategori,Marka,Model,SeriNo,Durumu,"
    "Toplam FROM Kayit WHERE ";

// Three records whose values are chosen so that every search key picks out a known subset of them.
// Results come newest first, so b is listed before a.
class DeviceSearchTest : public SearchTest {
  protected:
    void SetUp() override {
        const std::string cols =
            "Durumu, Geltar, SeriNo, Model, adsoy, Gelyer, takipno, kargoirsaliye, mustcno, "
            "Ceptel, Evtel, toplam";
        // Record a is the only completed record and the oldest arrival, so both the completed
        // filter and the date sort single it out. Its total of 150.5 is exported as "150,5".
        a = AddRecord(cols,
                      "'TAMAMLANDI', '2024-01-10', 'AB123', 'LED40', 'VELİ ALİOĞLU', 'MÜŞTERİ', "
                      "'TK77', 'KG55', '12345678901', '5321234567', '2125556677', 150.5");
        // Record b shares the serial start "AB" with a. Its dealer "ALİ TİCARET" begins with
        // "ALİ", a name that both a and b contain as customers.
        b = AddRecord(cols,
                      "'TEKNİK SERVİSTE', '2024-02-10', 'AB999', 'LCD32', 'ALİ KAYA', "
                      "'ALİ TİCARET', 'TK12', 'KG99', '98765432109', '5051112233', '2165550000', "
                      "NULL");
        // Record c has "AB" only inside its serial and "ALİ" only at the end of its dealer, so it
        // separates a starts-with match from a contains match.
        c = AddRecord(cols,
                      "'TEKNİK SERVİSTE', '2024-03-10', 'XAB', 'LED55', 'AYŞE', 'BAYİ ALİ', '', "
                      "'', '', '', '', NULL");
    }
    // Opens the search and waits out its first 100 ms, after which the newest records are listed.
    Form9& Open() {
        Form9& f = OpenByRoute<Form9>("Command2");
        kit.Advance(100);
        return f;
    }
    // Record numbers of the grid, top to bottom.
    std::vector<std::string> Found(const Form9& f) const { return GridRows(f.Grid1, 1, 1); }
    std::string No(long long n) const { return std::to_string(n); }

    // Set in SetUp. They are the first three rows of a fresh table, so they are 1, 2 and 3, as the
    // 263-record count shows.
    long long a = 0, b = 0, c = 0;
};

TEST_F(DeviceSearchTest, OpensFromButtonAndMenuWithTheNewestRecordsAndClosesBackToTheMainScreen) {
    // Together with SetUp's three records this makes 263, which is more than the 250 the list
    // shows.
    AddRecords(260, "SeriNo", "SN");
    // The button and the menu entry must open the same screen in the same state.
    for (const char* route : {"Command2", "tesonar"}) {
        SCOPED_TRACE(route);
        Form9& f = OpenByRoute<Form9>(route);
        EXPECT_FALSE(kit.app.Screen<shell::Form8>().Visible());
        EXPECT_FALSE(f.Label15.Visible());
        EXPECT_EQ(f.Grid1.Rows(), 1);
        // Nothing is listed before the full 100 ms wait; at 99 ms only the header row exists.
        kit.Advance(99);
        EXPECT_EQ(f.Grid1.Rows(), 1);
        kit.Advance(1);
        EXPECT_EQ(f.txtsorgu.Jet(), kCapped + "Kayitno > 0 ORDER BY Kayitno DESC;");
        // 250 data rows plus the header. Newest first, they run from 263 down to 263 - 249 = 14.
        EXPECT_EQ(f.Grid1.Rows(), 251);
        EXPECT_EQ(f.Grid1.TextMatrix(1, 1), "263");
        EXPECT_EQ(f.Grid1.TextMatrix(250, 1), "14");
        EXPECT_TRUE(f.Label15.Visible());
        EXPECT_EQ(f.Label15.Caption(), "250");
        const std::vector<std::string> headers{
            "KAYIT NO", "BAYİ ADI", "MÜŞTERİ ADI", "GELİŞ TARİHİ",      "CİHAZ TÜRÜ",
            "MARKA",    "MODEL",    "SERİ NO",     "SERVİSTEKİ DURUMU", "TOPLAM"};
        // Widths by column, starting from 0. Column 0 and the dealer column 2 are hidden with
        // width 0, yet the export still writes the dealer.
        const std::vector<int> widths{0, 1000, 0, 3000, 1500, 2000, 1600, 1800, 2200, 2200, 900};
        for (int col = 1; col <= 10; ++col) EXPECT_EQ(f.Grid1.TextMatrix(0, col), headers[col - 1]);
        for (int col = 0; col <= 10; ++col) EXPECT_EQ(f.Grid1.ColWidth(col), widths[col]);
        EXPECT_EQ(f.Combo2.Text(), "Kayıt Numarasına Göre");
        EXPECT_TRUE(f.Option4.Value());
        EXPECT_TRUE(f.Option1.Value());
        EXPECT_EQ(f.Text4.Text(), "");
        ScreenTestKit::ExpectCleanLayout(f);

        // Command3 unloads the search rather than hiding it, and brings the main screen back.
        kit.Click(f.Command3);
        EXPECT_FALSE(kit.app.IsLoaded<Form9>());
        EXPECT_TRUE(kit.app.Screen<shell::Form8>().Visible());
    }
}

TEST_F(DeviceSearchTest, EachBoxBuildsTheWholeQueryFromItsOwnTextAfterTheWait) {
    Form9& f = Open();
    struct Case {
        forms::TextBox* box;
        const char* typed;
        std::vector<std::string> found;
    };
    // With a, b and c numbered 1, 2 and 3, " 3x" finds 3 and "2.0" finds 2. "1.5", "2.5" and a
    // 20-digit number find nothing rather than failing. The cargo box trims its spaces. The phone
    // boxes drop spaces and a leading 0, so "0 532 123" matches 5321234567.
    const std::vector<Case> cases{
        {&f.Text5, "2", {No(b)}},
        {&f.Text5, " 3x", {No(c)}},
        {&f.Text5, "2.0", {No(b)}},
        {&f.Text5, "1.5", {}},  // no record's number
        {&f.Text5, "2.5", {}},
        {&f.Text5, "99999999999999999999", {}},
        {&f.Text1, "AB", {No(b), No(a)}},
        {&f.Text1, "a?1", {No(a)}},  // wildcards act
        {&f.Text3, "led", {No(c), No(a)}},
        {&f.Text8, "TK7", {No(a)}},
        {&f.Text12, " KG9 ", {No(b)}},
        {&f.Text15, "9876", {No(b)}},
        {&f.Text7, "0 532 123", {No(a)}},
        {&f.Text9, "0216 555", {No(b)}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        kit.Type(*k.box, k.typed);
        // Typing empties the grid and the count at once; the search itself waits for the timer.
        EXPECT_EQ(f.Grid1.Rows(), 1);
        EXPECT_EQ(f.Label15.Caption(), "");
        kit.Advance(100);
        EXPECT_EQ(Found(f), k.found);
        // The count label shows the number of rows found, or "0" when there are none.
        EXPECT_EQ(f.Label15.Caption(), std::to_string(k.found.size()));
        k.box->SetText("");
    }
    EXPECT_EQ(f.Text10.Text(), "");  // the telephone box emptied last
}

TEST_F(DeviceSearchTest, ATooShortValueEmptiesTheGridAndRunsNothingButKeepsTheLastSearch) {
    Form9& f = Open();
    kit.Type(f.Text1, "AB");
    kit.Advance(100);
    ASSERT_EQ(Found(f).size(), 2u);
    // Each value is too short once normalized: "0532" leaves "532" for the phone search, "0" is no
    // record number, and " " is blank. Each empties the grid but schedules no search, even after
    // 500 ms.
    for (auto [box, typed] :
         {std::pair{&f.Text7, "0532"}, std::pair{&f.Text5, "0"}, std::pair{&f.Text3, " "}}) {
        kit.Type(*box, typed);
        EXPECT_EQ(f.Grid1.Rows(), 1);
        EXPECT_FALSE(f.Timer6.Enabled()) << typed;
        kit.Advance(500);
        EXPECT_EQ(f.Grid1.Rows(), 1);
    }
    // Text10 holds the phone digits with the leading 0 dropped.
    EXPECT_EQ(f.Text10.Text(), "532");
    f.Text1.SetText("");
    EXPECT_EQ(f.Grid1.Rows(), 1);
    // A filter change runs the stored search again.
    kit.Click(f.Check1);
    kit.Advance(100);
    // The stored "AB" serial search runs again with completed records hidden, which drops a.
    EXPECT_THAT(Found(f), ElementsAre(No(b)));
}

TEST_F(DeviceSearchTest, SortOrderDirectionAndCompletedFilterApplyToTheStoredSearch) {
    Form9& f = Open();
    kit.Type(f.Text1, "AB");
    kit.Advance(100);
    // A new sort order empties the grid and moves focus to Command3.
    kit.Select(f.Combo2, "Geliş Tarihine Göre");
    EXPECT_EQ(f.Grid1.Rows(), 1);
    EXPECT_TRUE(f.Command3.HasFocus());
    // Option3 sorts ascending and Check1 hides completed records. Option4, the default, sorts
    // descending.
    kit.Click(f.Option3);
    kit.Click(f.Check1);
    kit.Advance(100);
    // The example run of the search: the condition, the filter and the order.
    EXPECT_THAT(Found(f), ElementsAre(No(b)));
    kit.Click(f.Check1);
    kit.Advance(100);
    // With completed records shown again, a (January) comes before b (February) in ascending
    // arrival order.
    EXPECT_THAT(Found(f), ElementsAre(No(a), No(b)));
    kit.Select(f.Combo2, "Müşteri Adına Göre");
    kit.Advance(100);
    // By customer name ascending, "ALİ KAYA" (b) precedes "VELİ ALİOĞLU" (a).
    EXPECT_THAT(Found(f), ElementsAre(No(b), No(a)));
    kit.Click(f.Option4);
    kit.Select(f.Combo2, "Seri Numarasına Göre");
    kit.Advance(100);
    // Descending by serial, AB999 (b) precedes AB123 (a).
    EXPECT_THAT(Found(f), ElementsAre(No(b), No(a)));
}

TEST_F(DeviceSearchTest, TheNameBoxSearchesCustomersByContainsAndDealersByStart) {
    Form9& f = Open();
    // The name box upper-cases with Turkish letters, so "ali" becomes "ALİ". Under the default
    // Option1 it finds the customers containing it: b and a.
    kit.Type(f.Text4, "ali");
    EXPECT_EQ(f.Text4.Text(), "ALİ");
    kit.Advance(100);
    EXPECT_THAT(Found(f), ElementsAre(No(b), No(a)));

    // Option2 switches to dealers, appends a space, refocuses the box and searches again. Only b's
    // dealer begins with "ALİ "; c's "BAYİ ALİ" merely contains it.
    kit.Click(f.Option2);
    EXPECT_EQ(f.Text4.Text(), "ALİ ");
    EXPECT_TRUE(f.Text4.HasFocus());
    kit.Advance(100);
    EXPECT_THAT(Found(f), ElementsAre(No(b)));

    // With the box empty the other option runs nothing.
    f.Text4.SetText("");
    kit.Click(f.Option1);
    // Switching back leaves a single space, which counts as too short, so no timer starts.
    EXPECT_EQ(f.Text4.Text(), " ");
    EXPECT_FALSE(f.Timer6.Enabled());
    EXPECT_EQ(f.Grid1.Rows(), 1);
}

TEST_F(DeviceSearchTest, NamesAndSerialsCapAt250WhileNationalIdsDoNot) {
    // 400 serials starting with "SN" and 400 national ids starting with "555", both beyond the 250
    // cap.
    AddRecords(400, "SeriNo", "SN");
    AddRecords(400, "mustcno", "555");
    Form9& f = Open();
    kit.Type(f.Text1, "SN");
    kit.Advance(100);
    // The serial search stops at 250 rows, while the national id search lists all 400.
    EXPECT_EQ(f.Label15.Caption(), "250");
    kit.Type(f.Text15, "555");
    kit.Advance(100);
    EXPECT_EQ(f.Label15.Caption(), "400");
}

TEST_F(DeviceSearchTest, EnterOnARecordNumberOrADoubleClickOpensTheRecordAndComesBack) {
    Form9& f = Open();
    kit.Type(f.Text5, No(b));
    // Enter opens the typed record at once, before the 100 ms search has run.
    kit.Enter(f.Text5);  // before the search has run
    kit.Advance(10);
    auto* record = kit.app.IfLoaded<record::Form7>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Text12.Text(), No(b));
    // This list passes "9" to the record screen; the frame list passes "13".
    EXPECT_EQ(record->Text9.Text(), "9");
    // The search is hidden while the record is open, and shows again when the record's Command2
    // closes it.
    EXPECT_FALSE(f.Visible());
    kit.Click(record->Command2);
    EXPECT_TRUE(f.Visible());

    kit.Type(f.Text1, "AB");
    kit.Advance(100);
    // Row 2 is a, because b is newer and listed first.
    kit.ClickCell(f.Grid1, 2, 3);
    kit.DblClickCell(f.Grid1, 2, 3);
    kit.Advance(10);
    record = kit.app.IfLoaded<record::Form7>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Text12.Text(), No(a));
    // Closed without a save: the search comes back as it was, without a new run.
    kit.Click(record->Command2);
    EXPECT_TRUE(f.Visible());
    EXPECT_FALSE(f.Timer6.Enabled());
    EXPECT_THAT(Found(f), ElementsAre(No(b), No(a)));

    // Nothing to open on a grid without data rows.
    kit.Type(f.Text7, "1");
    kit.DblClick(f.Grid1);
    EXPECT_FALSE(kit.app.IsLoaded<record::Form7>());
}

TEST_F(DeviceSearchTest, AnApostropheIsSearchedForAndAFailedQueryIsToldNotShownAsEmpty) {
    // Stored as O'B1; the doubled quote is SQL escaping.
    const long long quoted = AddRecord("SeriNo, Durumu", "'O''B1', 'TEKNİK SERVİSTE'");
    Form9& f = Open();
    kit.Type(f.Text1, "O'B");
    kit.Advance(100);
    // The typed apostrophe reaches the query as part of the value, finds the record and raises no
    // message.
    EXPECT_THAT(Found(f), ElementsAre(No(quoted)));
    EXPECT_EQ(kit.PendingMessages(), 0u);

    // With the table renamed, the next query fails.
    folder.Exec("ALTER TABLE Kayit RENAME TO KayitEski;");
    kit.Type(f.Text1, "1");
    kit.Advance(100);
    EXPECT_EQ(f.Grid1.Rows(), 1);
    // The failure shows in the count label and in an exclamation message, not as an empty result.
    EXPECT_EQ(f.Label15.Caption(), "Sorgu Yapılamadı - Kayıtlar Okunamadı");
    const auto m = kit.PopMessage();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->title, "SORGULAMA HATASI");
    EXPECT_EQ(m->icon, forms::MsgIcon::Exclamation);
    EXPECT_THAT(m->text, HasSubstr("Açıklama : "));
}

TEST_F(DeviceSearchTest, ExportWritesTheHeaderAndColumnsOneToTenWithTheDealer) {
    Form9& f = Open();
    kit.Type(f.Text5, No(a));
    kit.Advance(100);
    // Command20 writes the grid to a file; the path opened for it is read back from `opened`.
    kit.Click(f.Command20);
    ASSERT_EQ(opened->Opened().size(), 1u);
    std::ifstream in(opened->Opened()[0]);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_THAT(text.str(), HasSubstr("KAYIT NO;BAYİ ADI;MÜŞTERİ ADI;GELİŞ TARİHİ;CİHAZ TÜRÜ;"
                                      "MARKA;MODEL;SERİ NO;SERVİSTEKİ DURUMU;TOPLAM"));
    // The hidden dealer column is exported. The date becomes day.month.year, the total uses a
    // decimal comma, and a's missing category and brand leave empty fields.
    EXPECT_THAT(text.str(), HasSubstr(No(a) + ";MÜŞTERİ;VELİ ALİOĞLU;10.01.2024;;;LED40;AB123;"
                                              "TAMAMLANDI;150,5"));
}

TEST(DeviceSearchWait, FollowsTheHighestRecordNumber) {
    const std::pair<const char*, int> cases[] = {
        {"", 100},     {"1000", 100}, {"1001", 200},  {"5000", 200},
        {"5001", 300}, {"9999", 300}, {"10000", 500},
    };
    // The wait grows with the highest record number. Up to 1000 it stays at the base of 100 ms, up
    // to 5000 it is 200, up to 9999 it is 300, and from 10000 it is 500. An empty value keeps the
    // base.
    for (auto [highest, wait] : cases) EXPECT_EQ(SearchWait(highest, 100), wait) << highest;
}

}  // namespace
}  // namespace kavorin::lists::testing
