// The record save: its checks in their order, the row it writes, the visit renumbering, the
// automatic SMS hand-over and a failed write.

#include <functional>

#include "record_ledgers/Form72.h"
#include "record_support.h"

namespace kavorin::record::testing {
namespace {

// A SET list under which a record passes every status check of a completed repair: work done,
// technician, result, repair end and delivery dates. Its dates are on or after the intake row's
// arrival day. Tests append amounts or a spare flag, so only the rule under test can refuse.
constexpr const char* kComplete =
    "Durumu='TAMAMLANDI', Yapislem='EKRAN DEĞİŞTİ', Teknisyen='AHMET', onarbilgi='ONARILDI', "
    "Onarbittar='2024-03-14', Teslimtar='2024-03-15'";

// One refusal of the save: the option flags to install, an SQL SET for the intake row, an optional
// edit on the open screen, and the exact message expected.
struct CheckCase {
    const char* name;
    const char* flags;  // Form8.txtkontrol
    // Appended after the marker with a comma only when it is not empty. An empty string leaves the
    // intake row as intake wrote it, apart from the marker.
    std::string stored;
    // Left empty for cases that rely on the stored row alone; the test calls it only when it is
    // set.
    std::function<void(Form7&)> act;
    const char* message;
};

// Joins the record fixture (folder, kit, AddRecord, Open) with a CheckCase parameter.
class SaveCheck : public RecordTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(SaveCheck, RefusesWithItsMessage) {
    const CheckCase& c = GetParam();
    values.optionFlags = c.flags;
    // sonis holds a marker that only a save would replace. SaveWritesTheRow shows a save writing
    // the signed-in user there, so an unchanged marker at the end proves no row was written.
    const int no = AddRecord("sonis='ESKİ'" + (c.stored.empty() ? "" : ", " + c.stored));
    Form7& f = Open(no);
    if (c.act) c.act(f);
    // Command1 is the button every save test clicks.
    kit.Click(f.Command1);
    const auto m = kit.PopMessage();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text, c.message);
    EXPECT_EQ(m->icon, forms::MsgIcon::Exclamation);
    EXPECT_EQ(m->title, kit.app.Globals().gAppTitle);
    // Exactly one message: the save stops at the first failing check. So a row that fails two
    // checks, as in CustomerBeforePhone, shows which check comes first.
    EXPECT_EQ(kit.PendingMessages(), 0u);
    EXPECT_EQ(Row(no).Text("sonis"), "ESKİ");  // nothing written
    // A refused save keeps the screen loaded, whereas a save that goes through unloads it.
    EXPECT_TRUE(kit.app.IsLoaded<Form7>());
}

// Builds a case action that types into one text box through a pointer to member. The lambda copies
// the pointer and the literal's address, so it stays valid after this helper returns.
auto SetText(forms::TextBox Form7::*box, const char* text) {
    return [box, text](Form7& f) { (f.*box).SetText(text); };
}

// Each row passes every check before the one it targets, so each message also fixes the order of
// checks. Complaint clears the status too and still gets the complaint message. OutsideDate names
// a centre to get past OutsideCentre. Payment stores 120 paid against a total of 100. The phone
// cases run with the second flag character set. The name generator turns each case's name into the
// test name.
INSTANTIATE_TEST_SUITE_P(
    Record, SaveCheck,
    ::testing::Values(
        CheckCase{"Customer",
                  "1000000000",
                  "Gelyer='', adsoy=''",
                  {},
                  "Bayi Adı veya Müşteri Adını Belirtmelisiniz..."},
        CheckCase{"CustomerBeforePhone",
                  "1100000000",
                  "Gelyer='', adsoy='', Evtel='1234567'",
                  {},
                  "Bayi Adı veya Müşteri Adını Belirtmelisiniz..."},
        CheckCase{"Phone",
                  "1100000000",
                  "Evtel='1234567', Ceptel='1'",
                  {},
                  "Telefon Bilgisi Eksik Girildi. Alan Koduyla Birlikte Yazmalısınız..."},
        CheckCase{"Gsm",
                  "1100000000",
                  "Ceptel='532123456'",
                  {},
                  "GSM Bilgisi Eksik Girildi. Alan Koduyla Birlikte Yazmalısınız..."},
        CheckCase{"Fax",
                  "1100000000",
                  "istel='2121234'",
                  {},
                  "Faks Bilgisi Eksik Girildi. Alan Koduyla Birlikte Yazmalısınız..."},
        CheckCase{"Arrival", "1000000000", "", SetText(&Form7::Text21, "yarın"),
                  "Geliş Tarihini Belirtmediniz..."},
        CheckCase{"DeviceType", "1000000000", "kategori=''", {}, "Cihaz Türünü Belirtmediniz..."},
        CheckCase{"Brand", "1000000000", "Marka=''", {}, "Cihazın Markasını Belirtmediniz..."},
        CheckCase{"Model", "1000000000", "Model=''", {}, "Cihazın Modelini Belirtmediniz..."},
        CheckCase{
            "Serial", "1000000000", "SeriNo=''", {}, "Cihazın Seri Numarasını Belirtmediniz..."},
        CheckCase{"Complaint",
                  "1000000000",
                  "Sikayet='', Durumu=''",
                  {},
                  "Şikayeti - Arıza Bilgisinini Belirtmediniz..."},
        CheckCase{"Status", "1000000000", "Durumu=''", {}, "Servis Durumunu Belirtmediniz..."},
        CheckCase{"OutsideCentre",
                  "1000000000",
                  "Durumu='SERVİSİNE GÖNDERİLDİ'",
                  {},
                  "Gönderildiği Servisi Belirtmediniz..."},
        CheckCase{"OutsideDate",
                  "1000000000",
                  "Durumu='SERVİSİNE GÖNDERİLDİ', Gonyer='MERKEZ SERVİS'",
                  {},
                  "Servise Gönderildiği Tarihi Belirtmediniz..."},
        CheckCase{"WorkDone",
                  "1000000000",
                  "Durumu='TESLİM EDİLECEK'",
                  {},
                  "Yapılan İşlemi Belirtmediniz..."},
        CheckCase{"Technician",
                  "1000000000",
                  "Durumu='TESLİM EDİLECEK', Yapislem='X'",
                  {},
                  "Onarımı Yapan Teknisyeni Belirtmediniz..."},
        CheckCase{"Result",
                  "1000000000",
                  "Durumu='TESLİM EDİLECEK', Yapislem='X', Teknisyen='AHMET'",
                  {},
                  "Onarım Sonucunu Belirtmediniz..."},
        CheckCase{"RepairEnd",
                  "1000000000",
                  "Durumu='TESLİM EDİLECEK', Yapislem='X', Teknisyen='AHMET', "
                  "onarbilgi='ONARILDI'",
                  {},
                  "Onarım Bitiş Tarihini Belirtmediniz..."},
        CheckCase{"Delivery",
                  "1000000000",
                  "Durumu='TAMAMLANDI', Yapislem='EKRAN DEĞİŞTİ', Teknisyen='AHMET', "
                  "onarbilgi='ONARILDI', Onarbittar='2024-03-14', Teslimtar=NULL",
                  {},
                  "Teslim Tarihini Belirtmediniz..."},
        CheckCase{"PurchaseDate", "1000000000", "", SetText(&Form7::Text24, "32.13.2024"),
                  "Satın Alma Tarihi Yanlış Girildi"},
        CheckCase{"DeliveryText", "1000000000", "", SetText(&Form7::Text35, "99.99.99"),
                  "Teslim Tarihi Yanlış Girildi"},
        CheckCase{"RepairEndText", "1000000000", "", SetText(&Form7::Text36, "99.99.99"),
                  "Onarım Bitiş Tarihi Yanlış Girildi"},
        CheckCase{"RepairEndBeforeArrival",
                  "1000000000",
                  "Onarbittar='2024-03-13'",
                  {},
                  "Onarım Bitiş Tarihi , Geliş Tarihinden Önce Olamaz..."},
        CheckCase{"DeliveryBeforeArrival",
                  "1000000000",
                  "Teslimtar='2024-03-13'",
                  {},
                  "Teslim Tarihi , Geliş Tarihinden Önce Olamaz..."},
        CheckCase{"DeliveryBeforeRepairEnd",
                  "1000000000",
                  "Onarbittar='2024-03-16', Teslimtar='2024-03-15'",
                  {},
                  "Teslim Tarihi , Onarım Bitiş Tarihinden Önce Olamaz..."},
        CheckCase{"DeliveryBeforeSent",
                  "1000000000",
                  "Sergontar='2024-03-16', Teslimtar='2024-03-15'",
                  {},
                  "Teslim Tarihi , Servise Gönderildiği Tarihinden Önce Olamaz..."},
        CheckCase{"DeliveryBeforeBack",
                  "1000000000",
                  "Sergeltar='2024-03-16', Teslimtar='2024-03-15'",
                  {},
                  "Teslim Tarihi , Servisten Geldiği Tarihinden Önce Olamaz..."},
        CheckCase{
            "Warranty", "1000000000", "garantibilgi=''", {}, "Garanti Bilgisini Belirtmediniz..."},
        CheckCase{"Payment",
                  "1001000000",
                  std::string(kComplete) + ", toplam=100, odenen=120, kalan=0",
                  {},
                  "Toplam Ücreti Belirtilen Cihazlarda Kasa veya CariHesap İşlemini "
                  "Yapmalısınız"},
        // A fee the program cannot keep to the kuruş is refused, never stored as another amount.
        CheckCase{"LabourTooLarge", "1000000000", "",
                  [](Form7& f) { f.M2.SetText("100000000000000000"); },
                  "İşçilik Ücreti Çok Büyük. En Fazla 9.999.999.999.999,99 Olabilir..."},
        CheckCase{"TotalTooLarge", "1000000000", "",
                  [](Form7& f) { f.M6.SetText("99999999999999999"); },
                  "Toplam Ücret Çok Büyük. En Fazla 9.999.999.999.999,99 Olabilir..."},
        // Nor is a fee read as 0 or as far as it is a number.
        CheckCase{"LabourWithAPoint", "1000000000", "", [](Form7& f) { f.M2.SetText("50.75"); },
                  "İşçilik Ücreti Yanlış Girildi. Tutarı 1.250,75 Biçiminde Yazmalısınız..."},
        CheckCase{"TransportWithACommaAndAPoint", "1000000000", "",
                  [](Form7& f) { f.M3.SetText("1,250.75"); },
                  "Nakliye Ücreti Yanlış Girildi. Tutarı 1.250,75 Biçiminde Yazmalısınız..."}),
    [](const auto& info) { return std::string(info.param.name); });

// The paid and remaining amounts are compared with the total in whole kuruş: 10010 + 610 = 10620,
// the total's kuruş. No refusal follows, even though these are fractional amounts.
TEST_F(RecordTest, PaymentRuleComparesWholeKurus) {
    values.optionFlags = "1001000000";
    const int no = AddRecord(std::string(kComplete) + ", toplam=106.2, odenen=100.1, kalan=6.1");
    Form7& f = Open(no);
    kit.Click(f.Command1);
    EXPECT_EQ(kit.PendingMessages(), 0u);
    // The save went through: the status is written and the screen unloads.
    EXPECT_EQ(Row(no).Text("Durumu"), "TAMAMLANDI");
    EXPECT_FALSE(kit.app.IsLoaded<Form7>());
}

// The completion rule with option 4 compares what was paid and what remains with the total.
TEST_F(RecordTest, PaymentRuleAddsThePaidAndRemainingAmounts) {
    // One run of the completion rule: flags, the status forced onto the row, the stored amounts,
    // an optional cash book row, and whether the save is refused.
    struct Case {
        const char* flags;
        const char* status;
        const char* amounts;  // toplam, odenen, kalan
        const char* booked;   // the cash book's rows, as the paid amount holds them
        bool refused;
    };
    // Traced: 0 paid plus 100 remaining makes 100, so it is accepted. 100 plus 0 is accepted. 120
    // plus 0 and 0 plus 0 differ from 100, so both are refused. A total of 0 is accepted. With the
    // fourth flag character 0, or with a status other than completed, the same amounts pass.
    const Case cases[] = {
        {"1001000000", "TAMAMLANDI", "toplam=100, odenen=0, kalan=100", nullptr, false},
        {"1001000000", "TAMAMLANDI", "toplam=100, odenen=100, kalan=0", "100", false},
        {"1001000000", "TAMAMLANDI", "toplam=100, odenen=120, kalan=0", "120", true},
        {"1001000000", "TAMAMLANDI", "toplam=100, odenen=0, kalan=0", nullptr, true},
        {"1001000000", "TAMAMLANDI", "toplam=0, odenen=0, kalan=0", nullptr, false},
        {"1000000000", "TAMAMLANDI", "toplam=100, odenen=0, kalan=0", nullptr, false},
        {"1001000000", "TESLİM EDİLECEK", "toplam=100, odenen=0, kalan=0", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.flags) + " " + c.status + " " + c.amounts);
        values.optionFlags = c.flags;
        // kComplete already sets Durumu, so the status of the case is written by a later UPDATE,
        // which wins.
        const int no = AddRecord(std::string(kComplete) + ", " + c.amounts);
        const std::string where = " WHERE Kayitno = " + std::to_string(no) + ";";
        folder.Exec("UPDATE Kayit SET Durumu='" + std::string(c.status) + "'" + where);
        // The save takes the paid amount from the cash book (see the last concurrency test). A
        // cash row keyed by the record number keeps the paid amount the case intends.
        if (c.booked)
            folder.Exec("INSERT INTO Kasa (kasakayno, kasatutar) VALUES (" + std::to_string(no) +
                        ", " + c.booked + ");");
        Form7& f = Open(no);
        kit.Click(f.Command1);
        // A refusal also opens the payments screen, so its presence matches the expected refusal.
        EXPECT_EQ(kit.app.IsLoaded<record_ledgers::Form72>(), c.refused);
        if (c.refused) {
            EXPECT_EQ(NextMessage(),
                      "Toplam Ücreti Belirtilen Cihazlarda Kasa veya CariHesap İşlemini "
                      "Yapmalısınız");
            kit.Close(*kit.app.IfLoaded<record_ledgers::Form72>());
            kit.Close(f);
        }
        EXPECT_EQ(kit.PendingMessages(), 0u);
        EXPECT_FALSE(kit.app.IsLoaded<Form7>());
    }
}

// Index 9 of the rights string is right 10, counting from one. Only that character is cleared, so
// the payment right stays.
TEST_F(RecordTest, PaymentRuleOpensPaymentsEvenWithoutTheButtonsRight) {
    values.optionFlags = "1001000000";
    // Right 55 (book a payment) without right 10 (the "KASA HESABI" button and its screen).
    kit.app.Globals().gUserRights[9] = '0';
    Form7& f = Open(AddRecord(std::string(kComplete) + ", toplam=100, odenen=0, kalan=0"));
    // The record screen's own cash button follows right 10 and is disabled.
    EXPECT_FALSE(f.Command21.Enabled());
    kit.Click(f.Command1);
    EXPECT_EQ(NextMessage(),
              "Toplam Ücreti Belirtilen Cihazlarda Kasa veya CariHesap İşlemini Yapmalısınız");
    // The payments screen opens without a refusal of its own, although the user lacks right 10.
    EXPECT_EQ(kit.PendingMessages(), 0u);  // no refusal of the payment screen
    auto* payments = kit.app.IfLoaded<record_ledgers::Form72>();
    ASSERT_NE(payments, nullptr);
    EXPECT_TRUE(payments->Command21.Enabled());  // "ÖDEMEYİ KAYDET"
    // The record screen stays disabled while the payments screen over it is open.
    EXPECT_FALSE(f.Enabled());
}

// Traced values: the name's quotes become spaces and its outer spaces are dropped, leaving three
// inner spaces. The phone loses its spaces and leading 0. "50,5" reads as 50.5. An emptied
// purchase date is stored as NULL. The second web setting turns webdurum from H to E.
TEST_F(RecordTest, SaveWritesTheRow) {
    values.WebSettings[1] = "1";
    const int no =
        AddRecord("caseno='K1', yedekalan2='YURTİÇİ 55', webdurum='H', sataltar='2023-01-05'");
    Form7& f = Open(no);
    EXPECT_EQ(f.Text17.Text(), "K1");
    EXPECT_EQ(f.Text47.Text(), "YURTİÇİ 55");
    f.Text2.SetText("  ayşe  'yılmaz' ");
    f.Text34.SetText("0532 123 45 67");
    f.Text17.SetText("K2");
    f.C30.SetValue(forms::vbChecked);
    f.C32.SetValue(forms::vbChecked);
    f.Text24.SetText("");
    f.M2.SetText("50,5");
    // A total that is no amount is refused before anything is written, unlike an empty one.
    f.M6.SetText("abc");
    kit.Select(f.Combo9, "MEHMET");
    // A total that is no amount is refused, naming its box; nothing is written.
    kit.Click(f.Command1);
    EXPECT_EQ(NextMessage(),
              "Toplam Ücret Yanlış Girildi. Tutarı 1.250,75 Biçiminde Yazmalısınız...");
    // The refusal puts the focus in the box it names, ready for correction.
    EXPECT_EQ(f.ActiveControl(), &f.M6);
    EXPECT_EQ(Row(no).Text("caseno"), "K1");
    // An empty total is accepted and stored as 0.
    f.M6.SetText("");
    kit.Click(f.Command1);
    EXPECT_EQ(kit.PendingMessages(), 0u);
    const auto r = Row(no);
    EXPECT_EQ(r.Text("adsoy"), "AYŞE   YILMAZ");
    EXPECT_EQ(r.Text("Ceptel"), "5321234567");
    EXPECT_EQ(r.Text("caseno"), "K2");
    EXPECT_EQ(r.Text("yedekalan2"), "YURTİÇİ 55");
    EXPECT_EQ(r.Text("garantibilgi"), "NG");
    EXPECT_TRUE(r.IsNull("sataltar"));
    EXPECT_TRUE(r.IsNull("Onarbittar"));
    EXPECT_TRUE(r.IsNull("dsrvtarih"));
    EXPECT_EQ(r.Value("Geltar").StoredText(), "2024-03-14");
    EXPECT_DOUBLE_EQ(r.Number("iscilik"), 50.5);
    EXPECT_DOUBLE_EQ(r.Number("toplam"), 0);
    // Choosing a technician moved the status from the intake status while the screen was open; the
    // save stores that status.
    EXPECT_EQ(r.Text("Durumu"), "ONARIMI YAPILIYOR");
    EXPECT_EQ(r.Text("Teknisyen"), "MEHMET");
    // sonis takes the signed-in user, replacing what the row held.
    EXPECT_EQ(r.Text("sonis"), "AHMET");
    EXPECT_EQ(r.Text("webdurum"), "E");
    EXPECT_EQ(r.Integer("gelsay"), 1);
    EXPECT_FALSE(kit.app.IsLoaded<Form7>());
}

// An empty name under the dealer MÜŞTERİ is saved as MÜŞTERİ. A one-letter name with no dealer is
// saved as typed, neither refused nor completed. Contrast this with the Customer case, where both
// fields empty are refused.
TEST_F(RecordTest, CustomerCompletions) {
    const int walkIn = AddRecord("adsoy=''");
    kit.Click(Open(walkIn).Command1);
    EXPECT_EQ(Row(walkIn).Text("adsoy"), "MÜŞTERİ");

    const int oneLetter = AddRecord("Gelyer='', adsoy='A'");
    kit.Click(Open(oneLetter).Command1);
    EXPECT_EQ(Row(oneLetter).Text("Gelyer"), "");
    EXPECT_EQ(Row(oneLetter).Text("adsoy"), "A");
}

// Saving one visit renumbers every visit of the same device by arrival day, here 1, 2 and 3,
// whatever their stored numbers. The row that differs only in model keeps its 7.
TEST_F(RecordTest, SaveRenumbersVisitsByArrival) {
    const int third = AddRecord("Geltar='2024-03-03', gelsay=1");
    const int first = AddRecord("Geltar='2024-03-01', gelsay=1");
    const int second = AddRecord("Geltar='2024-03-02', gelsay=1");
    const int other = AddRecord("Geltar='2024-03-01', Model='A200', gelsay=7");
    kit.Click(Open(second).Command1);
    EXPECT_EQ(Row(first).Integer("gelsay"), 1);
    EXPECT_EQ(Row(second).Integer("gelsay"), 2);
    EXPECT_EQ(Row(third).Integer("gelsay"), 3);
    EXPECT_EQ(Row(other).Integer("gelsay"), 7);
}

// Record 2 arrives after record 1 on the same device, so the save's renumbering sets its gelsay to
// 2. The refusal installed below fails exactly that update. The row's marker, the spare device row
// and the open, enabled screen all remain as they were, so nothing from the save stays written.
TEST_F(RecordTest, FailedSaveWritesNothing) {
    folder.Exec(
        "INSERT INTO yedekcihaz (ycmarka, ycdurum, yckayno) VALUES ('X', 'MÜŞTERİDE', '2');");
    AddRecord("Geltar='2024-03-01'");
    const int no = AddRecord(std::string(kComplete) + ", sonis='ESKİ'");
    // The spare device row and the refused update both rely on this record being number 2.
    ASSERT_EQ(no, 2);
    folder.Refuse("fail", "BEFORE UPDATE OF gelsay", "Kayit", "kilitli", "NEW.gelsay = 2");
    Form7& f = Open(no);
    kit.Click(f.Command1);
    const auto m = kit.PopMessage();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->title, "KAYDETME HATASI");
    // The error text starts with the error number line and carries a description line.
    EXPECT_EQ(m->text.rfind("Hata No  :", 0), 0u);
    EXPECT_NE(m->text.find("\nAçıklama : "), std::string::npos);
    EXPECT_EQ(Row(no).Text("sonis"), "ESKİ");
    EXPECT_EQ(folder.Main().OpenRecordset("SELECT * FROM yedekcihaz").Text("yckayno"), "2");
    EXPECT_TRUE(f.Enabled());
    EXPECT_TRUE(kit.app.IsLoaded<Form7>());
}

TEST_F(RecordTest, ARecordChangedElsewhereSinceItWasOpenedIsNotOverwritten) {
    const int no = AddRecord("toplam=100, kalan=100");
    const std::string where = " WHERE Kayitno=" + std::to_string(no) + ";";
    // Marks written in the background and payments booked meanwhile do not stop the save; the
    // paid amount is the cash book's at the moment of the save.
    Form7& f = Open(no);
    f.Text2.SetText("BİRİNCİ");
    // These columns changed elsewhere do not count as a conflict. The paid amount of 1 and the
    // remaining 99 are replaced at save time.
    folder.Exec("UPDATE Kayit SET webdurum='H', yedekver=1, gelsay=3, odenen=1, kalan=99" + where);
    folder.Exec("INSERT INTO Kasa (kasakayno, kasatutar, kasaislem) VALUES (" + std::to_string(no) +
                ", 40, 'NSG');");
    kit.Click(f.Command1);
    EXPECT_EQ(kit.PendingMessages(), 0u);
    EXPECT_EQ(Row(no).Text("adsoy"), "BİRİNCİ");
    // The paid amount is the cash book's 40, and the remainder is the total less it: 100 − 40 =
    // 60.
    EXPECT_DOUBLE_EQ(Row(no).Number("odenen"), 40);
    EXPECT_DOUBLE_EQ(Row(no).Number("kalan"), 60);
    EXPECT_FALSE(kit.app.IsLoaded<Form7>());

    // A field changed at another workstation: the save writes nothing, says why and keeps the
    // input; the record opened again shows the other change.
    Form7& g = Open(no);
    g.Text2.SetText("İKİNCİ");
    g.Text34.SetText("0532 444 55 66");
    kit.Select(g.Combo9, "MEHMET");
    // A change to fields the screen shows counts as a conflict, so the save below writes nothing.
    folder.Exec("UPDATE Kayit SET Teknisyen='AHMET', Yapislem='BAŞKA YERDE'" + where);
    kit.Click(g.Command1);
    const auto m = kit.PopMessage();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text,
              "Bu Kayıt Siz Açtıktan Sonra Başka Bir Yerde Değiştirildi. Değişiklikleriniz "
              "Kaydedilmedi. Güncel Bilgiler İçin Kaydı Kapatıp Yeniden Açınız...");
    EXPECT_EQ(m->icon, forms::MsgIcon::Exclamation);
    EXPECT_EQ(kit.PendingMessages(), 0u);
    EXPECT_EQ(Row(no).Text("adsoy"), "BİRİNCİ");
    EXPECT_EQ(Row(no).Text("Teknisyen"), "AHMET");
    ASSERT_TRUE(kit.app.IsLoaded<Form7>());
    EXPECT_EQ(g.Text2.Text(), "İKİNCİ");
    EXPECT_EQ(g.Combo9.Text(), "MEHMET");
    // The phone keeps its spaces and leading zero because the refused save leaves the box
    // untouched.
    EXPECT_EQ(g.Text34.Text(), "0532 444 55 66");  // as typed, not as it would be stored
    // Unloading and processing pending work lets the next Open load a new screen that reads the
    // row again. Text10 then shows the work done written elsewhere.
    g.Unload();
    kit.app.ProcessPending();
    EXPECT_EQ(Open(no).Text10.Text(), "BAŞKA YERDE");
}

// Saving a completed record that lent a spare device takes the device back. Its row becomes
// SERVİSTE with an empty record number, a reminder is shown, and the record's own yedekver stays
// set.
TEST_F(RecordTest, CompletedRecordTakesBackTheSpareDevice) {
    const int no = AddRecord(std::string(kComplete) + ", yedekver=1");
    folder.Exec("INSERT INTO yedekcihaz (ycmarka, ycdurum, yckayno) VALUES ('X', 'MÜŞTERİDE', '" +
                std::to_string(no) + "');");
    kit.Click(Open(no).Command1);
    const auto m = kit.PopMessage();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text, "MÜŞTERİYE VERİLEN YEDEK CİHAZI ALMAYI UNUTMAYIN");
    EXPECT_EQ(m->icon, forms::MsgIcon::Information);
    const auto spare = folder.Main().OpenRecordset("SELECT * FROM yedekcihaz");
    EXPECT_EQ(spare.Text("ycdurum"), "SERVİSTE");
    EXPECT_EQ(spare.Text("yckayno"), "");
    EXPECT_TRUE(Row(no).Bool("yedekver"));
}

// With the eleventh SMS setting on and a template for the saved status, the save opens the
// automatic SMS window once. The window gets caller code 7 and the mobile number, and the shared
// SMS globals are filled. The record screen waits disabled. Once an SMS for that record and status
// is logged, a later save opens nothing and closes directly.
TEST_F(RecordTest, AutomaticSmsOnceUntilLogged) {
    values.SmsSettings[10] = "1";
    RecordWindow("frm_oto_sms");
    folder.Exec(
        "INSERT INTO tblsmssablon (sblad, sblbilgi) VALUES ('TAMAMLANDI', 'Cihazınız hazır');");
    const int no = AddRecord(std::string(kComplete) + ", toplam=150");
    Form7& f = Open(no);
    kit.Click(f.Command1);
    // Only one opening, the SMS window; the recorder stands in for it.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].callerCode, "7");
    EXPECT_EQ(opened[0].gsm, "5321234567");
    const auto& sms = kit.app.Globals().SmsContext;
    EXPECT_EQ(sms.gSmsStatus, "TAMAMLANDI");
    EXPECT_EQ(sms.gSmsTemplateText, "Cihazınız hazır");
    EXPECT_EQ(sms.gSmsRecordNo, std::to_string(no));
    EXPECT_EQ(sms.gSmsFee, "150,00");  // as the money box shows it
    EXPECT_FALSE(f.Enabled());
    // The window closes: the screen is enabled, and closes 100 ms later.
    f.SetEnabled(true);
    f.TimerSms.SetEnabled(true);
    kit.Advance(100);
    EXPECT_FALSE(kit.app.IsLoaded<Form7>());

    // The log row goes to the SMS database, keyed by record and status.
    folder.ExecSms("INSERT INTO tblsmsdata (smskno, smsdurum) VALUES (" + std::to_string(no) +
                   ", 'TAMAMLANDI');");
    kit.Click(Open(no).Command1);
    // Still one opening: the logged SMS suppresses the window.
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_FALSE(kit.app.IsLoaded<Form7>());
}

// The SMS database path points at a file the test never creates, so the SMS step fails after the
// row is written. The message says so, and the screen still closes. A second save then updates the
// same row. The earlier visit keeps number 1 and this one keeps 2, so the numbers are not shifted.
TEST_F(RecordTest, SavingAgainAfterAFailureWritesTheSameRow) {
    values.SmsSettings[10] = "1";
    kit.app.Globals().gSmsDbPath = (folder.Dir() / "Data" / "YOK.MDB").string();
    // The template matches the status the technician choice sets, so the save reaches the SMS
    // step.
    folder.Exec("INSERT INTO tblsmssablon (sblad, sblbilgi) VALUES ('ONARIMI YAPILIYOR', 'X');");
    const int earlier = AddRecord("Geltar='2024-03-01', adsoy='ESKİ GELİŞ'");
    // The intake arrival day is later than the earlier record's, so this record is the second
    // visit.
    const int no = AddRecord();
    Form7& f = Open(no);
    kit.Select(f.Combo9, "MEHMET");
    kit.Click(f.Command1);
    // The record was written before the SMS data failed: told as a save that was done.
    const auto told = kit.PopMessage();
    ASSERT_TRUE(told);
    EXPECT_EQ(told->title, "KAYDETME HATASI");
    EXPECT_TRUE(told->text.starts_with("Kayıt yapıldı; ancak liste yenilenemedi.")) << told->text;
    EXPECT_EQ(Row(no).Text("Teknisyen"), "MEHMET");
    EXPECT_FALSE(kit.app.IsLoaded<Form7>());
    Form7& again = Open(no);
    again.Text2.SetText("DÜZELTİLDİ");
    kit.Click(again.Command1);
    EXPECT_EQ(Row(no).Text("adsoy"), "DÜZELTİLDİ");
    EXPECT_EQ(Row(earlier).Text("adsoy"), "ESKİ GELİŞ");
    EXPECT_EQ(Row(earlier).Integer("gelsay"), 1);
    EXPECT_EQ(Row(no).Integer("gelsay"), 2);
}

// An empty factory leaves the name registered with no window to open. The screen must still close,
// through the same 100 ms timer as after a real SMS window.
TEST_F(RecordTest, MissingSmsWindowStillClosesTheScreen) {
    // The automatic SMS window as a build without it.
    program::ScreenRegistry::Of(kit.app).Register("frm_oto_sms", {});
    values.SmsSettings[10] = "1";
    // The template matches the intake status, so the SMS step runs on a plain save.
    folder.Exec("INSERT INTO tblsmssablon (sblad, sblbilgi) VALUES ('TEKNİK SERVİSTE', 'Geldi');");
    Form7& f = Open(AddRecord());
    kit.Click(f.Command1);
    EXPECT_TRUE(kit.app.IsLoaded<Form7>());
    kit.Advance(100);
    EXPECT_FALSE(kit.app.IsLoaded<Form7>());
}

}  // namespace
}  // namespace kavorin::record::testing
