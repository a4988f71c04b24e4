// The dealer finder, the quick new dealer and the customer finder, opened from the intake screen
// and from the invoice screen's customer block.
#include <functional>
#include <string>
#include <vector>

#include "dealers/Form54.h"
#include "dealers/Form541.h"
#include "dealers/Form55.h"
#include "dealers_support.h"
#include "intake/Form1.h"

namespace kavorin::dealers::testing {
namespace {

using ::testing::ElementsAre;

// FinderTest opens the intake screen, or the invoice customer block, and opens a finder on the
// invoice's behalf with its hand-over.
class FinderTest : public DealersTest {
  protected:
    // Lets 100 ms of the intake screen's timers run before the test uses it.
    intake::Form1& OpenIntake() {
        auto& f1 = kit.Open<intake::Form1>();
        kit.Advance(100);
        return f1;
    }
    InvoiceStub& OpenInvoice() { return kit.Open<InvoiceStub>(); }
    template <class F>
    F& OpenForInvoice(InvoiceStub& invoice, const char* name) {
        // The finder gets the invoice's hand-over, and the invoice is disabled as an opener.
        // ProcessPending lets the finder load before IfLoaded looks it up.
        program::OpenScreen(kit.app, name, invoice.HandOver());
        invoice.SetEnabled(false);
        kit.app.ProcessPending();
        return *kit.app.IfLoaded<F>();
    }
};

TEST_F(FinderTest, SearchWaitGrowsWithTheHighestRecordNumber) {
    struct Case {
        const char* highest;
        int dealerWait;
        int customerWait;
    };
    // highestRecordNo is text. Empty or non-numeric values act like small numbers. Above 1000 both
    // waits are 200, above 3000 both are 300, and above 5000 both are 500. Above 8000 the dealer
    // wait is 1000 while the customer wait stays 500, until above 9000 both are 1000.
    for (const Case& c :
         {Case{"", 250, 100}, Case{"abc", 250, 100}, Case{"1000", 250, 100}, Case{"1001", 200, 200},
          Case{"3000", 200, 200}, Case{"3001", 300, 300}, Case{"5000", 300, 300},
          Case{"5001", 500, 500}, Case{"8000", 500, 500}, Case{"8001", 1000, 500},
          Case{"9000", 1000, 500}, Case{"9001", 1000, 1000}}) {
        SCOPED_TRACE(c.highest);
        program::Values(kit.app).highestRecordNo = c.highest;
        auto& dealer = kit.Open<Form54>();
        EXPECT_EQ(dealer.Timer1.Interval(), c.dealerWait);
        // Both finders are unloaded and pending work is processed, so each round opens fresh
        // screens that read the new value.
        dealer.Unload();
        auto& customer = kit.Open<Form55>();
        EXPECT_EQ(customer.Timer1.Interval(), c.customerWait);
        customer.Unload();
        kit.app.ProcessPending();
    }
}

TEST_F(FinderTest, DealerFinderListsDealersByAnyPartOfTheName) {
    AddDealer("KARTAL TİCARET");
    AddDealer("ABC ELEKTRONİK");
    AddDealer("ÇAKAR OTOMASYON");
    AddDealer("YILDIZ KARDEŞLER");
    AddDealer("KARGO A.Ş.", "", "", "X");  // not a dealer
    AddDealer("A*B SERVİS");
    auto& f = kit.Open<Form54>();
    EXPECT_EQ(f.Caption(), "Bayi Bul");
    // The list stays empty until the first 250 ms wait passes.
    EXPECT_EQ(f.Grid1.Rows(), 1);
    kit.Advance(250);
    EXPECT_EQ(f.txtsorgu.Jet(), Form54::kDefaultQuery);
    // The kind-X row is left out and names are sorted, with A*B SERVİS first.
    EXPECT_THAT(Column(f.Grid1, 1), ElementsAre("A*B SERVİS", "ABC ELEKTRONİK", "ÇAKAR OTOMASYON",
                                                "KARTAL TİCARET", "YILDIZ KARDEŞLER"));
    EXPECT_EQ(f.Grid1.TextMatrix(0, 1), "BAYİ ADI");
    EXPECT_EQ(f.Grid1.TextMatrix(0, 8), "VERGİ_NUMARASI");
    ScreenTestKit::ExpectCleanLayout(f);

    // Several changes within the wait run one search, for the last text; the list is empty
    // meanwhile. Typed letters become Turkish capitals.
    kit.Type(f.Text2, "k");
    kit.Advance(200);
    kit.Type(f.Text2, "ar");
    EXPECT_EQ(f.Grid1.Rows(), 1);
    // Worked: "k" at 0 ms, then "ar" at 200 ms, restarts the wait, so nothing runs 249 ms after
    // the second change. At 250 ms a single search for KAR matches the name anywhere, as in ÇAKAR
    // and KARDEŞLER.
    kit.Advance(249);
    EXPECT_EQ(f.Grid1.Rows(), 1);
    kit.Advance(1);
    EXPECT_EQ(f.Text2.Text(), "KAR");
    EXPECT_THAT(Column(f.Grid1, 1),
                ElementsAre("ÇAKAR OTOMASYON", "KARTAL TİCARET", "YILDIZ KARDEŞLER"));

    // Pattern characters and quotes are matched as typed; blanks alone give the default list.
    f.Text2.SetText("A*B");
    kit.Advance(250);
    // The star is not a wildcard: ABC ELEKTRONİK is not matched.
    EXPECT_THAT(Column(f.Grid1, 1), ElementsAre("A*B SERVİS"));
    f.Text2.SetText("O'");
    kit.Advance(250);
    // A quote gives an empty list, not an error, since no name contains O'.
    EXPECT_EQ(f.Grid1.Rows(), 1);
    f.Text2.SetText("   ");
    kit.Advance(250);
    // Five dealers plus the title row make six rows.
    EXPECT_EQ(f.Grid1.Rows(), 6);
}

TEST_F(FinderTest, DealerGoesIntoTheIntakeScreen) {
    // The last argument fills address, work phone, mail, tax office and tax number, in AddDealer's
    // column order.
    AddDealer("YILDIZ ELEKTRONİK", "5321112233", "", "S",
              "'ATATÜRK CAD. 5', '2123334455', '', 'KADIKÖY', '123'");
    auto& f1 = OpenIntake();
    f1.Text2.SetText("AYŞE KAYA");
    f1.Text12.SetText("eski@posta.com");
    f1.Text32.SetText("0212 999 88 77");
    // Command5 opens the dealer finder and disables the intake screen until a pick or a close.
    kit.Click(f1.Command5);
    auto* finder = kit.app.IfLoaded<Form54>();
    ASSERT_TRUE(finder);
    EXPECT_FALSE(f1.Enabled());
    EXPECT_EQ(finder->txtform.Text(), "1");
    // A double click before the list is there hands nothing over.
    kit.DblClickCell(finder->Grid1, 0, 1);
    EXPECT_TRUE(kit.app.IsLoaded<Form54>());
    kit.Advance(250);
    // Any cell of a data row picks it; here column 2.
    kit.DblClickCell(finder->Grid1, 1, 2);
    EXPECT_FALSE(kit.app.IsLoaded<Form54>());
    EXPECT_TRUE(f1.Enabled());
    EXPECT_EQ(f1.Combo1.Text(), "YILDIZ ELEKTRONİK");
    EXPECT_EQ(f1.Text6.Text(), "ATATÜRK CAD. 5");
    // Numbers are shown with a leading 0 and groups of 3, 3, 2 and 2 digits. The dealer's empty
    // home phone and mail clear Text32 and Text12.
    EXPECT_EQ(f1.Text33.Text(), "0 532 111 22 33");
    EXPECT_EQ(f1.Text32.Text(), "");
    EXPECT_EQ(f1.Text34.Text(), "0 212 333 44 55");
    EXPECT_EQ(f1.Text12.Text(), "");
    EXPECT_EQ(f1.Text2.Text(), "AYŞE KAYA");  // the customer's name is not the dealer's
    EXPECT_TRUE(f1.Timer2.Enabled());
}

TEST_F(FinderTest, DealerGoesIntoTheInvoiceWithItsTaxDataAndJoinedNumbers) {
    struct Case {
        const char* gsm;
        const char* phone;
        const char* phones;
    };
    // When both numbers are present, the gsm comes first, then three blanks, then the phone. When
    // one is missing, only the other is shown.
    for (const Case& c :
         {Case{"5321112233", "", "0 532 111 22 33"}, Case{"", "2123334455", "0 212 333 44 55"},
          Case{"5321112233", "2123334455", "0 532 111 22 33   0 212 333 44 55"}}) {
        SCOPED_TRACE(c.phones);
        // The dealers table is emptied each round, so row 1 is this round's dealer and its key is
        // the one AddDealer returned.
        folder.Exec("DELETE FROM musteri;");
        const int key = AddDealer("ARI TİCARET", c.gsm, c.phone, "S",
                                  "'İNÖNÜ SK. 2', '', 'ari@posta.com', 'ÜSKÜDAR', '9876543210'");
        auto& invoice = OpenInvoice();
        invoice.Text1.SetText("ESKİ");
        auto& finder = OpenForInvoice<Form54>(invoice, "Form54");
        kit.Advance(250);
        kit.DblClickCell(finder.Grid1, 1, 1);
        EXPECT_TRUE(invoice.Enabled());
        EXPECT_EQ(invoice.Text20.Text(), std::to_string(key));
        EXPECT_EQ(invoice.Text1.Text(), "ARI TİCARET");
        EXPECT_EQ(invoice.Text2.Text(), "İNÖNÜ SK. 2");
        EXPECT_EQ(invoice.Text4.Text(), c.phones);
        EXPECT_EQ(invoice.Text5.Text(), "ÜSKÜDAR");
        EXPECT_EQ(invoice.Text6.Text(), "9876543210");
        // The invoice is unloaded, so the next round opens a fresh one.
        invoice.Unload();
        kit.app.ProcessPending();
    }
}

TEST_F(FinderTest, ClosingWithoutAPickEnablesTheOpenerAndChangesNothing) {
    AddDealer("ARI TİCARET");
    auto& invoice = OpenInvoice();
    invoice.Text1.SetText("ESKİ");
    auto& finder = OpenForInvoice<Form54>(invoice, "Form54");
    kit.Advance(250);
    // Command2 closes the dealer finder. Like closing the customer finder below, it enables the
    // invoice again without writing to it.
    kit.Click(finder.Command2);
    EXPECT_TRUE(invoice.Enabled());
    EXPECT_EQ(invoice.Text1.Text(), "ESKİ");

    auto& customers = OpenForInvoice<Form55>(invoice, "Form55");
    kit.Close(customers);
    EXPECT_TRUE(invoice.Enabled());
    EXPECT_EQ(invoice.Text1.Text(), "ESKİ");
}

TEST_F(FinderTest, QuickNewDealerRefusesEmptyAndTakenNamesAndListsTheNewOne) {
    AddDealer("YILDIZ ELEKTRONİK");
    // The same name is held here only by a kind-X row, which later does not block the new dealer.
    AddDealer("ARI TİCARET", "", "", "X");
    auto& finder = kit.Open<Form54>();
    kit.Advance(250);
    // Command32 opens the quick new dealer screen and disables the finder.
    kit.Click(finder.Command32);
    auto* quick = kit.app.IfLoaded<Form541>();
    ASSERT_TRUE(quick);
    EXPECT_FALSE(finder.Enabled());
    EXPECT_EQ(quick->Caption(), "Yeni Bayi Kaydet");
    ScreenTestKit::ExpectCleanLayout(*quick);

    struct Refusal {
        const char* name;
        const char* message;
    };
    // The name is compared as it would be stored: other letters or outer blanks are the same name.
    for (const Refusal& r :
         {Refusal{"   ", "Bayi Adını Belirtmelisiniz..."},
          Refusal{" yıldız elektronik ", "Bu Bayi Adı ile Kayıt Oluşturulmuş..."}}) {
        quick->Text1.SetText(r.name);
        kit.Click(quick->Command1);
        const auto msg = kit.PopMessage();
        ASSERT_TRUE(msg);
        EXPECT_EQ(msg->text, r.message);
        EXPECT_EQ(msg->icon, forms::MsgIcon::Exclamation);
        // After a refusal the box keeps the text as typed, and no row is written, as the count of
        // 2 shows.
        EXPECT_EQ(quick->Text1.Text(), r.name);
    }
    EXPECT_EQ(Integer("SELECT COUNT(*) FROM musteri"), 2);

    // A name held only by a row that is not a dealer's is free; Enter leads through the boxes.
    quick->Text1.SetText("");
    quick->Text1.SetFocus();
    // Typed letters become Turkish capitals, and the name is stored without its outer blanks.
    kit.Type(quick->Text1, " arı ticaret");
    kit.Enter(quick->Text1);
    kit.Type(quick->Text3, "inönü sk.");
    kit.Enter(quick->Text3);
    EXPECT_EQ(quick->Text3.Text(), "İNÖNÜ SK.");
    // The phone is stored as digits without the leading zero, as 2123334455 below. Text5 and Text6
    // are passed by Enter and stay empty.
    kit.Type(quick->Text4, "0212 333 44 55");
    kit.Enter(quick->Text4);
    kit.Enter(quick->Text5);
    kit.Enter(quick->Text6);
    kit.Type(quick->Text7, " ari@posta.com ");
    kit.Enter(quick->Text7);
    kit.Type(quick->Text8, "üsküdar");
    kit.Enter(quick->Text8);
    kit.Type(quick->Text9, "12 34");
    kit.Enter(quick->Text9);
    // Enter in the last box moves the focus to Command1.
    EXPECT_TRUE(quick->Command1.HasFocus());
    kit.Click(quick->Command1);
    EXPECT_EQ(kit.PendingMessages(), 0u);

    // A good save unloads the quick screen, enables the finder and puts the new name into its
    // search box. The next wait lists just the new dealer, since the kind-X row is not listed.
    EXPECT_FALSE(kit.app.IsLoaded<Form541>());
    EXPECT_TRUE(finder.Enabled());
    auto row = Rows("SELECT * FROM musteri WHERE mstrkod='S' AND mstrunvan='ARI TİCARET'");
    ASSERT_FALSE(row.Eof());
    EXPECT_EQ(row.Text("mstradres"), "İNÖNÜ SK.");
    EXPECT_EQ(row.Text("mstrev"), "2123334455");
    EXPECT_EQ(row.Text("mstrcep"), "");
    EXPECT_EQ(row.Text("mstrmail"), "ari@posta.com");
    EXPECT_EQ(row.Text("mstrverda"), "ÜSKÜDAR");
    EXPECT_EQ(row.Text("mstrverno"), "12 34");
    EXPECT_EQ(finder.Text2.Text(), "ARI TİCARET");
    kit.Advance(250);
    EXPECT_THAT(Column(finder.Grid1, 1), ElementsAre("ARI TİCARET"));

    // Closing without a save writes nothing and leaves the search box.
    kit.Click(finder.Command32);
    kit.Close(*kit.app.IfLoaded<Form541>());
    EXPECT_TRUE(finder.Enabled());
    EXPECT_EQ(finder.Text2.Text(), "ARI TİCARET");
    // The count of 3 is the two earlier rows plus the new one.
    EXPECT_EQ(Integer("SELECT COUNT(*) FROM musteri"), 3);
}

class CustomerFinderTest : public FinderTest {
  protected:
    int Visit(const std::string& dealer, const std::string& name, const std::string& gsm,
              const std::string& phone = "", const std::string& idNo = "") {
        return AddRecord("Gelyer, adsoy, Adres, Ceptel, Evtel, istel, email, mustcno",
                         "'" + dealer + "', '" + name + "', 'ADRES', '" + gsm + "', '" + phone +
                             "', '', 'a@b.com', '" + idNo + "'");
    }
};

TEST_F(CustomerFinderTest, OpensOnTheLatestWalkInVisitsAndSearchesByTheBoxChangedLast) {
    Visit("MÜŞTERİ", "ALİ VELİ", "5321112233");
    Visit("YILDIZ", "ALİ VELİ", "5321112233");
    Visit("MÜŞTERİ", "AYŞE KAYA", "5439998877", "2124445566");
    Visit("MÜŞTERİ", "ALİ VELİ", "5321112233");
    auto& f = kit.Open<Form55>();
    EXPECT_EQ(f.Caption(), "Müşteri Bul");
    ScreenTestKit::ExpectCleanLayout(f);
    kit.Advance(100);
    // Newest first, one row per walk-in visit.
    EXPECT_THAT(Column(f.Grid1, 1), ElementsAre("ALİ VELİ", "AYŞE KAYA", "ALİ VELİ"));
    EXPECT_EQ(f.Grid1.TextMatrix(0, 7), "T.C.NO");

    struct Step {
        forms::TextBox* box;
        const char* text;
        std::vector<std::string> names;
    };
    const std::vector<Step> steps{
        // Grouped by all eight fields: the dealer's visit stays apart.
        {&f.Text1, "ali", {"ALİ VELİ", "ALİ VELİ"}},
        {&f.Text3, "543", {"AYŞE KAYA"}},
        {&f.Text3, "0543", {}},  // stored numbers have no leading zero
        {&f.Text4, "212", {"AYŞE KAYA"}},
        {&f.Text4, "21'2", {}},  // a quote neither breaks the query nor ends the finder
    };
    // Each step clears its own box and types into it. The search uses only that box, though
    // earlier boxes keep their text, so "543" finds AYŞE while Text1 still holds ALİ.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        s.box->SetText("");
        kit.Type(*s.box, s.text);
        EXPECT_EQ(f.Grid1.Rows(), 1);
        kit.Advance(100);
        EXPECT_EQ(Column(f.Grid1, 1), s.names);
    }
    // Text1 keeps its capitalized text after later searches by other boxes.
    EXPECT_EQ(f.Text1.Text(), "ALİ");
}

TEST_F(CustomerFinderTest, CustomerGoesIntoTheIntakeScreenAndTheInvoice) {
    Visit("YILDIZ", "ALİ VELİ", "5321112233", "", "12345678901");
    auto& f1 = OpenIntake();
    f1.Combo1.SetText("YILDIZ");
    // Command6 opens the customer finder from the intake screen.
    kit.Click(f1.Command6);
    auto* finder = kit.app.IfLoaded<Form55>();
    ASSERT_TRUE(finder);
    kit.Type(finder->Text1, "ALİ");
    kit.Advance(100);
    kit.DblClickCell(finder->Grid1, 1, 1);
    EXPECT_TRUE(f1.Enabled());
    // The pick writes MÜŞTERİ into Combo1, not the visit's dealer YILDIZ or the YILDIZ set before.
    EXPECT_EQ(f1.Combo1.Text(), "MÜŞTERİ");
    EXPECT_EQ(f1.Text2.Text(), "ALİ VELİ");
    EXPECT_EQ(f1.Text6.Text(), "ADRES");
    EXPECT_EQ(f1.Text33.Text(), "0 532 111 22 33");
    EXPECT_EQ(f1.Text32.Text(), "");
    EXPECT_EQ(f1.Text12.Text(), "a@b.com");
    EXPECT_EQ(f1.Text13.Text(), "12345678901");
    EXPECT_TRUE(f1.Timer2.Enabled());

    auto& invoice = OpenInvoice();
    invoice.Text20.SetText("7");
    auto& again = OpenForInvoice<Form55>(invoice, "Form55");
    kit.Type(again.Text3, "532");
    kit.Advance(100);
    // Column 3 of a data row picks too. Text5 is set to NIHAI TUKETICI, and Text6 takes the id
    // number.
    kit.DblClickCell(again.Grid1, 1, 3);
    EXPECT_EQ(invoice.Text1.Text(), "ALİ VELİ");
    EXPECT_EQ(invoice.Text4.Text(), "0 532 111 22 33");
    EXPECT_EQ(invoice.Text5.Text(), "NIHAI TUKETICI");
    EXPECT_EQ(invoice.Text6.Text(), "12345678901");
    EXPECT_EQ(invoice.Text20.Text(), "7");  // the dealer key is not the customer finder's
}

TEST_F(CustomerFinderTest, KeysPickIntoTheIntakeBeforeTheSearchHasRun) {
    AddDealer("YILDIZ ELEKTRONİK");
    AddDealer("YILMAZ TİCARET");
    Visit("MÜŞTERİ", "ALİ VELİ", "5321112233");
    Visit("MÜŞTERİ", "AYŞE KAYA", "5439998877");
    struct Case {
        const char* name;
        forms::CommandButton intake::Form1::*button;
        std::function<forms::TextBox&(PartyFinder&)> box;
        const char* typed;
        std::vector<int> keys;
        std::function<std::string(intake::Form1&)> written;
        const char* expected;
    };
    const Case cases[] = {
        {"dealer: Down, Down, Enter",
         &intake::Form1::Command5,
         [](PartyFinder& f) -> forms::TextBox& { return static_cast<Form54&>(f).Text2; },
         "yıl",
         {forms::vbKeyDown, forms::vbKeyDown, forms::vbKeyReturn},
         [](intake::Form1& f1) { return f1.Combo1.Text(); },
         "YILMAZ TİCARET"},
        {"customer: Enter in the gsm box",
         &intake::Form1::Command6,
         [](PartyFinder& f) -> forms::TextBox& { return static_cast<Form55&>(f).Text3; },
         "543",
         {forms::vbKeyReturn},
         [](intake::Form1& f1) { return f1.Text2.Text(); },
         "AYŞE KAYA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& f1 = OpenIntake();
        kit.Click(f1.*c.button);
        // The finder just opened is the active form. Both finders are reached through PartyFinder.
        auto* finder = dynamic_cast<PartyFinder*>(kit.app.ActiveForm());
        ASSERT_TRUE(finder);
        // The finder is gone once it has picked: it is looked for by its name.
        const std::string name = finder->Name();
        forms::TextBox& box = c.box(*finder);
        box.SetFocus();
        // No time is advanced between typing and the keys, so the pick comes from the keys alone.
        // For the dealer case, two Downs and Enter pick the second of the two YIL names, YILMAZ
        // TİCARET.
        kit.Type(box, c.typed);
        // Keys go to the finder form, not to the box.
        for (int k : c.keys) finder->PressKey(k);
        kit.app.ProcessPending();
        EXPECT_EQ(c.written(f1), c.expected);
        EXPECT_TRUE(f1.Enabled());
        // The finder unloaded itself after writing the pick.
        EXPECT_EQ(kit.app.FindForm(name), nullptr);
        // The intake screen is unloaded, so the next case opens a fresh one.
        f1.Unload();
        kit.app.ProcessPending();
    }
}

}  // namespace
}  // namespace kavorin::dealers::testing
