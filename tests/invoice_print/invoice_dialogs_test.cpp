#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dealers/Form54.h"
#include "dealers/Form55.h"
#include "invoice_print/faturafrm3.h"
#include "invoice_print/faturafrm4.h"
#include "invoice_print/faturafrm5.h"
#include "invoice_print/invoice_screens_support.h"

namespace kavorin::invoice_print {
namespace {

using forms::testing::ScreenTestKit;
using testing::InvoiceScreens;
using Texts = std::vector<std::string>;

std::vector<std::string> Column(const forms::FlexGrid& grid, int col) {
    std::vector<std::string> out;
    for (int row = 1; row < grid.Rows(); ++row)
        out.push_back(std::string(grid.TextMatrix(row, col)));
    return out;
}

TEST_F(InvoiceScreens, TheLineDialogAddsChangesAndDeletesLines) {
    faturafrm2& s = OpenInvoice();
    kit.Click(s.Command4);
    auto* d = kit.app.IfLoaded<faturafrm3>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Caption(), "Fatura Satırı Ekle - Düzenle - Sil");
    ScreenTestKit::ExpectCleanLayout(*d);
    EXPECT_FALSE(s.Enabled());
    EXPECT_FALSE(d->Command3.Enabled());
    EXPECT_EQ(d->Text3.Text(), " ");
    kit.Type(d->Text1, "K-1");
    kit.Enter(d->Text1);  // Enter moves on as Tab
    EXPECT_EQ(d->ActiveControl(), &d->Text3);
    d->Text3.SetText("");
    kit.Type(d->Text3, "a2.,5");  // letters and the point have no effect
    EXPECT_EQ(d->Text3.Text(), "2,5");
    kit.Type(d->M1, "12,5");
    kit.Type(d->Text2, "kablo 'x'");  // taken as typed
    kit.Click(d->Command1);
    EXPECT_FALSE(kit.app.IsLoaded<faturafrm3>());
    EXPECT_TRUE(s.Enabled());
    EXPECT_EQ(s.Text13.Text(), "2,5");
    EXPECT_EQ(s.Text14.Text(), "12,50");
    Settle();
    EXPECT_EQ(Lines(s), Texts{"K-1|kablo 'x'|2,5|12,50|10,59|26,48"});

    // A double click opens the line for an edit: "SİL" is enabled.
    kit.DblClickCell(s.Grid1, 1, 2);
    d = kit.app.IfLoaded<faturafrm3>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(s.Text10.Text(), "1");
    EXPECT_TRUE(d->Command3.Enabled());
    EXPECT_EQ(d->Text1.Text(), "K-1");
    EXPECT_EQ(d->M1.DisplayText(), "12,50");
    d->Text3.SetText("3");
    kit.Click(d->Command1);
    Settle();
    EXPECT_EQ(Lines(s), Texts{"K-1|kablo 'x'|3|12,50|10,59|31,78"});

    // "KAPAT" changes nothing; "SİL" deletes the line.
    kit.DblClickCell(s.Grid1, 1, 1);
    d = kit.app.IfLoaded<faturafrm3>();
    ASSERT_NE(d, nullptr);
    d->Text1.SetText("YOK");
    kit.Click(d->Command2);
    EXPECT_TRUE(s.Enabled());
    Settle();
    EXPECT_EQ(s.Grid1.TextMatrix(1, 1), "K-1");
    kit.DblClickCell(s.Grid1, 1, 1);
    kit.Click(kit.app.IfLoaded<faturafrm3>()->Command3);
    Settle();
    EXPECT_EQ(s.Grid1.Rows(), 1);
    // Without a line a double click opens nothing.
    kit.DblClickCell(s.Grid1, 0, 1);
    EXPECT_FALSE(kit.app.IsLoaded<faturafrm3>());
}

TEST_F(InvoiceScreens, TheRecordFinderListsSearchesAndHandsTheRecordBack) {
    faturafrm2& s = OpenInvoice();
    kit.Click(s.Command7);
    auto* f = kit.app.IfLoaded<faturafrm4>();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(s.Enabled());
    EXPECT_EQ(f->txtform.Text(), "2");
    EXPECT_EQ(f->Caption(), "Cihaz Bul");
    ScreenTestKit::ExpectCleanLayout(*f);
    kit.Advance(500);
    // Ready for delivery with a total above 0, the newest first.
    EXPECT_EQ(Column(f->Grid1, 1), (std::vector<std::string>{"10", "7"}));
    EXPECT_EQ(f->Grid1.TextMatrix(0, 7), "SERVİSTEKİ DURUMU");

    const struct {
        forms::TextBox* box;
        const char* text;
        std::vector<std::string> found;
    } searches[] = {
        {&f->Text10, "9abc", {"9"}},     // digits then letters: that record, of any status
        {&f->Text10, "x9", {}},          // record 0
        {&f->Text12, "ay", {"9", "7"}},  // the name contains it, upper-cased as typed
        {&f->Text11, "AB'", {"9"}},      // the serial begins with it; a quote is a character
        {&f->Text11, "*", {"10", "9", "8", "7"}},
    };
    for (const auto& c : searches) {
        c.box->SetText("");
        kit.Type(*c.box, c.text);
        EXPECT_EQ(f->Grid1.Rows(), 1) << c.text;  // emptied while typing
        kit.Advance(499);
        EXPECT_EQ(f->Grid1.Rows(), 1) << c.text;
        kit.Advance(1);
        EXPECT_EQ(Column(f->Grid1, 1), c.found) << c.text;
    }
    kit.DblClickCell(f->Grid1, 4, 3);
    EXPECT_FALSE(kit.app.IsLoaded<faturafrm4>());
    EXPECT_TRUE(s.Enabled());
    EXPECT_EQ(s.Text40.Text(), "7");
    EXPECT_EQ(s.M1.DisplayText(), "150,00");

    // Closing without a pick keeps the record and enables the invoice.
    kit.Click(s.Command7);
    f = kit.app.IfLoaded<faturafrm4>();
    ASSERT_NE(f, nullptr);
    kit.Type(f->Text10, "1");
    kit.DblClickCell(f->Grid1, 0, 1);  // only the header: nothing
    EXPECT_TRUE(kit.app.IsLoaded<faturafrm4>());
    kit.Click(f->Command2);
    EXPECT_TRUE(s.Enabled());
    EXPECT_EQ(s.Text40.Text(), "7");
}

TEST_F(InvoiceScreens, ThePartPickerPostsALinePerDoubleClickAndStaysOpen) {
    faturafrm2& s = OpenInvoice();
    kit.Click(s.Command8);
    auto* p = kit.app.IfLoaded<faturafrm5>();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(s.Enabled());
    EXPECT_EQ(p->Caption(), "Parça Ekle");
    ScreenTestKit::ExpectCleanLayout(*p);
    // Parts in stock, by name.
    EXPECT_EQ(Column(p->Grid1, 2), (std::vector<std::string>{"ADAPTÖR", "CAM"}));
    EXPECT_EQ(p->Text7.Text(), "1");

    // A search shows parts out of stock too; emptying the code box brings the stock by code.
    kit.Type(p->Text20, "b");
    kit.Advance(250);
    EXPECT_EQ(Column(p->Grid1, 1), (std::vector<std::string>{"B-200"}));
    kit.Type(p->Text22, "'");
    kit.Advance(250);
    EXPECT_EQ(p->Grid1.Rows(), 1);  // no drawer begins with a quote
    p->Text20.SetText("");
    kit.Advance(250);
    EXPECT_EQ(Column(p->Grid1, 1), (std::vector<std::string>{"A-100", "C-300"}));

    p->Text7.SetText("");
    kit.Type(p->Text7, "2x,5");
    EXPECT_EQ(p->Text7.Text(), "2,5");
    kit.DblClickCell(p->Grid1, 1, 2);
    p->Text7.SetText("1");
    kit.DblClickCell(p->Grid1, 1, 2);  // before the mailbox's tick: both arrive
    EXPECT_TRUE(kit.app.IsLoaded<faturafrm5>());
    kit.Click(s.Option2);  // the invoice is disabled: the click does not reach it
    Settle();
    EXPECT_EQ(Lines(s),
              (Texts{"A-100|ADAPTÖR|2,5|45,50|38,56|96,40", "A-100|ADAPTÖR|1|45,50|38,56|38,56"}));
    kit.Close(*p);
    EXPECT_TRUE(s.Enabled());
}

TEST_F(InvoiceScreens, TheFindersFillTheBuyer) {
    folder.Exec(
        "INSERT INTO musteri (mstrkod, mstrunvan, mstradres, mstrev, mstrcep, mstrverda, "
        "mstrverno) VALUES ('S', 'YILDIZ BAYİ', 'GÜL SOK. 5', '3124445566', '5321112233', "
        "'ÇANKAYA', '9876');");
    faturafrm2& s = OpenInvoice();
    kit.Click(s.Command5);
    auto* dealer = kit.app.IfLoaded<dealers::Form54>();
    ASSERT_NE(dealer, nullptr);
    EXPECT_FALSE(s.Enabled());
    kit.Advance(3000);
    kit.DblClickCell(dealer->Grid1, 1, 1);
    EXPECT_TRUE(s.Enabled());
    EXPECT_EQ(s.Text1.Text(), "YILDIZ BAYİ");
    EXPECT_EQ(s.Text2.Text(), "GÜL SOK. 5");
    EXPECT_EQ(s.Text4.Text(), "0 532 111 22 33   0 312 444 55 66");
    EXPECT_EQ(s.Text5.Text(), "ÇANKAYA");
    EXPECT_EQ(s.Text6.Text(), "9876");
    EXPECT_FALSE(s.Text20.Text().empty());

    kit.Click(s.Command6);
    auto* customer = kit.app.IfLoaded<dealers::Form55>();
    ASSERT_NE(customer, nullptr);
    EXPECT_EQ(customer->txtform.Text(), "2");
    kit.Close(*customer);
    EXPECT_TRUE(s.Enabled());
    EXPECT_EQ(s.Text1.Text(), "YILDIZ BAYİ");
}

}  // namespace
}  // namespace kavorin::invoice_print
