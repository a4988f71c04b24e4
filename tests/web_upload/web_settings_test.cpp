/*
 * Exercises the frmwebayar settings screen as a user would, opening it from the main Form8 menu
 * item webdbol. The fixture installs a signed-in program folder, shows the main form and lets a
 * second pass. NextMessage turns the next queued message box into its text plus ' !' for an
 * exclamation icon or ' i' otherwise. Setting reads back from tblgeneltan the stored value of web
 * setting i. The tests check the order of the input checks, what Save writes, the column limit on
 * the address and password, and the test upload against LocalServer.
 */
#include <gtest/gtest.h>

#include "platform/http/HttpClient.h"
#include "program/ProgramValues.h"
#include "shell/Form8.h"
#include "shell/Screens.h"
#include "support/ProgramFolder.h"
#include "support/ScreenTestKit.h"
#include "web_upload/LocalServer.h"
#include "web_upload/frmwebayar.h"

namespace kavorin::web_upload {
namespace {

using forms::testing::ScreenTestKit;
using kavorin::testing::ProgramFolder;

class WebSettingsScreen : public ::testing::Test {
  protected:
    WebSettingsScreen() {
        folder.Install(kit.app);
        ProgramFolder::SignIn(kit.app, "AHMET");
        kit.app.SetService<http::HttpClient>(http::MakeCurlHttpClient());
        shell::RegisterScreens(kit.app);
        main = &kit.app.Screen<shell::Form8>();
        main->Show();
        kit.Advance(1000);
    }
    frmwebayar& Open() {
        EXPECT_TRUE(kit.Choose(main->webdbol));
        auto* f = kit.app.IfLoaded<frmwebayar>();
        // Throwing ends the test at once instead of dereferencing a screen that did not load.
        if (f == nullptr) throw std::runtime_error("not opened");
        return *f;
    }
    std::string NextMessage() {
        const auto m = kit.PopMessage();
        if (!m) return "<none>";
        return m->text + (m->icon == forms::MsgIcon::Exclamation ? " !" : " i");
    }
    std::string Setting(int i) {
        // Web setting i is stored under genkod 600 + i, e.g. setting 7 under '607'.
        auto rs = folder.Main().OpenRecordset("SELECT gentan FROM tblgeneltan WHERE genkod='" +
                                              std::to_string(600 + i) + "';");
        return rs.Eof() ? std::string("<none>") : rs.Text("gentan");
    }

    ScreenTestKit kit;
    ProgramFolder folder;
    shell::Form8* main = nullptr;
};

TEST_F(WebSettingsScreen, SaveChecksThenWritesTwentyKeys) {
    auto& f = Open();
    // Opening the settings screen hides the main form until it closes.
    EXPECT_FALSE(main->Visible());
    EXPECT_EQ(f.Caption(), "Online Web Modülü İşlemleri");
    EXPECT_FALSE(f.Command2.Enabled());
    EXPECT_EQ(f.Text8.PasswordChar(), "*");
    ScreenTestKit::ExpectCleanLayout(f);

    // Turning the module on is what enables the test-upload button.
    f.Check1.SetValue(1);
    EXPECT_TRUE(f.Command2.Enabled());
    f.Text7.SetText("   ");
    kit.Click(f.Command1);
    // Save checks the address before the password, and a failed check writes nothing, as
    // Setting(1) shows.
    EXPECT_EQ(NextMessage(), "SUNUCU ADRESİNİ GİRMEDİNİZ !");
    f.Text7.SetText(" http://servis.example.com/ ");  // 26 characters trimmed
    EXPECT_TRUE(f.Command3.Enabled());
    kit.Click(f.Command1);
    EXPECT_EQ(NextMessage(), "SUNUCU ŞİFRESİNİ GİRMEDİNİZ !");
    EXPECT_EQ(Setting(1), "<none>");

    f.Text8.SetText(" gizli ");
    f.Text9.SetText("3");
    kit.Click(f.Command1);
    EXPECT_EQ(kit.PendingMessages(), 0u);
    EXPECT_EQ(kit.app.IfLoaded<frmwebayar>(), nullptr);
    EXPECT_TRUE(main->Visible());
    EXPECT_EQ(Setting(1), "1");
    EXPECT_EQ(Setting(2), "0");
    EXPECT_EQ(Setting(7), "http://servis.example.com/");
    EXPECT_EQ(Setting(8), "gizli");
    // A period of 3 is raised to the least period, 5; '10 dk' below is stored as typed.
    EXPECT_EQ(Setting(9), "5");
    // Keys 601 to 620 are all written, empty ones included.
    EXPECT_EQ(Setting(20), "");
    // Save also updates the in-memory settings, not only the table.
    EXPECT_EQ(program::Values(kit.app).WebSettings[8], "gizli");

    // The next opening shows what was stored; a period "10 dk" keeps its number.
    auto& again = Open();
    EXPECT_EQ(again.Check1.Value(), 1);
    EXPECT_EQ(again.Text9.Text(), "5");
    again.Check1.SetValue(0);
    again.Text7.SetText("http://a.b/");  // 11 characters
    EXPECT_FALSE(again.Command3.Enabled());
    again.Text9.SetText("10 dk");
    kit.Click(again.Command1);
    EXPECT_EQ(Setting(1), "0");
    EXPECT_EQ(Setting(9), "10 dk");
}

// The address and the password hold no more than their settings column keeps.
TEST_F(WebSettingsScreen, AddressAndPasswordFitTheirColumn) {
    auto& f = Open();
    f.Check1.SetValue(1);
    // Both text set by code and typed text stop at 255 characters, the width the saved values
    // keep.
    f.Text7.SetText("http://" + std::string(100000, 'a'));
    kit.Type(f.Text8, std::string(300, 'x'));
    EXPECT_EQ(f.Text7.TextLength(), 255);
    EXPECT_EQ(f.Text8.TextLength(), 255);
    kit.Click(f.Command1);
    EXPECT_EQ(Setting(7).size(), 255u);
    EXPECT_EQ(Setting(8), std::string(255, 'x'));
}

TEST_F(WebSettingsScreen, TestUploadReportsTheServersAnswer) {
    std::string answer = "okey\r\n";
    LocalServer server([&](const std::string&) { return answer; });
    auto& f = Open();
    f.Check1.SetValue(1);
    kit.Click(f.Command2);
    // The test upload checks the password before the address, the reverse of Save, and sends
    // nothing until both are given.
    EXPECT_EQ(NextMessage(), "SUNUCU ŞİFRESİNİ GİRMEDİNİZ !");
    f.Text8.SetText("p&w");
    kit.Click(f.Command2);
    EXPECT_EQ(NextMessage(), "SUNUCU ADRESİNİ GİRMEDİNİZ !");
    EXPECT_TRUE(server.Lines().empty());

    f.Text7.SetText(server.Address());
    kit.Click(f.Command2);
    EXPECT_EQ(NextMessage(),
              "SUNUCUYLA BAĞLANTI KURULDU\r\n\r\nTEST KAYDI BAŞARILI ŞEKİLDE GÖNDERİLDİ i");
    EXPECT_EQ(f.Text10.Text(), "OWM_EN");
    // After a success the button stays off until Check1 is turned off and on again, as done below.
    EXPECT_FALSE(f.Command2.Enabled());
    ASSERT_EQ(server.Lines().size(), 1u);
    const auto line = server.Lines()[0];
    // The test record uses record number 0, the signed-in user's name and fixed sample values; the
    // '&' in the password is escaped like any other value.
    EXPECT_NE(line.find("webkayitno=0&webadsoy=AHMET&webmarka=ONLINE&"), std::string::npos);
    EXPECT_NE(line.find("&webucret=12%2C34&webpass=p%26w& HTTP/1.1"), std::string::npos) << line;

    answer = "HATA";
    f.Check1.SetValue(0);
    f.Check1.SetValue(1);
    kit.Click(f.Command2);
    EXPECT_EQ(NextMessage(), "SUNUCUYLA BAĞLANTI KURULAMADI !");
    EXPECT_EQ(f.Text10.Text(), "");
    // A failed test clears Text10 and stores no setting 10.
    EXPECT_EQ(Setting(10), "<none>");  // the test writes nothing
}

}  // namespace
}  // namespace kavorin::web_upload
