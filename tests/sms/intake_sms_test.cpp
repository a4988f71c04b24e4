// The automatic SMS after a device intake: the window sends the status's template, and its
// closing lets the intake screen open its print dialog.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "intake/intake_support.h"
#include "platform/db/Recordset.h"
#include "platform/sms/SmsService.h"
#include "sms/frm_oto_sms.h"

namespace kavorin::intake::testing {
namespace {

// The intake fixture plus a fake SMS service, a template for the intake's status and a dialog type
// registered as "frmformyaz", so a test sees the automatic window open after intake and the print
// dialog follow it.
class IntakeAutomaticSms : public IntakeFixture {
  protected:
    void SetUp() override {
        IntakeFixture::SetUp();
        // The option is set before the move; after it the app holds the service.
        auto fake = std::make_unique<sms::FakeSmsService>();
        fake->countPackages = true;
        kit.app.SetService<sms::SmsService>(std::move(fake));
        values.SmsSettings[10] = "1";
        folder.Exec(
            "INSERT INTO tblsmssablon (sblad, sblbilgi) VALUES ('TEKNİK SERVİSTE', "
            "'Sayin <MUSTERI_ADI>, <KAYIT_NO> nolu cihaziniz alindi');");
        Register<FakeDialog<7>>("frmformyaz");
    }
    // Null when no window of that name is loaded, which the tests use to see the window close.
    sms::frm_oto_sms* Window() {
        return dynamic_cast<sms::frm_oto_sms*>(
            program::ScreenRegistry::Of(kit.app).IfLoaded(kit.app, "frm_oto_sms"));
    }
};

TEST_F(IntakeAutomaticSms, SentMessageIsLoggedAndThePrintDialogFollows) {
    Form1& f = Open();
    FillValid();
    kit.Click(f.Command1);
    kit.Advance(250);
    sms::frm_oto_sms* w = Window();
    ASSERT_TRUE(w);
    EXPECT_FALSE(f.Enabled());
    EXPECT_EQ(w->Caption(), "Otomatik SMS Gönder - TEKNİK SERVİSTE");
    // The window keeps the Turkish letters; the log holds the cleaned text, "AYŞE" becoming
    // "AYSE".
    EXPECT_EQ(w->Text2.Text(), "Sayin AYŞE KAYA, 1 nolu cihaziniz alindi");
    kit.Click(w->Command1);
    EXPECT_FALSE(Window());
    auto log =
        folder.Sms().OpenRecordset("SELECT smskno, smsdurum, smstelno, smsbilgi FROM tblsmsdata");
    ASSERT_FALSE(log.Eof());
    EXPECT_EQ(log.Text(0), "1");
    EXPECT_EQ(log.Text(1), "TEKNİK SERVİSTE");
    EXPECT_EQ(log.Text(2), "5321112233");
    EXPECT_EQ(log.Text(3), "Sayin AYSE KAYA, 1 nolu cihaziniz alindi");
    EXPECT_TRUE(f.Enabled());
    // The print dialog opens not as the window closes but 100 ms of test clock later.
    EXPECT_FALSE(kit.app.IsLoaded<FakeDialog<7>>());
    kit.Advance(100);
    EXPECT_TRUE(kit.app.IsLoaded<FakeDialog<7>>());
}

TEST_F(IntakeAutomaticSms, ClosingUnsentAlsoOpensThePrintDialog) {
    Form1& f = Open();
    FillValid();
    kit.Click(f.Command1);
    kit.Advance(250);
    ASSERT_TRUE(Window());
    kit.Click(Window()->Command2);
    kit.Advance(100);
    EXPECT_TRUE(kit.app.IsLoaded<FakeDialog<7>>());
    // Closing unsent writes no log row, yet the print dialog still follows.
    EXPECT_EQ(folder.Sms().OpenRecordset("SELECT * FROM tblsmsdata").RecordCount(), 0);
}

}  // namespace
}  // namespace kavorin::intake::testing
