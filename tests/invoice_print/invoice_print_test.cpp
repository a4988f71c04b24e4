#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "invoice_print/InvoicePrint.h"
#include "platform/print/RecordingPrinter.h"

namespace kavorin::invoice_print {
namespace {

using print::PrintItem;
using print::RecordedDocument;

InvoiceDocument Invoice() {
    InvoiceDocument d;
    d.name = " YILDIZ ELEKTRONİK ";
    d.address = "ATATÜRK CAD. NO:15 ÇANKAYA ANKARA";
    d.phones = "0 532 111 22 33";
    d.taxOffice = "ÇANKAYA";
    d.taxNo = "1234567890";
    d.issueDate = "15.03.2024";
    d.issueTime = "10:30:00";
    d.dispatchDate = "16.03.2024";
    d.lines = {{"A1", "ADAPTÖR", "2", "50,00", "100,00"},
               {"", "İŞÇİLİK BEDELİ", "1", "1.250,00", "1.250,00"},
               {"", "YAPILAN İŞLEM", "", "", ""}};
    d.subTotal = "1.350,00";
    d.vatRate = "18";
    d.vat = "243,00";
    d.total = "1.593,00";
    d.words = "# BINBESYUZDOKSANUC TL   #";
    d.printerName = "Fatura";
    return d;
}

// Every element placed; font 10 gives lines of 240 and characters of 100 twips.
InvoiceLayout Layout() {
    InvoiceLayout l;
    for (int i = 1; i <= kInvoiceElements; ++i) {
        l.X[static_cast<std::size_t>(i)] = std::to_string(1000 + 100 * i);
        l.Y[static_cast<std::size_t>(i)] = std::to_string(500 * i);
    }
    l.Y[10] = "5000";
    l.General[1] = "1";
    l.General[11] = "10";
    l.General[12] = "20";
    return l;
}

std::vector<PrintItem> Printed(const print::RecordingPrinter& p) {
    std::vector<PrintItem> out;
    for (const PrintItem& item : p.Items())
        if (!item.text.empty()) out.push_back(item);
    return out;
}

const PrintItem* Find(const std::vector<PrintItem>& items, const std::string& text) {
    for (const PrintItem& item : items)
        if (item.text == text) return &item;
    return nullptr;
}

TEST(InvoicePrint, ChecksComeInTheirOrderAndStopThePrint) {
    const struct {
        void (*spoil)(InvoiceDocument&);
        const char* message;
    } cases[] = {
        // No line is the first check: with every box empty only it shows.
        {[](InvoiceDocument& d) { d = InvoiceDocument{}; }, "FATURA BİLGİSİ BELİRTMEDİNİZ"},
        {[](InvoiceDocument& d) { d.name = "  "; }, "MÜŞTERİ ADINI BELİRTMEDİNİZ"},
        {[](InvoiceDocument& d) {
             d.address = "";
             d.taxNo = "";
         },
         "ADRES BİLGİSİNİ BELİRTMEDİNİZ"},
        {[](InvoiceDocument& d) { d.taxOffice = " "; }, "VERGİ DAİRESİNİ BELİRTMEDİNİZ"},
        {[](InvoiceDocument& d) {
             d.taxNo = "";
             d.printerName = "";
         },
         "VERGİ NUMARASINI BELİRTMEDİNİZ"},
        {[](InvoiceDocument& d) {
             d.total = "-12,00";
             d.printerName = "";
         },
         "FATURA GENEL TOPLAMI SIFIRDAN KÜÇÜK OLAMAZ"},
        {[](InvoiceDocument& d) { d.printerName = "   "; }, "FATURA YAZICISINI BELİRTMEDİNİZ"},
        // The name is compared as typed and quoted trimmed.
        {[](InvoiceDocument& d) { d.printerName = "Fatura "; }, "Fatura ADLI YAZICI BULUNAMADI"},
        {[](InvoiceDocument& d) { d.printerName = "fatura"; }, "fatura ADLI YAZICI BULUNAMADI"},
    };
    for (const auto& c : cases) {
        print::RecordingPrinter printer({"Lazer", "Fatura"});
        InvoiceDocument d = Invoice();
        c.spoil(d);
        const PrintOutcome outcome = PrintInvoice(printer, d, Layout());
        ASSERT_TRUE(outcome) << c.message;
        EXPECT_EQ(outcome->text, c.message);
        EXPECT_EQ(outcome->title, "");
        EXPECT_TRUE(printer.Documents().empty()) << c.message;
    }
    // The telephone may stay empty.
    print::RecordingPrinter printer({"Fatura"});
    InvoiceDocument d = Invoice();
    d.phones = "";
    EXPECT_EQ(PrintInvoice(printer, d, Layout()), std::nullopt);

    // A layout that places nothing (every position 0, as a new data file starts) prints no blank
    // sheet and says why.
    InvoiceLayout unplaced = Layout();
    unplaced.X.Fill("0");
    unplaced.Y.Fill("0");
    print::RecordingPrinter blank({"Fatura"});
    EXPECT_EQ(PrintInvoice(blank, Invoice(), unplaced),
              (PrintOutcome{{std::string(kEmptyInvoiceLayout), ""}}));
    EXPECT_TRUE(blank.Documents().empty());
    // Nor does a layout without a font size, whose text would be the printer's smallest.
    InvoiceLayout sizeless = Layout();
    sizeless.General[11] = "0";
    EXPECT_EQ(PrintInvoice(blank, Invoice(), sizeless),
              (PrintOutcome{{std::string(kNoInvoiceFontSize), ""}}));
    EXPECT_TRUE(blank.Documents().empty());
}

TEST(InvoicePrint, ElementsStandWhereTheLayoutPutsThem) {
    print::RecordingPrinter printer({"Lazer", "Fatura"});
    ASSERT_EQ(PrintInvoice(printer, Invoice(), Layout()), std::nullopt);
    ASSERT_EQ(printer.Documents().size(), 1u);
    const RecordedDocument& doc = printer.Documents()[0];
    EXPECT_EQ(doc.printer, "Fatura");
    EXPECT_EQ(doc.state, RecordedDocument::State::Ended);
    EXPECT_EQ(doc.sheets.size(), 1u);  // the closing new page adds no sheet

    const auto items = Printed(printer);
    const struct {
        const char* text;
        double x;
        double y;
    } expected[] = {
        {"YILDIZ ELEKTRONİK", 1100, 500},  // trimmed
        // Split at the first blank after character 20: "ATATÜRK CAD. NO:15 Ç" ...
        {"ATATÜRK CAD. NO:15 ÇANKAYA", 1200, 1000},
        {"ANKARA", 1300, 1500},
        {"0 532 111 22 33", 1400, 2000},
        {"ÇANKAYA", 1500, 2500},
        {"1234567890", 1600, 3000},
        {"15.03.2024", 1700, 3500},
        {"10:30:00", 1800, 4000},
        {"16.03.2024", 1900, 4500},
        // Lines from one line height below Y 10, two line heights apart; prices end at X.
        {"A1", 2000, 5240},
        {"ADAPTÖR", 2100, 5240},
        {"2", 2200, 5240},
        {"50,00", 2300 - 500, 5240},
        {"100,00", 2400 - 600, 5240},
        {"İŞÇİLİK BEDELİ", 2100, 5720},
        {"1.250,00", 2300 - 800, 5720},
        {"YAPILAN İŞLEM", 2100, 6200},
        // Totals: right-aligned but the rate and the words.
        {"1.350,00", 2500 - 800, 7500},
        {"18", 2600, 8000},
        {"243,00", 2700 - 600, 8500},
        {"1.593,00", 2800 - 800, 9000},
        {"# BINBESYUZDOKSANUC TL   #", 2900, 9500},
    };
    for (const auto& e : expected) {
        const PrintItem* item = Find(items, e.text);
        ASSERT_NE(item, nullptr) << e.text;
        EXPECT_EQ(item->x1, e.x) << e.text;
        EXPECT_EQ(item->y1, e.y) << e.text;
        EXPECT_TRUE(item->font.bold) << e.text;
        EXPECT_EQ(item->font.size, 10) << e.text;
    }
    // The price as entered and the title row are never printed: one text per element.
    EXPECT_EQ(items.size(), 9u + 5 + 4 + 1 + 5);
}

TEST(InvoicePrint, UnplacedElementsAreLeftOutAndLineColumnsNeedOnlyX) {
    InvoiceLayout l = Layout();
    l.X[1] = "0";  // not printed
    l.Y[4] = "";   // not printed
    l.X[18] = "abc";
    l.Y[11] = "0";  // a line column is printed whatever its Y
    l.X[12] = "0";  // ... but not without its X
    l.General[1] = "0";
    InvoiceDocument d = Invoice();
    d.lines.resize(1);
    print::RecordingPrinter printer({"Fatura"});
    ASSERT_EQ(PrintInvoice(printer, d, l), std::nullopt);
    const auto items = Printed(printer);
    for (const char* gone : {"YILDIZ ELEKTRONİK", "0 532 111 22 33", "1.593,00", "2"})
        EXPECT_EQ(Find(items, gone), nullptr) << gone;
    ASSERT_NE(Find(items, "ADAPTÖR"), nullptr);
    EXPECT_EQ(Find(items, "ADAPTÖR")->y1, 5240);
    EXPECT_FALSE(items[0].font.bold);

    // Any other bold setting leaves the printer's boldness alone; an address without a blank after
    // the split point prints whole on the first line and the second stays empty.
    l.General[1] = "7";
    d.address = "KISA ADRES";
    print::RecordingPrinter bold({"Fatura"});
    bold.SetFontBold(true);
    ASSERT_EQ(PrintInvoice(bold, d, l), std::nullopt);
    const auto boldItems = Printed(bold);
    ASSERT_NE(Find(boldItems, "KISA ADRES"), nullptr);
    EXPECT_TRUE(Find(boldItems, "KISA ADRES")->font.bold);
    for (const PrintItem& item : boldItems)
        if (item.y1 == 1500) ADD_FAILURE() << "second address line: '" << item.text << "'";
}

TEST(InvoicePrint, AFailureWhileDrawingDropsTheDocument) {
    const struct {
        Failure failure;
        const char* message;
    } cases[] = {
        {{482, "Yazıcı hatası"}, nullptr},
        {{32755, "İptal"}, nullptr},
        {{380, "Geçersiz değer"}, "Hata No : 380\n\nAçıklama : Geçersiz değer"},
    };
    for (const auto& c : cases) {
        print::RecordingPrinter printer({"Fatura"});
        printer.FailAfter(4, c.failure);
        const PrintOutcome outcome = PrintInvoice(printer, Invoice(), Layout());
        if (c.message) {
            ASSERT_TRUE(outcome);
            EXPECT_EQ(outcome->text, c.message);
            EXPECT_EQ(outcome->title, "YAZDIRMA HATASI");
        } else {
            EXPECT_EQ(outcome, std::nullopt) << c.failure.number;
        }
        ASSERT_EQ(printer.Documents().size(), 1u);
        EXPECT_EQ(printer.Documents()[0].state, RecordedDocument::State::Killed);
    }
}

TEST(InvoicePrint, TheTestPageAlignsAtXAndSkipsHiddenSamples) {
    InvoiceTestPage page;
    page.fontSize = 12;
    page.bold = false;
    page.items[0] = {true, 600, 700, "ÜNVAN"};
    page.items[1] = {false, 800, 900, "ADRES"};
    page.items[17] = {true, 9000, 9500, "118,00"};
    print::RecordingPrinter printer({"Fatura"});
    ASSERT_EQ(PrintInvoiceTestPage(printer, "Fatura", page), std::nullopt);
    const auto items = Printed(printer);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].x1, 600);
    EXPECT_EQ(items[1].text, "118,00");
    EXPECT_EQ(items[1].x1, 9000 - 6 * 120);  // ends at X
    EXPECT_EQ(items[1].font.size, 12);
    EXPECT_EQ(printer.Documents()[0].state, RecordedDocument::State::Ended);
    EXPECT_EQ(PrintInvoiceTestPage(printer, "", page)->text, "FATURA YAZICISINI BELİRTMEDİNİZ");
}

}  // namespace
}  // namespace kavorin::invoice_print
