// The checks of the intake save: their order, their messages and what they change on the screen.
#include <functional>

#include "intake_support.h"

namespace kavorin::intake::testing {
namespace {

// The flags go to values.optionFlags before the screen opens. The change runs after FillValid, and
// a null message means the save must go through.
struct CheckCase {
    const char* name;
    const char* flags;
    std::function<void(Form1&)> change;
    const char* message;  // nullptr: every check passes
};

class IntakeChecks : public IntakeFixture, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(IntakeChecks, RefusesWithItsMessageOrSaves) {
    const CheckCase& c = GetParam();
    // This is set before Open so that the screen opens with these flags.
    values.optionFlags = c.flags;
    Form1& f = Open();
    FillValid();
    c.change(f);
    kit.Click(f.Command1);
    // A refusal is an exclamation with only OK, titled with the app title. It writes no row to
    // Kayit or Model and leaves the button and the form enabled.
    if (c.message) {
        const auto msg = kit.PopMessage();
        ASSERT_TRUE(msg);
        EXPECT_EQ(msg->text, c.message);
        EXPECT_EQ(msg->icon, forms::MsgIcon::Exclamation);
        EXPECT_EQ(msg->buttons, forms::MsgButtons::OKOnly);
        EXPECT_EQ(msg->title, kit.app.Globals().gAppTitle);
        EXPECT_EQ(Count("SELECT * FROM Kayit;"), 0);
        EXPECT_EQ(Count("SELECT * FROM Model;"), 0);
        EXPECT_TRUE(f.Command1.Enabled());
        EXPECT_TRUE(f.Enabled());
    } else {
        // The streamed text is evaluated only when this expectation fails, that is, when a message
        // is pending, so it shows the unexpected message.
        EXPECT_EQ(kit.PendingMessages(), 0u) << kit.PopMessage()->text;
        EXPECT_EQ(Count("SELECT * FROM Kayit;"), 1);
    }
}

// Three spaces count as empty, as the cases that use this show.
const auto blank = [](forms::TextBox& t) { t.SetText("   "); };

INSTANTIATE_TEST_SUITE_P(
    Cases, IntakeChecks,
    ::testing::Values(
        CheckCase{"NoDealerNoName", "1000000000", [](Form1& f) { blank(f.Text2); },
                  "Bayi Adı veya Müşteri Adını Belirtmelisiniz..."},
        CheckCase{"ShortPhone", "1100000000", [](Form1& f) { f.Text32.SetText("1234567"); },
                  "Telefon Bilgisi Eksik Girildi. Alan Koduyla Birlikte Yazmalısınız..."},
        CheckCase{"ShortMobileBeforeFax", "1100000000",
                  [](Form1& f) {
                      // GSM and fax are both short, but the GSM message comes first, so GSM is
                      // checked before fax.
                      f.Text33.SetText("532 11");
                      f.Text34.SetText("1");
                  },
                  "GSM Bilgisi Eksik Girildi. Alan Koduyla Birlikte Yazmalısınız..."},
        CheckCase{"ShortFax", "1100000000", [](Form1& f) { f.Text34.SetText("0 212 12"); },
                  "Faks Bilgisi Eksik Girildi. Alan Koduyla Birlikte Yazmalısınız..."},
        CheckCase{"ShortNumbersWithoutOption", "1000000000",
                  [](Form1& f) {
                      // The same short numbers refused in the cases above pass here, where only
                      // the flags string differs.
                      f.Text32.SetText("12");
                      f.Text34.SetText("1");
                  },
                  nullptr},
        CheckCase{"GroupedNumberWithLeadingZeroPasses", "1100000000",
                  [](Form1& f) { f.Text32.SetText("0 212 555 66 77"); }, nullptr},
        CheckCase{"NoDeviceType", "1000000000", [](Form1& f) { f.Combo4.SetText(""); },
                  "Cihaz Türünü Belirtmediniz..."},
        CheckCase{"NoBrandBeforeModel", "1000000000",
                  [](Form1& f) {
                      // With brand and model both empty, the brand message wins.
                      f.Combo3.SetText(" ");
                      f.Combo2.SetText("");
                  },
                  "Cihazın Markasını Belirtmediniz..."},
        CheckCase{"NoModel", "1000000000", [](Form1& f) { f.Combo2.SetText(""); },
                  "Cihazın Modelini Belirtmediniz..."},
        CheckCase{"NoSerial", "1000000000", [](Form1& f) { blank(f.Text1); },
                  "Cihazın Seri Numarasını Belirtmediniz..."},
        CheckCase{"NoSerialTicked", "1000000000",
                  [](Form1& f) {
                      // An empty serial passes when Check1 is ticked.
                      f.Text1.SetText("");
                      f.Check1.SetValue(forms::vbChecked);
                  },
                  nullptr},
        CheckCase{"OnSiteNeedsNoDevice", "1000000000",
                  [](Form1& f) {
                      // With Option2 chosen, device type, brand, model and serial may all be
                      // empty.
                      f.Option2.SetValue(true);
                      for (auto* c : {&f.Combo4, &f.Combo3, &f.Combo2}) c->SetText("");
                      f.Text1.SetText("");
                  },
                  nullptr},
        CheckCase{"OnSiteStillNeedsComplaint", "1000000000",
                  [](Form1& f) {
                      f.Option2.SetValue(true);
                      blank(f.Text8);
                  },
                  "Şikayeti - Arıza Bilgisini Belirtmediniz..."},
        CheckCase{"ImpossibleInvoiceDate", "1000000000",
                  [](Form1& f) { f.Text24.SetText("31.02.2024"); },
                  "Satın Alma Tarihi Yanlış Girildi"},
        CheckCase{"ShortInvoiceDateIsCompleted", "1000000000",
                  [](Form1& f) { f.Text24.SetText("160324"); }, nullptr},
        CheckCase{"DeviceBeforeComplaint", "1000000000",
                  [](Form1& f) {
                      // The device type is checked before the complaint.
                      f.Combo4.SetText("");
                      f.Text8.SetText("");
                  },
                  "Cihaz Türünü Belirtmediniz..."}),
    [](const ::testing::TestParamInfo<CheckCase>& i) { return std::string(i.param.name); });

TEST_F(IntakeFixture, DealerAndNameDefaultsStayAfterARefusal) {
    Form1& f = Open();
    FillValid();
    f.Combo3.SetText("");
    kit.Click(f.Command1);
    EXPECT_EQ(kit.PopMessage()->text, "Cihazın Markasını Belirtmediniz...");
    EXPECT_EQ(f.Combo1.Text(), "MÜŞTERİ");

    // A dealer without a customer name gives its name to the customer.
    f.Combo1.SetText("ARI TİCARET");
    // The name is copied from the dealer even though the save is refused again for the missing
    // brand, so the copy is made before that check.
    f.Text2.SetText("");
    kit.Click(f.Command1);
    kit.PopMessage();
    EXPECT_EQ(f.Text2.Text(), "ARI TİCARET");
}

TEST_F(IntakeFixture, OneCharacterNameSavesWithoutDealer) {
    Form1& f = Open();
    FillValid();
    f.Text2.SetText("A");
    kit.Click(f.Command1);
    // A one-character name is enough, and the Gelyer column stays empty.
    EXPECT_EQ(Field("SELECT * FROM Kayit;", "Gelyer"), "");
    EXPECT_EQ(Field("SELECT * FROM Kayit;", "adsoy"), "A");
}

TEST_F(IntakeFixture, LongListTextsAreCutBeforeTheChecks) {
    Form1& f = Open();
    FillValid();
    f.Combo1.SetText("ÇOK UZUN BİR BAYİ ADI ÇOK UZUN BİR BAYİ ADI ÇOK UZUN BİR BAYİ ADI");
    f.Combo3.SetText("ÇOKUZUNBİRMARKAADIBURADA");
    f.Text8.SetText("");
    // The save is refused for the missing complaint, yet both texts are already cut, so the cut
    // runs before the checks.
    kit.Click(f.Command1);
    EXPECT_EQ(kit.PopMessage()->text, "Şikayeti - Arıza Bilgisini Belirtmediniz...");
    // Counted in characters, not bytes: the dealer keeps 50 (two runs of 22 plus 6) and the brand
    // keeps 20.
    EXPECT_EQ(f.Combo1.Text(), "ÇOK UZUN BİR BAYİ ADI ÇOK UZUN BİR BAYİ ADI ÇOK UZ");
    EXPECT_EQ(f.Combo3.Text(), "ÇOKUZUNBİRMARKAADIBU");
}

TEST_F(IntakeFixture, NoWarrantyTickedBecomesNoWarranty) {
    Form1& f = Open();
    FillValid();
    kit.Click(f.Command1);
    // After the save C32 is checked, and garantibilgi holds NG.
    EXPECT_TRUE(f.C32.Checked());
    EXPECT_EQ(Field("SELECT * FROM Kayit;", "garantibilgi"), "NG");
}

}  // namespace
}  // namespace kavorin::intake::testing
