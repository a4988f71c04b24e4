// The SMS settings screen: the account and the switch saved, the credit query, the test message,
// and the templates with their placeholders and preview.
#include <gtest/gtest.h>

#include <string>

#include "sms/frmsmsayar.h"
#include "sms/sms_support.h"

namespace kavorin::sms::testing {
namespace {

class SmsSettings : public SmsTest {
  protected:
    frmsmsayar& Open() {
        kit.Choose(main->smsayar);
        auto* f = Loaded<frmsmsayar>("frmsmsayar");
        EXPECT_TRUE(f && f->Visible());
        EXPECT_FALSE(main->Visible());
        kit.Advance(250);
        return *f;
    }
    std::string Setting(int i) {
        auto rs = folder.Main().OpenRecordset(
            "SELECT gentan FROM tblgeneltan WHERE genkod='SMS_AYR_" + std::to_string(i) + "'");
        return rs.Eof() ? "<none>" : rs.Text(0);
    }
    std::vector<std::string> Templates() {
        std::vector<std::string> rows;
        auto rs =
            folder.Main().OpenRecordset("SELECT sblad, sblbilgi FROM tblsmssablon ORDER BY sblid");
        for (; !rs.Eof(); rs.MoveNext()) rows.push_back(rs.Text(0) + "=" + rs.Text(1));
        return rows;
    }
};

// Slots 1, 2 and 4 start empty and get typed values, slot 7 starts as "ESKİ", and slot 10 as "2".
// The expected list shows which of these the save writes back unchanged and which it rewrites.
TEST_F(SmsSettings, SaveWritesAllTwentyKeysAndTheSwitch) {
    values.SmsSettings[1] = "";
    values.SmsSettings[2] = "";
    values.SmsSettings[4] = "";
    values.SmsSettings[7] = "ESKİ";
    // A stored "2" still opens with Check1 ticked, and the save rewrites the slot as "1".
    values.SmsSettings[10] = "2";
    frmsmsayar& f = Open();
    EXPECT_TRUE(f.Check1.Checked());
    EXPECT_EQ(f.txtsms[2].PasswordChar(), "*");
    // The spaces around the name are trimmed before saving, giving "firma".
    kit.Type(f.txtsms[1], " firma ");
    kit.Type(f.txtsms[2], "sifre");
    kit.Type(f.txtsms[4], "SERVIS");
    // Command9 both saves and closes: the screen unloads and the main screen shows again.
    kit.Click(f.Command9);
    EXPECT_FALSE(Loaded<frmsmsayar>("frmsmsayar"));
    EXPECT_TRUE(main->Visible());
    const std::string expected[] = {"firma", "sifre", "0", "SERVIS", "", "", "ESKİ", "", "", "1",
                                    "",      "",      "",  "",       "", "", "",     "", "", ""};
    for (int i = 1; i <= 20; ++i) {
        EXPECT_EQ(Setting(i), expected[i - 1]) << i;
        // The settings are checked both in the database and in the in-memory values, so a save
        // must update both.
        EXPECT_EQ(values.SmsSettings[static_cast<std::size_t>(i)], expected[i - 1]) << i;
    }
    // Unticked, the switch is saved as "0"; closing without the save writes nothing.
    frmsmsayar& again = Open();
    // Unticking and typing, then closing through the kit instead of Command9, leaves both rows as
    // the first save wrote them.
    kit.Click(again.Check1);
    kit.Type(again.txtsms[1], "X");
    kit.Close(again);
    EXPECT_EQ(Setting(10), "1");
    EXPECT_EQ(Setting(1), "firma");
}

// The credit query sends the account from the fixture with the user trimmed: " KULLANICI " goes as
// "KULLANICI". The answer " 150 " is shown trimmed, and Command1 stays disabled afterwards.
TEST_F(SmsSettings, CreditQueryAndTestMessage) {
    frmsmsayar& f = Open();
    service->creditAnswer = " 150 ";
    kit.Click(f.Command1);
    EXPECT_EQ(f.txtsms[3].Text(), "150");
    EXPECT_FALSE(f.Command1.Enabled());
    EXPECT_EQ(service->Calls().back().arguments,
              (std::vector<std::string>{"KULLANICI", "GIZLI", "E"}));

    // The typed number "0 532 111 22 33" is rewritten in the box as "5321112233": the spaces and
    // the leading zero are dropped.
    kit.Type(f.txtsms[5], "0 532 111 22 33");
    kit.Click(f.Command2);
    EXPECT_EQ(NextMessage(), "TEST SMS GÖNDERİLDİ i");
    EXPECT_EQ(f.txtsms[5].Text(), "5321112233");
    // A successful send lowers the credit box by one, from 150 to 149.
    EXPECT_EQ(f.txtsms[3].Text(), "149");
    EXPECT_EQ(f.Text2.Text(), "");
    // The message carries the signed-in user and a fixed date and time. The slot 4 value
    // "SERVISIM" goes as the third send argument, between the password and an empty one.
    const std::string text = "TEST SMS - Gonderen: AHMET Tarih: 15.03.2024 Saat: 10:30:01";
    EXPECT_EQ(Sends(),
              std::vector<std::string>{"KULLANICI|GIZLI|SERVISIM||" + text + "|5321112233|E"});
    // The log fields follow Log()'s order, with the record number empty and the kind TEST_SMS.
    EXPECT_EQ(Log(), std::vector<std::string>{"|AHMET|" + text + "|5321112233|1001|0|TEST_SMS|1"});

    // A refused test logs nothing and leaves the credit.
    service->sendAnswers.push_back("0");
    kit.Click(f.Command2);
    EXPECT_EQ(kit.PendingMessages(), 0u);
    EXPECT_EQ(f.txtsms[3].Text(), "149");
    EXPECT_EQ(Log().size(), 1u);
}

// Each case fills the boxes before c.box with "X" and the rest with two spaces, so whitespace
// counts as empty. Only the first empty box in the order 1, 2, 4, 5 is reported. In the last case
// all three are filled, so the non-numeric "abc" in box 5 is what gets refused.
TEST_F(SmsSettings, TestMessageRefusalsInOrder) {
    frmsmsayar& f = Open();
    const struct {
        int box;
        const char* message;
    } cases[] = {
        {1, "KULLANICI ADINI BELİRTMELİSİNİZ !"},
        {2, "KULLANICI ŞİFRESİNİ BELİRTMELİSİNİZ !"},
        {4, "FİRMA - BAŞLIK BİLGİSİNİ BELİRTMELİSİNİZ !"},
        {5, "SMS GÖNDERİLECEK GSM NUMARASINI BELİRTMELİSİNİZ !"},
    };
    f.txtsms[5].SetText("abc");
    for (const auto& c : cases) {
        for (int i : {1, 2, 4}) f.txtsms[i].SetText(i < c.box ? "X" : "  ");
        kit.Click(f.Command2);
        EXPECT_EQ(NextMessage(), c.message) << c.box;
    }
    // The refused "abc" is cleared from the number box, and none of the four attempts reached the
    // service.
    EXPECT_EQ(f.txtsms[5].Text(), "");
    EXPECT_TRUE(Sends().empty());
}

// A row inserted straight into the table is listed in Combo1 on opening.
TEST_F(SmsSettings, TemplatesAreSavedCleanedListedInOrderAndDeleted) {
    folder.Exec("INSERT INTO tblsmssablon (sblad, sblbilgi) VALUES ('ZAMAN', 'Z');");
    frmsmsayar& f = Open();
    ASSERT_EQ(f.Combo1.ListCount(), 1);
    // The padded name is stored trimmed, while its İ is kept as typed.
    f.Combo1.SetText(" TESLİM EDİLECEK ");
    f.Text1.SetText("Sayın <MUSTERI_ADI> cihazınız hazır");
    // The preview fills <MUSTERI_ADI> with the customer "ALI YILMAZ" as the text changes, and
    // Label3 counts one SMS part.
    EXPECT_EQ(f.Text2.Text(), "Sayın ALI YILMAZ cihazınız hazır");
    EXPECT_EQ(f.Label3.Caption(), "1 SMS");
    // The saved text has ı turned into i ("Sayın" becomes "Sayin"), and the text box is emptied.
    kit.Click(f.Command3);
    kit.Advance(250);
    EXPECT_EQ(Templates(), (std::vector<std::string>{
                               "ZAMAN=Z", "TESLİM EDİLECEK=Sayin <MUSTERI_ADI> cihaziniz hazir"}));
    // The main screen's list holds the same names (it keeps them sorted).
    EXPECT_EQ(values.smsTemplates.Items(), (std::vector<std::string>{"TESLİM EDİLECEK", "ZAMAN"}));
    EXPECT_EQ(f.Text1.Text(), "");

    // Picking loads it; saving again under the same name edits the row.
    kit.Select(f.Combo1, "TESLİM EDİLECEK");
    EXPECT_EQ(f.Text1.Text(), "Sayin <MUSTERI_ADI> cihaziniz hazir");
    f.Text1.SetText("Yeni");
    // Saving under an existing name edits that row in place, so the count stays at 2.
    kit.Click(f.Command3);
    kit.Advance(250);
    EXPECT_EQ(Templates().back(), "TESLİM EDİLECEK=Yeni");
    EXPECT_EQ(Templates().size(), 2u);

    // Refusals, then the delete of a name with no template and of one with.
    f.Combo1.SetText("");
    // An empty name is refused before the text is checked. A named template with empty text is
    // refused next.
    kit.Click(f.Command3);
    EXPECT_EQ(NextMessage(), "ŞABLON ADINI BELİRTMELİSİNİZ !");
    f.Combo1.SetText("YOK");
    kit.Click(f.Command3);
    EXPECT_EQ(NextMessage(), "ŞABLON İÇERİĞİNİ BELİRTMELİSİNİZ !");
    // Deleting "YOK" matches no row and changes nothing.
    kit.Click(f.Command20);
    kit.Advance(250);
    EXPECT_EQ(Templates().size(), 2u);
    // The lower-case "zaman" deletes "ZAMAN", so the name match ignores case, and the main
    // screen's list drops it too.
    f.Combo1.SetText("zaman");
    kit.Click(f.Command20);
    kit.Advance(250);
    EXPECT_EQ(Templates(), std::vector<std::string>{"TESLİM EDİLECEK=Yeni"});
    EXPECT_EQ(values.smsTemplates.Items(), std::vector<std::string>{"TESLİM EDİLECEK"});
}

// The name box holds no more than the name column, and the name is stored as text a look-up
// finds again: a NUL typed into it is dropped and a malformed byte becomes U+FFFD.
TEST_F(SmsSettings, TemplateNamesFitTheirColumnAndHoldNoBrokenText) {
    frmsmsayar& f = Open();
    f.Combo1.SetText(std::string(100000, 'A'));
    // 100000 typed characters are cut to 50.
    EXPECT_EQ(f.Combo1.Text().size(), 50u);
    f.Combo1.SetText("");
    // The explicit length 9 keeps the bytes after the embedded NUL, which a C string would cut
    // off.
    kit.Type(f.Combo1, std::string("SERV\0İS\xFF", 9));
    f.Text1.SetText("Metin");
    kit.Click(f.Command3);
    kit.Advance(250);
    EXPECT_EQ(Templates(), std::vector<std::string>{"SERVİS\xEF\xBF\xBD=Metin"});
    // Selecting the stored name with its replacement character finds the row again and loads its
    // text.
    kit.Select(f.Combo1, "SERVİS\xEF\xBF\xBD");
    EXPECT_EQ(f.Text1.Text(), "Metin");
}

TEST_F(SmsSettings, PlaceholderGoesToTheInsertionPoint) {
    frmsmsayar& f = Open();
    f.Text1.SetFocus();
    kit.Type(f.Text1, "ABCDEFGHIJKL");
    // Setting SelStart from code is followed by a user key and a mouse-up, so the insertion point
    // the screen keeps ends up at 6.
    f.Text1.SetSelStart(6);
    f.Text1.UserKeyDown(forms::vbKeyLeft);
    f.Text1.SetSelStart(6);
    f.Text1.UserMouseUp(1, 0, 0, 0);
    EXPECT_EQ(f.InsertPoint(), 6);
    kit.Select(f.Combo3, "<KAYIT_NO>");
    kit.Click(f.Command15);
    // The placeholder goes in after "ABCDEF", and the preview replaces it with the record number
    // 1234.
    EXPECT_EQ(f.Text1.Text(), "ABCDEF<KAYIT_NO>GHIJKL");
    EXPECT_EQ(f.Text2.Text(), "ABCDEF1234GHIJKL");
    // The program replaced the text: the next placeholder is appended; the empty entry adds
    // nothing.
    kit.Select(f.Combo3, "<MARKA_BILGISI>");
    kit.Click(f.Command15);
    EXPECT_EQ(f.Text1.Text(), "ABCDEF<KAYIT_NO>GHIJKL<MARKA_BILGISI>");
    // Entry 0 of Combo3 is the empty one, so inserting it leaves the text as it was.
    kit.Select(f.Combo3, 0);
    kit.Click(f.Command15);
    EXPECT_EQ(f.Text1.Text(), "ABCDEF<KAYIT_NO>GHIJKL<MARKA_BILGISI>");
}

}  // namespace
}  // namespace kavorin::sms::testing
