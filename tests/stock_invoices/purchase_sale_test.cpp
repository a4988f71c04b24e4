// The parts purchase and sale screens with their saves: lines and their checks, serial numbers,
// the retail defaults, the same-invoice question, the stock and movement rows, the totals, and a
// save that fails as a whole.

#include "program/MainDatabase.h"
#include "stock/Form209.h"
#include "stock_invoices/Form206.h"
#include "stock_invoices/Form207.h"
#include "stock_invoices/invoice_support.h"
#include "support/BusyStatements.h"

namespace kavorin::stock_invoices::testing {
namespace {

// Fixture for the purchase screen Form206; TypeLine fills the entry boxes the way a user would,
// and RetailNumber gives the number a retail save is expected to write.
class PurchaseTest : public InvoiceTest {
  protected:
    Form206& Open() { return OpenFromMenu<Form206>(main->fatpargir); }
    // Types one line into the entry boxes and adds it.
    void TypeLine(Form206& f, const char* code, const char* name, const char* quantity,
                  const char* price, const char* serial = nullptr) {
        f.Text4.SetText(code);
        f.Text5.SetText(name);
        // In the mode Check1 turns on, Text6 is disabled (see the serial test), so the quantity
        // box is left as the screen holds it.
        if (!f.Check1.Checked()) f.Text6.SetText(quantity);
        f.M1.SetText(price);
        // M2 and M3 get the same 9 and 8 on every line, so M1 is the only price that differs
        // between the lines of a test.
        f.M2.SetText("9");
        f.M3.SetText("8");
        // With a serial number, the line is added by Enter in Text9; without one, by clicking
        // Command2.
        if (serial) {
            f.Text9.SetText(serial);
            kit.Enter(f.Text9);
        } else {
            kit.Click(f.Command2);
        }
    }
    // Builds the number from the kit's clock at the moment of the call. The expectations compare
    // it with what the save writes, so both must read the same clock value.
    std::string RetailNumber() {
        const auto now = kit.app.Now();
        return stock_invoices::RetailNumber(now.year, now.month, now.day, now.hour, now.minute,
                                            now.second);
    }
};

// K1 starts with 7 in stock and N1 has no part row. The total is 3×4 + 2×2,5 = 12 + 5, shown as
// "17,00".
TEST_F(PurchaseTest, RetailPurchaseRaisesStockCreatesPartsAndClearsAfterPosting) {
    AddPart("K1", "KABLO", 7);
    Form206& f = Open();
    EXPECT_EQ(f.Grid1.TextMatrix(0, 3), "GELEN ADET");
    TypeLine(f, "K1", "KABLO", "3", "4");
    TypeLine(f, "N1", "YENİ PARÇA", "2", "2,5");
    // Row 0 of Grid1 is the header, so two added lines make three rows.
    ASSERT_EQ(f.Grid1.Rows(), 3);
    EXPECT_EQ(f.Grid1.TextMatrix(2, 5), "2,50");
    EXPECT_EQ(f.M6.Text(), "17,00");
    // Both lines went in without a question or refusal, including N1, a code with no part row.
    EXPECT_EQ(kit.PendingMessages(), 0u);
    // Without serial mode, adding a line empties the code box. In serial mode the code stays.
    EXPECT_TRUE(f.Text4.Text().empty());

    const std::string number = RetailNumber();
    kit.Click(f.Command1);
    EXPECT_EQ(NextMessage(), "PARÇA GİRİŞİ KAYDEDİLDİ");
    // Fourteen characters, checked here so that a short or padded number shows up at once.
    EXPECT_EQ(number.size(), 14u);
    // Headers() strings read kind, firm, number, total, paid, open. The firm of a retail purchase
    // is PERAKENDE_GIRIS and its number is the one built above; 17 total with 0 paid leaves 17
    // open.
    EXPECT_EQ(Headers(), (std::vector<std::string>{"A PERAKENDE_GIRIS " + number + " 17 0 17"}));
    EXPECT_EQ(Stock("K1"), 10);
    EXPECT_EQ(Stock("N1"), 2);
    // Each move reads direction, code, stock before, quantity, stock after, then its text, the
    // invoice number and the serial. K1 goes 7+3=10, and N1 goes 0+2=2 because it had no stock
    // row.
    EXPECT_EQ(Moves(), (std::vector<std::string>{
                           "GIRIS K1 7 3 10 | PERAKENDE GIRIS YAPILDI | - | " + number + " | ",
                           "GIRIS N1 0 2 2 | PERAKENDE GIRIS YAPILDI | - | " + number + " | ",
                       }));
    // This save made the only header, so the largest asfatid is its key.
    const std::string key = std::to_string(Scalar("SELECT MAX(asfatid) AS v FROM ASFATURA"));
    EXPECT_EQ(Lines(), (std::vector<std::string>{key + " A K1 3 4  ''", key + " A N1 2 2,5  ''"}));
    // After the save, txtfatid shows the key of the header just written.
    EXPECT_EQ(f.txtfatid.Text(), key);

    // Until the posting screen Form218 is closed, the purchase screen is not checked. After it
    // closes, the list, firm, number and total are reset.
    ClosePosting("Form218");
    EXPECT_TRUE(f.Enabled());
    EXPECT_EQ(f.Grid1.Rows(), 1);
    EXPECT_EQ(f.Combo1.Text(), "");
    EXPECT_EQ(f.Text2.Text(), "");
    EXPECT_EQ(f.M6.Text(), "0");
    EXPECT_EQ(f.ActiveControl(), &f.Combo1);  // the next purchase starts at its firm
}

// The invoice already exists with total 100 and paid 30.
TEST_F(PurchaseTest, SameInvoiceIsWarnedAskedAndAddedToOnYes) {
    const long long key = AddInvoice("A", "ACME", "F-7", "2024-03-01", 100, 30);
    Form206& f = Open();
    // Check2 makes the save ask for a firm and an invoice number, as the refusal test shows.
    kit.Click(f.Check2);
    kit.Type(f.Combo1, "acme");
    // The firm typed in lower case is completed to the stored "ACME".
    EXPECT_EQ(f.Combo1.Text(), "ACME");
    f.Text2.SetText("f-7");
    TypeLine(f, "K1", "KABLO", "2", "20");
    // The number was typed as "f-7" but the existing header has "F-7", and the warning label still
    // appears.
    EXPECT_TRUE(f.Label1.Visible());

    const std::string question =
        "ACME FİRMASINA AİT , f-7 NUMARALI FATURANIN PARÇA GİRİŞİ DAHA ÖNCE YAPILMIŞ.\r\n\r\n"
        "LİSTEDEKİ PARÇALAR BU FATURA NUMARASINA EKLENECEK. PARÇA GİRİŞ KAYDI YAPILSIN MI ? ?";
    // The answer is queued before the click that asks. On No, nothing is written and the list
    // stays.
    kit.Answer(forms::vbNo);
    kit.Click(f.Command1);
    EXPECT_EQ(NextMessage(), question);
    EXPECT_EQ(kit.PendingMessages(), 0u);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(f.Grid1.Rows(), 2);

    kit.Answer(forms::vbYes);
    kit.Click(f.Command1);
    EXPECT_EQ(NextMessage(), question);
    EXPECT_EQ(NextMessage(), "PARÇA GİRİŞİ KAYDEDİLDİ");
    // One header: its total and open amount grow by this save's total, its paid amount stays.
    EXPECT_EQ(Headers(), (std::vector<std::string>{"A ACME f-7 140 30 110"}));
    // The line goes under the existing header's key; no second header is made.
    EXPECT_EQ(Lines(), (std::vector<std::string>{std::to_string(key) + " A K1 2 20  ''"}));
    // K1 was never added as a part here, so its stock before is 0.
    EXPECT_EQ(Moves().at(0), "GIRIS K1 0 2 2 | FATURALI GIRIS YAPILDI | - | f-7 | ");
}

TEST_F(PurchaseTest, RefusalsOfLinesAndOfTheSaveWriteNothing) {
    Form206& f = Open();
    struct Case {
        const char* code;
        const char* name;
        const char* quantity;
        const char* price;
        const char* message;
    };
    // Each case is typed into the still empty list. The screen appends " !" to the message, and
    // the grid keeps only its header row.
    const Case cases[] = {
        {" ", "A", "1", "1", "Parça Kodunu Belirtmelisiniz.."},
        {"K", "", "1", "1", "Parça Adını Belirtmelisiniz.."},
        {"K", "A", "0", "1", "Gelen Adedi Belirtmelisiniz.."},
        {"K", "A", "", "1", "Gelen Adedi Belirtmelisiniz.."},
        {"K", "A", "AB", "1", "Gelen Adedi Belirtmelisiniz.."},
        {"K", "A", "-2", "1", "Gelen Adedi Belirtmelisiniz.."},
        // A quantity is whole pieces: "2,5" is not two.
        {"K", "A", "2,5", "1", "Gelen Adedi Belirtmelisiniz.."},
        {"K", "A", "1", " ", "Alış Fiyatını Belirtmelisiniz..."},
        // A date is no price: neither joined into one nor taken as 0; the refusal names the box.
        {"K", "A", "1", "31.02.2024",
         "Alış Fiyatı Yanlış Girildi. Tutarı 1.250,75 Biçiminde Yazmalısınız..."},
        {"K", "A", "1", "50.75",
         "Alış Fiyatı Yanlış Girildi. Tutarı 1.250,75 Biçiminde Yazmalısınız..."},
        // An amount the program cannot keep to the kuruş is never turned into another one.
        {"K", "A", "1", "99999999999999999",
         "Alış Fiyatı Çok Büyük. En Fazla 9.999.999.999.999,99 Olabilir..."},
        {"K", "A", "9999", "9999999999999",
         "Fatura Toplamı Çok Büyük. En Fazla 9.999.999.999.999,99 Olabilir..."},
    };
    // Of the two big-number cases, the first refuses the price by itself; the second has a price
    // within the limit but a line total 9999 × 9.999.999.999.999 far beyond 9.999.999.999.999,99.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TypeLine(f, c.code, c.name, c.quantity, c.price);
        EXPECT_EQ(NextMessage(), std::string(c.message) + " !");
        EXPECT_EQ(f.Grid1.Rows(), 1);
    }
    // A zero price is accepted, unlike a blank one.
    TypeLine(f, "K", "A", "2", "0");
    ASSERT_EQ(f.Grid1.Rows(), 2);
    EXPECT_EQ(f.Grid1.TextMatrix(1, 3), "2");
    // The grid shows "2" and the stored line holds the whole number 2.
    EXPECT_EQ(f.Lines().at(0).quantity, 2);

    // With Check2 on, the save checks the firm first, then the number. "ACME" with an empty Text2
    // gets the number message.
    kit.Click(f.Check2);
    const std::pair<const char*, const char*> saves[] = {
        {"", "Firma Adını Belirtmelisiniz.."},
        {"ACME", "Fatura No Bilgisini Belirtmelisiniz.."},
    };
    for (const auto& [firm, message] : saves) {
        f.Combo1.SetText(firm);
        kit.Click(f.Command1);
        EXPECT_EQ(NextMessage(), std::string(message) + " !");
    }
    // Yes is queued, so the double-click removes the only line. The question names the line by its
    // part name "A".
    kit.Answer(forms::vbYes);
    kit.DblClickCell(f.Grid1, 1, 1);
    EXPECT_EQ(NextMessage(), "A LİSTEDEN SİLİNSİNMİ ?  ?");
    // After a removal the total is shown formatted as "0,00", not as the "0" of a reset screen.
    EXPECT_EQ(f.M6.Text(), "0,00");
    f.Text2.SetText("F1");
    kit.Click(f.Command1);
    // With firm and number given, the empty list is the last refusal, and no header is written.
    EXPECT_EQ(NextMessage(), "Gelen Parçaları Belirtmelisiniz.. !");
    EXPECT_TRUE(Headers().empty());
}

TEST_F(PurchaseTest, SerialModeRefusesPiecesListedOrBoughtUnderTheSameCode) {
    // S1 is already bought under K1 on an earlier purchase.
    AddLine(AddInvoice("A", "ACME", "F1"), "A", "K1", "S1");
    Form206& f = Open();
    kit.Click(f.Check1);
    // Serial mode disables the quantity box and enables the serial box.
    EXPECT_FALSE(f.Text6.Enabled());
    EXPECT_TRUE(f.Text9.Enabled());
    TypeLine(f, "K1", "KABLO", "1", "4", "S1");
    EXPECT_EQ(NextMessage(),
              "K1 PARÇA KODLU , S1 SERİ NUMARALI PARÇANIN GİRİŞİ DAHA ÖNCE YAPILMIŞ !");
    TypeLine(f, "K1", "KABLO", "1", "4", "S2");
    // A serial with a quote is accepted like any other.
    TypeLine(f, "K1", "KABLO", "1", "4", "S'3");
    EXPECT_EQ(kit.PendingMessages(), 0u);
    // S2 is refused for K2 because it is in the list already, under K1. The list check does not
    // look at the code.
    TypeLine(f, "K2", "KART", "1", "4", "S2");
    EXPECT_EQ(NextMessage(), "Bu Seri Numaralı Parça Listeye Eklendi... !");
    // The database check is per code, so S1 under K2 passes.
    TypeLine(f, "K2", "KART", "1", "4", "S1");  // bought before under another code
    ASSERT_EQ(f.Grid1.Rows(), 4);
    EXPECT_EQ(f.Grid1.TextMatrix(3, 7), "S1");
    EXPECT_EQ(f.Text4.Text(), "K2");  // the part stays for the next piece
    // Three pieces at 4 each give "12,00".
    EXPECT_EQ(f.M6.Text(), "12,00");

    kit.Answer(forms::vbNo);
    // Row 2 is K1 S'3. On No it stays.
    kit.DblClickCell(f.Grid1, 2, 1);
    EXPECT_EQ(NextMessage(), "KABLO LİSTEDEN SİLİNSİNMİ ?  ?");
    ASSERT_EQ(f.Grid1.Rows(), 4);
    kit.Answer(forms::vbYes);
    kit.Enter(f.Grid1);  // Enter on the line asks the same
    EXPECT_EQ(NextMessage(), "KABLO LİSTEDEN SİLİNSİNMİ ?  ?");
    ASSERT_EQ(f.Grid1.Rows(), 3);
    // Two pieces remain, 2×4 = 8.
    EXPECT_EQ(f.M6.Text(), "8,00");
    kit.Click(f.Command1);
    EXPECT_EQ(NextMessage(), "PARÇA GİRİŞİ KAYDEDİLDİ");
    // One move per remaining piece.
    EXPECT_EQ(Moves().size(), 2u);
    // Lines() starts with the fixture's S1 line, so index 1 is the new S2 line, its serial in
    // quotes.
    EXPECT_EQ(Lines().at(1).substr(Lines().at(1).size() - 4), "'S2'");
}

// A serial number that cannot be looked up adds no line, and says why.
TEST_F(PurchaseTest, ASerialLookupThatFailsIsToldAndAddsNoLine) {
    // A serial number that cannot be looked up adds no line, and the screen says why.
    Form206& f = Open();
    kit.Click(f.Check1);
    // While busy lives, every statement naming asparserno fails with the engine's busy error.
    const kavorin::testing::BusyStatements busy(program::OpenMainDb(kit.app), {"asparserno"});
    TypeLine(f, "K1", "KABLO", "1", "4", "S1");
    // The screen shows the busy failure's message with " !" appended.
    EXPECT_EQ(NextMessage(), busy.Told() + " !");
    EXPECT_EQ(f.Grid1.Rows(), 1);
}

// Only inserts into ASPARCA are refused, yet no header, move or stock change remains afterwards.
// The save's writes stand or fall together.
TEST_F(PurchaseTest, FailingSaveWritesNothingAndKeepsTheLines) {
    AddPart("K1", "KABLO", 7);
    folder.Refuse("dolu", "BEFORE INSERT", "ASPARCA", "dolu");
    Form206& f = Open();
    TypeLine(f, "K1", "KABLO", "3", "4");
    kit.Click(f.Command1);
    const auto failure = kit.PopMessage();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->title, "KAYDETME HATASI");
    EXPECT_EQ(failure->icon, forms::MsgIcon::Exclamation);
    EXPECT_EQ(kit.PendingMessages(), 0u);
    EXPECT_TRUE(Headers().empty());
    EXPECT_TRUE(Moves().empty());
    EXPECT_EQ(Stock("K1"), 7);
    // The typed line is kept and the screen is enabled, so the user can save again.
    EXPECT_EQ(f.Grid1.Rows(), 2);
    EXPECT_TRUE(f.Enabled());
}

// Fixture for the sale screen Form207; Pick chooses a part through the stock picker Form209.
class SaleTest : public InvoiceTest {
  protected:
    Form207& Open() { return OpenFromMenu<Form207>(main->stokparsat); }
    // Picks the part in the stock part picker.
    void Pick(Form207& f, const std::string& code) {
        // Command4 opens the picker. The sale screen stays disabled until a row is double-clicked
        // there.
        kit.Click(f.Command4);
        auto* picker = kit.app.IfLoaded<stock::Form209>();
        ASSERT_NE(picker, nullptr);
        EXPECT_FALSE(f.Enabled());
        int row = 1;
        while (row < picker->Grid1.Rows() && picker->Grid1.TextMatrix(row, 1) != code) ++row;
        ASSERT_LT(row, picker->Grid1.Rows());
        kit.DblClickCell(picker->Grid1, row, 1);
        EXPECT_TRUE(f.Enabled());
        // Moves the kit's clock on 100 ms, so anything the screen schedules that soon after the
        // pick has run.
        kit.Advance(100);
    }
};

TEST_F(SaleTest, SerialChecksPriceSourcesAndTheSaveLowerTheStock) {
    // K1 has 2 in stock. S1 is bought only; S2 is bought on FA-2 and sold on FS-1.
    AddPart("K1", "KABLO", 2);
    AddLine(AddInvoice("A", "ACME", "FA-1"), "A", "K1", "S1", 1, 5, "FA-1");
    AddLine(AddInvoice("A", "ACME", "FA-2"), "A", "K1", "S2", 1, 5, "FA-2");
    AddLine(AddInvoice("S", "ALİ", "FS-1"), "S", "K1", "S2", 1, 10, "FS-1");
    Form207& f = Open();
    Pick(f, "K1");
    EXPECT_EQ(f.Text4.Text(), "K1");
    EXPECT_EQ(f.M5.Text(), "10,00");  // the sale price, as the picker shows it
    kit.Click(f.Check1);

    // S2 was sold already, S9 was never bought, and an empty box asks for a serial.
    const std::pair<const char*, const char*> serials[] = {
        {"S2", "K1 PARÇA KODLU , S2 SERİ NUMARALI PARÇANIN SATIŞI DAHA ÖNCE YAPILMIŞ !"},
        {"S9", "K1 PARÇA KODLU , S9 SERİ NUMARALI PARÇA STOKTA BULUNAMADI !"},
        {"", "Parça Seri Numarasını Belirtmelisiniz... !"},
    };
    for (const auto& [serial, message] : serials) {
        f.Text9.SetText(serial);
        kit.Enter(f.Text9);
        EXPECT_EQ(NextMessage(), message);
    }
    f.Text9.SetText("S1");
    kit.Enter(f.Text9);
    ASSERT_EQ(f.Grid1.Rows(), 2);
    EXPECT_EQ(f.Grid1.TextMatrix(1, 4), "10,00");
    EXPECT_EQ(f.Grid1.TextMatrix(1, 5), "S1");
    // The sale line keeps FA-1, the purchase invoice that S1 came in on.
    EXPECT_EQ(f.Grid1.TextMatrix(1, 6), "FA-1");

    // A second click on Check1 leaves serial mode, so the quantity box is used again.
    kit.Click(f.Check1);
    Pick(f, "K1");
    kit.Click(f.Option1);  // the dealer price, 100 ms later
    EXPECT_EQ(f.M5.Text(), "10,00");
    kit.Advance(100);
    EXPECT_EQ(f.M5.Text(), "8,00");
    f.Text6.SetText("");
    // Only the digit is kept; the minus sign and the letter are dropped.
    kit.Type(f.Text6, "-x3");
    EXPECT_EQ(f.Text6.Text(), "3");
    kit.Click(f.Command2);
    ASSERT_EQ(f.Grid1.Rows(), 3);
    // 1×10 + 3×8 = 34.
    EXPECT_EQ(f.M6.Text(), "34,00");
    f.Text6.SetText("0");
    kit.Click(f.Command2);
    // The refusal is about the part code, not the zero: the code box no longer holds K1 after the
    // line was added.
    EXPECT_EQ(NextMessage(), "Parça Kodunu Belirtmelisiniz.. !");

    kit.Click(f.Command1);
    EXPECT_EQ(NextMessage(), "PARÇA SATIŞI KAYDEDİLDİ");
    // "S PERAKENDE_SATIS " is 1+1+15+1 = 18 characters, so the 14-character number starts at 18.
    const std::string number = Headers().back().substr(18, 14);
    EXPECT_EQ(Headers().back(), "S PERAKENDE_SATIS " + number + " 34 0 34");
    EXPECT_EQ(Stock("K1"), -2);  // no lower bound
    // Stock goes 2−1 = 1, then 1−3 = −2. Only the serial line carries its serial.
    EXPECT_EQ(Moves(), (std::vector<std::string>{
                           "CIKIS K1 2 1 1 | PERAKENDE SATIS YAPILDI | SATIS | " + number + " | S1",
                           "CIKIS K1 1 3 -2 | PERAKENDE SATIS YAPILDI | SATIS | " + number + " | ",
                       }));
    // Indexes 3 and 4 because the three fixture lines come first.
    const std::string key = std::to_string(Scalar("SELECT MAX(asfatid) AS v FROM ASFATURA"));
    EXPECT_EQ(Lines().at(3), key + " S K1 1  10 'S1'");
    EXPECT_EQ(Lines().at(4), key + " S K1 3  8 ''");
    ClosePosting("Form219");
    EXPECT_EQ(f.Grid1.Rows(), 1);
    // The price source chosen before the save is kept for the next sale.
    EXPECT_TRUE(f.Option1.Value());  // the price source stays
}

// The existing sale header has no lines, so any line found afterwards would come from this save.
TEST_F(SaleTest, SameCustomerAndNumberAsksTheSaleQuestion) {
    AddPart("K1", "KABLO", 5);
    AddInvoice("S", "VELİ", "F9");
    AddInvoice("A", "VELİ", "F9");  // a purchase of that number is no duplicate
    Form207& f = Open();
    kit.Click(f.Check2);
    f.Combo1.SetText("VELİ");
    f.Text2.SetText("F9");
    Pick(f, "K1");
    kit.Click(f.Command2);
    // The label appears from the sale header alone; the purchase of the same number does not
    // count.
    EXPECT_TRUE(f.Label1.Visible());
    kit.Answer(forms::vbNo);
    kit.Click(f.Command1);
    EXPECT_EQ(
        NextMessage(),
        "VELİ ADLI MÜŞTERİYE AYNI FATURA NUMARASIYLA PARÇA SATIŞI DAHA ÖNCE YAPILMIŞ.\r\n\r\n"
        "LİSTEDEKİ PARÇALAR AYNI FATURA NUMARASINA EKLENECEK. PARÇA SATIŞ KAYDI YAPILSIN MI ? ?");
    // On No, stock and lines stay as they were.
    EXPECT_EQ(Stock("K1"), 5);
    EXPECT_TRUE(Lines().empty());
}

}  // namespace
}  // namespace kavorin::stock_invoices::testing
