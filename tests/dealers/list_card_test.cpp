// The dealer list and the dealer card.
#include <string>
#include <vector>

#include "dealers/Form26.h"
#include "dealers/Form27.h"
#include "dealers_support.h"
#include "shell/MainRoutes.h"

namespace kavorin::dealers::testing {
namespace {

using ::testing::ElementsAre;

// Each test opens the list through its menu route and the card through the list's own controls, so
// both screens load the way a user reaches them.
class DealerListTest : public DealersTest {
  protected:
    // Form8 is shown for the route and then hidden; the first test expects it to stay hidden while
    // the list is open and to show again once Command2 closes the list.
    Form26& OpenList() {
        auto& f8 = kit.app.Screen<shell::Form8>();
        f8.Show();
        shell::OpenRoute(kit.app, *shell::FindRoute("sabmusayar"));
        f8.Hide();
        kit.app.ProcessPending();
        return *kit.app.IfLoaded<Form26>();
    }
    // Opens the card as the list does (row 0: a new dealer) and lets it load.
    Form27& OpenCard(Form26& list, int row) {
        if (row == 0)
            kit.Click(list.Command1);
        else
            kit.DblClickCell(list.Grid1, row, 1);
        kit.Advance(100);
        return *kit.app.IfLoaded<Form27>();
    }
};

TEST_F(DealerListTest, ListsDealersAtOnceAndSearchesAfterTheWait) {
    // The fourth value "X" keeps KARDEŞLER out of the list, and ARI TİCARET is listed first
    // although it was added second.
    AddDealer("YILDIZ ELEKTRONİK", "5321112233", "2123334455");
    AddDealer("ARI TİCARET");
    AddDealer("KARDEŞLER", "", "", "X");
    Form26& list = OpenList();
    EXPECT_EQ(list.Caption(), "Bayi İşlemleri");
    EXPECT_FALSE(kit.app.Screen<shell::Form8>().Visible());
    EXPECT_THAT(Column(list.Grid1, 1), ElementsAre("ARI TİCARET", "YILDIZ ELEKTRONİK"));
    // Row 2 is YILDIZ ELEKTRONİK: column 2 holds the third AddDealer value and column 3 holds the
    // second.
    EXPECT_EQ(list.Grid1.TextMatrix(2, 2), "2123334455");
    EXPECT_EQ(list.Grid1.TextMatrix(2, 3), "5321112233");
    // Columns 0, 4 and 5 have zero width, so they exist in the grid but are not shown.
    const std::vector<int> widths{0, 3500, 1500, 1500, 0, 0, 3600, 2000, 2000};
    for (int col = 0; col < 9; ++col) EXPECT_EQ(list.Grid1.ColWidth(col), widths[col]);
    EXPECT_EQ(list.Grid1.TextMatrix(0, 8), "VERGİ NUMARASI");
    ScreenTestKit::ExpectCleanLayout(list);

    // Typed text is upper-cased the Turkish way, so ı becomes I; no name contains IY, so only the
    // title row is left.
    kit.Type(list.Text10, "ıy");
    EXPECT_EQ(list.Text10.Text(), "IY");
    kit.Advance(999);
    EXPECT_EQ(list.Grid1.Rows(), 1);
    list.Text10.SetText("ı");
    kit.Advance(999);
    EXPECT_EQ(list.Grid1.Rows(), 1);
    kit.Advance(1);
    EXPECT_THAT(Column(list.Grid1, 1), ElementsAre("ARI TİCARET", "YILDIZ ELEKTRONİK"));
    // A search of spaces lists every shown dealer again: the title row plus two.
    list.Text10.SetText("  ");
    kit.Advance(1000);
    EXPECT_EQ(list.Grid1.Rows(), 3);

    kit.Click(list.Command2);
    EXPECT_FALSE(kit.app.IsLoaded<Form26>());
    EXPECT_TRUE(kit.app.Screen<shell::Form8>().Visible());
}

TEST_F(DealerListTest, NewDealerIsStoredCleanedAndTheListRefreshesWithItsSearch) {
    AddDealer("YILDIZ ELEKTRONİK");
    Form26& list = OpenList();
    kit.Type(list.Text10, "EL");
    kit.Advance(1000);
    Form27& card = OpenCard(list, 0);
    EXPECT_FALSE(list.Enabled());
    EXPECT_EQ(card.Caption(), "Yeni Bayi Kaydet");
    EXPECT_EQ(card.Command1.Caption(), "YENİ BAYİ KAYDET");
    EXPECT_FALSE(card.Command14.Visible());
    ScreenTestKit::ExpectCleanLayout(card);

    // A name of spaces alone is refused with a message, and the card stays open.
    card.Text1.SetText("  ");
    kit.Click(card.Command1);
    const auto msg = kit.PopMessage();
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->text, "Bayi Adını Belirtmelisiniz...");
    EXPECT_TRUE(kit.app.IsLoaded<Form27>());

    // A name already taken is accepted on the card; Enter goes through the boxes.
    card.Text1.SetText("");
    card.Text1.SetFocus();
    // The leading space is trimmed and i becomes İ, so the name matches the existing dealer; the
    // save still stores it as a second row.
    kit.Type(card.Text1, " yıldız elektronik");
    kit.Enter(card.Text1);
    EXPECT_TRUE(card.Text3.HasFocus());
    card.Text3.SetText("ATATÜRK CAD.\r\nNO 5");
    kit.Enter(card.Text3);
    EXPECT_EQ(card.Text3.Text(), "ATATÜRK CAD.\r\nNO 5");  // Enter types no line break
    // Stored phone numbers lose their spaces and leading zeros: "0212 333 44 55" becomes
    // 2123334455 and "000" becomes empty. The mail and tax number are only trimmed.
    kit.Type(card.Text4, "0212 333 44 55");
    card.Text5.SetText("000");
    card.Text7.SetText(" Bayi@Posta.com ");
    card.Text9.SetText(" 12 34 ");
    kit.Click(card.Command1);

    EXPECT_FALSE(kit.app.IsLoaded<Form27>());
    EXPECT_TRUE(list.Enabled());
    EXPECT_EQ(Integer("SELECT COUNT(*) FROM musteri WHERE mstrunvan='YILDIZ ELEKTRONİK'"), 2);
    auto row = Rows("SELECT * FROM musteri ORDER BY mstrno DESC");
    EXPECT_EQ(row.Text("mstrkod"), "S");
    // Each of \r and \n in the address becomes one space.
    EXPECT_EQ(row.Text("mstradres"), "ATATÜRK CAD.  NO 5");
    EXPECT_EQ(row.Text("mstrev"), "2123334455");
    EXPECT_EQ(row.Text("mstrcep"), "");
    EXPECT_FALSE(row.IsNull("mstris"));
    EXPECT_EQ(row.Text("mstrmail"), "Bayi@Posta.com");
    EXPECT_EQ(row.Text("mstrverno"), "12 34");
    EXPECT_EQ(list.Grid1.Rows(), 2);  // not refreshed yet
    // The list reads again 300 ms after the save and keeps its EL search, so the two matches plus
    // the title make three rows.
    kit.Advance(300);
    EXPECT_EQ(list.Grid1.Rows(), 3);
    EXPECT_EQ(list.Text10.Text(), "EL");
}

TEST_F(DealerListTest, CardChangesOrDeletesTheDealerOnlyAndClosesWhenItIsGone) {
    const int key = AddDealer("ARI TİCARET", "5321112233");
    AddRecord("Gelyer, kalan", "'ARI TİCARET', 100");
    Form26& list = OpenList();
    // The title row opens nothing.
    kit.DblClickCell(list.Grid1, 0, 1);
    EXPECT_FALSE(kit.app.IsLoaded<Form27>());

    Form27& card = OpenCard(list, 1);
    EXPECT_EQ(card.Text20.Text(), std::to_string(key));
    EXPECT_EQ(card.Caption(), "Bayi Bilgi Güncelle - Sil");
    EXPECT_EQ(card.Command1.Caption(), "BAYİ BİLGİSİNİ GÜNCELLE");
    EXPECT_EQ(card.Command14.Caption(), " BAYİ SİL");
    EXPECT_TRUE(card.Command14.Visible());
    EXPECT_EQ(card.Text5.Text(), "5321112233");
    card.Text1.SetText("ARI TİCARET LTD");
    kit.Click(card.Command1);
    EXPECT_EQ(Rows("SELECT mstrunvan FROM musteri").Text(0), "ARI TİCARET LTD");
    // Renaming changes musteri only; the record still names the dealer by its old title.
    EXPECT_EQ(Integer("SELECT COUNT(*) FROM Kayit WHERE Gelyer='ARI TİCARET'"), 1);

    kit.Advance(300);
    Form27& again = OpenCard(list, 1);
    // The answer is queued before the click that asks; No leaves both the dealer and the card in
    // place.
    kit.Answer(forms::vbNo);
    kit.Click(again.Command14);
    const auto question = kit.PopMessage();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->text, "BAYİ BİLGİLERİ SİLİNSİNMİ..?");
    EXPECT_EQ(question->icon, forms::MsgIcon::Question);
    EXPECT_EQ(question->defaultButton, 1);  // No
    EXPECT_TRUE(kit.app.IsLoaded<Form27>());
    kit.Answer(forms::vbYes);
    kit.Click(again.Command14);
    EXPECT_EQ(Integer("SELECT COUNT(*) FROM musteri"), 0);
    // Deleting removes the dealer row but keeps its Kayit record.
    EXPECT_EQ(Integer("SELECT COUNT(*) FROM Kayit"), 1);
    kit.Advance(300);
    EXPECT_EQ(list.Grid1.Rows(), 1);

    // A key deleted meanwhile closes the card at once.
    const int other = AddDealer("YENİ");
    // DealerListChanged makes the list read again after the 300 ms wait, so the new dealer appears
    // in row 1.
    list.DealerListChanged();
    kit.Advance(300);
    kit.DblClickCell(list.Grid1, 1, 1);
    ASSERT_TRUE(kit.app.IsLoaded<Form27>());
    EXPECT_EQ(kit.app.IfLoaded<Form27>()->Text20.Text(), std::to_string(other));
    // The row is deleted while the card is open; after 100 ms and the pending work, the card has
    // closed and the list is enabled again.
    folder.Exec("DELETE FROM musteri WHERE mstrno=" + std::to_string(other) + ";");
    kit.Advance(100);
    kit.app.ProcessPending();
    EXPECT_FALSE(kit.app.IsLoaded<Form27>());
    EXPECT_TRUE(list.Enabled());
}

}  // namespace
}  // namespace kavorin::dealers::testing
