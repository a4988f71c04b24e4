#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "invoice_print/invoice_screens_support.h"
#include "program/MainDatabase.h"
#include "support/BusyStatements.h"

namespace kavorin::invoice_print {
namespace {

using forms::testing::ScreenTestKit;
using testing::InvoiceScreens;
using Texts = std::vector<std::string>;

TEST_F(InvoiceScreens, OpensFromTheMenuAsANewInvoiceOverTheMainScreen) {
    values.printers.invoice = "Lazer A4";
    faturafrm2& s = OpenInvoice();
    EXPECT_TRUE(main->Visible());
    EXPECT_TRUE(s.Enabled());
    EXPECT_EQ(s.Caption(), "Fatura Yazdır");
    ScreenTestKit::ExpectCleanLayout(s);
    EXPECT_EQ(s.Combo1.Text(), "Lazer A4");
    EXPECT_EQ(s.Combo1.List(0), "Antet");  // sorted
    EXPECT_EQ(s.DT1.Value(), (forms::DateTime{2024, 3, 15}));
    EXPECT_EQ(s.DT2.Value(), (forms::DateTime{2024, 3, 15, 10, 30, 1, 0}));  // after the start-up
    EXPECT_EQ(s.Text18.Text(), "18");
    EXPECT_TRUE(s.Option1.Value());
    EXPECT_EQ(Totals(s), "0,00 / 0,00 / 0,00");
    EXPECT_EQ(s.Text7.Text(), "");
    EXPECT_EQ(s.Grid1.Rows(), 1);
    EXPECT_EQ(s.Grid1.TextMatrix(0, 2), "AÇIKLAMA");
    EXPECT_EQ(s.Grid1.ColWidth(4), 0);  // the price as entered is hidden
    EXPECT_FALSE(s.Text40.Enabled());

    // The menu shows the open invoice again; closing forgets it and keeps the printer chosen.
    Post(s, "FSTR_EKLE", "", "", "X", "1", "10");
    Settle();
    ASSERT_TRUE(kit.Choose(main->mnfatyaz));
    EXPECT_EQ(kit.app.IfLoaded<faturafrm2>(), &s);
    EXPECT_EQ(s.Grid1.Rows(), 2);
    s.Combo1.SetText("Antet");
    kit.Close(s);
    EXPECT_FALSE(kit.app.IsLoaded<faturafrm2>());
    EXPECT_EQ(values.printers.invoice, "Antet");
    EXPECT_TRUE(main->Timer20.Armed());
    EXPECT_EQ(OpenInvoice().Grid1.Rows(), 1);
}

TEST_F(InvoiceScreens, RecalculatesEveryLineInBothVatModes) {
    faturafrm2& s = OpenInvoice();
    Post(s, "FSTR_EKLE", "", "", "SERVİS", "1", "150");
    Settle();
    EXPECT_EQ(Lines(s), Texts{"|SERVİS|1|150|127,12|127,12"});
    EXPECT_EQ(Totals(s), "127,12 / 22,88 / 150,00");
    EXPECT_EQ(s.Text7.Text(), "# YUZELLI TL   #");
    EXPECT_EQ(s.Grid1.TextMatrix(1, 0), "1");

    // Prices without VAT: the VAT is added; the price as entered stays, so the option
    // switches back and forth.
    Post(s, "FSTR_DZNL", "1", "K1", "SERVİS", "2", "100");
    Settle();
    kit.Click(s.Option2);
    kit.Advance(250);
    EXPECT_EQ(Lines(s), Texts{"K1|SERVİS|2|100|100,00|200,00"});
    EXPECT_EQ(Totals(s), "200,00 / 36,00 / 236,00");
    EXPECT_EQ(s.Text7.Text(), "# IKIYUZOTUZALTI TL   #");
    s.Text18.SetText("8,");  // the rate reads as 8
    kit.Advance(250);
    EXPECT_EQ(Totals(s), "200,00 / 16,00 / 216,00");
    kit.Click(s.Option1);
    kit.Advance(250);
    EXPECT_EQ(Totals(s), "185,19 / 14,81 / 200,00");
}

TEST_F(InvoiceScreens, QuantitiesCountAsTypedAndOddLinesStandApart) {
    faturafrm2& s = OpenInvoice();
    kit.Click(s.Option2);
    const struct {
        const char* quantity;
        const char* price;
        const char* line;
    } cases[] = {
        {"2,5", "10", "|L|2,5|10|10,00|25,00"},  // as printed: two and a half
        {"0,5", "10", "|L|0,5|10|10,00|5,00"},
        {"2 ADET", "1.000,00", "|L|2 ADET|1.000,00|1.000,00|2.000,00"},
        {"3", "abc", "|L|3|abc|0,00|0,00"},
        {"0", "10", "|L||||"},  // no quantity: the prices are emptied
        {"", "10", "|L||||"},
        {"-1", "10", "|L|-1|10||"},  // left as it is, not counted
    };
    for (const auto& c : cases) Post(s, "FSTR_EKLE", "", "", "L", c.quantity, c.price);
    Settle();
    Texts expected;
    for (const auto& c : cases) expected.push_back(c.line);
    EXPECT_EQ(Lines(s), expected);
    EXPECT_EQ(Totals(s), "2.030,00 / 365,40 / 2.395,40");
}

TEST_F(InvoiceScreens, TheLayoutCapsTheLines) {
    faturafrm2& s = OpenInvoice();
    values.InvoiceGeneral[14] = "2";
    for (const char* d : {"A", "B", "C"}) Post(s, "FSTR_EKLE", "", "", d, "1", "10");
    Settle();
    EXPECT_EQ(Lines(s), (Texts{"|A|1|10|8,47|8,47", "|B|1|10|8,47|8,47"}));  // the last is dropped
    // The cut is said, once.
    EXPECT_EQ(
        NextMessage(),
        "BİR FATURAYA EN FAZLA 2 SATIR YAZDIRILABİLİR, FAZLA SATIR EKLENMEDİ.. | Kavorin | !");
    EXPECT_EQ(kit.PendingMessages(), 0u);

    // Without the setting no line stays, and the screen says why; the print finds none.
    values.InvoiceGeneral[14] = "";
    Post(s, "FSTR_EKLE", "", "", "D", "1", "10");
    Settle();
    EXPECT_EQ(s.Grid1.Rows(), 1);
    EXPECT_EQ(Totals(s), "0,00 / 0,00 / 0,00");
    EXPECT_EQ(NextMessage(),
              "FATURA AYARLARINDA SAYFAYA YAZDIRILACAK SATIR SAYISI BELİRTİLMEMİŞ, SATIR "
              "EKLENEMEDİ..\n\nAyarlar > Yazdırma Ayarları > Fatura Formu Ayarları | Kavorin | !");
    kit.Click(s.Command3);
    EXPECT_EQ(NextMessage(), "FATURA BİLGİSİ BELİRTMEDİNİZ | Kavorin | !");
}

TEST_F(InvoiceScreens, TheMailboxQueuesEveryPostInOrder) {
    faturafrm2& s = OpenInvoice();
    // Three posts before one tick: none is lost.
    Post(s, "FPRC_EKLE", "", " A-1 ", " ADAPTÖR ", " 1 ", " 45,5 ");
    Post(s, "FSTR_EKLE", "", "", "İKİ", "1", "10");
    Post(s, "FSTR_EKLE", "", "", "ÜÇ", "1", "10");
    EXPECT_EQ(s.Text30.Text(), "FSTR_EKLE");
    Settle();
    EXPECT_EQ(s.Text30.Text(), "");
    ASSERT_EQ(s.Grid1.Rows(), 4);
    EXPECT_EQ(Line(s, 1), "A-1|ADAPTÖR|1|45,5|38,56|38,56");  // trimmed

    // Deleting a line moves the ones below up and renumbers them; an unknown word only
    // recalculates; the only line goes with the title row staying.
    Post(s, "FSTR_SIL", "2", "", "", "", "");
    Settle();
    EXPECT_EQ(s.Grid1.TextMatrix(2, 2), "ÜÇ");
    EXPECT_EQ(s.Grid1.TextMatrix(2, 0), "2");
    Post(s, "FSTR_DZNL", "9", "", "YOK", "1", "1");  // no such row
    Post(s, "FSTR_XYZ", "1", "", "YOK", "1", "1");
    Settle();
    EXPECT_EQ(s.Grid1.Rows(), 3);
    Post(s, "FSTR_SIL", "1", "", "", "", "");
    Post(s, "FSTR_SIL", "1", "", "", "", "");
    Settle();
    EXPECT_EQ(s.Grid1.Rows(), 1);
    EXPECT_EQ(Totals(s), "0,00 / 0,00 / 0,00");
}

TEST_F(InvoiceScreens, TheRecordAreaAddsFeesUsedPartsAndTheWorkText) {
    faturafrm2& s = OpenInvoice();
    // Without a record the buttons add nothing.
    kit.Click(s.fatcmd5);
    kit.Click(s.fatcmd6);
    kit.Click(s.fatcmd[1]);
    Settle();
    EXPECT_EQ(s.Grid1.Rows(), 1);

    s.Text40.SetText("7");
    kit.Advance(250);
    EXPECT_EQ(s.M1.DisplayText(), "150,00");
    EXPECT_EQ(s.M2.DisplayText(), "1.234,50");
    EXPECT_EQ(s.M4.Text(), "");
    EXPECT_EQ(s.Text3.Text(), "KART DEĞİŞTİ");
    EXPECT_EQ(s.Grid1.Rows(), 1);  // the loader adds no line

    for (int i = 1; i <= 4; ++i) kit.Click(s.fatcmd[i]);  // 0 and nothing add no line
    kit.Click(s.fatcmd[2]);                               // a second press adds it again
    kit.Click(s.fatcmd5);
    kit.Click(s.fatcmd6);
    kit.Click(s.Option2);
    kit.Advance(250);
    EXPECT_EQ(Lines(s), (Texts{"|PARÇA BEDELİ|1|150,00|150,00|150,00",
                               "|İŞÇİLİK BEDELİ|1|1.234,50|1.234,50|1.234,50",
                               "|İŞÇİLİK BEDELİ|1|1.234,50|1.234,50|1.234,50",
                               "P-1|KONDANSATÖR|2|12,5|12,50|25,00", "P-2|SİGORTA|1||0,00|0,00",
                               "|KART DEĞİŞTİ||||"}));
    EXPECT_EQ(s.Text21.Text(), "2.644,00");

    // A record without used parts adds none; a number that finds no record keeps the boxes.
    s.Text40.SetText("9");
    kit.Advance(250);
    EXPECT_EQ(s.M2.DisplayText(), "50,00");
    EXPECT_EQ(s.Text3.Text(), "");  // a Null work text empties the box
    const int rows = s.Grid1.Rows();
    kit.Click(s.fatcmd5);
    s.Text40.SetText("999");
    kit.Advance(250);
    EXPECT_EQ(s.Grid1.Rows(), rows);
    EXPECT_EQ(s.M2.DisplayText(), "50,00");

    // A date typed over a fee is no amount: it is shown as typed and refused, naming the box; so
    // is an amount the program cannot keep to the kuruş. Neither adds a line.
    s.M1.SetText("31.02.2024");
    EXPECT_EQ(s.M1.DisplayText(), "31.02.2024");
    kit.Click(s.fatcmd[1]);
    auto refused = kit.PopMessage();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->text,
              "Parça Bedeli Yanlış Girildi. Tutarı 1.250,75 Biçiminde Yazmalısınız...");
    EXPECT_EQ(s.ActiveControl(), &s.M1);
    s.M3.SetText("99999999999999999");
    kit.Click(s.fatcmd[3]);
    refused = kit.PopMessage();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->text, "Nakliye Bedeli Çok Büyük. En Fazla 9.999.999.999.999,99 Olabilir...");
    EXPECT_EQ(s.ActiveControl(), &s.M3);
    kit.Advance(250);
    EXPECT_EQ(s.Grid1.Rows(), rows);
}

// A record whose fees or used parts cannot be read is told: no fee of the record shown before
// stays in the boxes to be added as this one's, and no part is added.
TEST_F(InvoiceScreens, TheRecordAreaTellsARecordItCannotRead) {
    faturafrm2& s = OpenInvoice();
    s.Text40.SetText("7");
    kit.Advance(250);
    ASSERT_EQ(s.M1.DisplayText(), "150,00");
    const kavorin::testing::BusyStatements busy(program::OpenMainDb(kit.app),
                                                {"Kayit", "raporlar"});
    s.Text40.SetText("9");
    kit.Advance(250);
    EXPECT_EQ(kit.PopMessage()->text, busy.Told());
    for (const forms::MaskedBox* fee : {&s.M1, &s.M2, &s.M3, &s.M4}) EXPECT_EQ(fee->Text(), "");
    EXPECT_EQ(s.Text3.Text(), "");
    kit.Click(s.fatcmd5);
    EXPECT_EQ(kit.PopMessage()->text, busy.Told());
    kit.Click(s.fatcmd[1]);
    Settle();
    EXPECT_EQ(s.Grid1.Rows(), 1);
    EXPECT_EQ(kit.PendingMessages(), 0u);
}

TEST_F(InvoiceScreens, ThePrintTakesWhatTheScreenShows) {
    values.InvoiceX[1] = "1000";
    values.InvoiceY[1] = "1000";
    values.InvoiceX[8] = "5000";
    values.InvoiceY[8] = "1000";
    values.InvoiceX[11] = "2000";
    values.InvoiceY[10] = "4000";
    values.InvoiceX[14] = "9000";
    values.InvoiceX[18] = "9000";
    values.InvoiceY[18] = "12000";
    values.InvoiceX[19] = "1000";
    values.InvoiceY[19] = "12500";
    values.InvoiceGeneral[11] = "10";
    faturafrm2& s = OpenInvoice();
    kit.Click(s.Command3);
    EXPECT_EQ(NextMessage(), "FATURA BİLGİSİ BELİRTMEDİNİZ | Kavorin | !");
    Post(s, "FSTR_EKLE", "", "", "ADAPTÖR", "2", "59");
    Settle();
    const struct {
        forms::TextBox* box;
        const char* text;
        const char* message;
    } boxes[] = {{&s.Text1, "YILDIZ LTD.", "MÜŞTERİ ADINI BELİRTMEDİNİZ"},
                 {&s.Text2, "GÜL SOK. 5", "ADRES BİLGİSİNİ BELİRTMEDİNİZ"},
                 {&s.Text5, "ÇANKAYA", "VERGİ DAİRESİNİ BELİRTMEDİNİZ"},
                 {&s.Text6, "123", "VERGİ NUMARASINI BELİRTMEDİNİZ"}};
    for (const auto& b : boxes) {
        kit.Click(s.Command3);
        EXPECT_EQ(NextMessage(), std::string(b.message) + " | Kavorin | !");
        kit.Type(*b.box, b.text);
    }
    s.Combo1.SetText(" ");
    kit.Click(s.Command3);
    EXPECT_EQ(NextMessage(), "FATURA YAZICISINI BELİRTMEDİNİZ | Kavorin | !");
    s.Combo1.SetText("Lazer A4");
    kit.Click(s.Command3);
    EXPECT_EQ(kit.PendingMessages(), 0u) << NextMessage();
    std::vector<std::string> texts;
    for (const auto& item : printer->Items())
        if (!item.text.empty()) texts.push_back(item.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"YILDIZ LTD.", "10:30:01", "ADAPTÖR", "100,00",
                                               "118,00", "# YUZONSEKIZ TL   #"}));
    EXPECT_EQ(printer->Documents().at(0).printer, "Lazer A4");
    EXPECT_EQ(s.Grid1.Rows(), 2);  // the invoice stays as it was

    // A negative total has no words: it is refused.
    Post(s, "FSTR_DZNL", "1", "", "İNDİRİM", "1", "-10");
    Settle();
    kit.Click(s.Command3);
    EXPECT_EQ(NextMessage(), "FATURA GENEL TOPLAMI SIFIRDAN KÜÇÜK OLAMAZ | Kavorin | !");
    EXPECT_EQ(printer->Documents().size(), 1u);
}

TEST_F(InvoiceScreens, TheRateBoxTakesDigitsAndTheComma) {
    faturafrm2& s = OpenInvoice();
    s.Text18.SetText("");
    kit.Type(s.Text18, "a.8,5");
    EXPECT_EQ(s.Text18.Text(), "8,");
}

}  // namespace
}  // namespace kavorin::invoice_print
