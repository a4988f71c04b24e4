// The two recipient lists, the bulk sender they open, and the SMS log report.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "record/Form7.h"
#include "sms/Form147.h"
#include "sms/Form148.h"
#include "sms/frm_toplu_sms.h"
#include "sms/frmsmsrapor.h"
#include "sms/sms_support.h"

namespace kavorin::sms::testing {
namespace {

class BulkSms : public SmsTest {
  protected:
    BulkSms() {
        for (const char* s : {"TEKNİK SERVİSTE", "ONARIMI YAPILIYOR", "TESLİM EDİLECEK"})
            values.statuses.Add(s);
        values.brands.Add("ARÇELİK");
        values.brands.Add("VESTEL");
        values.smsTemplates.Add("DUYURU");
        folder.Exec(
            "INSERT INTO tblsmssablon (sblad, sblbilgi) VALUES ('DUYURU', "
            "'Sayin <MUSTERI_ADI>, <KAYIT_NO> nolu cihaziniz');");
    }
    // A record: number, status, mobile number, customer, brand, arrival, warranty.
    void Record(int no, const char* status, const std::string& gsm, const char* customer,
                const char* brand = "VESTEL", const char* arrival = "2024-02-01",
                const char* warranty = "NG") {
        folder.Exec(std::string("INSERT INTO Kayit (Kayitno, Durumu, Ceptel, adsoy, Marka, Model, "
                                "SeriNo, Geltar, garantibilgi, toplam) VALUES (") +
                    std::to_string(no) + ", '" + status + "', '" + gsm + "', '" + customer +
                    "', '" + brand + "', 'M1', 'SN" + std::to_string(no) + "', '" + arrival +
                    "', '" + warranty + "', 100);");
    }
    void Logged(int no, const char* kind) {
        folder.ExecSms("INSERT INTO tblsmsdata (smskno, smsdurum) VALUES (" + std::to_string(no) +
                       ", '" + kind + "');");
    }
    template <class F>
    F& OpenList(forms::Menu& entry, const char* name) {
        kit.Choose(entry);
        F* f = Loaded<F>(name);
        EXPECT_TRUE(f && f->Visible());
        EXPECT_FALSE(main->Visible());
        kit.Advance(250);
        return *f;
    }
    static std::vector<std::string> Column(const forms::FlexGrid& g, int col) {
        std::vector<std::string> cells;
        for (int r = 1; r < g.Rows(); ++r) cells.push_back(std::string(g.TextMatrix(r, col)));
        return cells;
    }
    // Opens the bulk sender from the list, lets the copy run, and picks the template.
    frm_toplu_sms& OpenSender(RecipientList& list) {
        kit.Click(list.Command1);
        auto* s = Loaded<frm_toplu_sms>("frm_toplu_sms");
        EXPECT_TRUE(s);
        EXPECT_FALSE(list.Enabled());
        kit.Advance(250);
        kit.Select(s->Combo1, "DUYURU");
        return *s;
    }
};

TEST_F(BulkSms, DevicesInServiceListByTheCountOfTheirStatusMessages) {
    Record(1, "TESLİM EDİLECEK", "5321111111", "ALİ");
    Record(2, "TESLİM EDİLECEK", "5322222222", "AYŞE");
    Record(3, "TESLİM EDİLECEK", "2121111111", "SABİT HAT");
    Record(4, "TEKNİK SERVİSTE", "5324444444", "BAŞKA DURUM");
    Record(5, "TESLİM EDİLECEK", "5325555555", "ARÇELİKLİ", "ARÇELİK", "2024-02-01", "SG");
    Logged(2, "TESLİM EDİLECEK");
    Logged(1, "MANUEL_SMS");
    Logged(1, "TEKNİK SERVİSTE");
    Form147& f = OpenList<Form147>(main->toplusmscihaz, "Form147");
    EXPECT_EQ(f.Combo5.Text(), "TESLİM EDİLECEK");
    EXPECT_EQ(f.ListQuery(),
              "SELECT onarbilgi,Kayitno,Geltar,adsoy,Ceptel,Marka,Model,SeriNo,Durumu,toplam FROM "
              "Kayit WHERE Ceptel LIKE '5*' AND Durumu ='TESLİM EDİLECEK' ORDER BY Kayitno;");
    EXPECT_FALSE(f.Command1.Enabled());
    kit.Click(f.Command3);
    EXPECT_EQ(Column(f.Grid1, 1), (std::vector<std::string>{"1", "5"}));
    EXPECT_EQ(f.Grid1.TextMatrix(1, 2), "01.02.2024");
    EXPECT_EQ(f.Grid1.TextMatrix(1, 4), "5321111111");
    EXPECT_EQ(f.Grid1.TextMatrix(1, 8), "TESLİM EDİLECEK");
    EXPECT_EQ(f.Grid1.TextMatrix(0, 8), "SERVİSTEKİ_DURUMU");
    EXPECT_EQ(f.Label66.Caption(), "Toplam 2 Kayıt Bulundu");
    EXPECT_TRUE(f.Command1.Enabled());

    // One message logged: listed only under "1 SMS GÖNDERİLENLER"; a filter change empties.
    kit.Select(f.Combo6, "1 SMS GÖNDERİLENLER");
    kit.Advance(250);
    EXPECT_EQ(f.Grid1.Rows(), 1);
    EXPECT_FALSE(f.Command1.Enabled());
    kit.Click(f.Command3);
    EXPECT_EQ(Column(f.Grid1, 1), std::vector<std::string>{"2"});

    const struct {
        int warranty;
        const char* brand;
        const char* tail;
    } filters[] = {
        {3, "HEPSİ", " AND garantibilgi = 'SG' ORDER BY Kayitno;"},
        {2, "VESTEL", " AND garantibilgi = 'NG' AND Marka='VESTEL' ORDER BY Kayitno;"},
        {1, "HEPSİ", " AND garantibilgi = 'YG' ORDER BY Kayitno;"},
    };
    for (const auto& c : filters) {
        kit.Select(f.Combo7, c.warranty);
        kit.Select(f.Combo3, c.brand);
        const std::string q = f.ListQuery();
        EXPECT_EQ(q.substr(q.find("'TESLİM EDİLECEK'") + 19), c.tail);
    }
}

TEST_F(BulkSms, BulkRunFromDevicesInServiceLogsUnderTheStatusAndEmptiesTheList) {
    Record(1, "TESLİM EDİLECEK", "5321111111", "ALİ");
    Record(2, "TESLİM EDİLECEK", "5322222222", "AYŞE");
    Record(3, "TESLİM EDİLECEK", "5323333333", "ŞULE");
    Form147& f = OpenList<Form147>(main->toplusmscihaz, "Form147");
    kit.Click(f.Command3);
    frm_toplu_sms& s = OpenSender(f);
    EXPECT_EQ(s.Caption(), "Toplu SMS Gönder - Servisteki Cihazlar");
    EXPECT_EQ(s.Label4.Caption(), "3");
    EXPECT_EQ(s.Text1.Text(), "Sayin <MUSTERI_ADI>, <KAYIT_NO> nolu cihaziniz");

    service->sendAnswers = {"2001", "", "2003"};
    kit.Click(s.Command1);
    EXPECT_TRUE(s.Running());
    kit.Advance(10);
    EXPECT_EQ(NextMessage(), "TOLAM 2 ALICIYA SMS GÖNDERİLDİ i");
    EXPECT_FALSE(Loaded<frm_toplu_sms>("frm_toplu_sms"));
    EXPECT_EQ(Log(),
              (std::vector<std::string>{
                  "1|AHMET|Sayin ALİ, 1 nolu cihaziniz|5321111111|2001|0|TESLİM EDİLECEK|1",
                  "3|AHMET|Sayin ŞULE, 3 nolu cihaziniz|5323333333|2003|0|TESLİM EDİLECEK|1"}));
    // The service receives the cleaned text with the bulk flag.
    EXPECT_EQ(Sends()[0], "KULLANICI|GIZLI|SERVISIM||Sayin ALi, 1 nolu cihaziniz|5321111111|H");
    EXPECT_TRUE(f.Enabled());
    kit.Advance(250);
    EXPECT_EQ(f.Grid1.Rows(), 1);
    // The two that got their message no longer count as not sent.
    kit.Click(f.Command3);
    EXPECT_EQ(Column(f.Grid1, 1), std::vector<std::string>{"2"});
}

TEST_F(BulkSms, CreditEmptyTextAndAStoppedRunThatGoesOn) {
    for (int i = 1; i <= 6; ++i) Record(i, "TESLİM EDİLECEK", "532000000" + std::to_string(i), "K");
    Form147& f = OpenList<Form147>(main->toplusmscihaz, "Form147");
    kit.Click(f.Command3);
    const struct {
        const char* credit;
        bool refused;
    } credits[] = {{"5", true}, {"6", false}, {"0", false}};
    for (const auto& c : credits) {
        service->creditAnswer = c.credit;
        frm_toplu_sms& s = OpenSender(f);
        EXPECT_EQ(s.Label5.Caption(), c.credit);
        kit.Click(s.Command1);
        EXPECT_EQ(NextMessage(), c.refused ? "KALAN SMS KONTÖRÜNÜZ YETERSİZ !" : "<none>");
        EXPECT_EQ(s.Running(), !c.refused) << c.credit;
        kit.Close(s);
        EXPECT_TRUE(f.Enabled());
    }
    EXPECT_TRUE(Log().empty());

    frm_toplu_sms& s = OpenSender(f);
    s.Text1.SetText("  ");
    kit.Click(s.Command1);
    EXPECT_EQ(NextMessage(), "SMS İÇERİĞİNİ BELİRTMELİSİNİZ !");
    kit.Select(s.Combo1, "DUYURU");
    kit.Click(s.Command1);
    kit.Advance(2);  // two recipients
    kit.Click(s.Command3);
    EXPECT_FALSE(s.Running());
    EXPECT_EQ(s.Label6.Caption(), "2");
    EXPECT_EQ(s.Text1.Text(), "Sayin <MUSTERI_ADI>, <KAYIT_NO> nolu cihaziniz");
    EXPECT_EQ(s.NextRecipient(), 3);
    kit.Click(s.Command1);
    kit.Advance(10);
    EXPECT_EQ(NextMessage(), "TOLAM 6 ALICIYA SMS GÖNDERİLDİ i");
    EXPECT_EQ(Log().size(), 6u);
}

TEST_F(BulkSms, ARunThatFailsGoesOnAfterTheLastSentRecipient) {
    for (int i = 1; i <= 3; ++i) Record(i, "TESLİM EDİLECEK", "532000000" + std::to_string(i), "K");
    Form147& f = OpenList<Form147>(main->toplusmscihaz, "Form147");
    kit.Click(f.Command3);
    frm_toplu_sms& s = OpenSender(f);
    kit.Click(s.Command1);
    kit.Advance(1);
    // The log refuses rows from now on.
    folder.RefuseSms("no_more", "BEFORE INSERT", "tblsmsdata", "dolu");
    kit.Advance(1);
    const std::string message = NextMessage();
    // The message went: that comes first, the run's error report of the log after it.
    EXPECT_EQ(message.rfind("SMS gönderildi; ", 0), 0u) << message;
    EXPECT_NE(message.find("\n\nHata No  : "), std::string::npos) << message;
    EXPECT_NE(message.find("\n\nAçıklama : "), std::string::npos);
    EXPECT_FALSE(s.Running());
    EXPECT_EQ(s.NextRecipient(), 3);
    EXPECT_EQ(s.Text1.Text(), "Sayin <MUSTERI_ADI>, <KAYIT_NO> nolu cihaziniz");
    folder.AllowSms("no_more", "tblsmsdata");
    kit.Click(s.Command1);
    kit.Advance(10);
    EXPECT_EQ(NextMessage(), "TOLAM 3 ALICIYA SMS GÖNDERİLDİ i");
    EXPECT_EQ(Sends().size(), 3u);
    EXPECT_EQ(Log().size(), 2u);
}

// Sends refused for one reason ask once whether to go on, with Hayır first; Evet goes on without
// asking again for that reason (another reason asks again), Hayır stops before the next
// recipient. The service's own box is never shown.
TEST_F(BulkSms, ARefusedRunAsksOnceForEachReasonWhetherToGoOn) {
    for (int i = 1; i <= 5; ++i) Record(i, "TESLİM EDİLECEK", "532000000" + std::to_string(i), "K");
    const SmsRefusal account{"SMS GÖNDERİLEMEDİ",
                             "Hata No : 401\r\n\r\nAçıklama : Üyelik Bilgileri Hatalı"};
    const SmsRefusal other{"SMS GÖNDERİLEMEDİ", "Hata No : 402\r\n\r\nAçıklama : Kontör Yok"};
    const struct {
        int reply;                // to the first question
        std::size_t sends;        // sends asked of the service
        std::size_t questions;    // recipient 4, refused for another reason, asks again
        std::string lastMessage;  // after the questions
    } cases[] = {
        {forms::vbNo, 1, 1, "<none>"},
        {forms::vbYes, 5, 2, "TOLAM 1 ALICIYA SMS GÖNDERİLDİ i"},
    };
    Form147& f = OpenList<Form147>(main->toplusmscihaz, "Form147");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        kit.Click(f.Command3);
        frm_toplu_sms& s = OpenSender(f);
        const std::size_t sendsBefore = Sends().size();
        service->sendAnswers = {"", "", "3001", "", ""};
        service->refusal = account;
        kit.Answer(c.reply);
        if (c.reply == forms::vbYes) kit.Answer(forms::vbYes);
        kit.Click(s.Command1);
        kit.Advance(3);  // recipients 1 to 3
        service->refusal = other;
        kit.Advance(10);
        std::vector<forms::MessageRequest> questions;
        std::string last = "<none>";
        while (auto m = kit.PopMessage()) {
            if (m->buttons == forms::MsgButtons::YesNo)
                questions.push_back(*m);
            else
                last = m->text + (m->icon == forms::MsgIcon::Information ? " i" : "");
        }
        EXPECT_EQ(last, c.lastMessage);
        EXPECT_EQ(Sends().size() - sendsBefore, c.sends);
        ASSERT_EQ(questions.size(), c.questions);
        EXPECT_EQ(questions[0].text,
                  account.text + "\r\n\r\nKALAN ALICILARA GÖNDERİME DEVAM EDİLSİNMİ ?");
        EXPECT_EQ(questions[0].title, "SMS GÖNDERİLEMEDİ");
        EXPECT_EQ(questions[0].icon, forms::MsgIcon::Exclamation);
        EXPECT_EQ(questions[0].defaultButton, 1);
        if (c.reply == forms::vbNo) {
            // Stopped before recipient 2: the window takes input again.
            EXPECT_FALSE(s.Running());
            EXPECT_EQ(s.NextRecipient(), 2);
            EXPECT_EQ(s.Label7.Caption(), "1");
            EXPECT_TRUE(s.Command1.Enabled());
            kit.Close(s);
        } else {
            EXPECT_EQ(questions[1].text.rfind(other.text, 0), 0u);
            EXPECT_FALSE(Loaded<frm_toplu_sms>("frm_toplu_sms"));
        }
    }
    EXPECT_EQ(kit.dialogs.QueuedAnswers(), 0u);
}

TEST_F(BulkSms, AllCustomersListEachNumberOnceInTheRangeAndLogAsBulk) {
    Record(1, "TAMAMLANDI", "5321111111", "ALİ", "VESTEL", "2024-01-05");
    Record(2, "TEKNİK SERVİSTE", "5321111111", "ALİ", "VESTEL", "2024-02-05");
    Record(3, "TAMAMLANDI", "5322222222", "AYŞE", "VESTEL", "2024-06-30");
    Record(4, "TAMAMLANDI", "5323333333", "ESKİ", "VESTEL", "2023-12-31");
    Form148& f = OpenList<Form148>(main->toplusmsmusteri, "Form148");
    EXPECT_EQ(f.ListQuery(),
              "SELECT onarbilgi,Kayitno,Geltar,adsoy,Ceptel,Marka,Model,SeriNo,Durumu,toplam FROM "
              "Kayit WHERE Ceptel LIKE '5*' AND Geltar >= #1/1/2024# AND Geltar <= #12/31/2024# "
              "ORDER BY Ceptel;");
    kit.Click(f.Command3);
    EXPECT_EQ(Column(f.Grid1, 4), (std::vector<std::string>{"5321111111", "5322222222"}));
    EXPECT_EQ(f.Label66.Caption(), "Toplam 2 Kayıt Bulundu");
    kit.Click(f.Command3);
    EXPECT_EQ(f.Grid1.Rows(), 3);

    kit.Select(f.Combo5, "TAMAMLANDI");
    kit.Select(f.Combo10, "ONARIM TARİHİ");
    const std::string q = f.ListQuery();
    EXPECT_NE(q.find(" AND Durumu='TAMAMLANDI' AND Onarbittar >= #1/1/2024#"), std::string::npos);
    kit.Click(f.Command3);
    EXPECT_EQ(f.Grid1.Rows(), 1);  // no repair has ended

    // A start after the end moves the end along; an end before the start moves the start.
    f.DT2.UserSetValue({2024, 6, 30});
    f.DT1.UserSetValue({2024, 7, 15});
    EXPECT_EQ(f.DT2.Value().month, 7);
    EXPECT_EQ(f.DT2.Value().day, 15);
    f.DT2.UserSetValue({2024, 6, 30});
    EXPECT_EQ(f.DT1.Value().month, 6);
    EXPECT_EQ(f.DT1.Value().day, 30);
    kit.Select(f.Combo5, "HEPSİ");
    kit.Select(f.Combo10, "GELİŞ TARİHİ");
    kit.Click(f.Command3);
    EXPECT_EQ(Column(f.Grid1, 1), std::vector<std::string>{"3"});

    frm_toplu_sms& s = OpenSender(f);
    EXPECT_EQ(s.Caption(), "Toplu SMS Gönder- Tüm Müşteriler");
    EXPECT_EQ(s.Grid1.TextMatrix(1, 8), "TOPLU_SMS");
    kit.Click(s.Command1);
    kit.Advance(5);
    EXPECT_EQ(NextMessage(), "TOLAM 1 ALICIYA SMS GÖNDERİLDİ i");
    EXPECT_EQ(Log(), std::vector<std::string>{
                         "3|AHMET|Sayin AYŞE, 3 nolu cihaziniz|5322222222|1001|0|TOPLU_SMS|1"});
    kit.Advance(250);
    EXPECT_EQ(f.Grid1.Rows(), 2);  // this list keeps its rows
    EXPECT_TRUE(f.Command1.Enabled());
}

// Both lists, longer than a screenful: the first rows show at once with the count found so far,
// the rest are found while the program waits, and the bulk sender gets every recipient however
// far the list had read. The devices of a status by their count of messages; every mobile number
// once where pairs of records share one, also across the first screenful's end.
TEST_F(BulkSms, ALongListShowsItsFirstRowsAndFindsTheRestWhileTheProgramWaits) {
    constexpr int kRecords = 700;
    std::string values;
    std::vector<std::string> notSent, eachNumber;
    for (int no = 1; no <= kRecords; ++no) {
        // Records 2k and 2k + 1 share a number; every seventh has a fixed line.
        const std::string gsm = no % 7 == 0 ? "2120000000" : std::to_string(5300000000 + no / 2);
        values += (values.empty() ? "" : ", ") + std::string("(") + std::to_string(no) +
                  ", 'TESLİM EDİLECEK', '" + gsm + "', 'K" + std::to_string(no) +
                  "', 'VESTEL', '2024-02-01')";
        if (no % 5 == 0) Logged(no, "TESLİM EDİLECEK");
        if (gsm[0] != '5') continue;
        if (no % 5 != 0) notSent.push_back(std::to_string(no));
        if (eachNumber.empty() || eachNumber.back() != gsm) eachNumber.push_back(gsm);
    }
    folder.Exec("INSERT INTO Kayit (Kayitno, Durumu, Ceptel, adsoy, Marka, Geltar) VALUES " +
                values + ";");
    const auto check = [this](RecipientList& list, int column,
                              const std::vector<std::string>& expected) {
        kit.Click(list.Command3);
        EXPECT_EQ(list.Grid1.Rows(), 101);
        EXPECT_EQ(list.Label66.Caption(), "Toplam 100 Kayıt Bulundu");
        EXPECT_TRUE(list.Command1.Enabled());
        while (kit.app.RunIdleWork()) {
        }
        EXPECT_EQ(Column(list.Grid1, column), expected);
        EXPECT_EQ(list.Label66.Caption(),
                  "Toplam " + std::to_string(expected.size()) + " Kayıt Bulundu");
        // The sender opened at once after a run copies the whole list.
        kit.Click(list.Command3);
        frm_toplu_sms& s = OpenSender(list);
        EXPECT_EQ(Column(s.Grid1, column), expected);
        s.Unload();
        kit.Click(list.Command2);
    };
    check(OpenList<Form147>(main->toplusmscihaz, "Form147"), RecipientColumn::RecordNo, notSent);
    check(OpenList<Form148>(main->toplusmsmusteri, "Form148"), RecipientColumn::Gsm, eachNumber);
}

// All customers with one status chosen, longer than a screenful: each mobile number once, with
// its first record of the status in the range, in the order of the numbers, across the first
// screenful's end and the rest found while the program waits. The numbers come in another order
// than the records and repeat within each status; other statuses, other dates and fixed lines
// are left out.
TEST_F(BulkSms, AllCustomersOfOneStatusListEachNumberOnceInTheOrderOfTheNumbers) {
    struct Rec {
        int no;
        std::string status, gsm, arrival;
    };
    std::vector<Rec> recs;
    std::string values;
    for (int no = 1; no <= 900; ++no) {
        const Rec r{no, no % 3 == 0 ? "TESLİM EDİLECEK" : "TAMAMLANDI",
                    no % 11 == 0 ? "2120000000" : std::to_string(5300000000 + no * 37 % 250),
                    no % 4 == 0 ? "2023-06-01" : "2024-03-01"};
        values += (values.empty() ? "" : ", ") + std::string("(") + std::to_string(no) + ", '" +
                  r.status + "', '" + r.gsm + "', 'K" + std::to_string(no) + "', 'VESTEL', '" +
                  r.arrival + "')";
        recs.push_back(r);
    }
    folder.Exec("INSERT INTO Kayit (Kayitno, Durumu, Ceptel, adsoy, Marka, Geltar) VALUES " +
                values + ";");
    Form148& f = OpenList<Form148>(main->toplusmsmusteri, "Form148");
    struct Case {
        const char* status;
        int firstYear;  // the range runs from 1 January of it to the end of 2024
    };
    for (const Case c : {Case{"TAMAMLANDI", 2024}, Case{"TESLİM EDİLECEK", 2023}}) {
        SCOPED_TRACE(c.status);
        std::vector<const Rec*> chosen;
        for (const Rec& r : recs)
            if (r.status == c.status && r.gsm[0] == '5' && r.arrival >= std::to_string(c.firstYear))
                chosen.push_back(&r);
        std::ranges::sort(chosen, {}, [](const Rec* r) { return std::pair(r->gsm, r->no); });
        std::vector<std::string> numbers, records;
        for (const Rec* r : chosen)
            if (numbers.empty() || numbers.back() != r->gsm) {
                numbers.push_back(r->gsm);
                records.push_back(std::to_string(r->no));
            }
        ASSERT_GT(numbers.size(), 100u);
        kit.Select(f.Combo5, c.status);
        f.DT2.UserSetValue({2024, 12, 31});
        f.DT1.UserSetValue({c.firstYear, 1, 1});
        kit.Click(f.Command3);
        EXPECT_EQ(f.Grid1.Rows(), 101);
        EXPECT_EQ(f.Label66.Caption(), "Toplam 100 Kayıt Bulundu");
        while (kit.app.RunIdleWork()) {
        }
        EXPECT_EQ(Column(f.Grid1, RecipientColumn::Gsm), numbers);
        EXPECT_EQ(Column(f.Grid1, RecipientColumn::RecordNo), records);
    }
}

TEST_F(BulkSms, ListRowOpensItsRecord) {
    Record(1, "TESLİM EDİLECEK", "5321111111", "ALİ");
    Form147& f = OpenList<Form147>(main->toplusmscihaz, "Form147");
    kit.DblClickCell(f.Grid1, 0, 1);
    EXPECT_FALSE(kit.app.IsLoaded<record::Form7>());
    kit.Click(f.Command3);
    kit.DblClickCell(f.Grid1, 1, 3);
    kit.Advance(5);
    auto* record = kit.app.IfLoaded<record::Form7>();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Text12.Text(), "1");
    EXPECT_EQ(record->Text9.Text(), "147");
    EXPECT_FALSE(f.Visible());
}

TEST_F(BulkSms, ReportListsTheRangeWithTheTotalOfParts) {
    folder.ExecSms(
        "INSERT INTO tblsmsdata (smskno, smstarih, smssaat, smsuser, smsdurum, smsbilgi, "
        "smstelno, smssonuc, smspaket, smsadet) VALUES "
        "(7, '2024-03-15', '09:00:00', 'ALİ', 'MANUEL_SMS', '" +
        std::string(120, 'x') +
        "', '5321234567', '0', '11', 20000), "
        "(NULL, '2024-03-15', '09:30:00', 'ALİ', 'TEK_SMS', 'Tek', '5329999999', '0', '12', "
        "20000), "
        "(8, '2024-03-14', '10:00:00', 'ALİ', 'MANUEL_SMS', 'Dun', '5321234567', '0', '13', 1);");
    kit.Choose(main->smsrap);
    auto* f = Loaded<frmsmsrapor>("frmsmsrapor");
    ASSERT_TRUE(f);
    EXPECT_FALSE(main->Visible());
    kit.Click(f->Command3);
    ASSERT_EQ(f->Grid1.Rows(), 3);
    EXPECT_EQ(f->Grid1.TextMatrix(1, 5), "TEK_SMS");  // newest first
    EXPECT_EQ(f->Grid1.TextMatrix(2, 7), "0 532 123 45 67");
    EXPECT_EQ(f->Grid1.RowHeight(2), 900);
    EXPECT_EQ(f->Label5.Caption(), "40000");  // not cut at 32767
    EXPECT_EQ(f->Label66.Caption(), "Toplam 2 Kayıt Bulundu");
    EXPECT_EQ(f->Label55.Caption(), "SMS RAPORU - 15.03.2024 - 15.03.2024");

    // A message without a record opens nothing; one with a record opens it.
    kit.DblClickCell(f->Grid1, 1, 3);
    EXPECT_FALSE(kit.app.IsLoaded<record::Form7>());
    f->DT1.UserSetValue({2024, 3, 14});
    kit.Advance(250);
    EXPECT_EQ(f->Grid1.Rows(), 1);
    EXPECT_EQ(f->Label5.Caption(), "40000");  // kept until the next query
    kit.Click(f->Command3);
    EXPECT_EQ(f->Grid1.Rows(), 4);
    f->DT2.UserSetValue({2024, 3, 1});
    EXPECT_EQ(f->DT1.Value().day, 1);
    kit.Click(f->Command2);
    EXPECT_TRUE(main->Visible());
}

}  // namespace
}  // namespace kavorin::sms::testing
