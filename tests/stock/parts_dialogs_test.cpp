// The parts list and its dialogs: the views and searches, new parts with typed and automatic
// codes, the update, the deletions, the stock entry and exit, each write with its movement row.

#include "stock/Form201.h"
#include "stock/Form202.h"
#include "stock/Form203.h"
#include "stock/Form204.h"
#include "stock/stock_support.h"

namespace kavorin::stock::testing {
namespace {

class PartsTest : public StockTest {
  protected:
    // Selects the part's row in the list and presses the button; the dialog loads its part.
    template <class D>
    D& OpenFor(Form20& list, const std::string& code, forms::CommandButton& button) {
        const int row = RowOf(list.Grid1, code);
        EXPECT_GT(row, 0) << code;
        kit.ClickCell(list.Grid1, row, 1);
        EXPECT_TRUE(kit.Click(button)) << button.Name();
        kit.Advance(250);
        auto* dialog = kit.app.IfLoaded<D>();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
};

TEST_F(PartsTest, ListShowsViewsAndSearchesWithWarningFlags) {
    AddPart("AB-1", "EKRAN KABLOSU", 0, 10, true, 2);
    AddPart("AB-2", "GÜÇ KARTI", 5, 10, false, 9, "K2");
    AddPart("CD-1", "KABLO", -1, 10, true, 0, "K3");
    Form20& list = OpenList();
    ASSERT_EQ(list.Grid1.Rows(), 4);
    EXPECT_EQ(list.Grid1.TextMatrix(0, 1), "PARÇA KODU");
    EXPECT_EQ(list.Grid1.TextMatrix(1, 7), "EVET");
    EXPECT_EQ(list.Grid1.TextMatrix(2, 7), "HAYIR");
    EXPECT_EQ(list.Text33.Text(), "0");
    EXPECT_FALSE(list.Command29.Enabled());

    struct Case {
        forms::Control* source;
        const char* typed;
        std::vector<std::string> codes;
    };
    const std::vector<Case> cases = {
        {&list.Command24, nullptr, {"AB-2"}},          // in stock
        {&list.Command25, nullptr, {"AB-1", "CD-1"}},  // at minimum, negative included
        {&list.Command23, nullptr, {"AB-1", "AB-2", "CD-1"}},
        {&list.Text20, "AB", {"AB-1", "AB-2"}},
        {&list.Text21, "KABLO", {"AB-1", "CD-1"}},  // by name
        {&list.Text22, "K", {"AB-2", "CD-1"}},
        {&list.Text20, "'", {}},  // a quote stays inside the pattern
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source->Name() + (c.typed ? std::string(" ") + c.typed : ""));
        if (c.typed) {
            auto& box = dynamic_cast<forms::TextBox&>(*c.source);
            box.SetText("");
            box.SetText(c.typed);
        } else {
            kit.Click(*c.source);
        }
        kit.Advance(100);
        std::vector<std::string> codes;
        for (int r = 1; r < list.Grid1.Rows(); ++r)
            codes.push_back(std::string(list.Grid1.TextMatrix(r, 1)));
        EXPECT_EQ(codes, c.codes);
    }
    // Emptying a search box empties the grid and runs nothing.
    list.Text20.SetText("");
    kit.Advance(500);
    EXPECT_EQ(list.Grid1.Rows(), 1);
}

TEST_F(PartsTest, PartButtonsFollowSelectionAndRights) {
    AddPart("AB-1", "EKRAN", 3);
    auto& g = kit.app.Globals();
    g.gUserRights[56] = '0';  // no entry right
    Form20& list = OpenList();
    kit.ClickCell(list.Grid1, 1, 1);
    EXPECT_EQ(list.Text1.Text(), "AB-1");
    EXPECT_EQ(list.Text6.Text(), "3");
    EXPECT_TRUE(list.Command29.Enabled());
    EXPECT_FALSE(list.Command26.Enabled());
    EXPECT_TRUE(list.Command27.Enabled());
}

TEST_F(PartsTest, NewPartsWithTypedAndAutomaticCodes) {
    EXPECT_EQ(AutomaticPartCode(1), "OPK-0001");
    EXPECT_EQ(AutomaticPartCode(42), "OPK-0042");
    EXPECT_EQ(AutomaticPartCode(10000), "OPK-10000");

    Form20& list = OpenList();
    kit.Click(list.Command28);
    auto* d = kit.app.IfLoaded<Form201>();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(list.Enabled());
    EXPECT_EQ(d->M1.Text(), "0");
    EXPECT_EQ(d->Text2.Text(), "1");

    // A code typed in lower case is stored upper case; an empty count stores 0.
    kit.Type(d->Text12, "ab-1");
    kit.Type(d->Text5, "ekran");
    d->M2.SetText("12,348");
    kit.Click(d->Command12);
    EXPECT_EQ(d->Text12.Text(), "");
    EXPECT_EQ(d->M2.Text(), "0");
    EXPECT_TRUE(d->Text12.HasFocus());  // the next code goes where the tab order starts
    // The same code in another letter case is taken.
    kit.Type(d->Text12, "Ab-1");
    kit.Type(d->Text5, "X");
    kit.Click(d->Command12);
    EXPECT_EQ(NextMessage(), "Bu Parça Koduyla Başka Parça Tanımlanmış... !");
    // Automatic code: a refused save keeps the code it formed.
    kit.Click(d->Check1);
    EXPECT_FALSE(d->Text12.Enabled());
    d->Text5.SetText("");
    kit.Click(d->Command12);
    EXPECT_EQ(NextMessage(), "Parça Adını Belirtmelisiniz... !");
    EXPECT_EQ(d->Text12.Text(), "OPK-0002");
    kit.Type(d->Text5, "KART");
    d->Text3.SetText("25");
    d->M1.SetText(" ");
    kit.Click(d->Command12);
    EXPECT_EQ(NextMessage(), "Alış Fiyatını Belirtmelisiniz... !");
    // A date typed into a price box is no price: it is neither joined into one nor saved as 0,
    // and its refusal names the box and puts the focus in it.
    d->M1.SetText("31.02.2024");
    kit.Click(d->Command12);
    EXPECT_EQ(NextMessage(),
              "Alış Fiyatı Yanlış Girildi. Tutarı 1.250,75 Biçiminde Yazmalısınız... !");
    EXPECT_TRUE(d->M1.HasFocus());
    d->M1.SetText("99999999999999999");
    kit.Click(d->Command12);
    EXPECT_EQ(NextMessage(), "Alış Fiyatı Çok Büyük. En Fazla 9.999.999.999.999,99 Olabilir... !");
    d->M1.SetText("0");
    kit.Click(d->Command12);
    EXPECT_EQ(kit.PendingMessages(), 0u);
    EXPECT_TRUE(d->Text5.HasFocus());  // the code is formed: the name comes first

    auto rs = folder.Main().OpenRecordset("SELECT * FROM Parca ORDER BY parcaid");
    EXPECT_EQ(rs.Text("parcakodu"), "AB-1");
    EXPECT_EQ(rs.Integer("paradet"), 0);
    EXPECT_DOUBLE_EQ(rs.Number("parsatfiyat"), 12.35);
    EXPECT_TRUE(rs.Bool("parminuyar"));
    rs.MoveNext();
    EXPECT_EQ(rs.Text("parcakodu"), "OPK-0002");
    EXPECT_EQ(rs.Integer("paradet"), 25);
    EXPECT_EQ(Moves(), (std::vector<std::string>{
                           "GIRIS AB-1 0 0 0 | PARCA TANIMLAMASI YAPILDI | - | -",
                           "GIRIS OPK-0002 0 25 25 | PARCA TANIMLAMASI YAPILDI | - | -"}));
    kit.Advance(100);
    EXPECT_EQ(list.Grid1.Rows(), 3);
    kit.Close(*d);
    EXPECT_TRUE(list.Enabled());
}

TEST_F(PartsTest, EntryAndExitMoveTheStoredCountWithTheirRows) {
    struct Case {
        bool exit;
        long long stock;
        const char* quantity;
        const char* ready;  // the ready text's button, or nullptr
        long long after;
        const char* move;
    };
    const Case cases[] = {
        {false, 5, "3", nullptr, 8, "GIRIS P 5 3 8 | PARÇA GİRİŞİ YAPILDI | - | ''"},
        {false, 30000, "0012", nullptr, 30012,
         "GIRIS P 30000 12 30012 | PARÇA GİRİŞİ YAPILDI | - | ''"},
        {false, 0, "9999", "Command30", 9999,
         "GIRIS P 0 9999 9999 | STOK ADETİNİ GÜNCELLEMEK İÇİN PARÇA GİRİŞİ YAPILDI | - | ''"},
        {true, 5, "7", nullptr, -2, "CIKIS P 5 7 -2 | PARÇA ÇIKIŞI YAPILDI | DIGER | ''"},
        {true, 5, "2", "Command31", 3, "CIKIS P 5 2 3 | BAYİYE PARÇA ÇIKIŞI YAPILDI | BAYI | ''"},
        {true, -32768, "1", "Command32", -32769,
         "CIKIS P -32768 1 -32769 | TEKNİSYENE PARÇA ÇIKIŞI YAPILDI | TEKNISYEN | ''"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.exit ? "exit " : "entry ") + c.quantity);
        folder.Exec("DELETE FROM Parca; DELETE FROM parcahar;");
        const long long id = AddPart("P", "PARÇA", c.stock);
        Form20& list = OpenList();
        StockMoveDialog* d = nullptr;
        if (c.exit)
            d = &OpenFor<Form204>(list, "P", list.Command27);
        else
            d = &OpenFor<Form203>(list, "P", list.Command26);
        EXPECT_EQ(d->Text12.Text(), "P");
        EXPECT_EQ(d->Text3.Text(), std::to_string(c.stock));
        EXPECT_FALSE(list.Enabled());
        if (c.ready) kit.Click(*d->FindControl(c.ready));
        kit.Type(d->Text4, c.quantity);
        kit.Click(d->Command12);
        EXPECT_EQ(Stock(id), c.after);
        EXPECT_EQ(Moves(), std::vector<std::string>{c.move});
        EXPECT_TRUE(list.Enabled());
        kit.Close(list);
    }
}

TEST_F(PartsTest, RefusedQuantityAndVanishedPartWriteNothing) {
    const long long id = AddPart("P", "PARÇA", 4);
    Form20& list = OpenList();
    Form204& d = OpenFor<Form204>(list, "P", list.Command27);
    kit.Type(d.Text4, "0000");
    kit.Click(d.Command12);
    EXPECT_EQ(NextMessage(), "Çıkış Yapılacak Adeti Belirtmelisiniz... !");
    EXPECT_NE(kit.app.IfLoaded<Form204>(), nullptr);
    // The part is deleted elsewhere while the dialog is open.
    folder.Exec("DELETE FROM Parca;");
    d.Text4.SetText("1");
    kit.Click(d.Command12);
    EXPECT_EQ(NextMessage(), "Seçilen Parça Stokta Bulunamadı !");
    EXPECT_TRUE(Moves().empty());
    EXPECT_EQ(kit.app.IfLoaded<Form204>(), nullptr);
    EXPECT_TRUE(list.Enabled());
    (void)id;
}

TEST_F(PartsTest, DeletionsRecordTheStoredCount) {
    const long long a = AddPart("A", "BİR", 3);
    AddPart("B", "İKİ", 7);
    Form20& list = OpenList();
    kit.ClickCell(list.Grid1, RowOf(list.Grid1, "A"), 1);
    kit.Answer(forms::vbNo);
    kit.Click(list.Command29);
    EXPECT_EQ(Stock(a), 3);
    // The count stored at the moment of the deletion goes out, not the one the list shows.
    folder.Exec("UPDATE Parca SET paradet=4 WHERE parcakodu='A';");
    kit.Answer(forms::vbYes);
    kit.Click(list.Command29);
    kit.Advance(100);
    EXPECT_EQ(Stock(a), -99999);
    EXPECT_EQ(list.Text33.Text(), "0");
    // A part deleted elsewhere meanwhile writes no second row.
    kit.ClickCell(list.Grid1, RowOf(list.Grid1, "B"), 1);
    folder.Exec("DELETE FROM Parca;");
    kit.Answer(forms::vbYes);
    kit.Click(list.Command29);
    EXPECT_EQ(Moves(), std::vector<std::string>{"CIKIS A 4 4 0 | PARCA STOKTAN SILINDI | - | -"});

    // The update dialog's deletion.
    const long long c = AddPart("C", "ÜÇ", 0);
    kit.Advance(100);
    kit.DblClickCell(list.Grid1, RowOf(list.Grid1, "C"), 2);
    kit.Advance(250);
    auto* d = kit.app.IfLoaded<Form202>();
    ASSERT_NE(d, nullptr);
    kit.Answer(forms::vbYes);
    kit.Click(d->Command14);
    EXPECT_EQ(Stock(c), -99999);
    EXPECT_EQ(Moves().back(), "CIKIS C 0 0 0 | PARCA STOKTAN SILINDI | - | ''");
    EXPECT_TRUE(list.Enabled());
}

TEST_F(PartsTest, UpdateWritesMasterDataAndHandsOver) {
    const long long id = AddPart("P", "ESKİ AD", 6);
    folder.Exec("UPDATE Parca SET parminstok=NULL, parsatfiyat=12.5;");
    Form20& list = OpenList();
    kit.DblClickCell(list.Grid1, 1, 1);
    kit.Advance(250);
    auto* d = kit.app.IfLoaded<Form202>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Text2.Text(), "0");
    EXPECT_EQ(d->M2.Text(), "12,5");
    EXPECT_FALSE(d->Text12.Enabled());
    // It opens on the name, the first box that can be changed; Tab never reaches "KAPAT".
    EXPECT_TRUE(d->Text5.HasFocus());
    for (int i = 0; i < 12; ++i) {
        kit.Tab(*d);
        EXPECT_FALSE(d->Command2.HasFocus());
    }
    d->M2.SetText("");
    d->M3.SetText("");
    kit.Click(d->Command12);
    EXPECT_EQ(NextMessage(), "Satış Fiyatını Belirtmelisiniz... !");
    d->M2.SetText("20");
    d->M3.SetText("15,5");
    d->Text5.SetText("  YENİ AD ");
    kit.Click(d->Command12);
    auto rs = folder.Main().OpenRecordset("SELECT * FROM Parca");
    EXPECT_EQ(rs.Text("parcaadi"), "YENİ AD");
    EXPECT_DOUBLE_EQ(rs.Number("parbayifiyat"), 15.5);
    EXPECT_EQ(rs.Integer("paradet"), 6);
    EXPECT_TRUE(Moves().empty());
    EXPECT_TRUE(list.Enabled());

    // The hand-over to the entry keeps the list disabled until the entry closes.
    kit.Advance(100);
    kit.DblClickCell(list.Grid1, 1, 1);
    kit.Advance(250);
    kit.Click(kit.app.IfLoaded<Form202>()->Command26);
    kit.Advance(250);
    auto* entry = kit.app.IfLoaded<Form203>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(kit.app.IfLoaded<Form202>(), nullptr);
    EXPECT_FALSE(list.Enabled());
    EXPECT_EQ(entry->Text5.Text(), "YENİ AD");
    kit.Click(entry->Command2);
    EXPECT_TRUE(list.Enabled());

    // A part that is gone: the message, the dialog closes, the list is usable again.
    folder.Exec("DELETE FROM Parca;");
    kit.DblClickCell(list.Grid1, 1, 1);
    kit.Advance(250);
    EXPECT_EQ(NextMessage(), "Seçilen Parça Stokta Bulunamadı !");
    EXPECT_EQ(kit.app.IfLoaded<Form202>(), nullptr);
    EXPECT_TRUE(list.Enabled());
    (void)id;
}

}  // namespace
}  // namespace kavorin::stock::testing
