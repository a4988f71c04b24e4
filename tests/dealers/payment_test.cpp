// The dealer payment entry: the spread over the dealer's open records, the cash book rows, the
// note, the refusals and a failing save.
#include <cctype>
#include <string>
#include <vector>

#include "dealers/Form23.h"
#include "dealers_support.h"
#include "platform/db/DbError.h"
#include "platform/forms/Dialogs.h"
#include "shell/MainRoutes.h"
#include "support/StatementFaults.h"

namespace kavorin::dealers::testing {
namespace {

using ::testing::ElementsAre;

class PaymentTest : public DealersTest {
  protected:
    // A record of the dealer with its number and remaining amount ("NULL" allowed for paid).
    void Open(int number, const std::string& dealer, const std::string& remaining,
              const std::string& paid = "0", bool onSite = false) {
        AddRecord("Kayitno, Gelyer, adsoy, toplam, odenen, kalan, gseveservis",
                  std::to_string(number) + ", '" + dealer + "', 'MÜŞTERİ " +
                      std::to_string(number) + "', 500, " + paid + ", " + remaining + ", " +
                      (onSite ? "1" : "0"));
    }
    Form23& OpenEntry() {
        auto& f8 = kit.app.Screen<shell::Form8>();
        f8.Show();
        shell::OpenRoute(kit.app, *shell::FindRoute("chodegir"));
        f8.Hide();
        kit.app.ProcessPending();
        return *kit.app.IfLoaded<Form23>();
    }
    void Pay(Form23& f, const std::string& dealer, const std::string& amount) {
        kit.Select(f.Combo1, dealer);
        kit.Type(f.M2, amount);
        kit.Click(f.Command1);
    }
    std::string Field(int record, const std::string& field) {
        return Rows("SELECT " + field + " FROM Kayit WHERE Kayitno=" + std::to_string(record))
            .Value(0)
            .StoredText();
    }
    std::vector<std::string> Cash() {
        std::vector<std::string> rows;
        for (auto rs = Rows("SELECT * FROM Kasa ORDER BY kasaid"); !rs.Eof(); rs.MoveNext())
            rows.push_back(rs.Text("kasakayno") + "|" + rs.Value("kasatutar").StoredText() + "|" +
                           rs.Text("kasaodeme") + "|" + rs.Text("kasaislem") + "|" +
                           rs.Text("kasaturu") + "|" + rs.Text("kasabilgi") + "|" +
                           rs.Value("kasatarih").StoredText() + "|" + rs.Text("kasauser"));
        return rows;
    }
};

TEST_F(PaymentTest, SpreadsOverTheOpenRecordsLowestNumberFirst) {
    Open(101, "ARI TİCARET", "50", "NULL");
    Open(102, "ARI TİCARET", "200", "100");
    Open(103, "ARI TİCARET", "30");
    Open(104, "YILDIZ", "80");
    Open(105, "ARI TİCARET", "0");
    Form23& f = OpenEntry();
    EXPECT_EQ(f.Caption(), "Cari Hesap Ödeme Girişi");
    EXPECT_FALSE(kit.app.Screen<shell::Form8>().Visible());
    EXPECT_EQ(f.Combo1.ListCount(), 2);
    EXPECT_EQ(f.Combo2.Text(), "NAKIT ODEME");
    EXPECT_EQ(f.Text5.Text(), "P");
    EXPECT_FALSE(f.Label3.Visible());
    EXPECT_TRUE(f.Combo1.HasFocus());
    ScreenTestKit::ExpectCleanLayout(f);

    kit.Select(f.Combo1, "ARI TİCARET");
    EXPECT_EQ(Column(f.Grid2, 1), (std::vector<std::string>{"101", "102", "103"}));
    EXPECT_EQ(f.Label3.Caption(), "Kalan Toplam : 280 TL");
    EXPECT_TRUE(f.C1.Checked());
    EXPECT_EQ(f.Frame4.Caption(), "ARI TİCARET - Cari Hesaptaki Cihazları");
    EXPECT_EQ(f.Frame3.Caption(), "ARI TİCARET - 2024 Yılı Yapılan Ödemeleri");
    kit.Select(f.Combo2, "BANKA");
    EXPECT_EQ(f.Text5.Text(), "B");
    kit.Type(f.M2, "12-0a");
    EXPECT_EQ(f.M2.Text(), "120");
    kit.Click(f.Command1);

    EXPECT_EQ(Field(101, "odenen"), "50");
    EXPECT_EQ(Field(101, "kalan"), "");  // paid off: Null, not 0
    EXPECT_EQ(Field(102, "odenen"), "170");
    EXPECT_EQ(Field(102, "kalan"), "130");
    EXPECT_EQ(Field(103, "kalan"), "30");  // never passed over to pay a smaller one
    EXPECT_EQ(Field(104, "kalan"), "80");
    const std::string info = "NORMAL SERVİS ÖDEME GİRİŞİ (C.H.Ö) - KN : ";
    EXPECT_THAT(Cash(), ElementsAre("101|50|B|NSG|NORMAL SERVIS|" + info + "101|2024-03-15|AHMET",
                                    "102|70|B|NSG|NORMAL SERVIS|" + info + "102|2024-03-15|AHMET"));
    auto pay = Rows("SELECT * FROM carihesap");
    ASSERT_FALSE(pay.Eof());
    EXPECT_EQ(pay.Text("chgelyer"), "ARI TİCARET");
    EXPECT_EQ(pay.Value("chodenen").StoredText(), "120");
    EXPECT_EQ(pay.Text("chodesek"), "BANKA");
    EXPECT_EQ(pay.Text("chuser"), "AHMET");
    EXPECT_EQ(pay.Value("chtarih").StoredText(), "2024-03-15");
    EXPECT_EQ(pay.Text("chack"), "ÖDEMESİ DÜŞÜLEN CİHAZLAR : 101 ( 50 ) - 102 ( 70 ) - ");

    // The refresh shows the new state and empties the amount; date and kind stay.
    EXPECT_EQ(f.M2.Text(), "");
    EXPECT_EQ(f.Combo2.Text(), "BANKA");
    EXPECT_TRUE(f.Combo1.HasFocus());  // the next payment starts at its first field
    EXPECT_EQ(Column(f.Grid2, 1), (std::vector<std::string>{"102", "103"}));
    EXPECT_EQ(f.Label3.Caption(), "Kalan Toplam : 160 TL");
    EXPECT_EQ(Column(f.Grid1, 6),
              (std::vector<std::string>{"ÖDEMESİ DÜŞÜLEN CİHAZLAR : 101 ( 50 ) - 102 ( 70 ) - "}));
}

TEST_F(PaymentTest, AmountsAreTakenInKurusAndOnSiteRecordsBookedAsOnSite) {
    Open(7, "MÜŞTERİ", "33.333", "0", true);
    Open(8, "MÜŞTERİ", "1250.5");
    Form23& f = OpenEntry();
    Pay(f, "MÜŞTERİ", "1250,5");
    // Each cash book row equals the rise of its record's paid amount.
    EXPECT_EQ(Field(7, "odenen"), "33.33");
    EXPECT_EQ(Field(7, "kalan"), "");
    EXPECT_EQ(Field(8, "odenen"), "1217.17");
    EXPECT_EQ(Field(8, "kalan"), "33.33");
    const auto cash = Cash();
    ASSERT_EQ(cash.size(), 2u);
    EXPECT_EQ(cash[0].substr(0, cash[0].find("|2024")),
              "7|33.33|P|DSG|DIS SERVIS|DIŞ SERVİS ÖDEME GİRİŞİ (C.H.Ö) - KN : 7");
    EXPECT_EQ(cash[1].substr(0, 11), "8|1217.17|P");
    EXPECT_EQ(Rows("SELECT chack, chodenen FROM carihesap").Text(0),
              "ÖDEMESİ DÜŞÜLEN CİHAZLAR : 7 ( 33.33 ) - 8 ( 1217.17 ) - ");
    EXPECT_EQ(f.Label3.Caption(), "Kalan Toplam : 33.33 TL");
}

TEST_F(PaymentTest, SurplusUncheckedAndRefusedPayments) {
    Open(1, "ARI", "40");
    Open(2, "ARI", "-100");
    Open(3, "YILDIZ", "60");
    Open(4, "YILDIZ", "25");
    Form23& f = OpenEntry();

    // Refusals write nothing.
    kit.Type(f.M2, "10");
    kit.Click(f.Command1);
    auto msg = kit.PopMessage();
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->text, "Ödemeyi Yapan Bayi Adını Belirtin");
    EXPECT_EQ(msg->icon, forms::MsgIcon::Exclamation);
    kit.Select(f.Combo1, "YILDIZ");
    for (const char* amount : {"", "0"}) {
        f.M2.SetText(amount);
        kit.Click(f.Command1);
        msg = kit.PopMessage();
        ASSERT_TRUE(msg);
        EXPECT_EQ(msg->text, "Ödenen Tutarı Kontrol Edin");
    }
    for (const char* amount : {",", "50.75", "1,250.75"}) {
        f.M2.SetText(amount);
        kit.Click(f.Command1);
        msg = kit.PopMessage();
        ASSERT_TRUE(msg);
        EXPECT_EQ(msg->text,
                  "Ödenen Tutar Yanlış Girildi. Tutarı 1.250,75 Biçiminde Yazmalısınız...");
        EXPECT_EQ(f.ActiveControl(), &f.M2);
    }
    f.M2.SetText("");
    EXPECT_EQ(Integer("SELECT COUNT(*) FROM carihesap"), 0);

    // More than the open total: every record paid off, the surplus only in the payment.
    kit.Type(f.M2, "100");
    kit.Click(f.Command1);
    EXPECT_EQ(Integer("SELECT COUNT(*) FROM Kasa"), 2);
    EXPECT_EQ(Rows("SELECT SUM(kasatutar) FROM Kasa").Number(0), 85);
    EXPECT_EQ(Rows("SELECT chodenen FROM carihesap").Number(0), 100);
    EXPECT_EQ(f.Grid2.Rows(), 1);
    EXPECT_EQ(f.Label3.Caption(), "Kalan Toplam : 0 TL");
    EXPECT_FALSE(f.C1.Enabled());
    EXPECT_FALSE(f.C1.Checked());
    EXPECT_EQ(f.Combo1.ListCount(), 2);  // the list is built once

    // A dealer whose total is not above 0 only records the payment.
    kit.Select(f.Combo1, "ARI");
    EXPECT_EQ(f.Grid2.Rows(), 2);
    EXPECT_FALSE(f.C1.Checked());
    EXPECT_EQ(f.Label3.Caption(), "Kalan Toplam : -60 TL");
    kit.Type(f.M2, "30");
    kit.Click(f.Command1);
    EXPECT_EQ(Field(1, "kalan"), "40");
    EXPECT_EQ(Rows("SELECT chack FROM carihesap WHERE chgelyer='ARI'").Text(0),
              "CİHAZLARDAN ÖDEME DÜŞÜLMEMİŞTİR");
}

TEST_F(PaymentTest, FailingSaveWritesNothingAndKeepsTheAmount) {
    Open(1, "ARI", "40");
    Open(2, "ARI", "60");
    folder.Refuse("broken", "BEFORE INSERT", "carihesap", "disk I/O error");
    Form23& f = OpenEntry();
    Pay(f, "ARI", "50");
    const auto msg = kit.PopMessage();
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->title, "KAYDETME HATASI");
    EXPECT_EQ(f.M2.Text(), "50");
    EXPECT_EQ(Field(1, "kalan"), "40");
    EXPECT_EQ(Field(2, "kalan"), "60");
    EXPECT_EQ(Integer("SELECT COUNT(*) FROM Kasa"), 0);
}

// A payment to be spread over records that another computer paid since the dealer was chosen is
// not saved with an empty list of devices: it is told, nothing is written, the amount stays, and
// the dealer is read again, so that the next save books it on the account alone.
TEST_F(PaymentTest, ASpreadWhoseRecordsWerePaidElsewhereIsToldAndWritesNothing) {
    Open(1, "ARI", "40");
    Form23& f = OpenEntry();
    kit.Select(f.Combo1, "ARI");
    EXPECT_TRUE(f.C1.Checked());
    folder.Exec("UPDATE Kayit SET odenen = 40, kalan = NULL WHERE Kayitno = 1;");
    kit.Type(f.M2, "50");
    kit.Click(f.Command1);
    const auto msg = kit.PopMessage();
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->title, "KAYDETME HATASI");
    EXPECT_NE(msg->text.find("Ödeme Kaydedilmedi"), std::string::npos) << msg->text;
    EXPECT_FALSE(kit.PopMessage());
    EXPECT_EQ(Integer("SELECT COUNT(*) FROM carihesap"), 0);
    EXPECT_EQ(Integer("SELECT COUNT(*) FROM Kasa"), 0);
    EXPECT_EQ(f.M2.Text(), "50");
    EXPECT_EQ(f.Label3.Caption(), "Kalan Toplam : 0 TL");
    EXPECT_FALSE(f.C1.Checked());
    kit.Click(f.Command1);
    EXPECT_FALSE(kit.PopMessage());
    EXPECT_EQ(Rows("SELECT chack FROM carihesap").Text(0), "CİHAZLARDAN ÖDEME DÜŞÜLMEMİŞTİR");
}

// The dealer's remaining total that could not be read when the dealer was chosen (the records
// held by another session, or the connection lost) keeps the payment from being saved until it
// is read: the save reads it first, keeping the amount, and spreads only once the user saw the
// total and the box. A list that cannot be read after a save says the payment was saved.
TEST_F(PaymentTest, APaymentWaitsForTheDealersTotalAndIsToldSavedWhenItsListFails) {
    Open(1, "ARI", "40");
    Open(2, "ARI", "60");
    Form23& f = OpenEntry();
    const std::string busy = db::EngineErrorText(5, "", "");  // the engine's busy failure
    bool held = true;
    bool lostAfterCommit = false;
    bool committed = false;
    kavorin::testing::SetStatementFault(f.Data2, [&](std::int64_t, std::string_view sql) {
        std::string lower(sql);
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (held && lower.find("sum(kalan)") != std::string::npos) throw db::DbError(5, busy);
        if (committed) throw db::DbError(db::DbErrorCode::ConnectionLost, "bağlantı koptu");
        if (lostAfterCommit && sql == "COMMIT") committed = true;
    });
    kit.Select(f.Combo1, "ARI");
    auto m = kit.PopMessage();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text, forms::ErrorText(5, busy));
    EXPECT_EQ(f.Label3.Caption(), "Kalan Toplam : Okunamadı");
    EXPECT_FALSE(f.C1.Enabled());
    kit.Type(f.M2, "50");
    kit.Click(f.Command1);
    m = kit.PopMessage();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text,
              "Bayinin Kalan Toplamı Okunamadı; Ödeme Kaydedilmedi.\n" + forms::ErrorText(5, busy));
    EXPECT_EQ(Integer("SELECT COUNT(*) FROM carihesap"), 0);

    held = false;  // the lock ends
    kit.Click(f.Command1);
    m = kit.PopMessage();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text, "Bayinin Kalan Toplamı Okundu. Ödemeyi Kontrol Edip Yeniden Kaydedin");
    EXPECT_EQ(f.Label3.Caption(), "Kalan Toplam : 100 TL");
    EXPECT_TRUE(f.C1.Checked());
    EXPECT_EQ(f.M2.Text(), "50");
    EXPECT_EQ(Integer("SELECT COUNT(*) FROM carihesap"), 0);
    kit.Click(f.Command1);
    EXPECT_EQ(kit.PendingMessages(), 0u);
    EXPECT_EQ(Field(1, "kalan"), "");
    EXPECT_EQ(Field(2, "kalan"), "50");
    EXPECT_EQ(Rows("SELECT chack FROM carihesap").Text(0),
              "ÖDEMESİ DÜŞÜLEN CİHAZLAR : 1 ( 40 ) - 2 ( 10 ) - ");

    // Saved, then the connection lost as the lists are read again.
    lostAfterCommit = true;
    kit.Type(f.M2, "5");
    kit.Click(f.Command1);
    m = kit.PopMessage();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text.rfind("Kayıt yapıldı; ancak liste yenilenemedi.\n", 0), 0u) << m->text;
    EXPECT_EQ(kit.PendingMessages(), 0u);
    EXPECT_EQ(Integer("SELECT COUNT(*) FROM carihesap"), 2);
    EXPECT_EQ(Field(2, "kalan"), "45");
    kavorin::testing::SetStatementFault(f.Data2, nullptr);
}

TEST_F(PaymentTest, PaymentOfAnEarlierYearListsThatYear) {
    Open(1, "ARI", "40");
    folder.Exec(
        "INSERT INTO carihesap (chgelyer, chtarih, chodenen) VALUES ('ARI', '2024-01-05', 5);");
    Form23& f = OpenEntry();
    f.DT1.SetValue(forms::DateTime::Date(2023, 12, 30));
    EXPECT_EQ(f.Text3.Text(), "2023");
    kit.Select(f.Combo1, "ARI");
    f.C1.SetValue(forms::vbUnchecked);
    kit.Type(f.M2, "10");
    kit.Click(f.Command1);
    EXPECT_EQ(f.Frame3.Caption(), "ARI - 2023 Yılı Yapılan Ödemeleri");
    EXPECT_EQ(Column(f.Grid1, 2), (std::vector<std::string>{"30.12.2023"}));
    kit.Click(f.Command2);
    EXPECT_FALSE(kit.app.IsLoaded<Form23>());
    EXPECT_TRUE(kit.app.Screen<shell::Form8>().Visible());
}

}  // namespace
}  // namespace kavorin::dealers::testing
