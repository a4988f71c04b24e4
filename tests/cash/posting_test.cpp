// The cash postings of parts invoices: the cash row and the invoice's paid and remaining amounts
// a save writes in one transaction, the refusals, the sale twin and the closing hand-back.
#include <string>
#include <vector>

#include "cash/Form218.h"
#include "cash/Form219.h"
#include "cash_support.h"
#include "shell/MainRoutes.h"
#include "stock_invoices/Form206.h"

namespace kavorin::cash::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The invoice screen as its posting sees it.
class InvoiceStub : public forms::Form, public stock_invoices::CashPostingOpener {
  public:
    explicit InvoiceStub(forms::App& app) : forms::Form(app, "InvoiceStub") {}
    // Counts how often the posting screen reports that it has closed; the tests expect one call
    // per closing.
    void CashPostingClosed() override { ++closed; }
    int closed = 0;
};

// Each test books against invoice headers it inserts itself, with a stub standing in for the
// invoice screen that opens the posting.
class PostingTest : public CashTest {
  protected:
    // The stub is taken from the app's screens, so the reference points at the app's own instance.
    PostingTest() : stub(kit.app.Screen<InvoiceStub>()) {}

    // An invoice header with its total and paid amount; its key.
    long long AddInvoice(double total, double paid) {
        // The remaining amount is stored as total minus paid, the same rule a posting applies.
        folder.Exec(
            "INSERT INTO ASFATURA (asfattip, asfatfirma, asfattoplam, asfatodenen, "
            "asfatkalan) VALUES ('A', 'AYDIN', " +
            std::to_string(total) + ", " + std::to_string(paid) + ", " +
            std::to_string(total - paid) + ");");
        return Integer("SELECT MAX(asfatid) FROM ASFATURA");
    }
    // The handed total is only the text the screen shows; the key names the invoice whose paid and
    // remaining amounts change.
    CashPosting& Post(const char* screen, const std::string& total, const std::string& key,
                      const std::string& note) {
        program::OpenScreen(kit.app, screen,
                            stock_invoices::CashPostingHandOver{stub, total, key, note});
        // Running the pending work lets the screen load its defaults before the test reads them.
        kit.app.ProcessPending();
        // Both the purchase screen and the sale screen are looked up by name and used through
        // their shared CashPosting base.
        return *dynamic_cast<CashPosting*>(
            program::ScreenRegistry::Of(kit.app).IfLoaded(kit.app, screen));
    }
    std::string Invoice(long long key) const {
        auto rs = Rows("SELECT asfatodenen, asfatkalan FROM ASFATURA WHERE asfatid = " +
                       std::to_string(key));
        return rs.Value(0).StoredText() + "|" + rs.Value(1).StoredText();
    }

    InvoiceStub& stub;
};

// With nothing changed, the whole amount is booked as an expense of the default type in the first
// kind, and the invoice becomes fully paid.
TEST_F(PostingTest, DefaultsBookTheWholeTotalAsAnExpense) {
    const long long key = AddInvoice(1000, 0);
    CashPosting& f =
        Post("Form218", "1.000,00", std::to_string(key), "PARÇA GİRİŞİ YAPILDI - AYDIN");
    EXPECT_EQ(f.Caption(), "Kasaya İşle");
    EXPECT_EQ(f.Label55.Caption(), "P A R Ç A   G İ R İ Ş İ N İ   K A S A Y A   İ Ş L E");
    EXPECT_EQ(f.Combo1.Text(), "PARÇA GİRİŞİ");
    EXPECT_EQ(f.Combo1.List(0), "ELEKTRİK");
    EXPECT_TRUE(f.Option1.Value());
    // M2 shows the total exactly as handed, formatting included.
    EXPECT_EQ(f.M2.Text(), "1.000,00");
    kit.Click(f.Command1);
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_THAT(Cash(), ElementsAre("GIDER|PARÇA GİRİŞİ|P|1000|2024-03-15|AHMET|PARÇA GİRİŞİ "
                                    "YAPILDI - AYDIN"));
    EXPECT_EQ(Invoice(key), "1000|0");
    EXPECT_FALSE(kit.app.IsLoaded<Form218>());
    // Saving closes the screen and tells the opener once.
    EXPECT_EQ(stub.closed, 1);
}

// Paid becomes the earlier paid amount plus the booked amount, and remaining becomes the invoice's
// stored total minus the new paid amount.
TEST_F(PostingTest, PaidAndRemainingFollowTheBookedAmount) {
    struct Case {
        double total, paidBefore;
        std::string amount, invoice;
    };
    // An amount over the total is still booked and leaves a negative remainder. In the last case,
    // 300 + 500,555 gives 800.56 paid and 1500 − 800.56 = 699.44 remaining.
    const std::vector<Case> cases = {
        {1000, 0, "400", "400|600"},
        {1000, 0, "1200", "1200|-200"},
        {1500, 300, "500,555", "800.56|699.44"},
    };
    for (const Case& c : cases) {
        const long long key = AddInvoice(c.total, c.paidBefore);
        // The handed total "1" plays no part here: the remainders are worked out from the stored
        // total.
        CashPosting& f = Post("Form218", "1", std::to_string(key), "not");
        f.M1.SetText(c.amount);
        kit.Click(f.Command1);
        EXPECT_EQ(Invoice(key), c.invoice) << c.amount;
    }
    EXPECT_EQ(Cash().size(), 3u);
}

TEST_F(PostingTest, RefusalsKeepTheScreenOpenAndWriteNothing) {
    const long long key = AddInvoice(1000, 0);
    // An empty note is filled from the chosen type, as checked below.
    CashPosting& f = Post("Form219", "1000", std::to_string(key), "");
    f.M1.SetText("");
    kit.Click(f.Command1);
    f.M1.SetText("0");
    kit.Click(f.Command1);
    // The empty amount and the zero amount each give their own message.
    EXPECT_THAT(Messages(),
                ElementsAre("Toplam Tutarı Belirtin..", "Toplam Tutarı Kontrol Edin.."));
    EXPECT_EQ(f.Text3.Text(), "PARÇA SATIŞI");  // the blank note took the type
    EXPECT_TRUE(kit.app.IsLoaded<Form219>());
    EXPECT_THAT(Cash(), IsEmpty());
    EXPECT_EQ(Invoice(key), "0|1000");
    // Closing without a save still tells the opener.
    kit.Close(f);
    EXPECT_EQ(stub.closed, 1);
}

TEST_F(PostingTest, SaleTwinBooksAnIncomeAndAMissingInvoiceIsLeftAlone) {
    // Key 999 names no invoice, yet the cash row is still written.
    CashPosting& f = Post("Form219", "250,5", "999", "PARÇA SATIŞI YAPILDI - AYŞE");
    EXPECT_EQ(f.Caption(), "Satışı Kasaya İşle");
    EXPECT_EQ(f.Label33.Caption(), "Gelir Türü");
    // The third option books the amount with kind B.
    kit.Click(f.Option3);
    kit.Select(f.Combo1, "SERVİS ÜCRETİ");
    kit.Click(f.Command1);
    EXPECT_THAT(Cash(), ElementsAre("GELIR|SERVİS ÜCRETİ|B|250.5|2024-03-15|AHMET|PARÇA SATIŞI "
                                    "YAPILDI - AYŞE"));
    // No invoice row is created for the missing key.
    EXPECT_EQ(Integer("SELECT COUNT(*) FROM ASFATURA"), 0);
}

TEST_F(PostingTest, FailingCashRowLeavesTheInvoiceUnchanged) {
    const long long key = AddInvoice(1000, 0);
    // A trigger makes every insert into Kasa fail, so the cash row cannot be written.
    folder.Refuse("broken", "BEFORE INSERT", "Kasa", "disk full");
    CashPosting& f = Post("Form218", "1000", std::to_string(key), "not");
    kit.Click(f.Command1);
    const auto msg = kit.PopMessage();
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->title, "KAYDETME HATASI");
    // Because the cash row failed, the invoice keeps its earlier paid and remaining amounts.
    EXPECT_EQ(Invoice(key), "0|1000");
    EXPECT_TRUE(kit.app.IsLoaded<Form218>());
    // The screen stays open with the amount as entered, so the save can be tried again.
    EXPECT_EQ(f.M1.Text(), "1000");
}

TEST_F(PostingTest, PurchaseScreenHandsItsSavedInvoiceToThePosting) {
    // The main screen is shown before the route is taken.
    kit.app.Screen<shell::Form8>().Show();
    ASSERT_TRUE(shell::OpenRoute(kit.app, *shell::FindRoute("fatpargir")));
    kit.app.ProcessPending();
    auto* purchase = kit.app.IfLoaded<stock_invoices::Form206>();
    ASSERT_NE(purchase, nullptr);
    purchase->Text4.SetText("K1");
    purchase->Text5.SetText("KABLO");
    purchase->Text6.SetText("3");
    purchase->M1.SetText("4");
    purchase->M2.SetText("9");
    purchase->M3.SetText("8");
    // After these two clicks the invoice is saved and its posting opens with 12,00 as the amount.
    kit.Click(purchase->Command2);
    kit.Click(purchase->Command1);
    Messages();  // "PARÇA GİRİŞİ KAYDEDİLDİ"
    auto* posting = kit.app.IfLoaded<Form218>();
    ASSERT_NE(posting, nullptr);
    // The purchase screen stays disabled while its posting is open.
    EXPECT_FALSE(purchase->Enabled());
    EXPECT_EQ(posting->M1.Text(), "12,00");
    kit.Click(posting->Command1);
    EXPECT_THAT(Cash(),
                ElementsAre(::testing::StartsWith("GIDER|PARÇA GİRİŞİ|P|12|2024-03-15|AHMET|"
                                                  "PARÇA GİRİŞİ YAPILDI - ")));
    // The newest invoice is the one just saved, and it is now paid in full.
    EXPECT_EQ(Invoice(Integer("SELECT MAX(asfatid) FROM ASFATURA")), "12|0");
    // Once the posting has closed, the purchase screen is enabled again and its grid holds only
    // the header row.
    kit.Advance(300);
    EXPECT_TRUE(purchase->Enabled());
    EXPECT_EQ(purchase->Grid1.Rows(), 1);
}

}  // namespace
}  // namespace kavorin::cash::testing
