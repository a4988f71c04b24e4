// The size counter, the send-and-log sequence and the single, manual and automatic senders with a
// recording SMS service.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cctype>
#include <functional>
#include <string>

#include "platform/forms/Controls.h"
#include "program/MainDatabase.h"
#include "record/Form7.h"
#include "record/OpenRecordScreen.h"
#include "sms/Form148.h"
#include "sms/SmsLog.h"
#include "sms/frm_man_sms.h"
#include "sms/frm_oto_sms.h"
#include "sms/frm_tek_sms.h"
#include "sms/frm_toplu_sms.h"
#include "sms/frmsmsayar.h"
#include "sms/sms_support.h"
#include "support/StatementFaults.h"

namespace kavorin::sms::testing {
namespace {

// Parts step up after 160, 306, 459 and 612 characters: 161 gives "2 SMS" and 307 gives "3 SMS";
// past 612 it stays "4 SMS", and zero characters give a bare "0" without the word SMS.
TEST(SmsSize, PartsFollowTheCharacterCount) {
    const struct {
        std::size_t chars;
        const char* parts;
    } cases[] = {{0, "0"},       {1, "1 SMS"},   {160, "1 SMS"}, {161, "2 SMS"}, {306, "2 SMS"},
                 {307, "3 SMS"}, {459, "3 SMS"}, {460, "4 SMS"}, {612, "4 SMS"}, {900, "4 SMS"}};
    for (const auto& c : cases) EXPECT_EQ(SmsPartsText(c.chars), c.parts) << c.chars;
}

// Each answer is queued for one send. Only "17" counts as sent: the empty, zero, negative and
// non-numeric answers still come back as the package id but write no log row, so the log ends with
// the single row for 17.
TEST_F(SmsTest, OnlyAPackageIdAboveZeroIsLogged) {
    const db::Database smsDb(folder.SmsDbPath());
    for (const char* answer : {"", "0", "-3", "HATA", "17"}) {
        service->sendAnswers.push_back(answer);
        const SmsSendResult r =
            SendAndLogSms(kit.app, smsDb, SettingsAccount(kit.app), "Merhaba", "5321112233", "E",
                          {std::string("42"), "Merhaba", "MANUEL_SMS", "1 SMS"});
        EXPECT_EQ(r.sent, std::string(answer) == "17") << answer;
        EXPECT_EQ(r.packageId, answer);
        EXPECT_EQ(r.time, "10:30:01");
    }
    EXPECT_EQ(Log(), std::vector<std::string>{"42|AHMET|Merhaba|5321112233|17|0|MANUEL_SMS|1"});
    // The account of the settings, trimmed, and an empty fourth text.
    EXPECT_EQ(Sends().back(), "KULLANICI|GIZLI|SERVISIM||Merhaba|5321112233|E");
    // The date is stored day.month.year with dots; the time matches the one the result gave back.
    auto rs = folder.Sms().OpenRecordset("SELECT smstarih, smssaat FROM tblsmsdata");
    EXPECT_EQ(rs.Text(0), "15.03.2024");
    EXPECT_EQ(rs.Text(1), "10:30:01");
}

// The single SMS, from the main screen's menu entry.
class SingleSms : public SmsTest {
  protected:
    // Unlike the bulk lists, the single sender leaves the main screen visible; the returned
    // reference assumes the window loaded.
    frm_tek_sms& Open() {
        kit.Choose(main->birsmsgonder);
        auto* f = Loaded<frm_tek_sms>("frm_tek_sms");
        EXPECT_TRUE(f && f->Visible());
        EXPECT_TRUE(main->Visible());
        return *f;
    }
};

TEST_F(SingleSms, SendsTheCleanedMessageAndLogsItWithoutARecord) {
    frm_tek_sms& f = Open();
    // The number, typed with a leading 0 and spaces, is sent as "5321112233". The text has 18
    // characters: two spaces, "Cihazınız", a tab, "hazır" and a space; the send trims it, turns
    // the tab into a space and the Turkish letters into plain ones, leaving 15.
    kit.Type(f.Text3, "0 532 111 22 33");
    f.Text2.SetText("  Cihazınız\thazır ");
    EXPECT_EQ(f.Label2.Caption(), "18");
    kit.Click(f.Command1);
    EXPECT_EQ(NextMessage(), "SMS GÖNDERİLDİ i");
    EXPECT_EQ(f.Text2.Text(), "Cihaziniz hazir");
    EXPECT_EQ(f.Text3.Text(), "5321112233");
    EXPECT_EQ(f.Label2.Caption(), "15");
    EXPECT_EQ(Sends(),
              std::vector<std::string>{"KULLANICI|GIZLI|SERVISIM||Cihaziniz hazir|5321112233|E"});
    // A second press sends the same message again.
    kit.Click(f.Command1);
    // The fake answers with rising package ids, 1001 then 1002; the log's first field, the record
    // number, stays empty for a single SMS.
    EXPECT_EQ(NextMessage(), "SMS GÖNDERİLDİ i");
    EXPECT_EQ(Log(),
              (std::vector<std::string>{"|AHMET|Cihaziniz hazir|5321112233|1001|0|TEK_SMS|1",
                                        "|AHMET|Cihaziniz hazir|5321112233|1002|0|TEK_SMS|1"}));
}

TEST_F(SingleSms, RefusesAnEmptyMessageOrNumberAndLogsNoRefusedMessage) {
    frm_tek_sms& f = Open();
    // Each case is refused before the service is called: a text of only spaces, a line break and a
    // tab; a number with no digits; a number of zeros.
    const struct {
        const char* text;
        const char* number;
        const char* message;
    } cases[] = {
        {" \r\n\t ", "5321112233", "SMS İÇERİĞİNİ BELİRTMELİSİNİZ !"},
        {"Merhaba", "abc", "SMS GÖNDERİLECEK GSM NUMARASINI BELİRTMELİSİNİZ !"},
        {"Merhaba", "000", "SMS GÖNDERİLECEK GSM NUMARASINI BELİRTMELİSİNİZ !"},
    };
    for (const auto& c : cases) {
        f.Text2.SetText(c.text);
        f.Text3.SetText(c.number);
        kit.Click(f.Command1);
        EXPECT_EQ(NextMessage(), c.message) << c.text << " / " << c.number;
    }
    EXPECT_TRUE(Sends().empty());
    // With a valid message the service's empty answer means not sent: no message box is queued and
    // no log row written.
    service->sendAnswers.push_back("");
    f.Text3.SetText("5321112233");
    kit.Click(f.Command1);
    EXPECT_EQ(kit.PendingMessages(), 0u);
    EXPECT_TRUE(Log().empty());
}

// Enter in either box moves the focus on instead of breaking the line, so the text stays "A"; the
// text's limit of 612 is the last size step, four parts.
TEST_F(SingleSms, EnterMovesOnWithoutBreakingALine) {
    frm_tek_sms& f = Open();
    f.Text3.SetFocus();
    kit.Type(f.Text3, "532");
    kit.Enter(f.Text3);
    EXPECT_EQ(f.ActiveControl(), &f.Text2);
    kit.Type(f.Text2, "A");
    kit.Enter(f.Text2);
    EXPECT_EQ(f.Text2.Text(), "A");
    EXPECT_EQ(f.ActiveControl(), &f.Command1);
    EXPECT_EQ(f.Text2.MaxLength(), 612);
    EXPECT_EQ(f.Text3.MaxLength(), 15);
}

// The automatic SMS after a save of the record screen, and the manual SMS of its button.
class RecordSms : public SmsTest {
  protected:
    // The one record, opened as number 1, is in status TEKNİK SERVİSTE with a total of 150; the
    // TESLİM EDİLECEK template's placeholders take its customer, number, brand and price.
    RecordSms() {
        values.statuses.Add("TEKNİK SERVİSTE");
        values.statuses.Add("TESLİM EDİLECEK");
        values.brands.Add("VESTEL");
        values.deviceTypes.Add("TELEVİZYON");
        values.technicians.Add("AHMET");
        values.repairResults.Add("ONARILDI");
        values.optionFlags = "1000000000";
        values.SmsSettings[10] = "1";
        values.smsTemplates.Add("TESLİM EDİLECEK");
        folder.Exec(
            "INSERT INTO tblsmssablon (sblad, sblbilgi) VALUES ('TESLİM EDİLECEK', "
            "'Sayin <MUSTERI_ADI>, <KAYIT_NO> nolu <MARKA_BILGISI> cihaziniz hazir. "
            "Ucret: <UCRET_BILGISI> TL');");
        folder.Exec(
            "INSERT INTO Kayit (Durumu, Geltar, Gelyer, adsoy, Ceptel, kategori, Marka, Model, "
            "SeriNo, Sikayet, garantibilgi, Yapislem, Teknisyen, onarbilgi, Onarbittar, partop, "
            "iscilik, nakliye, artespit, iskonto, kdv, toplam, odenen, kalan) VALUES ('TEKNİK "
            "SERVİSTE', '2024-03-14', 'MÜŞTERİ', 'AYŞE KAYA', '5321234567', 'TELEVİZYON', "
            "'VESTEL', 'X1', 'SN1', 'ÇALIŞMIYOR', 'NG', 'ONARILDI', 'AHMET', 'ONARILDI', "
            "'2024-03-14', 0, 0, 0, 0, 0, 0, 150, 0, 150);");
    }
    // The screen loads only after pending work runs and the clock moves 5 ms; the dereference
    // assumes it did.
    record::Form7& OpenRecord() {
        record::OpenRecordScreen(kit.app, program::RecordNumber(1), "");
        kit.app.ProcessPending();
        kit.Advance(5);
        return *kit.app.IfLoaded<record::Form7>();
    }
    // Saves the record in the status; the automatic window is open 250 ms later.
    frm_oto_sms* SaveIn(record::Form7& f, const char* status) {
        f.Combo8.SetText(status);
        kit.Click(f.Command1);
        while (kit.PendingMessages() > 0) ADD_FAILURE() << NextMessage();
        kit.Advance(250);
        return Loaded<frm_oto_sms>("frm_oto_sms");
    }
};

TEST_F(RecordSms, AutomaticMessageIsSentOnceAndTheRecordScreenCloses) {
    record::Form7& f = OpenRecord();
    frm_oto_sms* sms = SaveIn(f, "TESLİM EDİLECEK");
    ASSERT_TRUE(sms);
    EXPECT_FALSE(f.Enabled());
    EXPECT_EQ(sms->Caption(), "Otomatik SMS Gönder - TESLİM EDİLECEK");
    // The total 150 appears with two decimals and a decimal comma: "150,00".
    EXPECT_EQ(sms->Text2.Text(),
              "Sayin AYŞE KAYA, 1 nolu VESTEL cihaziniz hazir. Ucret: 150,00 TL");
    // A refusal keeps the window open; the second press logs the edited, cleaned text.
    service->sendAnswers.push_back("");
    // The empty answer refuses the send: the window stays and nothing is logged.
    kit.Click(sms->Command1);
    ASSERT_TRUE(Loaded<frm_oto_sms>("frm_oto_sms"));
    EXPECT_TRUE(Log().empty());
    sms->Text2.SetText("Sayın AYŞE KAYA cihazınız hazır");
    kit.Click(sms->Command1);
    EXPECT_FALSE(Loaded<frm_oto_sms>("frm_oto_sms"));
    EXPECT_EQ(Log(), std::vector<std::string>{
                         "1|AHMET|Sayin AYSE KAYA cihaziniz hazir|5321234567|1001|0|TESLİM "
                         "EDİLECEK|1"});
    // The record screen takes input again and closes by its own timer.
    EXPECT_TRUE(f.Enabled());
    // The record screen unloads after 100 ms of the test clock; the next save in the same status
    // loads no window, so SaveIn returns null.
    kit.Advance(100);
    EXPECT_FALSE(kit.app.IsLoaded<record::Form7>());
    // The next save in the same status opens no automatic window.
    EXPECT_EQ(SaveIn(OpenRecord(), "TESLİM EDİLECEK"), nullptr);
}

TEST_F(RecordSms, ClosingTheAutomaticWindowUnsentStillLetsTheRecordScreenGoOn) {
    record::Form7& f = OpenRecord();
    frm_oto_sms* sms = SaveIn(f, "TESLİM EDİLECEK");
    ASSERT_TRUE(sms);
    kit.Close(*sms);
    EXPECT_TRUE(Log().empty());
    kit.Advance(100);
    EXPECT_FALSE(kit.app.IsLoaded<record::Form7>());
}

// Pressing send before the 250 ms pass finds the text still empty, so the refusal comes and
// nothing reaches the service.
TEST_F(RecordSms, EarlyPressFindsNoMessage) {
    record::Form7& f = OpenRecord();
    f.Combo8.SetText("TESLİM EDİLECEK");
    kit.Click(f.Command1);
    while (kit.PendingMessages() > 0) ADD_FAILURE() << NextMessage();
    auto* sms = Loaded<frm_oto_sms>("frm_oto_sms");
    ASSERT_TRUE(sms);
    kit.Click(sms->Command1);
    EXPECT_EQ(NextMessage(), "SMS İÇERİĞİNİ BELİRTMELİSİNİZ !");
    EXPECT_TRUE(Sends().empty());
}

TEST_F(RecordSms, ManualMessageFromATemplateListsTheRecordsHistory) {
    // Three log rows: one of this record, one of record 2, and one without a record on this
    // record's number. The grid lists only the first, below its header row, so it has 2 rows; the
    // 120-character text makes the row 1000 high.
    folder.ExecSms(
        "INSERT INTO tblsmsdata (smskno, smstarih, smssaat, smsuser, smsdurum, smsbilgi, "
        "smstelno, smssonuc, smspaket, smsadet) VALUES (1, '2024-03-01', '09:00:00', 'ALİ', "
        "'TEKNİK SERVİSTE', '" +
        std::string(120, 'x') +
        "', '5321234567', '0', '55', 1), "
        "(2, '2024-03-01', '09:00:00', 'ALİ', 'MANUEL_SMS', 'Baska kayit', '5329999999', '0', "
        "'56', 1), (NULL, '2024-03-02', '10:00:00', 'ALİ', 'TEK_SMS', 'Tek', '5321234567', "
        "'0', '57', 1);");
    record::Form7& f = OpenRecord();
    kit.Click(f.Command50);
    auto* sms = Loaded<frm_man_sms>("frm_man_sms");
    ASSERT_TRUE(sms);
    EXPECT_FALSE(f.Enabled());
    kit.Advance(250);
    ASSERT_EQ(sms->Grid1.Rows(), 2);
    EXPECT_EQ(sms->Grid1.TextMatrix(0, 5), "SMS_TÜRÜ");
    EXPECT_EQ(sms->Grid1.TextMatrix(1, 5), "TEKNİK SERVİSTE");
    EXPECT_EQ(sms->Grid1.TextMatrix(1, 7), "0 532 123 45 67");
    EXPECT_EQ(sms->Grid1.TextMatrix(1, 8), "0\r\nSORULACAK");
    EXPECT_EQ(sms->Grid1.RowHeight(1), 1000);

    kit.Select(sms->Combo1, "TESLİM EDİLECEK");
    EXPECT_EQ(sms->Text2.Text(),
              "Sayin AYŞE KAYA, 1 nolu VESTEL cihaziniz hazir. Ucret: 150,00 TL");
    // After the send the text is cleared; 250 ms later the list reloads with the new MANUEL_SMS
    // row first and the older row moved down to row 2.
    kit.Click(sms->Command1);
    kit.Advance(250);
    EXPECT_EQ(sms->Text2.Text(), "");
    ASSERT_EQ(sms->Grid1.Rows(), 3);
    EXPECT_EQ(sms->Grid1.TextMatrix(1, 5), "MANUEL_SMS");
    EXPECT_EQ(Log().back(),
              "1|AHMET|Sayin AYSE KAYA, 1 nolu VESTEL cihaziniz hazir. Ucret: 150,00 "
              "TL|5321234567|1001|0|MANUEL_SMS|1");

    // The delivery state of the listed message: shown, never stored.
    service->deliveryAnswer = "2";
    // Row 2 is the older TEKNİK SERVİSTE message, whose package id 55 goes to the service as the
    // third argument; answer "2" is shown as GÖNDERİLDİ and answer "7" shows no box.
    kit.DblClickCell(sms->Grid1, 2, 6);
    EXPECT_EQ(NextMessage(), "GÖNDERİLDİ");
    service->deliveryAnswer = "7";
    kit.DblClickCell(sms->Grid1, 2, 6);
    EXPECT_EQ(kit.PendingMessages(), 0u);
    EXPECT_EQ(service->Calls().back().arguments[2], "55");
    EXPECT_TRUE(sms->Enabled());

    kit.Click(sms->Command2);
    EXPECT_TRUE(f.Enabled());
    EXPECT_TRUE(kit.app.IsLoaded<record::Form7>());
}

TEST_F(RecordSms, ManualSendNeedsTheRight) {
    // With the user's right at index 53 set to '0', the window still opens but its send button
    // stays disabled.
    kit.app.Globals().gUserRights[53] = '0';
    record::Form7& f = OpenRecord();
    kit.Click(f.Command50);
    auto* sms = Loaded<frm_man_sms>("frm_man_sms");
    ASSERT_TRUE(sms);
    EXPECT_FALSE(sms->Command1.Enabled());
}

// Every sender, when the service took the message but its log row cannot be written (the log's
// table held by another program): told once as sent and not logged, never as a failure with the
// advice to try again, which would send it twice; the window goes on as after a logged send.
TEST_F(RecordSms, EverySenderTellsAMessageThatWentOutUnloggedAsSent) {
    // Every statement on the SMS database that inserts into tblsmsdata, matched without regard to
    // case, throws this busy failure, so each send reaches the service but its log row fails.
    const db::DbError locked = db::EngineFailure(SQLITE_BUSY, "database is locked", "SMSDATA.MDB");
    kavorin::testing::SetStatementFault(
        program::OpenSmsDb(kit.app), [&](std::int64_t, std::string_view sql) {
            std::string text(sql);
            for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (text.find("insert") != std::string::npos && text.find("tblsmsdata") != text.npos)
                throw locked;
        });
    // One entry per sender: the steps that send through it and the checks that follow.
    struct Sender {
        const char* name;
        std::function<void()> send;   // brings the window up and presses its send button
        std::function<void()> after;  // what the window shows after a send
    };
    // Each send step stores the window it found here, so its separate check step can reach the
    // same window.
    frm_tek_sms* single = nullptr;
    frm_man_sms* manual = nullptr;
    frmsmsayar* settings = nullptr;
    frm_toplu_sms* bulk = nullptr;
    const Sender senders[] = {
        {"single",
         [&] {
             kit.Choose(main->birsmsgonder);
             single = Loaded<frm_tek_sms>("frm_tek_sms");
             single->Text3.SetText("5321112233");
             single->Text2.SetText("Merhaba");
             kit.Click(single->Command1);
         },
         [&] {
             EXPECT_EQ(single->Text2.Text(), "Merhaba");
             kit.Close(*single);
         }},
        {"automatic after a save",
         [&] {
             frm_oto_sms* automatic = SaveIn(OpenRecord(), "TESLİM EDİLECEK");
             ASSERT_TRUE(automatic);
             kit.Click(automatic->Command1);
         },
         [&] {
             EXPECT_FALSE(Loaded<frm_oto_sms>("frm_oto_sms"));
             kit.Advance(100);
             EXPECT_FALSE(kit.app.IsLoaded<record::Form7>());
         }},
        {"manual",
         [&] {
             kit.Click(OpenRecord().Command50);
             manual = Loaded<frm_man_sms>("frm_man_sms");
             kit.Advance(250);
             manual->Text2.SetText("Cihaziniz hazir");
             kit.Click(manual->Command1);
         },
         [&] {
             kit.Advance(250);
             EXPECT_EQ(manual->Text2.Text(), "");
             kit.Close(*manual);
             kit.Close(*kit.app.IfLoaded<record::Form7>());
         }},
        {"test",
         [&] {
             kit.Choose(main->smsayar);
             settings = Loaded<frmsmsayar>("frmsmsayar");
             kit.Advance(250);
             // The value in txtsms[3] is set to 10 and shows 9 after the test send, lowered once
             // although the row went unlogged.
             settings->txtsms[3].SetText("10");
             kit.Type(settings->txtsms[5], "5321112233");
             kit.Click(settings->Command2);
         },
         [&] {
             EXPECT_EQ(settings->txtsms[3].Text(), "9");
             kit.Close(*settings);
         }},
        {"bulk",
         [&] {
             kit.Choose(main->toplusmsmusteri);
             auto* list = Loaded<Form148>("Form148");
             kit.Advance(250);
             kit.Click(list->Command3);
             kit.Click(list->Command1);
             bulk = Loaded<frm_toplu_sms>("frm_toplu_sms");
             kit.Advance(250);
             bulk->Text1.SetText("Duyuru");
             kit.Click(bulk->Command1);
             kit.Advance(10);
         },
         [&] {
             // The bulk run counts the one message as sent and stops, as after a logged send.
             EXPECT_EQ(bulk->Label6.Caption(), "1");
             EXPECT_FALSE(bulk->Running());
         }},
    };
    // For each sender exactly one more send reaches the service and exactly one box shows the
    // sent-not-logged text with " !" appended; any box left after the check step is a failure.
    for (const Sender& s : senders) {
        SCOPED_TRACE(s.name);
        const std::size_t sends = Sends().size();
        s.send();
        EXPECT_EQ(Sends().size(), sends + 1);
        EXPECT_EQ(NextMessage(), SentNotLoggedText(locked) + " !");
        EXPECT_EQ(NextMessage(), "<none>");
        s.after();
        while (kit.PendingMessages() > 0) ADD_FAILURE() << NextMessage();
    }
    // The failing insert left the log empty across all five senders.
    EXPECT_TRUE(Log().empty());
    // It opens with the message that went, never as a failure; the log's failure follows.
    const db::DbError unknown(db::DbErrorCode::OutcomeUnknown, "bağlantı koptu");
    const struct {
        const db::DbError& failure;
        const char* opening;
    } cases[] = {
        {locked, "SMS gönderildi; ancak SMS kayıtlarına yazılamadı."},
        {unknown, "SMS gönderildi; SMS kayıtlarına yazılıp yazılmadığı bilinmiyor."},
    };
    // Each text starts with its opening, the line against resending and the error number, and it
    // carries the failure's cause.
    for (const auto& c : cases) {
        const std::string told = SentNotLoggedText(c.failure);
        EXPECT_TRUE(told.starts_with(std::string(c.opening) +
                                     "\nMesaj alıcıya gitti: yeniden göndermeyin.\n\nHata No"))
            << told;
        EXPECT_NE(told.find(c.failure.Cause()), std::string::npos) << told;
        EXPECT_EQ(told.find("yeniden deneyin"), std::string::npos) << told;
    }
}

}  // namespace
}  // namespace kavorin::sms::testing
