// The payments dialog of a record: proposed amount, payment rows in the cash book, deletion,
// rights, the hand-over to the record screen and a payment that cannot be written.

#include "platform/db/DbError.h"
#include "program/MainDatabase.h"
#include "record_ledgers/ledgers_support.h"
#include "support/StatementFaults.h"

namespace kavorin::record_ledgers::testing {
namespace {

class PaymentsTest : public LedgerTest {
  protected:
    Form72& OpenDialog(Form7& f) {
        kit.Click(f.Command21);
        auto* d = kit.app.IfLoaded<Form72>();
        EXPECT_NE(d, nullptr);
        kit.Advance(100);
        return *d;
    }
};

TEST_F(PaymentsTest, FiguresAndProposedAmount) {
    // The figures show the record's boxes as the record screen shows them, in the money format.
    struct Case {
        const char* total;
        const char* paid;
        const char* remaining;
        const char* proposed;
        const char* totalLabel;
        const char* paidLabel;
        const char* remainingLabel;
    };
    for (const Case& c : {Case{"150", "0", "0", "150", "150,00", "0,00", "0,00"},
                          {"150", "100", "50", "50,00", "150,00", "100,00", "50,00"},
                          {"180,6", "100", "80,6", "80,60", "180,60", "100,00", "80,60"},
                          {"150", "150", "0", "", "150,00", "150,00", "0,00"},
                          {"150", "0", "", "", "150,00", "0,00", ""},
                          {"0", "0", "0", "", "0", "0,00", "0,00"},
                          {"", "", "", "", "0", "", ""}}) {
        SCOPED_TRACE(std::string(c.total) + "/" + c.paid + "/" + c.remaining);
        Form7& f = Open(AddRecord());
        f.M6.SetText(c.total);
        f.M7.SetText(c.paid);
        f.M8.SetText(c.remaining);
        Form72& d = OpenDialog(f);
        EXPECT_EQ(d.M2.Text(), c.proposed);
        EXPECT_EQ(d.Label1.Caption(), c.totalLabel);
        EXPECT_EQ(d.Label2.Caption(), c.paidLabel);
        EXPECT_EQ(d.Label3.Caption(), c.remainingLabel);
        kit.Click(d.Command2);
        kit.Close(f);
    }
}

TEST_F(PaymentsTest, PaymentRowByServiceAndPaymentKind) {
    struct Case {
        bool onSite;
        forms::OptionButton Form72::*kind;
        const char* caption;
        const char* islem;
        const char* turu;
        const char* note;
        const char* code;
        const char* word;
    };
    const Case cases[] = {
        {false, &Form72::Option1, "Normal Servis Ödeme Girişi", "NSG", "NORMAL SERVIS",
         "NORMAL SERVİS ÖDEME GİRİŞİ KN : ", "P", "NAKIT ODEME"},
        {true, &Form72::Option2, "Dış Servis Ödeme Girişi", "DSG", "DIS SERVIS",
         "DIŞ SERVİS ÖDEME GİRİŞİ - KN : ", "K", "KREDI KARTI"},
        {false, &Form72::Option3, "Normal Servis Ödeme Girişi", "NSG", "NORMAL SERVIS",
         "NORMAL SERVİS ÖDEME GİRİŞİ KN : ", "B", "BANKA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        folder.Exec("DELETE FROM Kasa;");
        const int no =
            AddRecord(c.onSite ? "gseveservis=1, toplam=150, kalan=150" : "toplam=150, kalan=150");
        Form7& f = Open(no);
        Form72& d = OpenDialog(f);
        EXPECT_FALSE(f.Enabled());
        EXPECT_EQ(d.Caption(), c.caption);
        EXPECT_EQ(d.M2.Text(), "150,00");
        (d.*c.kind).SetValue(true);
        d.M2.SetText("");
        kit.Type(d.M2, "200");
        kit.Click(d.Command21);

        auto row = Rows("SELECT * FROM Kasa");
        ASSERT_EQ(row.RecordCount(), 1);
        EXPECT_EQ(row.Integer("kasakayno"), no);
        EXPECT_EQ(row.Text("kasatarih"), "15.03.2024");
        EXPECT_DOUBLE_EQ(row.Number("kasatutar"), 200);
        EXPECT_EQ(row.Text("kasauser"), "AHMET");
        EXPECT_EQ(row.Text("kasaislem"), c.islem);
        EXPECT_EQ(row.Text("kasaturu"), c.turu);
        EXPECT_EQ(row.Text("kasabilgi"), c.note + std::to_string(no));
        EXPECT_EQ(row.Text("kasaodeme"), c.code);
        EXPECT_EQ(kit.app.IfLoaded<Form72>(), nullptr);
        EXPECT_TRUE(f.Enabled());

        // The record screen sums the payments: 200 paid, nothing remains.
        kit.Advance(250);
        EXPECT_EQ(f.M7.Text(), "200");
        EXPECT_EQ(f.M8.Text(), "0");
        EXPECT_DOUBLE_EQ(Row(no).Number("odenen"), 200);
        EXPECT_DOUBLE_EQ(Row(no).Number("kalan"), 0);

        // Listed with its word the next time.
        Form72& again = OpenDialog(f);
        ASSERT_EQ(again.Grid1.Rows(), 2);
        EXPECT_EQ(again.Grid1.TextMatrix(1, 5), c.word);
        EXPECT_EQ(again.Grid1.TextMatrix(0, 2), "ÖDEME GİRİŞİNİ YAPAN");
        kit.Click(again.Command2);
        kit.Close(f);
    }
}

TEST_F(PaymentsTest, NoAmountIsRefused) {
    Form7& f = Open(AddRecord());
    Form72& d = OpenDialog(f);
    d.M2.SetText("0");
    kit.Click(d.Command21);
    auto m = kit.PopMessage();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text, "Ödenen Tutarı Belirtmediniz");
    EXPECT_EQ(m->icon, forms::MsgIcon::Exclamation);
    EXPECT_NE(kit.app.IfLoaded<Form72>(), nullptr);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Kasa"), 0);
}

TEST_F(PaymentsTest, PaymentThatCannotBeWrittenIsReportedAndKept) {
    Form7& f = Open(AddRecord("toplam=150, kalan=150"));
    Form72& d = OpenDialog(f);
    BreakInserts("Kasa");
    kit.Click(d.Command21);
    auto m = kit.PopMessage();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->title, "KAYDETME HATASI");
    EXPECT_EQ(m->text.rfind("Hata No  :", 0), 0u);
    EXPECT_NE(m->text.find("\nAçıklama : "), std::string::npos);
    EXPECT_EQ(m->icon, forms::MsgIcon::Exclamation);
    ASSERT_NE(kit.app.IfLoaded<Form72>(), nullptr);
    EXPECT_EQ(d.M2.Text(), "150,00");
    EXPECT_FALSE(f.Timer6.Armed());
    EXPECT_FALSE(f.Enabled());
}

TEST_F(PaymentsTest, WithTheDatabaseGoneEachStepIsToldOnce) {
    Form7& f = Open(AddRecord("toplam=150, kalan=150"));
    // The main screen stays idle: its cache load would tell that the data is gone as well.
    auto& main = kit.app.Screen<shell::Form8>();
    for (forms::Timer* t : {&main.Timer10, &main.Timer2, &main.Timer15}) t->SetEnabled(false);
    const db::Database db = program::OpenMainDb(kit.app);
    kavorin::testing::SetStatementFault(db, [](std::int64_t, std::string_view) {
        throw db::DbError(db::DbErrorCode::ConnectionLost, "bağlantı koptu");
    });
    Form72& d = OpenDialog(f);
    EXPECT_EQ(kit.PendingMessages(), 1u) << "the list that could not be read";
    EXPECT_EQ(d.Grid1.Rows(), 1);
    kit.PopMessage();
    kit.Click(d.Command21);
    EXPECT_EQ(kit.PendingMessages(), 1u) << "the payment that was not booked";
    EXPECT_EQ(kit.PopMessage()->title, "KAYDETME HATASI");
    kit.Advance(1000);
    EXPECT_EQ(kit.PendingMessages(), 0u);
    kavorin::testing::SetStatementFault(db, nullptr);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Kasa"), 0);
}

TEST_F(PaymentsTest, APaymentAndTheRecordsAmountsAreWrittenTogether) {
    const int no = AddRecord("toplam=150, odenen=100, kalan=50");
    folder.Exec("INSERT INTO Kasa (kasakayno, kasatutar, kasaodeme, kasaislem) VALUES (" +
                std::to_string(no) + ", 100, 'P', 'NSG');");
    // A failure between the cash book row and the record's amounts (a full disk, a killed
    // process): neither stays, whether the payment is booked or deleted.
    folder.Refuse("broken_amounts", "BEFORE UPDATE OF odenen", "Kayit", "disk I/O error");
    Form7& f = Open(no);
    Form72& d = OpenDialog(f);
    kit.Click(d.Command21);
    const auto m = kit.PopMessage();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->title, "KAYDETME HATASI");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Kasa"), 1);
    kit.Click(d.Command2);
    Form72& again = OpenDialog(f);
    kit.Answer(forms::vbYes);
    kit.DblClickCell(again.Grid1, 1, 2);
    kit.PopMessage();  // the question
    // The deletion that failed is told, and the dialog stays with the payment listed.
    const auto failed = kit.PopMessage();
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->title, "SİLME HATASI");
    EXPECT_EQ(kit.PendingMessages(), 0u);
    ASSERT_EQ(kit.app.IfLoaded<Form72>(), &again);
    EXPECT_EQ(again.Grid1.Rows(), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Kasa"), 1);
    EXPECT_DOUBLE_EQ(Row(no).Number("odenen"), 100);
    kit.Click(again.Command2);
    kit.Close(f);

    // Without the failure both are written by the booking itself, before the record screen
    // sums its payments again.
    folder.Allow("broken_amounts", "Kayit");
    Form7& g = Open(no);
    Form72& pay = OpenDialog(g);
    kit.Click(pay.Command21);
    EXPECT_DOUBLE_EQ(Row(no).Number("odenen"), 150);
    EXPECT_DOUBLE_EQ(Row(no).Number("kalan"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Kasa"), 2);
    kit.Advance(250);
    Form72& off = OpenDialog(g);
    kit.Answer(forms::vbYes);
    kit.DblClickCell(off.Grid1, 1, 2);
    kit.PopMessage();
    EXPECT_DOUBLE_EQ(Row(no).Number("odenen"), 50);
    EXPECT_DOUBLE_EQ(Row(no).Number("kalan"), 100);
}

// A record whose total another workstation changed after this record screen loaded it (its
// save is then refused): a payment, and the record screen's sum of the payments after it, keep
// the remaining amount against the stored total, not against the total the screen shows.
TEST_F(PaymentsTest, APaymentTakesTheRemainingAmountFromTheStoredTotal) {
    const int no = AddRecord("toplam=900, odenen=0, kalan=900");
    Form7& f = Open(no);
    folder.Exec("UPDATE Kayit SET toplam=300, kalan=300 WHERE Kayitno=" + std::to_string(no));
    Form72& d = OpenDialog(f);
    EXPECT_EQ(d.M2.Text(), "900,00");  // proposed from the screen's figures
    d.M2.SetText("1");
    kit.Click(d.Command21);
    EXPECT_DOUBLE_EQ(Row(no).Number("odenen"), 1);
    EXPECT_DOUBLE_EQ(Row(no).Number("kalan"), 299);
    kit.Advance(250);  // the record screen sums the payments
    EXPECT_EQ(f.M7.Text(), "1");
    EXPECT_EQ(f.M8.Text(), "899");  // for the total it shows, which its own save would write
    EXPECT_DOUBLE_EQ(Row(no).Number("kalan"), 299);
}

TEST_F(PaymentsTest, DeletingAPayment) {
    const int no = AddRecord("toplam=150, odenen=100, kalan=50");
    folder.Exec("INSERT INTO Kasa (kasakayno, kasatutar, kasaodeme, kasaislem) VALUES (" +
                std::to_string(no) + ", 100, 'P', 'NSG');");
    struct Case {
        char right56;
        int answer;
        bool deleted;
    };
    for (const Case& c :
         {Case{'0', forms::vbYes, false}, {'1', forms::vbNo, false}, {'1', forms::vbYes, true}}) {
        kit.app.Globals().gUserRights[55] = c.right56;
        Form7& f = Open(no);
        Form72& d = OpenDialog(f);
        if (c.right56 == '1') kit.Answer(c.answer);
        kit.DblClickCell(d.Grid1, 1, 2);
        if (c.right56 == '1') {
            auto q = kit.PopMessage();
            ASSERT_TRUE(q);
            EXPECT_EQ(q->text, "BU ÖDEME GİRİŞİ SİLİNSİNMİ ?");
            EXPECT_EQ(q->defaultButton, 1);  // No
            EXPECT_EQ(q->icon, forms::MsgIcon::Question);
        }
        EXPECT_EQ(Count("SELECT COUNT(*) FROM Kasa"), c.deleted ? 0 : 1);
        if (c.deleted) {
            EXPECT_EQ(kit.app.IfLoaded<Form72>(), nullptr);
            kit.Advance(250);
            EXPECT_EQ(f.M7.Text(), "0");
            EXPECT_EQ(f.M8.Text(), "150");
        } else {
            kit.Click(d.Command2);
        }
        kit.Close(f);
    }
}

TEST_F(PaymentsTest, RightsCloseAndOpenAccount) {
    kit.app.Globals().gUserRights[54] = '0';  // 55: no payments
    kit.app.Globals().gUserRights[58] = '0';  // 59: no other date
    const int no = AddRecord("toplam=150, odenen=0, kalan=0");
    Form7& f = Open(no);
    Form72& d = OpenDialog(f);
    EXPECT_EQ(d.Left(), f.Left() + 6650);
    EXPECT_EQ(d.Top(), f.Top() + 4700);
    EXPECT_FALSE(d.Command21.Enabled());
    EXPECT_FALSE(d.DT1.Enabled());
    EXPECT_TRUE(d.Option1.Value());
    ScreenTestKit::ExpectCleanLayout(d);

    // "KAPAT" recomputes nothing.
    kit.Click(d.Command2);
    EXPECT_TRUE(f.Enabled());
    kit.Advance(300);
    EXPECT_EQ(f.M8.Text(), "0");

    // "CARİ HESABA KAYDET" books what is not paid as remaining, without a cash-book row.
    Form72& again = OpenDialog(f);
    kit.Click(again.Command11);
    kit.Advance(250);
    EXPECT_EQ(f.M8.Text(), "150");
    EXPECT_DOUBLE_EQ(Row(no).Number("kalan"), 150);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Kasa"), 0);
    EXPECT_EQ(f.Command21.BackColor(), forms::Rgb(255, 0, 0));
}

}  // namespace
}  // namespace kavorin::record_ledgers::testing
