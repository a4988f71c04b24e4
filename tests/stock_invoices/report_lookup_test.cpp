// The invoice report with its queries and the line deletion it opens, and the warranty lookup by
// serial number or part code.

#include "stock_invoices/Form205.h"
#include "stock_invoices/Form208.h"
#include "stock_invoices/Form210.h"
#include "stock_invoices/invoice_support.h"

namespace kavorin::stock_invoices::testing {
namespace {

// Cells of one column from row 1 on, skipping the header row. It is empty for a grid that holds
// only its header.
std::vector<std::string> Column(const forms::FlexGrid& g, int col) {
    std::vector<std::string> cells;
    for (int r = 1; r < g.Rows(); ++r) cells.push_back(std::string(g.TextMatrix(r, col)));
    return cells;
}

// True filters on asfatkaytar, false on asfatfattar. An empty kind adds no asfattip condition; "S"
// adds one. Dates appear as #month/day/year# without leading zeros, and the newest key comes
// first.
TEST(InvoiceQueriesTest, RangeTexts) {
    const std::string head =
        "SELECT asfatid,asfatfirma,asfatfatno,asfatfattar,asfattip,asfatkaytar,asfatuser,"
        "asfattoplam FROM ASFATURA WHERE ";
    const auto from = forms::DateTime::Date(2024, 3, 1);
    const auto to = forms::DateTime::Date(2024, 3, 31);
    const std::pair<std::string, std::string> cases[] = {
        {InvoiceRangeQuery(true, from, to, ""),
         "asfatkaytar >= #3/1/2024# AND asfatkaytar <= #3/31/2024# ORDER BY asfatid DESC"},
        {InvoiceRangeQuery(false, from, to, "S"),
         "asfatfattar >= #3/1/2024# AND asfatfattar <= #3/31/2024# AND asfattip='S' ORDER BY "
         "asfatid DESC"},
    };
    for (const auto& [query, tail] : cases) EXPECT_EQ(query, head + tail);
}

class ReportTest : public InvoiceTest {
  protected:
    Form205& Open() { return OpenFromMenu<Form205>(main->pargirrapor); }
};

TEST_F(ReportTest, ListsByRangeKindAndSearchAndShowsTheLinesOfAnInvoice) {
    // Two invoices dated the 15th and BETA dated the 14th.
    const long long a = AddInvoice("A", "ACME", "F1", "2024-03-15", 30);
    const long long s = AddInvoice("S", "ALİ VELİ", "S1", "2024-03-15", 50);
    AddInvoice("A", "BETA", "F2", "2024-03-14", 70);
    AddLine(a, "A", "K1", "", 3, 10);
    AddLine(s, "S", "K1", "X1", 2, 25);
    Form205& f = Open();
    // The main screen is hidden while the report is open.
    EXPECT_FALSE(main->Visible());
    // Nothing is listed until a range is asked for, even after 300 ms.
    kit.Advance(300);
    EXPECT_EQ(f.Grid1.Rows(), 1);
    EXPECT_EQ(f.Grid1.TextMatrix(0, 2), "FATURA N0");

    kit.Click(f.Command3);  // today, by registration date
    kit.Advance(100);
    // The order follows asfatid descending, so S1, added later, comes before F1.
    EXPECT_EQ(Column(f.Grid1, 2), (std::vector<std::string>{"S1", "F1"}));
    // Index 1 of Combo1 keeps purchases only. F1 remains after the next query.
    kit.Select(f.Combo1, 1);
    kit.Advance(250);
    EXPECT_EQ(f.Grid1.Rows(), 1);  // a changed kind empties the list until asked again
    kit.Click(f.Command3);
    kit.Advance(100);
    EXPECT_EQ(Column(f.Grid1, 2), (std::vector<std::string>{"F1"}));
    f.DT1.SetValue(forms::DateTime::Date(2024, 3, 16));
    kit.Click(f.Command3);
    kit.Advance(100);
    EXPECT_EQ(f.Grid1.Rows(), 1);  // a range backwards lists nothing

    // BETA, which has an A only inside its name, is not listed. The sale ALİ VELİ is listed
    // although Combo1 selects purchases.
    kit.Type(f.Text1, "a");
    kit.Advance(100);
    EXPECT_EQ(Column(f.Grid1, 1), (std::vector<std::string>{"ALİ VELİ", "ACME"}));
    kit.ClickCell(f.Grid1, 1, 1);
    // Its line's unit price is 25, and column 7 is 2×25 = 50.
    EXPECT_EQ(Column(f.Grid2, 6), (std::vector<std::string>{"25"}));
    EXPECT_EQ(Column(f.Grid2, 7), (std::vector<std::string>{"50"}));
    kit.ClickCell(f.Grid1, 2, 1);
    // ACME's line is 3×10 = 30.
    EXPECT_EQ(Column(f.Grid2, 7), (std::vector<std::string>{"30"}));
    // Grid2 is emptied by hand, so the Enter below must fill it again.
    f.Grid2.SetRows(1);
    kit.Enter(f.Grid1);  // from the keyboard
    EXPECT_EQ(Column(f.Grid2, 7), (std::vector<std::string>{"30"}));
    EXPECT_EQ(f.Grid2.TextMatrix(0, 6), "BİRİM FİYAT");

    f.Text1.SetText("");
    // Clearing the firm search empties both grids at once.
    EXPECT_EQ(f.Grid1.Rows(), 1);
    EXPECT_EQ(f.Grid2.Rows(), 1);
    // The quote and the bracket are typed before the final F1. After that, only F1 is listed.
    for (const char* typed : {"F'", "F[", "F1"}) {
        f.Text2.SetText(typed);
        kit.Advance(100);
    }
    EXPECT_EQ(Column(f.Grid1, 2), (std::vector<std::string>{"F1"}));

    kit.Close(f);
    EXPECT_TRUE(main->Visible());
}

TEST_F(ReportTest, DeletingALineReversesItsStockOnlyWithTheRight) {
    // K1 starts at 10. The line with code YOK has no part row.
    AddPart("K1", "KABLO", 10);
    const long long a = AddInvoice("A", "ACME", "F1", "2024-03-15", 30);
    const long long s = AddInvoice("S", "ALİ", "S1", "2024-03-15", 50);
    AddLine(a, "A", "K1", "X1", 3, 10, "F1");
    AddLine(s, "S", "K1", "", 2, 25, "S1");
    AddLine(s, "S", "YOK", "", 1, 5, "S1");
    Form205& f = Open();
    kit.Advance(300);
    // "A" lists ALİ in row 1 and ACME in row 2, newest first.
    f.Text1.SetText("A");
    kit.Advance(100);

    // Opens the line of the invoice row in the deletion screen and waits for it to load.
    auto openLine = [&](int invoiceRow, int lineRow) -> Form210& {
        kit.ClickCell(f.Grid1, invoiceRow, 1);
        kit.DblClickCell(f.Grid2, lineRow, 2);
        auto* d = kit.app.IfLoaded<Form210>();
        EXPECT_NE(d, nullptr);
        EXPECT_FALSE(f.Enabled());
        kit.Advance(250);
        return *d;
    };
    Form210& purchase = openLine(2, 1);
    EXPECT_EQ(purchase.Text8.Text(), "ACME");
    EXPECT_EQ(purchase.Text12.Text(), "K1");
    // A purchase line's price shows in M1; the sale line below shows its price in M2.
    EXPECT_EQ(purchase.M1.FormattedText(), "10,00");
    EXPECT_EQ(purchase.M2.FormattedText(), "0,00");
    EXPECT_EQ(purchase.M3.FormattedText(), "0,00");
    kit.Answer(forms::vbNo);
    kit.Click(purchase.Command14);
    EXPECT_EQ(NextMessage(), "PARÇA FATURADAN SİLİNSİNMİ..? ?");
    EXPECT_EQ(Stock("K1"), 10);
    // Yes closes the deletion screen and re-enables the report. Removing the bought line takes its
    // 3 pieces off: 10 − 3 = 7.
    kit.Answer(forms::vbYes);
    kit.Click(purchase.Command14);
    EXPECT_EQ(NextMessage(), "PARÇA FATURADAN SİLİNSİNMİ..? ?");
    EXPECT_EQ(kit.app.IfLoaded<Form210>(), nullptr);
    EXPECT_TRUE(f.Enabled());
    EXPECT_EQ(f.Grid2.Rows(), 1);
    EXPECT_EQ(Stock("K1"), 7);

    Form210& sale = openLine(1, 1);
    EXPECT_EQ(sale.M2.FormattedText(), "25,00");
    kit.Answer(forms::vbYes);
    // Removing the sold line puts its 2 pieces back: 7 + 2 = 9.
    kit.Click(sale.Command14);
    kit.PopMessage();
    EXPECT_EQ(Stock("K1"), 9);
    // YOK has no stock row, so its move reads 0 before and 0 after, and the deletion still goes
    // through.
    Form210& unknown = openLine(1, 1);
    kit.Answer(forms::vbYes);
    kit.Click(unknown.Command14);
    kit.PopMessage();
    EXPECT_EQ(Moves(), (std::vector<std::string>{
                           "CIKIS K1 10 3 7 | PARCA GIRIS FATURASINDAN SILINDI | - | F1 | X1",
                           "CIKIS K1 7 2 9 | PARCA SATIS FATURASINDAN SILINDI | - | S1 | ",
                           "CIKIS YOK 0 1 0 | PARCA SATIS FATURASINDAN SILINDI | - | S1 | ",
                       }));
    EXPECT_TRUE(Lines().empty());
    // The header keeps its amounts.
    EXPECT_EQ(Headers(), (std::vector<std::string>{"A ACME F1 30 0 30", "S ALİ S1 50 0 50"}));

    const long long again = AddLine(a, "A", "K1", "", 1, 10, "F1");
    // Character 51 of the rights string set to '0' withdraws the deletion right.
    kit.app.Globals().gUserRights[50] = '0';
    Form210& looker = openLine(2, 1);
    // Text7 shows the key of the line that was opened.
    EXPECT_EQ(looker.Text7.Text(), std::to_string(again));
    EXPECT_FALSE(looker.Command14.Enabled());
    // Command2 closes the screen without deleting, and the line stays.
    kit.Click(looker.Command2);
    EXPECT_TRUE(f.Enabled());
    EXPECT_EQ(Lines().size(), 1u);
}

class LookupTest : public InvoiceTest {
  protected:
    Form208& Open() { return OpenFromMenu<Form208>(main->grnttakip); }
};

// SN-100 is bought on FA and sold on FS. FB has 4 pieces without a serial.
TEST_F(LookupTest, FindsAPieceBoughtAndSoldAndShowsEachInvoice) {
    AddLine(AddInvoice("A", "ACME", "FA", "2024-01-02"), "A", "K1", "SN-100", 1, 5, "FA");
    AddLine(AddInvoice("S", "ALİ", "FS", "2024-02-03"), "S", "K1", "SN-100", 1, 9, "FS");
    AddLine(AddInvoice("A", "BETA", "FB"), "A", "K1", "", 4, 5, "FB");
    Form208& f = Open();
    EXPECT_EQ(f.Grid2.Rows(), 1);
    EXPECT_EQ(f.Frame6.Caption(), "FATURA BİLGİLERİ");

    // A lower-case part of the serial still finds both invoices.
    kit.Type(f.Text1, "sn-1");
    kit.Advance(999);
    // The search runs one second after the last key: nothing at 999 ms, results at 1000.
    EXPECT_EQ(f.Grid2.Rows(), 1);  // a second after the last key
    kit.Advance(1);
    EXPECT_EQ(Column(f.Grid2, 6), (std::vector<std::string>{"FA", "FS"}));
    EXPECT_EQ(Column(f.Grid2, 7), (std::vector<std::string>{"GIRIS", "SATIS"}));

    // A sale row shows the customer, with a sale caption and a customer-name header.
    kit.DblClickCell(f.Grid2, 2, 2);
    EXPECT_EQ(Column(f.Grid1, 1), (std::vector<std::string>{"ALİ"}));
    EXPECT_EQ(f.Grid1.TextMatrix(0, 1), "MÜŞTERİ ADI");
    EXPECT_EQ(f.Frame6.Caption(), "SATIŞ FATURA BİLGİLERİ");
    kit.DblClickCell(f.Grid2, 1, 2);
    EXPECT_EQ(Column(f.Grid1, 1), (std::vector<std::string>{"ACME"}));
    EXPECT_EQ(f.Grid1.TextMatrix(0, 1), "FİRMA ADI");
    EXPECT_EQ(f.Frame6.Caption(), "GİRİŞ FATURA BİLGİLERİ");

    // Changing the code box empties Grid1 at once but keeps the caption until a row is picked
    // again.
    f.Text2.SetText("k1");  // the code search also finds lines without serial number
    EXPECT_EQ(f.Grid1.Rows(), 1);
    EXPECT_EQ(f.Frame6.Caption(), "GİRİŞ FATURA BİLGİLERİ");
    kit.Advance(1000);
    // Quantities 1, 1 and 4: both serial lines and FB's line without a serial.
    EXPECT_EQ(Column(f.Grid2, 5), (std::vector<std::string>{"1", "1", "4"}));
    // Text with a quote and a bracket finds nothing and leaves only the header.
    f.Text2.SetText("k'[");
    kit.Advance(1000);
    EXPECT_EQ(f.Grid2.Rows(), 1);

    // Command2 closes the lookup and shows the main screen again.
    kit.Click(f.Command2);
    EXPECT_TRUE(main->Visible());
}

}  // namespace
}  // namespace kavorin::stock_invoices::testing
