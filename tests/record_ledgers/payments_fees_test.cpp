// The record screen's fees and payment totals: VAT in both modes, the paid and remaining amounts
// from the cash book, the payment button's colour and the paid amount taken again at saving.

#include "common/Numbers.h"
#include "platform/db/DbError.h"
#include "program/MainDatabase.h"
#include "record_ledgers/Fees.h"
#include "record_ledgers/LedgerSupport.h"
#include "record_ledgers/ledgers_support.h"
#include "support/StatementFaults.h"

namespace kavorin::record_ledgers::testing {
namespace {

class FeesTest : public LedgerTest {
  protected:
    void AddPayment(int no, double amount) {
        folder.Exec(
            "INSERT INTO Kasa (kasakayno, kasatarih, kasauser, kasatutar, kasaodeme, "
            "kasaislem, kasaturu, kasabilgi) VALUES (" +
            std::to_string(no) + ", '2024-03-15', 'AHMET', " + std::to_string(amount) +
            ", 'P', 'NSG', 'NORMAL SERVIS', 'X');");
    }
};

TEST_F(FeesTest, VatAndTotalInBothModes) {
    struct Case {
        const char* mode;
        const char* rate;
        const char* parts;
        const char* labour;
        const char* discount;
        const char* vat;
        const char* total;
    };
    const Case cases[] = {
        {"DHL", "18", "118", "", "", "18", "118"},
        {"DHL", "18", "", "100", "", "15,2542372881356", "100"},
        {"HRC", "18", "", "100", "10", "16,2", "106,2"},
        {"dhl", "18", "", "100", "", "18", "118"},
        {"HRC", "0", "", "100", "", "18", "118"},
        {"HRC", "", "", "100", "", "18", "118"},
        {"HRC", "KDV", "", "100", "", "18", "118"},
        {"HRC", "18,5", "", "100", "", "18", "118"},
        {"HRC", "18.5", "", "100", "", "18,5", "118,5"},
        {"HRC", "18", "", "10", "50", "0", "0"},
        {"HRC", "18", ",", "100", "", "18", "118"},
    };
    Form7& f = Open(AddRecord());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.rate + " " + c.parts + "/" + c.labour);
        values.vatMode = c.mode;
        values.vatRate = c.rate;
        f.M1.SetText(c.parts);
        f.M2.SetText(c.labour);
        f.M9.SetText(c.discount);
        f.M6.SetText("999");
        f.M3.SetText("");
        // A letter is dropped, and the fees are computed all the same.
        kit.Key(f.M3, U'x');
        EXPECT_EQ(f.M3.Text(), "");
        kit.Advance(1);
        EXPECT_EQ(f.M5.Text(), c.vat);
        EXPECT_EQ(f.M6.Text(), c.total);
        if (common::Val(c.rate) == 0) EXPECT_EQ(values.vatRate, "18");
    }
    // The VAT of a box is read as its money format shows it.
    EXPECT_EQ(common::ReadAmount("15,2542372881356").value, 15.25);
}

TEST(FeeMath, VatIncludedOrAdded) {
    const FeeInputs fees{118, 0, 0, 0, 0};
    EXPECT_NEAR(ComputeVat(fees, 18, "DHL").vat, 18, 1e-9);
    EXPECT_DOUBLE_EQ(ComputeVat(fees, 18, "DHL").total, 118);
    EXPECT_NEAR(ComputeVat({100, 0, 0, 0, 10}, 18, "HRC").total, 106.2, 1e-9);
}

TEST_F(FeesTest, TotalTypedByHandStandsUntilNextFeeKey) {
    Form7& f = Open(AddRecord());
    values.vatMode = "HRC";
    values.vatRate = "18";
    f.M6.SetText("");
    kit.Type(f.M6, "250");
    kit.Advance(5);
    EXPECT_EQ(f.M6.Text(), "250");
    EXPECT_FALSE(f.Timer5.Armed());
}

TEST_F(FeesTest, PaymentsIntoPaidAndRemaining) {
    struct Case {
        const char* total;
        std::vector<double> payments;
        const char* paid;
        const char* remaining;
        bool red;
    };
    const Case cases[] = {
        {"150", {}, "0", "150", true},
        {"150", {100}, "100", "50", true},
        {"150", {100, 100}, "200", "0", false},
        {"", {40}, "40", "0", false},
        {"0", {}, "0", "0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        // The total as the record's save stored it: the row's remaining amount is computed
        // against it (PaymentsTest.APaymentTakesTheRemainingAmountFromTheStoredTotal).
        const int no =
            AddRecord("kalan=5" + (*c.total ? std::string(", toplam=") + c.total : std::string()));
        for (double p : c.payments) AddPayment(no, p);
        Form7& f = Open(no);
        EXPECT_EQ(f.Command21.BackColor(), forms::Rgb(255, 0, 0));  // loaded with 5 remaining
        f.M6.SetText(c.total);
        f.M2.SetText("77");  // an unsaved edit stays off the row
        f.Timer6.SetEnabled(true);
        kit.Advance(250);
        EXPECT_EQ(f.M7.Text(), c.paid);
        EXPECT_EQ(f.M8.Text(), c.remaining);
        EXPECT_EQ(f.Command21.BackColor(), c.red ? forms::Rgb(255, 0, 0) : forms::vbWhite);
        EXPECT_EQ(f.Command21.ForeColor(), c.red ? forms::vbWhite : forms::vbBlack);
        auto row = Row(no);
        EXPECT_DOUBLE_EQ(row.Number("odenen"), common::ReadRegional(c.paid).value_or(0));
        EXPECT_DOUBLE_EQ(row.Number("kalan"), common::ReadRegional(c.remaining).value_or(0));
        EXPECT_DOUBLE_EQ(row.Number("iscilik"), 0);
        kit.Close(f);
    }
}

TEST_F(FeesTest, AnUnreadCashBookIsShownAsUnreadAndNeverSavedAsZero) {
    const int no = AddRecord("toplam=150, odenen=50, kalan=100");
    AddPayment(no, 50);
    Form7& f = Open(no);
    const db::Database db = program::OpenMainDb(kit.app);
    kavorin::testing::SetStatementFault(db, [](std::int64_t, std::string_view sql) {
        if (sql.find("kasatutar") != std::string_view::npos)
            throw db::DbError(5, "Veri tabanı başka bir işlem tarafından kullanılıyor.");
    });
    f.PaymentsChanged();  // as after a payment
    kit.Advance(300);
    EXPECT_EQ(f.M7.Text(), "?");
    EXPECT_EQ(f.M8.Text(), "?");
    const auto m = kit.PopMessage();
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->text.starts_with("Kayıt yapıldı; ancak liste yenilenemedi.")) << m->text;
    // The save reads the cash book again; while it cannot, nothing is written.
    kit.Click(f.Command1);
    EXPECT_NE(kit.PopMessage()->text.find("Hata No"), std::string::npos);
    EXPECT_DOUBLE_EQ(Row(no).Number("odenen"), 50);
    kavorin::testing::SetStatementFault(db, nullptr);
    // Read again, the boxes take the cash book's amounts against the total.
    kit.Click(f.Command1);
    EXPECT_FALSE(kit.app.IsLoaded<Form7>());
    EXPECT_DOUBLE_EQ(Row(no).Number("odenen"), 50);
    EXPECT_DOUBLE_EQ(Row(no).Number("kalan"), 100);
}

TEST_F(FeesTest, SavingTakesPaymentsBookedMeanwhile) {
    const int no = AddRecord("toplam=150, odenen=0, kalan=150");
    Form7& f = Open(no);
    AddPayment(no, 100);  // at another workstation, while the record is open
    f.RecomputePaid();
    EXPECT_DOUBLE_EQ(f.fees.odenen, 100);
    EXPECT_DOUBLE_EQ(f.fees.kalan, 50);
    EXPECT_EQ(f.M7.Text(), "100");
    EXPECT_EQ(f.M8.Text(), "50");

    // Nothing booked since: the boxes stand as they are.
    f.M8.SetText("60");
    f.fees.kalan = 60;
    f.RecomputePaid();
    EXPECT_EQ(f.M8.Text(), "60");
    EXPECT_DOUBLE_EQ(f.fees.kalan, 60);
}

}  // namespace
}  // namespace kavorin::record_ledgers::testing
