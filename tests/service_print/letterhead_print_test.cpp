/*
 * Tests the letterhead print of one service record: PrintRecordLetterhead places the record's
 * fields at the layout's X/Y positions on a RecordingPrinter, and each test reads back the
 * recorded documents and items to check text, position, font and final state. FullLayout and
 * Record build the shared inputs, and Texts flattens the recorded items to text and top-left
 * corner. The last test drives the same print through the intake screen and the print dialog's
 * brand buttons, each of which prints on its own brand's layout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "intake/Form1.h"
#include "platform/print/RecordingPrinter.h"
#include "program/ProgramValues.h"
#include "service_print/LetterheadPrint.h"
#include "service_print/print_screens_support.h"

namespace kavorin::service_print::testing {
namespace {

using print::RecordedDocument;
using print::RecordingPrinter;

// Every element placed at (100 i, 200 i), bold, 10 points, 40 characters per line.
program::LetterheadLayout FullLayout() {
    program::LetterheadLayout layout;
    // Positions for elements 1 to 25: element i sits at X = 100 i, Y = 200 i, so element 10 is at
    // (1000, 2000) unless a test overrides it.
    for (std::size_t i = 1; i <= 25; ++i) {
        layout.X[i] = std::to_string(100 * i);
        layout.Y[i] = std::to_string(200 * i);
    }
    // General[1] is the bold flag, [11] the font size and [12] the characters per line; the spaces
    // around [15] show that it prints trimmed, as "SK-77".
    layout.General[1] = "1";
    layout.General[11] = "10";
    layout.General[12] = "40";
    layout.General[15] = "  SK-77 ";
    return layout;
}

RecordCopy Record() {
    RecordCopy r;
    // The spaces around the name show that the printed name is trimmed to "AYŞE KAYA".
    r.customer = " AYŞE KAYA ";
    // 95 characters: the cut falls inside "SOKAK" and after the 80th character nothing prints.
    r.address = std::string(36, 'A') + " SOKAK" + std::string(53, 'B');
    r.homePhone = "212 555 66 77";
    r.mobilePhone = "532 111 22 33";
    r.serialNo = "SN-1";
    r.brand = "VESTAL";
    r.model = "32X100";
    r.arrivalDate = "14.03.2024";
    r.invoiceDate = "01.02.2024";
    r.warrantedMark = "X";
    r.complaint = "GÖRÜNTÜ YOK";
    return r;
}

// One recorded item reduced to its text and its first corner, which is where the element was
// placed.
struct Printed {
    std::string text;
    double x;
    double y;
};

std::vector<Printed> Texts(const RecordingPrinter& printer) {
    std::vector<Printed> out;
    for (const auto& item : printer.Items()) out.push_back({item.text, item.x1, item.y1});
    return out;
}

TEST(LetterheadPrint, EveryPlacedElementAtItsPositionTrimmedTwoLineFieldsCut) {
    RecordingPrinter printer({"Lazer", "Antet"});
    auto layout = FullLayout();
    layout.X[5] = "0";     // off
    layout.Y[7] = "-200";  // off
    layout.X[9] = "ABC";   // not a number: off
    // Read as 1500: the spaces are passed over and the trailing "mm" does not stop the number, as
    // the x check of element 10 below confirms.
    layout.X[10] = " 1 500mm";
    // No outcome means that nothing was told to the user and the print went through.
    EXPECT_EQ(PrintRecordLetterhead(printer, "Antet", layout, Record()), std::nullopt);

    ASSERT_EQ(printer.Documents().size(), 1u);
    EXPECT_EQ(printer.Documents()[0].printer, "Antet");
    // Ended marks a document that was finished, not left open after a failure.
    EXPECT_EQ(printer.Documents()[0].state, RecordedDocument::State::Ended);
    const auto texts = Texts(printer);
    // Traced through a cut of 40: the first line is the 36 A and " SOK" (40 characters), the
    // second is "AK" and 38 B (40 characters), and the last 15 B are dropped.
    std::vector<std::string> expected = {"AYŞE KAYA",
                                         std::string(36, 'A') + " SOK",
                                         "AK" + std::string(38, 'B'),
                                         "212 555 66 77",
                                         "SK-77",
                                         "VESTAL",
                                         "14.03.2024",
                                         "",
                                         "01.02.2024",
                                         "X",
                                         "",
                                         "GÖRÜNTÜ YOK",
                                         "",
                                         "",
                                         ""};
    ASSERT_EQ(texts.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(texts[k].text, expected[k]) << k;
    EXPECT_EQ(texts[0].x, 100);
    EXPECT_EQ(texts[0].y, 200);
    EXPECT_EQ(texts[6].x, 1500);  // element 10
    EXPECT_EQ(texts[6].y, 2000);
    const auto items = printer.Items();
    EXPECT_EQ(items[0].font.size, 10);
    EXPECT_TRUE(items[0].font.bold);
    // Positions are given to the printer in twips, so the layout values reach it unscaled.
    EXPECT_EQ(items[0].scale, print::ScaleMode::Twips);
}

TEST(LetterheadPrint, BoldOnlyForOneAndZero) {
    RecordingPrinter printer({"Antet"});
    auto layout = FullLayout();
    layout.General[1] = "1";
    // Each call adds one document, so the three documents below hold the bold state of the three
    // calls in order.
    PrintRecordLetterhead(printer, "Antet", layout, Record());
    layout.General[1] = "2";  // the printer keeps what the last print left
    PrintRecordLetterhead(printer, "Antet", layout, Record());
    layout.General[1] = "0";
    PrintRecordLetterhead(printer, "Antet", layout, Record());
    const auto& docs = printer.Documents();
    ASSERT_EQ(docs.size(), 3u);
    EXPECT_TRUE(docs[0].sheets[0].items[0].font.bold);
    EXPECT_TRUE(docs[1].sheets[0].items[0].font.bold);
    EXPECT_FALSE(docs[2].sheets[0].items[0].font.bold);
}

TEST(LetterheadPrint, CutsAtTheCharacterCount) {
    // The cut counts characters, not bytes: the two-byte letters Ş and İ each count as one.
    EXPECT_EQ(CutInTwoLines("ŞİKAYET", 3), std::make_pair(std::string("ŞİK"), std::string("AYE")));
    EXPECT_EQ(CutInTwoLines("ABC", 40), std::make_pair(std::string("ABC"), std::string()));
    // A fractional width of 2.5 cuts at two characters per line.
    EXPECT_EQ(CutInTwoLines("ABCDEF", 2.5), std::make_pair(std::string("AB"), std::string("CD")));
    // A width of zero yields two empty lines; a negative width throws instead.
    EXPECT_EQ(CutInTwoLines("ABC", 0), std::make_pair(std::string(), std::string()));
    EXPECT_THROW(CutInTwoLines("ABC", -1), std::invalid_argument);
}

TEST(LetterheadPrint, RefusalsAndFailures) {
    RecordingPrinter printer({"Antet"});
    auto layout = FullLayout();
    const auto message = [](const PrintOutcome& o) {
        return o ? o->text + " | " + o->title : std::string("<none>");
    };
    EXPECT_EQ(message(PrintRecordLetterhead(printer, "   ", layout, Record())),
              "ANTETLİ SERVİS FORMU YAZICISINI BELİRTMEDİNİZ | ");
    // The printer name is matched exactly: a trailing space is not trimmed, and the next call
    // shows that case is not ignored either.
    EXPECT_EQ(message(PrintRecordLetterhead(printer, "Antet ", layout, Record())),
              "Antet ADLI YAZICI BULUNAMADI | ");
    EXPECT_EQ(message(PrintRecordLetterhead(printer, "antet", layout, Record())),
              "antet ADLI YAZICI BULUNAMADI | ");
    // A refused print opens no document at all.
    EXPECT_TRUE(printer.Documents().empty());
    // A brand's layout never set up places nothing: no blank form, the message instead.
    EXPECT_EQ(
        message(PrintRecordLetterhead(printer, "Antet", program::LetterheadLayout{}, Record())),
        std::string(kEmptyLetterhead) + " | ");
    // Nor at a font size of no height: every element would come out blank.
    for (const char* size : {"", "0", "-3"}) {
        // An empty, zero or negative font size each gives the same refusal, and no document is
        // opened.
        layout.General[11] = size;
        EXPECT_EQ(message(PrintRecordLetterhead(printer, "Antet", layout, Record())),
                  "ANTETLİ SERVİS FORMUNUN YAZI BÜYÜKLÜĞÜ BELİRTİLMEMİŞ, FORM YAZDIRILMADI..\n\n"
                  "Ayarlar > Yazdırma Ayarları > Antetli Servis Formları | ")
            << size;
    }
    layout.General[11] = "10";
    EXPECT_TRUE(printer.Documents().empty());

    // A negative line width cannot cut: nothing half printed stays, the failure is shown.
    layout.General[12] = "-5";
    // The invalid cut is reported as error 5 under the print error title.
    EXPECT_EQ(message(PrintRecordLetterhead(printer, "Antet", layout, Record())),
              "Hata No : 5\n\nAçıklama : Geçersiz yordam çağrısı veya bağımsız değişken | "
              "YAZDIRMA HATASI");
    layout.General[12] = "40";
    // A failure numbered 482 after two items is told as nothing, while -2147 comes back with its
    // number and its text.
    printer.FailAfter(2, {482, "Yazıcı hatası"});
    EXPECT_EQ(PrintRecordLetterhead(printer, "Antet", layout, Record()), std::nullopt);
    printer.FailAfter(2, {-2147, "Kağıt sıkıştı"});
    EXPECT_EQ(message(PrintRecordLetterhead(printer, "Antet", layout, Record())),
              "Hata No :-2147\n\nAçıklama : Kağıt sıkıştı | YAZDIRMA HATASI");
    // Neither failed print leaves an ended document behind.
    for (const auto& doc : printer.Documents())
        EXPECT_NE(doc.state, RecordedDocument::State::Ended);
}

TEST_F(PrintScreens, TheDialogsBrandButtonsPrintTheRecordOnTheirBrandsLayout) {
    // Each brand's layout gets its own General[15] value, so the sixth item of each document shows
    // which layout printed it.
    values.Letterhead[2] = FullLayout();
    values.Letterhead[2].General[15] = "NRV-1";
    values.Letterhead[3] = FullLayout();
    values.Letterhead[3].General[15] = "TVK-9";
    values.printers.letterhead = "Antet";
    auto& intake = kit.Open<intake::Form1>();
    kit.Advance(100);
    intake.Text2.SetText("AYŞE KAYA");
    intake.Combo4.SetText("TELEVİZYON");
    intake.Combo3.SetText("VESTAL");
    intake.Combo2.SetText("32X100");
    intake.Text1.SetText("SN123");
    intake.Text8.SetText("GÖRÜNTÜ YOK");
    intake.C30.SetValue(forms::vbChecked);
    // Saving the intake must tell nothing, and afterwards the print dialog must be open.
    kit.Click(intake.Command1);
    ASSERT_EQ(kit.PendingMessages(), 0u) << NextMessage();
    frmformyaz* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    kit.Advance(100);

    kit.Click(dialog->Command9);  // Norvel
    kit.Click(dialog->Command8);  // Tovesk
    EXPECT_EQ(kit.PendingMessages(), 0u) << NextMessage();
    const auto& docs = printer->Documents();
    // One document for each of the two brand buttons, in the order they were clicked.
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_EQ(docs[0].printer, "Antet");
    const auto& items = docs[0].sheets[0].items;
    ASSERT_EQ(items.size(), 18u);
    EXPECT_EQ(items[0].text, "AYŞE KAYA");
    EXPECT_EQ(items[5].text, "NRV-1");
    EXPECT_EQ(items[6].text, "SN123");
    EXPECT_EQ(items[12].text, "X");  // warranted
    EXPECT_EQ(items[13].text, "");
    EXPECT_EQ(items[10].text, "");  // no delivery date after an intake
    EXPECT_EQ(docs[1].sheets[0].items[5].text, "TVK-9");
    EXPECT_TRUE(dialog->Visible());  // the dialog stays open
}

}  // namespace
}  // namespace kavorin::service_print::testing
