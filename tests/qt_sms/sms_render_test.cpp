// The SMS screens drawn by the Qt front end, each with its lists and counters filled, as a user
// sees them in use.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/qt/ScreenRender.h"
#include "platform/sms/SmsService.h"
#include "program/HandOver.h"
#include "program/ProgramValues.h"
#include "program/ScreenRegistry.h"
#include "shell/Form8.h"
#include "shell/Screens.h"
#include "sms/Form147.h"
#include "sms/Form148.h"
#include "sms/frm_man_sms.h"
#include "sms/frm_toplu_sms.h"
#include "sms/frmsmsrapor.h"
#include "support/ProgramFolder.h"
#include "support/ScreenTestKit.h"

namespace kavorin::qt {
namespace {

class SmsRender : public ::testing::Test {
  protected:
    SmsRender() {
        folder.Install(kit.app);
        kavorin::testing::ProgramFolder::SignIn(kit.app, "AHMET");
        shell::RegisterScreens(kit.app);
        // The screens that send messages get sms::FakeSmsService through the app in place of the
        // real service.
        kit.app.SetService<sms::SmsService>(std::make_unique<sms::FakeSmsService>());
        // main points at a screen owned by kit.app, so it is valid only while kit lives; the tests
        // reach their menu entries and the hand-over caller through it.
        main = &kit.app.Screen<shell::Form8>();
        main->Show();
        kit.Advance(1000);
        auto& v = program::Values(kit.app);
        // The same text is the status, the template name and the Durumu of the record inserted
        // below, so the record falls under a status and a template that both exist.
        v.statuses.Add("TESLİM EDİLECEK");
        v.smsTemplates.Add("TESLİM EDİLECEK");
        // Geltar is date('now'), so a list limited to recent or today's records still holds this
        // one row.
        folder.Exec(
            "INSERT INTO Kayit (Durumu, Geltar, adsoy, Ceptel, Marka, Model, SeriNo, toplam) "
            "VALUES ('TESLİM EDİLECEK', date('now'), 'ALİ VELİ', '5321234567', 'VESTEL', 'X1', "
            "'SN1', 150);");
        // ExecSms writes to the SMS table rather than Kayit; this single MANUEL_SMS row has smskno
        // 1, the record number the manual and automatic windows are handed later.
        folder.ExecSms(
            "INSERT INTO tblsmsdata (smskno, smstarih, smssaat, smsuser, smsdurum, smsbilgi, "
            "smstelno, smssonuc, smspaket, smsadet) VALUES (1, '2024-03-15', '09:00:00', 'ALİ', "
            "'MANUEL_SMS', 'Cihaziniz hazir', '5321234567', '0', '11', 1);");
    }
    // Renders the form into a picture file, then checks that the file exists and that no layout
    // problems were found, naming the form in the failure message.
    void ExpectClean(forms::Form& f) {
        // Beside the gallery's pictures of the screens as they open.
        const char* build = std::getenv("KAVORIN_BUILD_DIR");
        const ScreenShot shot =
            RenderScreen(f, std::string(build ? build : ".") + "/screens/sms_in_use");
        // An ASSERT, so an empty path ends the check before exists() is asked about it.
        ASSERT_FALSE(shot.path.empty());
        EXPECT_TRUE(std::filesystem::exists(shot.path));
        EXPECT_TRUE(shot.problems.empty()) << f.Name() << ": " << forms::Describe(shot.problems);
    }

    forms::testing::ScreenTestKit kit;
    kavorin::testing::ProgramFolder folder;
    shell::Form8* main = nullptr;
};

TEST_F(SmsRender, SettingsSingleAndReportScreens) {
    // Each pass opens one screen from the main menu (settings, single send, report), draws it and
    // unloads it before the next.
    for (forms::Menu* entry : {&main->smsayar, &main->birsmsgonder, &main->smsrap}) {
        kit.Choose(*entry);
        kit.Advance(250);
        forms::Form* f = kit.app.ActiveForm();
        ASSERT_TRUE(f);
        // Only the report screen has Command3 clicked before the picture is taken; the other two
        // are drawn as they open.
        if (auto* report = dynamic_cast<sms::frmsmsrapor*>(f)) kit.Click(report->Command3);
        ExpectClean(*f);
        f->Unload();
        // Pending events are run after Unload so the closed form is gone before the next menu
        // choice reads ActiveForm.
        kit.app.ProcessPending();
    }
}

TEST_F(SmsRender, ListsWithTheirRowsAndTheBulkSender) {
    kit.Choose(main->toplusmscihaz);
    kit.Advance(250);
    auto* list = kit.app.IfLoaded<sms::Form147>();
    ASSERT_TRUE(list);
    kit.Click(list->Command3);
    // Two rows are the header and the one record inserted by the fixture.
    ASSERT_EQ(list->Grid1.Rows(), 2);
    ExpectClean(*list);
    // Command1 opens the bulk sender from the list; IfLoaded returns null if it did not open.
    kit.Click(list->Command1);
    kit.Advance(250);
    auto* sender = kit.app.IfLoaded<sms::frm_toplu_sms>();
    ASSERT_TRUE(sender);
    ExpectClean(*sender);
    // The sender is closed before the list that opened it.
    kit.Close(*sender);
    kit.Close(*list);

    kit.Choose(main->toplusmsmusteri);
    kit.Advance(250);
    auto* customers = kit.app.IfLoaded<sms::Form148>();
    ASSERT_TRUE(customers);
    kit.Click(customers->Command3);
    ExpectClean(*customers);
}

TEST_F(SmsRender, ManualAndAutomaticWindowsOverTheMainScreen) {
    // The record number matches the fixture's smskno, and the template carries the <MUSTERI_ADI>
    // placeholder.
    kit.app.Globals().SmsContext.gSmsRecordNo = "1";
    kit.app.Globals().SmsContext.gSmsTemplateText = "Sayin <MUSTERI_ADI> cihaziniz hazir";
    for (const char* name : {"frm_man_sms", "frm_oto_sms"}) {
        forms::Form* f =
            program::OpenScreen(kit.app, name, program::CallerHandOver{{*main}, "7", "5321234567"});
        ASSERT_TRUE(f) << name;
        kit.Advance(250);
        ExpectClean(*f);
        f->Unload();
        kit.app.ProcessPending();
    }
}

}  // namespace
}  // namespace kavorin::qt
