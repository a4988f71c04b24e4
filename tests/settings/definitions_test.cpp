#include <gtest/gtest.h>

#include "intake/Form1.h"
#include "settings/Form240.h"
#include "settings/SettingsLook.h"
#include "settings_fixture.h"
#include "support/StatementFaults.h"
#include "support/TestEngine.h"

namespace kavorin::settings::testing {
namespace {

class Definitions : public SettingsScreens {
  protected:
    Form240& OpenEditor() {
        auto& f = Open<Form240>(main->genayartan);
        kit.Advance(100);  // the list is read, then highlighted
        return f;
    }
    // The rows of the grid from column `col`, joined by "|".
    static std::string GridColumn(const Form240& f, int col) {
        std::string out;
        for (int r = 1; r < f.Grid1.Rows(); ++r)
            out += (r > 1 ? "|" : "") + std::string(f.Grid1.TextMatrix(r, col));
        return out;
    }
    void Choose(forms::OptionButton& option) {
        kit.Click(option);
        kit.Advance(100);
    }
    void Save(forms::TextBox& box, const std::string& text, forms::CommandButton& button) {
        box.SetText(text);
        kit.Click(button);
        kit.Advance(100);
    }
};

TEST_F(Definitions, OpensOnTheBrandsAndReloadsTheCacheWhenClosed) {
    folder.Exec(
        "INSERT INTO tblgeneltan (genkod, gentan) VALUES ('3','VESTAL'),('3','ARÇELİK'),"
        "('6','TV');");
    auto& f = OpenEditor();
    EXPECT_FALSE(main->Visible());
    EXPECT_EQ(f.Caption(), "Genel Ayarlar - Tanımlar");
    EXPECT_TRUE(f.Option3.Value());
    EXPECT_EQ(f.Option3.BackColor(), kChosenBack);
    EXPECT_EQ(f.Option4.BackColor(), kScreenBack);
    EXPECT_EQ(f.Frame1.Caption(), "MARKA TANIMLA");
    EXPECT_TRUE(f.Frame1.Visible());
    EXPECT_FALSE(f.Frame2.Visible());
    EXPECT_EQ(f.Grid1.TextMatrix(0, 2), "MARKA TANIMLARI");
    EXPECT_EQ(GridColumn(f, 2), "ARÇELİK|VESTAL");
    EXPECT_EQ(f.Text1.MaxLength(), 20);
    EXPECT_FALSE(f.Check1.Checked());
    ScreenTestKit::ExpectCleanLayout(f);

    Save(f.Text1, "beko", f.Command1);
    kit.Close(f);
    EXPECT_TRUE(main->Visible());
    kit.Advance(300);  // the main screen's cache load
    EXPECT_EQ(values.brands.Items(), (std::vector<std::string>{"ARÇELİK", "BEKO", "VESTAL"}));
}

TEST_F(Definitions, ListEntriesAreCleanedAndAddedOncePerList) {
    auto& f = OpenEditor();
    f.Text1.SetText("vestal");
    kit.Enter(f.Text1);  // Enter saves as the button does
    kit.Advance(100);
    EXPECT_EQ(f.Text1.Text(), "");
    Save(f.Text1, "  o'kİ\tsan  ", f.Command1);
    Save(f.Text1, "   ", f.Command1);
    Save(f.Text1, "VESTAL ", f.Command1);  // already in the list
    EXPECT_EQ(f.Text1.Text(), "");
    EXPECT_EQ(Column("SELECT gentan FROM tblgeneltan WHERE genkod='3' ORDER BY genid;", "gentan"),
              "VESTAL|O Kİ SAN");
    EXPECT_EQ(GridColumn(f, 2), "O Kİ SAN|VESTAL");

    // Typed keys: upper case, quotes refused.
    kit.Type(f.Text1, "i'ı\"x");
    EXPECT_EQ(f.Text1.Text(), "İIX");
    f.Text1.SetText("");

    // The same text in another list; the caption with its closing blank.
    Choose(f.Option10);
    EXPECT_EQ(f.Frame1.Caption(), "YAPILAN İŞLEM  TANIMLA");
    EXPECT_EQ(f.Grid1.TextMatrix(0, 2), "YAPILAN İŞLEM  TANIMLARI");
    EXPECT_EQ(f.Text1.MaxLength(), 100);
    EXPECT_EQ(f.Grid1.Rows(), 1);
    Save(f.Text1, "vestal", f.Command1);
    EXPECT_EQ(Column("SELECT gentan FROM tblgeneltan WHERE genkod='10';", "gentan"), "VESTAL");
    Choose(f.Option30);
    EXPECT_EQ(f.Text1.MaxLength(), 50);
}

TEST_F(Definitions, TechniciansAreSavedWithGroupedNumbersAndReplacedByName) {
    auto& f = OpenEditor();
    Choose(f.Option2);
    EXPECT_TRUE(f.Frame3.Visible());
    EXPECT_EQ(f.Grid1.TextMatrix(0, 1), "TEKNİSYEN");
    EXPECT_EQ(f.Grid1.TextMatrix(0, 2), "CEP_TELEFONU");
    struct Case {
        const char* name;
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {{"ali", "1234567890", "0 123 456 78 90"},
                          {"BEKİR", "01234567890", "0 123 456 78 90"},
                          {"CEM", "1234567", "123 45 67"},
                          {"DENİZ", "12345", "12345"},
                          {"EMRE", " 0 123 456 78 90 ", "0 123 456 78 90"}};
    for (const Case& c : cases) {
        f.Text3.SetText(c.name);
        Save(f.Text4, c.typed, f.Command3);
    }
    EXPECT_EQ(
        Column("SELECT gendetay FROM tblgeneltan WHERE genkod='2' ORDER BY gentan;", "gendetay"),
        "0 123 456 78 90|0 123 456 78 90|123 45 67|12345|0 123 456 78 90");
    EXPECT_EQ(GridColumn(f, 1), "ALİ|BEKİR|CEM|DENİZ|EMRE");

    // A click fills the boxes; saving the same name with no number clears the number.
    kit.ClickCell(f.Grid1, 3, 1);
    EXPECT_EQ(f.Text3.Text(), "CEM");
    EXPECT_EQ(f.Text4.Text(), "123 45 67");
    Save(f.Text4, "", f.Command3);
    EXPECT_EQ(Count("SELECT * FROM tblgeneltan WHERE genkod='2';"), 5);
    EXPECT_EQ(Column("SELECT gendetay FROM tblgeneltan WHERE gentan='CEM';", "gendetay"), "");

    Save(f.Text3, "  ", f.Command3);
    EXPECT_EQ(NextMessage(), "Teknisyen Adını Belirtmelisiniz... !");
}

TEST_F(Definitions, PairsNeedABrandAndAModelAndListByBrand) {
    folder.Exec("INSERT INTO tblgeneltan (genkod, gentan) VALUES ('3','VESTAL'),('3','ARÇELİK');");
    values.brands.Add("VESTAL");
    values.brands.Add("ARÇELİK");
    folder.Exec("INSERT INTO Model (Marka, Model) VALUES ('ARÇELİK','A1'),('VESTAL','V2');");
    auto& f = OpenEditor();
    Choose(f.Option50);
    EXPECT_TRUE(f.Frame2.Visible());
    EXPECT_EQ(f.Combo2.ListCount(), 2);
    EXPECT_EQ(GridColumn(f, 2), "A1|V2");
    kit.Click(f.Command2);
    EXPECT_EQ(NextMessage(), "Markayı Belirtmelisiniz... !");
    kit.Select(f.Combo2, "VESTAL");
    kit.Advance(100);
    EXPECT_EQ(GridColumn(f, 2), "V2");
    EXPECT_EQ(f.ActiveControl(), &f.Text2);
    Save(f.Text2, " ' ", f.Command2);
    EXPECT_EQ(NextMessage(), "Model Adını Belirtmelisiniz... !");
    Save(f.Text2, "v1", f.Command2);
    Save(f.Text2, "V2", f.Command2);
    EXPECT_EQ(GridColumn(f, 2), "V1|V2");
    EXPECT_EQ(f.Combo2.Text(), "VESTAL");
    EXPECT_EQ(Count("SELECT * FROM Model;"), 3);

    // Deleting a pair removes that row only.
    f.Check1.SetValue(forms::vbChecked);
    kit.DblClickCell(f.Grid1, 1, 2);
    kit.Advance(100);
    EXPECT_EQ(Column("SELECT Model FROM Model ORDER BY Model;", "Model"), "A1|V2");
}

// Every change reloads the main screen's cache at once, and the open screens take the new lists:
// the editor's own brand choice and the intake beside it, whose choices and typing stay.
TEST_F(Definitions, EveryChangeReachesTheListsOfTheOpenScreens) {
    auto& intake = Open<intake::Form1>(main->cihkay);
    kit.Advance(200);                   // the intake's reset fills its lists
    kit.Type(intake.Combo3, "vestal");  // a brand not in the list yet
    auto& f = OpenEditor();
    EXPECT_TRUE(intake.Visible());
    Save(f.Text1, "vestal", f.Command1);
    kit.Advance(300);  // the main screen's cache load
    Choose(f.Option50);
    EXPECT_GE(f.Combo2.FindItem("VESTAL"), 0);
    kit.Select(f.Combo2, "VESTAL");
    kit.Advance(100);
    Save(f.Text2, "v100", f.Command2);
    Choose(f.Option2);
    f.Text3.SetText("ayşe");
    Save(f.Text4, "5321112233", f.Command3);
    kit.Advance(300);

    EXPECT_GE(intake.Combo3.FindItem("VESTAL"), 0);
    EXPECT_EQ(intake.Combo3.Text(), "VESTAL");
    EXPECT_GE(intake.Combo2.FindItem("V100"), 0);
    EXPECT_GE(intake.Combo9.FindItem("AYŞE"), 0);
    EXPECT_EQ(intake.Combo9.ListCount(), 1);  // once, however often the cache loaded
    kit.Select(intake.Combo9, "AYŞE");
    EXPECT_EQ(intake.Combo9.Text(), "AYŞE");

    // A later change keeps what was chosen on the intake.
    Choose(f.Option3);
    Save(f.Text1, "beko", f.Command1);
    kit.Advance(300);
    EXPECT_EQ(intake.Combo9.Text(), "AYŞE");
    EXPECT_EQ(intake.Combo3.Text(), "VESTAL");
    EXPECT_GE(intake.Combo3.FindItem("BEKO"), 0);
}

// The same entry saved at two workstations at once: the second waits for the first one's save
// (here until its short wait ends, and says so) and finds the entry when it saves again; the
// list holds it once.
TEST_F(Definitions, AnEntrySavedAtTwoWorkstationsAtOnceIsStoredOnce) {
    OtherWorkstation other(folder, "MEHMET");
    auto& a = OpenEditor();
    auto& b = other.Open<Form240>(other.main->genayartan);
    other.kit.Advance(100);
    kavorin::testing::SetBusyWait(b.Data1.database(), 100);
    b.Text1.SetText("ARÇELİK");
    bool met = false;
    kavorin::testing::SetStatementFault(a.Data1.database(),
                                        [&](std::int64_t, std::string_view sql) {
                                            // The other saves just as this one adds the entry it
                                            // found missing.
                                            if (met || sql.substr(0, 6) != "INSERT") return;
                                            met = true;
                                            other.kit.Click(b.Command1);
                                        });
    Save(a.Text1, "ARÇELİK", a.Command1);
    kavorin::testing::SetStatementFault(a.Data1.database(), nullptr);
    ASSERT_TRUE(met);
    const auto busy = other.kit.PopMessage();
    ASSERT_TRUE(busy);
    // On a server, in the words of another computer's save.
    EXPECT_NE(busy->text.find(kavorin::testing::OnPostgres()
                                  ? "Başka bir bilgisayar şu anda kayıt yapıyor"
                                  : "başka bir işlem tarafından kullanılıyor"),
              std::string::npos)
        << busy->text;
    EXPECT_EQ(b.Text1.Text(), "ARÇELİK");
    other.kit.Click(b.Command1);
    EXPECT_EQ(other.kit.PendingMessages(), 0u);
    EXPECT_EQ(Count("SELECT * FROM tblgeneltan WHERE genkod='3' AND gentan='ARÇELİK';"), 1);
}

TEST_F(Definitions, DeletingNeedsTheBoxAndRemovesOneRowOnly) {
    folder.Exec(
        "INSERT INTO tblgeneltan (genkod, gentan) VALUES ('3','BEKO'),('3','VESTAL'),"
        "('6','BEKO');");
    auto& f = OpenEditor();
    kit.DblClickCell(f.Grid1, 1, 2);
    EXPECT_EQ(NextMessage(), "Tanım Bilgi Silem Aktif Değil... !");
    EXPECT_EQ(Count("SELECT * FROM tblgeneltan;"), 3);
    f.Check1.SetValue(forms::vbChecked);
    kit.DblClickCell(f.Grid1, 1, 2);
    kit.Advance(100);
    EXPECT_EQ(kit.PendingMessages(), 0u);
    EXPECT_EQ(GridColumn(f, 2), "VESTAL");
    EXPECT_EQ(Column("SELECT gentan FROM tblgeneltan WHERE genkod='6';", "gentan"), "BEKO");

    // An empty list: a double click does nothing.
    Choose(f.Option8);
    kit.DblClickCell(f.Grid1, 0, 2);
    EXPECT_EQ(kit.PendingMessages(), 0u);
    EXPECT_EQ(Count("SELECT * FROM tblgeneltan;"), 2);
}

}  // namespace
}  // namespace kavorin::settings::testing
