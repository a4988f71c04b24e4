// Parts used on a record: taken from stock in the add-part dialog, put back from the record
// screen's list, priced into the parts fee and copied into the work text.

#include "record_ledgers/UsedParts.h"
#include "record_ledgers/ledgers_support.h"

namespace kavorin::record_ledgers::testing {
namespace {

// Adds helpers for the add-part dialog opened from the record screen.
class PartsTest : public LedgerTest {
  protected:
    // Opens the record and the add-part dialog from "PARÇA EKLE".
    Form37& OpenDialog(Form7& f) {
        kit.Click(f.Command7);
        auto* dialog = kit.app.IfLoaded<Form37>();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // Double-clicks the part of that code in the dialog's list.
    void Take(Form37& d, const std::string& code) {
        // FindRow returns -1 when the code is missing. ASSERT_GT then fails the test and returns
        // only from this helper, so no double-click happens.
        const int row = FindRow(d.Grid1, 1, code);
        ASSERT_GT(row, 0) << code;
        kit.DblClickCell(d.Grid1, row, 1);
    }
};

// Quantity cases. "2" takes 2 of 5. "3" against a stock of 1 still takes 3, leaving -2, so stock
// is not checked here. An empty box or "0" takes 1. "12" takes 12 of 20.
TEST_F(PartsTest, TakingAPartLowersStockAndWritesMovementAndUsedPart) {
    struct Case {
        const char* typed;
        int stock;
        int taken;
    };
    for (const Case& c : {Case{"2", 5, 2}, {"3", 1, 3}, {"", 4, 1}, {"0", 4, 1}, {"12", 20, 12}}) {
        SCOPED_TRACE(c.typed);
        // Each case clears the three tables, so the single movement row and used-part row read
        // below are the ones this case wrote.
        folder.Exec("DELETE FROM Parca; DELETE FROM parcahar; DELETE FROM raporlar;");
        const long long id = AddPart("P-100", "ANAKART", c.stock, 40, 80, 100);
        const int no = AddRecord();
        Form7& f = Open(no);
        // The parts fee is read before the take, to show that taking a part does not reprice M1.
        const std::string feeBefore = f.M1.Text();
        Form37& d = OpenDialog(f);
        EXPECT_FALSE(f.Enabled());
        d.Text7.SetText(c.typed);
        Take(d, "P-100");

        EXPECT_EQ(Count("SELECT paradet FROM Parca WHERE parcaid=" + std::to_string(id)),
                  c.stock - c.taken);
        auto move = Rows("SELECT * FROM parcahar");
        ASSERT_EQ(move.RecordCount(), 1);
        EXPECT_EQ(move.Text("phartipi"), "CIKIS");
        EXPECT_EQ(move.Text("pharkodu"), "CIHAZ");
        EXPECT_EQ(move.Text("phardetay"), "CIHAZA PARCA KULLANILDI");
        // The movement row records stock before, the quantity and the stock left. For the "2" case
        // these are 5, 2 and 3.
        EXPECT_EQ(move.Integer("pharstokadet"), c.stock);
        EXPECT_EQ(move.Integer("pharadet"), c.taken);
        EXPECT_EQ(move.Integer("pharkalan"), c.stock - c.taken);
        EXPECT_EQ(move.Text("pharcihazno"), std::to_string(no));
        EXPECT_EQ(move.Text("pharparkod"), "P-100");
        EXPECT_EQ(move.Text("pharuser"), "AHMET");
        EXPECT_EQ(move.Text("phartarih"), "15.03.2024");
        EXPECT_EQ(move.Text("pharfatno"), "");
        EXPECT_FALSE(move.Bool("phargarcihaz"));
        auto used = Rows("SELECT * FROM raporlar");
        ASSERT_EQ(used.RecordCount(), 1);
        EXPECT_EQ(used.Text("rapkn"), std::to_string(no));
        EXPECT_EQ(used.Integer("rapparno"), id);
        EXPECT_EQ(used.Integer("rapadet"), c.taken);
        EXPECT_DOUBLE_EQ(used.Number("rapucret"), 100);  // walk-in customer: sale price
        EXPECT_DOUBLE_EQ(used.Number("rapalfiyat"), 40);

        // The dialog closed, the record screen is usable and lists the part; fees unchanged.
        EXPECT_EQ(kit.app.IfLoaded<Form37>(), nullptr);
        EXPECT_TRUE(f.Enabled());
        // Advance lets the record screen reload its parts list after the dialog closes.
        kit.Advance(5);
        ASSERT_EQ(f.Grid1.Rows(), 2);
        EXPECT_EQ(f.Grid1.TextMatrix(1, 3), "P-100");
        EXPECT_EQ(f.Grid1.TextMatrix(1, 5), std::to_string(c.taken));
        EXPECT_EQ(f.M1.Text(), feeBefore);
        kit.Close(f);
    }
}

// The walk-in name is matched regardless of case, surrounding blanks and the dotted Turkish
// letters, so "MUSTERI" and " müşteri " pay the sale price 10. Any other name, even an empty one,
// pays the dealer price 8.
TEST(PartPrice, WalkInCustomerPaysSalePriceEveryoneElseDealerPrice) {
    struct Case {
        const char* dealer;
        double charged;
    };
    for (const Case& c : {Case{"MÜŞTERİ", 10},
                          {"müşteri", 10},
                          {"MUSTERI", 10},
                          {" MÜŞTERİ ", 10},
                          {"YILDIZ ELEKTRONİK", 8},
                          {"", 8}}) {
        EXPECT_DOUBLE_EQ(ChargedPrice(c.dealer, 10, 8), c.charged) << c.dealer;
    }
}

// The dealer is not the walk-in customer, so the dealer price 80 is charged. The warranty box C31
// is read from the screen, so ticking it without saving already marks the movement with
// phargarcihaz.
TEST_F(PartsTest, DealerRecordUnderWarrantyIsChargedDealerPriceAndMarked) {
    AddPart("P-1", "KART", 3, 40, 80, 100);
    Form7& f = Open(AddRecord("Gelyer='YILDIZ ELEKTRONİK'"));
    f.C31.SetValue(forms::vbChecked);  // ticked on screen, not saved
    Take(OpenDialog(f), "P-1");
    auto move = Rows("SELECT * FROM parcahar");
    EXPECT_TRUE(move.Bool("phargarcihaz"));
    EXPECT_DOUBLE_EQ(move.Number("pharfiyat"), 80);
    EXPECT_DOUBLE_EQ(Rows("SELECT rapucret FROM raporlar").Number(0), 80);
}

// Three parts are seeded and AB-2 has no stock. The unfiltered list shows a header and two rows.
// Prices are shown with a comma and two decimals, as "1,00".
TEST_F(PartsTest, ListAndSearches) {
    AddPart("AB-1", "KONDANSATÖR", 2, 1, 1, 1, "K1");
    AddPart("AB-2", "BESLEME KARTI", 0, 1, 1, 1, "K2");
    AddPart("XY-9", "O''RING", 1, 1, 1, 1, "Z9");
    Form37& d = OpenDialog(Open(AddRecord()));
    EXPECT_EQ(d.Data1.RecordSource(), Form37::kDefaultQuery);
    EXPECT_EQ(d.Grid1.Rows(), 3);  // a part without stock is left out
    EXPECT_EQ(d.Grid1.TextMatrix(0, 3), "S.ADET");
    EXPECT_EQ(d.Grid1.ColWidth(2), 5000);
    for (int col = 4; col <= 6; ++col)  // prices in the money form
        EXPECT_EQ(d.Grid1.TextMatrix(1, col), "1,00");

    struct Case {
        forms::TextBox Form37::*box;
        const char* typed;
        int rows;
    };
    // Searches also find parts without stock. "AB" lists AB-1 and AB-2, "KART" finds BESLEME
    // KARTI, and Text22 "Z" matches only XY-9. An empty box gives back three rows. "X'Y" matches
    // nothing, and the quote in it does not break the query.
    for (const Case& c : {Case{&Form37::Text20, "AB", 3},
                          {&Form37::Text21, "KART", 2},
                          {&Form37::Text22, "Z", 2},
                          {&Form37::Text20, "", 3},
                          {&Form37::Text21, "", 3},
                          {&Form37::Text20, "X'Y", 1}}) {
        SCOPED_TRACE(c.typed);
        (d.*c.box).SetText("?");
        (d.*c.box).SetText(c.typed);
        // The search runs only after time advances. Setting "?" first makes each case a real
        // change, even when the typed text equals the one before.
        kit.Advance(500);
        EXPECT_EQ(d.Grid1.Rows(), c.rows);
        EXPECT_EQ(d.Grid1.TextMatrix(0, 1), "PARÇA KODU");
    }
    // The part without stock is found by a search and can be taken.
    d.Text20.SetText("AB-2");
    kit.Advance(500);
    ASSERT_EQ(d.Grid1.Rows(), 2);
    kit.DblClickCell(d.Grid1, 1, 1);
    // Taking one piece from a stock of 0 leaves -1. The quantity box still holds its default of 1.
    EXPECT_EQ(Count("SELECT paradet FROM Parca WHERE parcakodu='AB-2'"), -1);
}

// A quantity is whole pieces: what the box shows is what is taken, or the dialog refuses it.
TEST_F(PartsTest, AQuantityThatIsNoWholeNumberIsRefused) {
    // A fraction, a leading comma and a trailing comma each bring the error. Focus goes back to
    // Text7, the text there is kept, and nothing is written.
    const long long id = AddPart("P-100", "ANAKART", 20, 40, 80, 100);
    Form7& f = Open(AddRecord());
    Form37& d = OpenDialog(f);
    for (const char* typed : {"2,5", ",5", "12,"}) {
        SCOPED_TRACE(typed);
        d.Text7.SetText(typed);
        Take(d, "P-100");
        const auto m = kit.PopMessage();
        ASSERT_TRUE(m);
        EXPECT_EQ(m->text, "Adet Yanlış Girildi. Adedi Tam Sayı Olarak Yazmalısınız...");
        EXPECT_EQ(d.ActiveControl(), &d.Text7);
        EXPECT_EQ(d.Text7.Text(), typed);
    }
    EXPECT_EQ(Count("SELECT paradet FROM Parca WHERE parcaid=" + std::to_string(id)), 20);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM parcahar") + Count("SELECT COUNT(*) FROM raporlar"), 0);
}

// The box opens with 1. Letters and the minus sign are dropped as typed, and "1a-2,5" ends up as
// "12,". The last 5 is not kept either.
TEST_F(PartsTest, QuantityBoxTakesDigitsAndCommaOnly) {
    Form37& d = OpenDialog(Open(AddRecord()));
    EXPECT_EQ(d.Text7.Text(), "1");
    d.Text7.SetText("");
    kit.Type(d.Text7, "1a-2,5");
    EXPECT_EQ(d.Text7.Text(), "12,");
}

// The part is deleted after the list loaded, so its row is still on screen. The take finds no
// part, shows the message, writes nothing and keeps the dialog open.
TEST_F(PartsTest, PartGoneMeanwhileWritesNothingAndKeepsDialogOpen) {
    AddPart("P-1", "KART", 3);
    Form37& d = OpenDialog(Open(AddRecord()));
    folder.Exec("DELETE FROM Parca;");
    kit.DblClickCell(d.Grid1, 1, 1);
    auto m = kit.PopMessage();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text, "BELİRTTİĞİNİZ PARÇA STOKTA BULUNAMADI");
    EXPECT_EQ(m->icon, forms::MsgIcon::None);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM parcahar") + Count("SELECT COUNT(*) FROM raporlar"), 0);
    EXPECT_NE(kit.app.IfLoaded<Form37>(), nullptr);
}

// Inserts into raporlar fail. The error is reported under "KAYDETME HATASI" with an "Açıklama"
// line. The stock of 3 and the empty movement table stay as they were, and the dialog stays open
// over the disabled record screen.
TEST_F(PartsTest, FailedAddLeavesStockAsItWas) {
    AddPart("P-1", "KART", 3);
    Form7& f = Open(AddRecord());
    Form37& d = OpenDialog(f);
    BreakInserts("raporlar");
    kit.DblClickCell(d.Grid1, 1, 1);
    auto m = kit.PopMessage();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->title, "KAYDETME HATASI");
    EXPECT_NE(m->text.find("Açıklama : "), std::string::npos);
    EXPECT_EQ(Count("SELECT paradet FROM Parca"), 3);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM parcahar"), 0);
    EXPECT_NE(kit.app.IfLoaded<Form37>(), nullptr);
    EXPECT_FALSE(f.Enabled());
}

// The dialog opens at a fixed offset from the record screen. Command2 closes it without writing
// and enables Form7.
TEST_F(PartsTest, CloseWritesNothingAndEnablesRecordScreen) {
    AddPart("P-1", "KART", 3);
    Form7& f = Open(AddRecord());
    Form37& d = OpenDialog(f);
    EXPECT_EQ(d.Left(), f.Left() + 150);
    EXPECT_EQ(d.Top(), f.Top() + 700);
    ScreenTestKit::ExpectCleanLayout(d);
    kit.Click(d.Command2);
    EXPECT_EQ(kit.app.IfLoaded<Form37>(), nullptr);
    EXPECT_TRUE(f.Enabled());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM parcahar"), 0);
}

// ---- On the record screen ----

class UsedPartsTest : public PartsTest {
  protected:
    // A used part of the record as the dialog leaves it; its key.
    long long AddUsed(int no, long long partId, const std::string& code, int quantity, double price,
                      const std::string& name = "KART") {
        // Writes a raporlar row shaped like the dialog's, with rapalfiyat fixed at 3, and returns
        // the newest raporid.
        folder.Exec(
            "INSERT INTO raporlar (rapkn, rapparno, rapparkodu, rapac, rapadet, rapucret, "
            "rapalfiyat) VALUES ('" +
            std::to_string(no) + "', " + std::to_string(partId) + ", '" + code + "', '" + name +
            "', " + std::to_string(quantity) + ", " + std::to_string(price) + ", 3);");
        return Count("SELECT MAX(raporid) FROM raporlar");
    }
};

// Double-clicking column 3 with Yes ready asks a question naming code and part, with No as the
// default. The 2 pieces then go back onto a stock of 5, giving 7. A GIRIS movement is written with
// the used row's price 12.5, marked for warranty because of garantibilgi 'YG', and the used row is
// deleted.
TEST_F(UsedPartsTest, RemovingReturnsStockWithMovementRow) {
    const long long id = AddPart("P-7", "KART", 5);
    const int no = AddRecord("garantibilgi='YG'");
    AddUsed(no, id, "P-7", 2, 12.5);
    Form7& f = Open(no);
    ASSERT_EQ(f.Grid1.Rows(), 2);
    kit.Answer(forms::vbYes);
    kit.DblClickCell(f.Grid1, 1, 3);
    auto q = kit.PopMessage();
    ASSERT_TRUE(q);
    EXPECT_EQ(q->text, "P-7 - KART\r\n\r\nBU PARÇA KAYDI SİLİNSİNMİ ?");
    EXPECT_EQ(q->defaultButton, 1);  // No
    EXPECT_EQ(q->icon, forms::MsgIcon::Question);

    EXPECT_EQ(Count("SELECT paradet FROM Parca"), 7);
    auto move = Rows("SELECT * FROM parcahar");
    ASSERT_EQ(move.RecordCount(), 1);
    EXPECT_EQ(move.Text("phartipi"), "GIRIS");
    EXPECT_EQ(move.Text("phardetay"), "CIHAZDAN PARCA SILINDI");
    EXPECT_EQ(move.Integer("pharstokadet"), 5);
    EXPECT_EQ(move.Integer("pharadet"), 2);
    EXPECT_EQ(move.Integer("pharkalan"), 7);
    EXPECT_DOUBLE_EQ(move.Number("pharfiyat"), 12.5);
    EXPECT_EQ(move.Text("pharfatno"), "");
    EXPECT_EQ(move.Text("pharcihazno"), std::to_string(no));
    EXPECT_TRUE(move.Bool("phargarcihaz"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM raporlar"), 0);
    kit.Advance(5);
    EXPECT_EQ(f.Grid1.Rows(), 1);
}

// Answering No, lacking the right, or finding the used row already deleted all leave stock and
// movements untouched. Only the third case has no raporlar row left.
TEST_F(UsedPartsTest, RemovalThatMustWriteNothing) {
    struct Case {
        const char* what;
        char right43;
        int answer;
        bool goneMeanwhile;
    };
    for (const Case& c : {Case{"no", '1', forms::vbNo, false},
                          {"no right", '0', forms::vbYes, false},
                          {"removed elsewhere", '1', forms::vbYes, true}}) {
        SCOPED_TRACE(c.what);
        folder.Exec("DELETE FROM Parca; DELETE FROM parcahar; DELETE FROM raporlar;");
        const long long id = AddPart("P-7", "KART", 5);
        const int no = AddRecord();
        AddUsed(no, id, "P-7", 2, 10);
        kit.app.Globals().gUserRights[42] = c.right43;
        Form7& f = Open(no);
        if (c.goneMeanwhile) folder.Exec("DELETE FROM raporlar;");
        kit.Answer(c.answer);
        kit.DblClickCell(f.Grid1, 1, 3);
        while (kit.PopMessage()) {
        }
        EXPECT_EQ(Count("SELECT paradet FROM Parca"), 5);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM parcahar"), 0);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM raporlar"), c.goneMeanwhile ? 0 : 1);
        // The right is set back to '1' before closing, so each case starts from the same rights.
        kit.app.Globals().gUserRights[42] = '1';
        kit.Close(f);
    }
}

// Part id 999 is not in Parca, so stock before and after are recorded as 0. The quantity 3 is
// still written and the used row is deleted.
TEST_F(UsedPartsTest, PartNoLongerInStockIsRemovedWithZeroCounts) {
    const int no = AddRecord();
    AddUsed(no, 999, "P-9", 3, 10);
    Form7& f = Open(no);
    kit.Answer(forms::vbYes);
    kit.DblClickCell(f.Grid1, 1, 3);
    auto move = Rows("SELECT * FROM parcahar");
    ASSERT_EQ(move.RecordCount(), 1);
    EXPECT_EQ(move.Integer("pharstokadet"), 0);
    EXPECT_EQ(move.Integer("pharadet"), 3);
    EXPECT_EQ(move.Integer("pharkalan"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM raporlar"), 0);
}

TEST_F(UsedPartsTest, ListPricingAndWorkText) {
    const int no = AddRecord("Yapislem=''");
    AddUsed(no, 1, "A-1", 2, 10, "BİR");
    AddUsed(no, 2, "B-2", 1, 5.5, "İKİ");
    Form7& f = Open(no);
    ASSERT_EQ(f.Grid1.Rows(), 3);
    EXPECT_EQ(f.Grid1.TextMatrix(0, 4), "PARÇA ADI");
    EXPECT_EQ(f.Grid1.ColWidth(4), 4600);
    EXPECT_EQ(f.Grid1.ColWidth(0), 0);

    // Command8 sums quantity times price into M1: 2×10 + 1×5.5 = 25.5, shown as "25,5".
    kit.Click(f.Command8);
    EXPECT_EQ(f.M1.Text(), "25,5");
    kit.Advance(5);  // the fees follow
    EXPECT_NE(f.M6.Text(), "0");

    f.Text10.SetText("");
    kit.Click(f.Command9);
    // Command9 appends "code - name" for each used part, with eight blanks between parts. Text10
    // is cut at 250 characters, so after 245 X's only four blanks and "A" fit.
    EXPECT_EQ(f.Text10.Text(), "A-1 - BİR        B-2 - İKİ");
    f.Text10.SetText(std::string(245, 'X'));
    kit.Click(f.Command9);
    EXPECT_EQ(f.Text10.Text(), std::string(245, 'X') + "    A");

    AddUsed(no, 3, "C-3", 1, 1);
    AddUsed(no, 4, "D-4", 1, 1);
    // Switching Timer3 on reloads the list. Four used parts make five rows and narrow column 4
    // from 4600 to 4300.
    f.Timer3.SetEnabled(true);
    kit.Advance(5);
    EXPECT_EQ(f.Grid1.Rows(), 5);
    EXPECT_EQ(f.Grid1.ColWidth(4), 4300);
}

// With no used parts, Command8 empties M1 even though partop=20 is stored. A double-click on the
// header row asks nothing.
TEST_F(UsedPartsTest, PricingAnEmptyListEmptiesPartsFee) {
    Form7& f = Open(AddRecord("partop=20"));
    kit.Click(f.Command8);
    EXPECT_EQ(f.M1.Text(), "");
    kit.DblClickCell(f.Grid1, 0, 3);
    EXPECT_EQ(kit.PendingMessages(), 0u);
}

}  // namespace
}  // namespace kavorin::record_ledgers::testing
