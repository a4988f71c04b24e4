/*
 * Drives a whole upload run through the frmwebkaydet screen on a simulated clock. The fixture
 * builds a program folder with a signed-in user, a curl client and the shell screens, AddRecord
 * puts rows into Kayit, and LocalServer plays the remote site. Setting txtbasla to 'BASLA' starts
 * a run, and kit.Advance moves time forward so records go out about a second apart. Flags reads
 * the webdurum column back in record order, one letter per row, so the outcome of a whole run can
 * be compared as one short string. The last test drives the minute clock that decides when a run
 * starts.
 */
#include <gtest/gtest.h>

#include "platform/db/Recordset.h"
#include "platform/http/HttpClient.h"
#include "program/ProgramValues.h"
#include "shell/Screens.h"
#include "support/ProgramFolder.h"
#include "support/RunEngineSql.h"
#include "support/ScreenTestKit.h"
#include "web_upload/LocalServer.h"
#include "web_upload/WebUploadStarter.h"
#include "web_upload/frmwebkaydet.h"

namespace kavorin::web_upload {
namespace {

using forms::testing::ScreenTestKit;
using kavorin::testing::ProgramFolder;

class WebRun : public ::testing::Test {
  protected:
    WebRun() {
        folder.Install(kit.app);
        ProgramFolder::SignIn(kit.app, "AHMET");
        kit.app.SetService<http::HttpClient>(http::MakeCurlHttpClient());
        shell::RegisterScreens(kit.app);
    }
    // Every row gets the same warranty code and phone; the query later drops the phone's leading
    // zero and spaces.
    void AddRecord(int no, const std::string& name, const std::string& origin, double fee,
                   const std::string& flag) {
        db::Recordset rs(folder.Main(), "SELECT * FROM Kayit;");
        rs.AddNew();
        rs.Set("Kayitno", no);
        rs.Set("adsoy", name);
        rs.Set("Gelyer", origin);
        rs.Set("garantibilgi", "YG");
        rs.Set("evtel", "0212 555 00 11");
        rs.Set("toplam", fee);
        rs.Set("webdurum", flag);
        rs.Update();
    }
    // Ordered by Kayitno so that, e.g., rows 7 to 10 flagged H, E, E, H read as 'HEEH'.
    std::string Flags() {
        std::string out;
        for (db::Recordset rs(folder.Main(), "SELECT webdurum FROM Kayit ORDER BY Kayitno;");
             !rs.Eof(); rs.MoveNext())
            out += rs.Text("webdurum");
        return out;
    }

    ScreenTestKit kit;
    ProgramFolder folder;
};

TEST_F(WebRun, SendsWaitingRecordsCountsLogsAndMarksTheUnchanged) {
    AddRecord(7, "ALİ & VELİ", "müşteri", 150.5, "E");
    AddRecord(8, "BAYİ KAYDI", "ÖZ TİCARET", 80, "E");
    AddRecord(9, "SONRADAN DEĞİŞEN", "MÜŞTERİ", 0, "E");
    AddRecord(10, "GÖNDERİLMİŞ", "MÜŞTERİ", 0, "H");
    // Rows 7, 8 and 9 are flagged E and go out in that order. Row 8 is refused, and row 9 is
    // changed in the database while its request is in flight, which the run must notice before it
    // marks the row.
    LocalServer server([this](const std::string& line) {
        if (line.find("webkayitno=8&") != std::string::npos) return std::string("HATA");
        if (line.find("webkayitno=9&") != std::string::npos)  // saved again while on the way
            kavorin::testing::RunEngineSql(folder.Main(),
                                           "UPDATE Kayit SET adsoy='YENİ AD' WHERE Kayitno=9;");
        return std::string("okey\r\n");
    });
    auto& values = program::Values(kit.app);
    // Index 7 holds the server address and 8 the password. With 2 and 3 as set here, row 7's fee
    // is sent while dealer row 8's fee is left empty.
    values.WebSettings[7] = server.Address();
    values.WebSettings[8] = "gizli";
    values.WebSettings[2] = "0";
    values.WebSettings[3] = "1";

    auto& f = kit.app.Screen<frmwebkaydet>();
    f.txtbasla.SetText("BASLA");
    kit.Advance(100);
    EXPECT_TRUE(f.Visible());
    // It comes up while the user types elsewhere: it never takes the keyboard.
    EXPECT_TRUE(f.ShowsWithoutActivating());
    EXPECT_NE(kit.app.ActiveForm(), &f);
    // Label1 shows how many rows are waiting: three E rows, since row 10 is already H.
    EXPECT_EQ(f.Label1.Caption(), "3");
    // One step per record, each a little over a second.
    for (int i = 0; i < 3; ++i) kit.Advance(1100);
    ASSERT_EQ(server.Lines().size(), 3u);
    const auto first = server.Lines()[0];
    EXPECT_NE(first.find("webadsoy=AL%C4%B0%20%26%20VEL%C4%B0&"), std::string::npos) << first;
    EXPECT_NE(first.find("webtel1=2125550011&"), std::string::npos) << first;
    EXPECT_NE(first.find("webgaranti=GARANT%C4%B0L%C4%B0&"), std::string::npos) << first;
    // The fee 150.5 is written with a comma, and the password appears only in the query.
    EXPECT_NE(first.find("webucret=150%2C5&webpass=gizli&"), std::string::npos) << first;
    EXPECT_NE(server.Lines()[1].find("webucret=&"), std::string::npos);  // dealer, fee off
    EXPECT_EQ(f.Label2.Caption(), "2");
    EXPECT_EQ(f.Label3.Caption(), "1");
    // The log grows at the top, so record 9, the last one sent, comes first; a failure line is
    // followed by the server's answer.
    EXPECT_EQ(f.Text2.Text(),
              "GÖNDERİLDİ : 9 - SONRADAN DEĞİŞEN\r\nGÖNDERİLEMEDİ : 8 - BAYİ KAYDI\r\nHATA\r\n"
              "GÖNDERİLDİ : 7 - ALİ & VELİ\r\n");
    EXPECT_EQ(f.Text2.Text().find("gizli"), std::string::npos);
    // Only row 7 is marked H. Row 8 failed and row 9 changed after it was read, so both stay E for
    // the next run.
    EXPECT_EQ(Flags(), "HEEH");  // 9 was saved again after staging: it goes again
    kit.Advance(1000);
    // About a second after finishing, the screen unloads itself.
    EXPECT_EQ(kit.app.IfLoaded<frmwebkaydet>(), nullptr);
}

TEST_F(WebRun, NothingWaitingClosesUnseen) {
    AddRecord(1, "A", "MÜŞTERİ", 0, "H");
    auto& f = kit.app.Screen<frmwebkaydet>();
    f.txtbasla.SetText("BASLA");
    kit.Advance(100);
    // With nothing flagged E the screen never shows, yet it still unloads.
    EXPECT_FALSE(f.Visible());
    kit.Advance(1000);
    EXPECT_EQ(kit.app.IfLoaded<frmwebkaydet>(), nullptr);
}

}  // namespace
}  // namespace kavorin::web_upload

namespace kavorin::web_upload {
namespace {

TEST_F(WebRun, MinuteClockStartsARunEveryPeriodWhileTheModuleIsOn) {
    auto& web = program::Values(kit.app).WebSettings;
    // Index 1 switches the module; while it is "0", no call starts a run.
    web[1] = "0";
    int minutes = 0;
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(WebUploadMinute(kit.app, minutes));
    web[1] = "1";
    web[9] = "2";  // below the least period: 5 minutes
    // Minutes one to four are still short of the five-minute period.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(WebUploadMinute(kit.app, minutes));
    // The fifth call comes while a message box is up, and no run may start then.
    kit.dialogs.whileShown = [&](const forms::MessageRequest&) {
        EXPECT_FALSE(WebUploadMinute(kit.app, minutes));  // the user has a message to answer
    };
    kit.app.MsgBox("KAYIT TAMAMLANDI");
    kit.dialogs.whileShown = nullptr;
    {
        // The window system's tick runs inside its own dispatch: still no message up.
        forms::App::HandlerScope dispatch(kit.app);
        forms::App::HandlerScope tick(kit.app);
        // Two nested handler scopes stand for the window system's dispatch and its tick; unlike an
        // open message box, they do not hold a run back.
        EXPECT_TRUE(WebUploadMinute(kit.app, minutes));
    }
    EXPECT_TRUE(kit.app.Screen<frmwebkaydet>().Running());
    // Six more minutes pass, more than the period, yet no second run starts while the first is
    // still running.
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(WebUploadMinute(kit.app, minutes));  // still running
}

}  // namespace
}  // namespace kavorin::web_upload
