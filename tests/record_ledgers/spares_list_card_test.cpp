// The spare-device list and the spare-device card.
#include <string>
#include <vector>

#include "record_ledgers/Form32.h"
#include "record_ledgers/Form33.h"
#include "shell/MainRoutes.h"
#include "spares_support.h"

namespace kavorin::record_ledgers::spares_test {
namespace {

using ::testing::ElementsAre;

// Fixture with three devices whose keys are kept in a, b and c; they are added in that order, so
// grid rows 1, 2 and 3 hold a, b and c wherever nothing filters or deletes.
class SpareListTest : public SpareTest {
  protected:
    void SetUp() override {
        a = AddSpare("SAMSUNG", "S1", "1234");
        // b is the only lent device, MÜŞTERİDE under record 57; a and c take the default free
        // state SERVİSTE and an empty record number.
        b = AddSpare("VESTEL", "V1", "5678", "MÜŞTERİDE", "57");
        c = AddSpare("SONY", "X2", "1299");
    }
    // Opens the list through the "yedcihayar" route while the main screen is shown, as from its
    // menu, then hides the main screen and processes pending work so the list has loaded before it
    // is returned.
    Form32& OpenList() {
        auto& f8 = kit.app.Screen<shell::Form8>();
        f8.Show();
        const shell::Route* route = shell::FindRoute("yedcihayar");
        shell::OpenRoute(kit.app, *route);
        f8.Hide();
        kit.app.ProcessPending();
        return *kit.app.IfLoaded<Form32>();
    }
    // Opens the card as the list does and lets it load.
    Form33& OpenCard(Form32& list, int row) {
        // Row 0 stands for a new device, opened with Command1; any other row is double-clicked in
        // column 1.
        if (row == 0)
            kit.Click(list.Command1);
        else
            kit.DblClickCell(list.Grid1, row, 1);
        kit.Advance(100);
        return *kit.app.IfLoaded<Form33>();
    }
    // Keys returned by AddSpare, the MAX(ycid) read right after each insert.
    int a = 0, b = 0, c = 0;
};

TEST_F(SpareListTest, OpensFromTheMenuWithEveryDeviceAndShowsTheMainScreenOnClosing) {
    Form32& list = OpenList();
    EXPECT_EQ(list.Caption(), "Yedek Cihaz İşlemleri");
    EXPECT_FALSE(kit.app.Screen<shell::Form8>().Visible());
    // With column 0 included each line starts with the key; b's line ends in 57, while the free
    // devices end in an empty record number.
    EXPECT_THAT(GridRows(list.Grid1, 0),
                ElementsAre(std::to_string(a) + "|SAMSUNG|S1|1234|SERVİSTE|",
                            std::to_string(b) + "|VESTEL|V1|5678|MÜŞTERİDE|57",
                            std::to_string(c) + "|SONY|X2|1299|SERVİSTE|"));
    const std::vector<std::string> headers{"MARKA", "MODEL", "SERİ NO", "DURUMU",
                                           "SERVİS KAYIT NO"};
    // Column 0 holds the key and is hidden by its zero width, so headers are checked from column 1
    // on.
    const std::vector<int> widths{0, 2200, 2300, 2800, 2000, 2000};
    for (int col = 1; col < 6; ++col) EXPECT_EQ(list.Grid1.TextMatrix(0, col), headers[col - 1]);
    for (int col = 0; col < 6; ++col) EXPECT_EQ(list.Grid1.ColWidth(col), widths[col]);
    ScreenTestKit::ExpectCleanLayout(list);

    kit.Click(list.Command2);
    EXPECT_FALSE(kit.app.IsLoaded<Form32>());
    EXPECT_TRUE(kit.app.Screen<shell::Form8>().Visible());
}

// Each change empties the grid to its header row at once and refills it only after 500 ticks,
// filtered by the box changed last: with "SA" still in Text8, typing "12" in Text10 brings back
// SONY's 1299, so the brand box no longer narrows.
TEST_F(SpareListTest, SearchesByTheBoxChangedLastAfterTheWait) {
    Form32& list = OpenList();
    struct Step {
        forms::TextBox* box;
        const char* typed;  // appended; "" empties the box
        std::vector<std::string> serials;
    };
    // "s" matches SAMSUNG and SONY, "a" makes "SA" and leaves SAMSUNG, "12" matches 1234 and 1299
    // but not 5678, and emptying Text10 shows all three.
    const std::vector<Step> steps{
        {&list.Text8, "s", {"1234", "1299"}},
        {&list.Text8, "a", {"1234"}},
        {&list.Text10, "12", {"1234", "1299"}},
        {&list.Text10, "", {"1234", "5678", "1299"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed);
        // An empty step cannot be typed, so the box is emptied directly.
        if (*s.typed)
            kit.Type(*s.box, s.typed);
        else
            s.box->SetText("");
        EXPECT_EQ(list.Grid1.Rows(), 1);  // emptied until the wait is over
        // 499 ticks are not enough; the 500th brings the rows.
        kit.Advance(499);
        EXPECT_EQ(list.Grid1.Rows(), 1);
        kit.Advance(1);
        std::vector<std::string> serials;
        for (int r = 1; r < list.Grid1.Rows(); ++r)
            serials.push_back(std::string(list.Grid1.TextMatrix(r, 3)));
        EXPECT_EQ(serials, s.serials);
        EXPECT_EQ(list.Grid1.TextMatrix(0, 5), "SERVİS KAYIT NO");
    }
    // The other box keeps its text but takes no part; a typed quote is dropped.
    EXPECT_EQ(list.Text8.Text(), "SA");
    kit.Type(list.Text8, "'");
    EXPECT_EQ(list.Text8.Text(), "SA");
}

// Double-clicking row 2 opens b's card with its key in Text8 and disables the list until the card
// closes; a new card shows 0 as its key.
TEST_F(SpareListTest, OpensTheCardForANewDeviceOrTheRowDoubleClicked) {
    Form32& list = OpenList();
    // The header row picks nothing.
    kit.ClickCell(list.Grid1, 2, 1);
    kit.DblClickCell(list.Grid1, 0, 1);
    EXPECT_FALSE(kit.app.IsLoaded<Form33>());

    Form33& card = OpenCard(list, 2);
    EXPECT_EQ(card.Text8.Text(), std::to_string(b));
    EXPECT_FALSE(list.Enabled());
    kit.Close(card);
    EXPECT_TRUE(list.Enabled());

    Form33& fresh = OpenCard(list, 0);
    EXPECT_EQ(fresh.Text8.Text(), "0");
    EXPECT_FALSE(list.Enabled());
}

// With no rows the grid keeps only its header, and double-clicking that opens no card.
TEST_F(SpareListTest, EmptyListPicksNothing) {
    folder.Exec("DELETE FROM yedekcihaz;");
    Form32& list = OpenList();
    EXPECT_EQ(list.Grid1.Rows(), 1);
    kit.DblClickCell(list.Grid1, 0, 1);
    EXPECT_FALSE(kit.app.IsLoaded<Form33>());
}

// The "S" filter is applied before the card opens; the reload after the save keeps it, so VESTEL's
// b stays out and the new SAMSUNG device joins a and c.
TEST_F(SpareListTest, NewCardSavesAFreeDeviceAndTheListReloadsWithItsFilter) {
    Form32& list = OpenList();
    kit.Type(list.Text8, "S");
    kit.Advance(500);
    Form33& card = OpenCard(list, 0);
    EXPECT_EQ(card.Caption(), "Yedek Cihaz Ekle");
    EXPECT_EQ(card.Command1.Caption(), "YEDEK CİHAZI KAYDET");
    EXPECT_FALSE(card.Command14.Visible());
    EXPECT_EQ(card.Label1.Caption(), "SERVİSTE");
    // A blank first entry and the three brands SpareTest puts in the program values.
    EXPECT_EQ(card.Combo3.ListCount(), 4);
    EXPECT_EQ(card.Combo3.List(0), "");
    EXPECT_EQ(card.Combo2.ListCount(), 0);
    ScreenTestKit::ExpectCleanLayout(card);

    // A brand without models leaves the model list empty; the model is typed.
    kit.Select(card.Combo3, "SAMSUNG");
    EXPECT_EQ(card.Combo2.ListCount(), 0);
    EXPECT_TRUE(card.Combo2.HasFocus());
    // Lowercase input is stored uppercase: "s9" becomes S9 and "sn-9" SN-9.
    kit.Type(card.Combo2, "s9");
    // Enter in the model box moves focus on to the serial box.
    kit.Enter(card.Combo2);
    EXPECT_TRUE(card.Text1.HasFocus());
    kit.Type(card.Text1, "sn-9");
    kit.Click(card.Command1);

    EXPECT_FALSE(kit.app.IsLoaded<Form33>());
    EXPECT_TRUE(list.Enabled());
    EXPECT_EQ(SpareCount(), 4);
    const int added = static_cast<int>(
        folder.Main().OpenRecordset("SELECT MAX(ycid) FROM yedekcihaz").Integer(0));
    EXPECT_EQ(Spare(added), "SAMSUNG|S9|SN-9|SERVİSTE|");
    // Spare shows this record number empty, so this check tells an empty text from NULL.
    EXPECT_TRUE(
        folder.Main()
            .OpenRecordset("SELECT yckayno FROM yedekcihaz WHERE ycid=" + std::to_string(added))
            .IsNull("yckayno") == false);
    // The list reloads only after a wait; 250 ticks are enough here.
    kit.Advance(250);
    EXPECT_THAT(GridRows(list.Grid1),
                ElementsAre("SAMSUNG|S1|1234|SERVİSTE|", "SONY|X2|1299|SERVİSTE|",
                            "SAMSUNG|S9|SN-9|SERVİSTE|"));
}

// Only VESTEL's models are listed, sorted: A1 comes before V9 though inserted after it, and
// SAMSUNG's S5 is left out.
TEST_F(SpareListTest, ChoosingABrandListsItsModels) {
    folder.Exec(
        "INSERT INTO Model (Marka, Model) VALUES ('VESTEL', 'V9'), ('VESTEL', 'A1'), "
        "('SAMSUNG', 'S5');");
    Form32& list = OpenList();
    Form33& card = OpenCard(list, 0);
    kit.Select(card.Combo3, "VESTEL");
    ASSERT_EQ(card.Combo2.ListCount(), 2);
    EXPECT_EQ(card.Combo2.List(0), "A1");
    EXPECT_EQ(card.Combo2.List(1), "V9");
}

TEST_F(SpareListTest, SaveRefusesMissingFieldsAndCutsBrandAndModel) {
    Form32& list = OpenList();
    Form33& card = OpenCard(list, 0);
    struct Case {
        const char* brand;
        const char* model;
        const char* serial;
        const char* message;
    };
    // A brand of blanks is refused like an empty one; each refusal shows an exclamation titled
    // with the program title and keeps the card open.
    for (const Case& k : {Case{"", "M", "S", "Yedek Cihaz Markasını Belirtmelisiniz..."},
                          {"   ", "M", "S", "Yedek Cihaz Markasını Belirtmelisiniz..."},
                          {"B", "  ", "S", "Yedek Cihaz Modelini Belirtmelisiniz..."},
                          {"B", "M", "   ", "Yedek Cihaz Seri Numarasını Belirtmelisiniz..."}}) {
        card.Combo3.SetText(k.brand);
        card.Combo2.SetText(k.model);
        card.Text1.SetText(k.serial);
        kit.Click(card.Command1);
        auto m = kit.PopMessage();
        ASSERT_TRUE(m);
        EXPECT_EQ(m->text, k.message);
        EXPECT_EQ(m->icon, forms::MsgIcon::Exclamation);
        EXPECT_EQ(m->title, kit.app.Globals().gAppTitle);
        EXPECT_TRUE(kit.app.IsLoaded<Form33>());
    }
    EXPECT_EQ(SpareCount(), 3);

    // Brand: 25 characters in, ABCDEFGHIJKLMNO stored, so the 5 blanks are dropped and 15 letters
    // kept. Model: 23 letters in, the first 20 stored.
    card.Combo3.SetText("     ABCDEFGHIJKLMNOPQRST");  // 25 characters
    card.Combo2.SetText("ÇĞİÖŞÜÇĞİÖŞÜÇĞİÖŞÜÇĞİÖŞ");    // 23 characters
    card.Text1.SetText("X");
    kit.Click(card.Command1);
    EXPECT_EQ(kit.PendingMessages(), 0u);
    const int added = static_cast<int>(
        folder.Main().OpenRecordset("SELECT MAX(ycid) FROM yedekcihaz").Integer(0));
    EXPECT_EQ(Spare(added), "ABCDEFGHIJKLMNO|ÇĞİÖŞÜÇĞİÖŞÜÇĞİÖŞÜÇĞ|X|SERVİSTE|");
}

// ycdurum is set free while yckayno keeps 57; the card still shows the device lent, and the save
// writes MÜŞTERİDE back with record 57.
TEST_F(SpareListTest, ExistingCardKeepsTheLendingWhenSaved) {
    folder.Exec("UPDATE yedekcihaz SET ycdurum = 'SERVİSTE' WHERE ycid = " + std::to_string(b));
    Form32& list = OpenList();
    Form33& card = OpenCard(list, 2);
    EXPECT_EQ(card.Caption(), "Yedek Cihaz Bilgi Güncelle - Sil");
    EXPECT_EQ(card.Command1.Caption(), "YEDEK CİHAZ BİLGİSİNİ GÜNCELLE");
    EXPECT_TRUE(card.Command14.Visible());
    EXPECT_EQ(card.Combo3.Text(), "VESTEL");
    EXPECT_EQ(card.Combo2.Text(), "V1");
    EXPECT_EQ(card.Text1.Text(), "5678");
    EXPECT_EQ(card.Label1.Caption(), "MÜŞTERİDE");  // lent, whatever ycdurum says
    EXPECT_EQ(card.Text2.Text(), "57");
    ScreenTestKit::ExpectCleanLayout(card);

    // The trailing blank is dropped on save, and 5679 is stored.
    card.Text1.SetText("5679 ");
    kit.Click(card.Command1);
    EXPECT_EQ(Spare(b), "VESTEL|V1|5679|MÜŞTERİDE|57");
    EXPECT_FALSE(kit.app.IsLoaded<Form33>());
}

// The lent b on row 2 is refused with a message and its card stays open. For the free a on row 1
// the queued answer decides: No keeps the row and the card, and Yes deletes the row and closes the
// card.
TEST_F(SpareListTest, DeletesOnlyAFreeDeviceAfterTheQuestion) {
    Form32& list = OpenList();
    Form33& lent = OpenCard(list, 2);
    kit.Click(lent.Command14);
    EXPECT_EQ(NextMessage(), "Müşteriye Verilmiş Olan Yedek Cihazı Silemezsiniz...");
    EXPECT_TRUE(kit.app.IsLoaded<Form33>());
    kit.Close(lent);

    Form33& card = OpenCard(list, 1);
    kit.Answer(forms::vbNo);
    kit.Click(card.Command14);
    auto q = kit.PopMessage();
    ASSERT_TRUE(q);
    EXPECT_EQ(q->text, "YEDEK CİHAZ SİLİNSİNMİ..?");
    EXPECT_EQ(q->defaultButton, 1);  // No
    EXPECT_EQ(q->icon, forms::MsgIcon::Question);
    EXPECT_EQ(q->buttons, forms::MsgButtons::YesNo);
    EXPECT_TRUE(kit.app.IsLoaded<Form33>());
    EXPECT_EQ(SpareCount(), 3);

    kit.Answer(forms::vbYes);
    kit.Click(card.Command14);
    kit.PopMessage();
    EXPECT_FALSE(kit.app.IsLoaded<Form33>());
    EXPECT_EQ(Spare(a), "<none>");
    // After the reload the grid holds the header, b and c.
    kit.Advance(250);
    EXPECT_EQ(list.Grid1.Rows(), 3);
}

// The card reads the row's state again at each delete and save. A lending made after opening
// blocks the delete and updates Label1. whileOpen, which HookedDialogs runs once as the question
// box opens, lends the device while the question is up, and the delete is still refused after Yes.
TEST_F(SpareListTest, CardReadsTheRowAgainBeforeWriting) {
    Form32& list = OpenList();
    Form33& card = OpenCard(list, 1);
    EXPECT_EQ(card.Label1.Caption(), "SERVİSTE");
    // Lent under record 88 while the card is open.
    folder.Exec("UPDATE yedekcihaz SET ycdurum='MÜŞTERİDE', yckayno='88' WHERE ycid=" +
                std::to_string(a));
    kit.Click(card.Command14);
    EXPECT_EQ(NextMessage(), "Müşteriye Verilmiş Olan Yedek Cihazı Silemezsiniz...");
    EXPECT_EQ(card.Label1.Caption(), "MÜŞTERİDE");
    EXPECT_EQ(Spare(a), "SAMSUNG|S1|1234|MÜŞTERİDE|88");

    // Lent while the question waits for the answer.
    folder.Exec("UPDATE yedekcihaz SET ycdurum='SERVİSTE', yckayno='' WHERE ycid=" +
                std::to_string(a));
    dialogs->whileOpen = [&] {
        folder.Exec("UPDATE yedekcihaz SET ycdurum='MÜŞTERİDE', yckayno='89' WHERE ycid=" +
                    std::to_string(a));
    };
    kit.Answer(forms::vbYes);
    kit.Click(card.Command14);
    EXPECT_EQ(NextMessage(), "YEDEK CİHAZ SİLİNSİNMİ..?");
    EXPECT_EQ(NextMessage(), "Müşteriye Verilmiş Olan Yedek Cihazı Silemezsiniz...");
    EXPECT_EQ(Spare(a), "SAMSUNG|S1|1234|MÜŞTERİDE|89");
    EXPECT_TRUE(kit.app.IsLoaded<Form33>());

    // A save writes the names and leaves the lending made meanwhile in place.
    card.Text1.SetText("1235");
    kit.Click(card.Command1);
    EXPECT_EQ(Spare(a), "SAMSUNG|S1|1235|MÜŞTERİDE|89");
    EXPECT_FALSE(kit.app.IsLoaded<Form33>());
}

// Unlike a lending, a serial changed elsewhere blocks the save: the row keeps what the other side
// wrote, and the card stays open with the user's text.
TEST_F(SpareListTest, CardChangedAtAnotherWorkstationIsNotOverwritten) {
    Form32& list = OpenList();
    Form33& card = OpenCard(list, 1);
    folder.Exec("UPDATE yedekcihaz SET ycserino='9999' WHERE ycid=" + std::to_string(a));
    card.Combo2.SetText("S2");
    kit.Click(card.Command1);
    auto m = kit.PopMessage();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text,
              "Bu Kayıt Siz Açtıktan Sonra Başka Bir Yerde Değiştirildi. Değişiklikleriniz "
              "Kaydedilmedi. Güncel Bilgiler İçin Kaydı Kapatıp Yeniden Açınız...");
    EXPECT_EQ(m->icon, forms::MsgIcon::Exclamation);
    EXPECT_EQ(Spare(a), "SAMSUNG|S1|9999|SERVİSTE|");
    ASSERT_TRUE(kit.app.IsLoaded<Form33>());
    EXPECT_EQ(card.Combo2.Text(), "S2");
}

// Row 3 is selected and c is deleted behind the list; the double-click then opens no card, shows
// no message and brings no reload, so the header and three rows remain. Closing a card unsaved
// writes nothing and leaves Timer2 unarmed.
TEST_F(SpareListTest, CardOfAVanishedRowClosesAtOnceAndClosingWritesNothing) {
    Form32& list = OpenList();
    kit.ClickCell(list.Grid1, 3, 1);
    folder.Exec("DELETE FROM yedekcihaz WHERE ycid=" + std::to_string(c));
    kit.DblClickCell(list.Grid1, 3, 1);
    kit.Advance(100);
    EXPECT_FALSE(kit.app.IsLoaded<Form33>());
    EXPECT_EQ(kit.PendingMessages(), 0u);
    EXPECT_TRUE(list.Enabled());
    kit.Advance(1000);
    EXPECT_EQ(list.Grid1.Rows(), 4);  // no reload

    Form33& card = OpenCard(list, 1);
    card.Text1.SetText("CHANGED");
    kit.Close(card);
    EXPECT_EQ(Spare(a), "SAMSUNG|S1|1234|SERVİSTE|");
    EXPECT_TRUE(list.Enabled());
    EXPECT_FALSE(list.Timer2.Armed());
}

}  // namespace
}  // namespace kavorin::record_ledgers::spares_test
