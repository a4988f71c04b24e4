// The earlier-visits window: its query, the visits listed on a fixture and the hand-over of a
// picked visit to the record screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/Forms.h"
#include "record/Form53.h"
#include "support/ProgramFolder.h"
#include "support/ScreenTestKit.h"

namespace kavorin::record {
namespace {

using forms::testing::ScreenTestKit;

// The record screen's fields that the window reads, and what it does with a picked visit.
class RecordScreen : public forms::Form, public VisitOpener {
  public:
    explicit RecordScreen(forms::App& app) : forms::Form(app, "Form7") {}
    // Puts the picked visit's number in Text12 and enables Timer1; the tests read both to tell
    // whether a pick arrived.
    void OpenVisit(program::RecordNumber visit) override {
        Text12.SetText(visit.Text());
        Timer1.SetEnabled(true);
    }
    forms::TextBox Text1{*this, "Text1"};
    forms::ComboBox Combo2{*this, "Combo2"};
    forms::TextBox Text12{*this, "Text12"};
    // Starts disabled; only OpenVisit enables it.
    forms::Timer Timer1{*this, "Timer1", 1};
};

TEST(EarlierVisitsQuery, IsBuiltFromSerialAndModel) {
    struct Case {
        const char* serial;
        const char* model;
        const char* sql;
    };
    // Quotes are doubled, so "SN'1" becomes 'SN''1' and the injected text stays inside the
    // literal; empty inputs still give both conditions, with ''.
    const Case cases[] = {
        {"SN100", "X-200",
         "SELECT gelsay,Kayitno,Geltar,SeriNo,Marka,Model FROM Kayit WHERE SeriNo='SN100' AND "
         "Model='X-200' ORDER BY Geltar;"},
        {"", "",
         "SELECT gelsay,Kayitno,Geltar,SeriNo,Marka,Model FROM Kayit WHERE SeriNo='' AND "
         "Model='' ORDER BY Geltar;"},
        {"SN'1", "A' OR '1'='1",
         "SELECT gelsay,Kayitno,Geltar,SeriNo,Marka,Model FROM Kayit WHERE SeriNo='SN''1' AND "
         "Model='A'' OR ''1''=''1' ORDER BY Geltar;"},
    };
    // VisitsQuery is static and builds the text without touching a database.
    for (const Case& c : cases) EXPECT_EQ(Form53::VisitsQuery(c.serial, c.model), c.sql);
}

struct EarlierVisits : ::testing::Test {
    ScreenTestKit kit;
    testing::ProgramFolder folder;
    RecordScreen* screen = nullptr;

    EarlierVisits() {
        folder.Install(kit.app);
        testing::ProgramFolder::SignIn(kit.app, "AHMET");
        // Three visits of one device (one under another brand), entered out of date order, and
        // devices that differ in the serial number or the model only.
        folder.Exec(
            "INSERT INTO Kayit (Kayitno, gelsay, Geltar, SeriNo, Marka, Model) VALUES "
            "(11, 2, '2023-06-10', 'SN100', 'ARÇELİK', 'X-200'),"
            "(12, 1, '2022-01-05', 'SN100', 'ARÇELİK', 'X-200'),"
            "(13, 1, '2023-02-01', 'SN100', 'BEKO', 'X-300'),"
            "(14, 3, '2024-03-01', 'sn100', 'BEKO', 'X-200'),"
            "(15, 1, '2024-03-02', 'SN101', 'ARÇELİK', 'X-200'),"
            "(16, 1, '2024-03-03', 'SN''7', 'ARÇELİK', 'X-200');");
        // Text12 "14" is the record already open; the tests check that it stays unchanged when no
        // visit is picked.
        screen = &kit.Open<RecordScreen>();
        screen->Text12.SetText("14");
    }

    // Opens the window as the record screen's "ÖNCEKİ GELİŞLERİ" does.
    Form53& Open(const std::string& serial, const std::string& model) {
        screen->Text1.SetText(serial);
        screen->Combo2.SetText(model);
        // The record screen is disabled before the window opens; the tests expect a pick or a
        // close to enable it again.
        screen->SetEnabled(false);
        Form53& w = kit.app.Screen<Form53>();
        w.Move(1550, 6650);
        // The hand-over reads the texts back from the record screen's fields, so spaces typed
        // there reach the window.
        w.TakeHandOver({*screen, screen->Text1.Text(), screen->Combo2.Text()});
        w.Show();
        // Running pending events lets the window load its list before the test reads the grid.
        kit.app.ProcessPending();
        return w;
    }

    // Skips header row 0; a grid of 4 rows gives 3 strings.
    static std::vector<std::string> Column(const forms::FlexGrid& g, int col) {
        std::vector<std::string> out;
        for (int r = 1; r < g.Rows(); ++r) out.push_back(std::string(g.TextMatrix(r, col)));
        return out;
    }
};

TEST_F(EarlierVisits, ListsTheVisitsOfSerialAndModelOldestFirst) {
    // The screen's texts are trimmed; the brand takes no part.
    Form53& w = Open(" SN100 ", "X-200  ");
    const forms::FlexGrid& g = w.Grid1;
    EXPECT_EQ(w.Data1.RecordSource(),
              "SELECT gelsay,Kayitno,Geltar,SeriNo,Marka,Model FROM Kayit WHERE SeriNo='SN100' "
              "AND Model='X-200' ORDER BY Geltar;");
    // Header plus visits 12, 11 and 14. Row 14, stored as 'sn100', is listed, so the serial match
    // ignores case; 13 (model X-300) and 15 (SN101) are left out.
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(Column(g, 1), (std::vector<std::string>{"12", "11", "14"}));
    // Ordering by Geltar puts 2022-01-05 before 2023-06-10 and 2024-03-01, shown as dd.mm.yyyy.
    EXPECT_EQ(Column(g, 2), (std::vector<std::string>{"05.01.2022", "10.06.2023", "01.03.2024"}));
    EXPECT_EQ(Column(g, 4), (std::vector<std::string>{"ARÇELİK", "ARÇELİK", "BEKO"}));

    const std::vector<std::string> titles{"",        "KAYIT NO", "GELİŞ TARİHİ",
                                          "SERİ NO", "MARKA",    "MODEL"};
    // Column 0 has width 0 and no title, so it is hidden; columns 1 to 5 are centred.
    const std::vector<int> widths{0, 1500, 1800, 2200, 2200, 2200};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(g.TextMatrix(0, c), titles[static_cast<std::size_t>(c)]);
        EXPECT_EQ(g.ColWidth(c), widths[static_cast<std::size_t>(c)]);
        if (c > 0) {
            EXPECT_EQ(g.ColAlignment(c), forms::flexAlignCenterCenter);
        }
    }
    EXPECT_EQ(w.Caption(), "Önceki Gelişleri");
    ScreenTestKit::ExpectCleanLayout(w);
}

TEST_F(EarlierVisits, AQuoteInTheSerialNumberIsSearchedForAsTyped) {
    // Row 16 was inserted as 'SN''7', which is stored as SN'7, so typing one quote finds it
    // without raising a message.
    Form53& w = Open("SN'7", "X-200");
    ASSERT_EQ(w.Grid1.Rows(), 2);
    EXPECT_EQ(w.Grid1.TextMatrix(1, 1), "16");
    EXPECT_EQ(kit.PendingMessages(), 0u);
}

TEST_F(EarlierVisits, DoubleClickOpensTheVisitInTheRecordScreen) {
    Form53& w = Open("SN100", "X-200");
    // Row 2 holds visit 11, the second oldest; the pick enables the record screen and unloads the
    // window.
    kit.DblClickCell(w.Grid1, 2, 3);
    EXPECT_EQ(screen->Text12.Text(), "11");
    EXPECT_TRUE(screen->Timer1.Enabled());
    EXPECT_TRUE(screen->Enabled());
    EXPECT_FALSE(kit.app.IsLoaded<Form53>());
}

TEST_F(EarlierVisits, AnEmptyListIgnoresDoubleClicks) {
    // "YOK" matches no serial, so the grid keeps its titles and any body rows are empty.
    Form53& w = Open("YOK", "X-200");
    EXPECT_EQ(w.Grid1.TextMatrix(0, 1), "KAYIT NO");
    EXPECT_EQ(Column(w.Grid1, 1), (std::vector<std::string>(w.Grid1.Rows() - 1, "")));
    // Double-clicks on the title row and on an empty row pick nothing: the window stays open and
    // the record screen stays disabled until the close.
    for (int row : {0, 1}) kit.DblClickCell(w.Grid1, row, 1);
    EXPECT_TRUE(kit.app.IsLoaded<Form53>());
    EXPECT_EQ(screen->Text12.Text(), "14");
    EXPECT_FALSE(screen->Timer1.Enabled());
    EXPECT_FALSE(screen->Enabled());

    kit.Close(w);
    EXPECT_TRUE(screen->Enabled());
    EXPECT_EQ(screen->Text12.Text(), "14");
}

TEST_F(EarlierVisits, AMissingDatabaseShowsTheFailureAndAnEmptyList) {
    // Points the main database path at a file that does not exist in the folder.
    kit.app.Globals().gMainDbPath = (folder.Dir() / "Data" / "YOK.mdb").string();
    Form53& w = Open("SN100", "X-200");
    const auto msg = kit.PopMessage();
    ASSERT_TRUE(msg);
    // rfind with position 0 checks that the message starts with the error-number label.
    EXPECT_EQ(msg->text.rfind("Hata No  :", 0), 0u) << msg->text;
    EXPECT_NE(msg->text.find("\nAçıklama : "), std::string::npos);
    EXPECT_EQ(msg->icon, forms::MsgIcon::Exclamation);
    EXPECT_EQ(w.Grid1.TextMatrix(0, 1), "KAYIT NO");
    // With the list empty after the failure, a double-click leaves the window open.
    kit.DblClickCell(w.Grid1, 1, 1);
    EXPECT_TRUE(kit.app.IsLoaded<Form53>());
    kit.Close(w);
    EXPECT_TRUE(screen->Enabled());
}

}  // namespace
}  // namespace kavorin::record
