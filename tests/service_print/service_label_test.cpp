/*
 * Exercises the service-label rules against a RecordingPrinter, which keeps every printed item so
 * the tests can read back texts, positions, fonts, barcode bars and document states. Record() and
 * Layout() give one fixed job and one layout, and each test changes a few layout elements before
 * comparing what reached the recorder. PrintDeviceLabel and PrintTestLabel return std::nullopt
 * when printing went through, or a PrintMessage with text and title. The same layout, as
 * LabelBoxes, feeds CorrectForSave, CorrectSizes, PreviewLabel and TestLabel, whose second
 * argument carries the screen's bold, titled and barcode choices in that order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/print/RecordingPrinter.h"
#include "service_print/LabelPreview.h"
#include "service_print/ServiceLabel.h"

namespace kavorin::service_print {
namespace {

using print::PrintItem;
using print::RecordedDocument;
using print::RecordingPrinter;
using print::ScaleMode;

// One fixed job whose fields carry outer blanks and Turkish letters, so the tests can see which
// fields are trimmed and which are printed as stored.
RecordCopy Record() {
    RecordCopy r;
    r.recordNo = "00007";
    r.dealer = " ÖZ TİCARET ";
    r.customer = "AYŞE ÇELİK";
    r.labelPhone = "0 532 111 22 33 (Gsm)";
    r.arrivalDate = "12.03.2024";
    r.brandModel = "ARÇELİK 2450";
    // Printed as "SN778" in its row, but the serial-number barcode case expects the text "SN778 "
    // with its blank kept.
    r.serialNo = "SN778 ";
    r.warranty = "GARANTİSİZ";
    // The complaint is cut at every 50th character, even inside a word: 48 A plus " B" makes row
    // 9, "CD" plus 48 E makes row 10, and the last 30 E make row 11.
    r.complaint = std::string(48, 'A');
    r.complaint += " BCD";
    r.complaint += std::string(78, 'E');  // 130 characters
    r.fee = "150,00  TL";
    return r;
}

// Row k at top 10k mm and side k mm; 50 characters per complaint row; record-number barcode.
LabelSettings Layout() {
    // Element 3 is the barcode height (8 mm), 5 the font size, 6 the characters per complaint row,
    // 7 the title, 8 bold, 9 titled rows, 20 the barcode choice, 40 the barcode top and 60 its
    // left edge.
    LabelSettings s;
    s[3] = "8";
    s[4] = "3";
    s[5] = "9";
    s[6] = "50";
    s[7] = "ÇAĞRI SERVİS";
    s[8] = "1";
    s[9] = "0";
    s[20] = "1";
    for (int k = 1; k <= 13; ++k) {
        s[20 + k] = std::to_string(10 * k);
        // Sides are k and a half, for example row 2 at 2.5 mm, which is what the first test
        // expects.
        s[40 + k] = std::to_string(k) + ".5";
    }
    s[40] = "3";
    s[60] = "12";
    return s;
}

// The text of one printed item with its x1 and y1, read as side and top in millimetres.
struct Row {
    std::string text;
    double side, top;
};
// Keeps only the Text items, in print order, so the barcode's bars (Box items) are not counted as
// rows.
std::vector<Row> Rows(const RecordingPrinter& p) {
    std::vector<Row> rows;
    for (const PrintItem& i : p.Items())
        if (i.kind == PrintItem::Kind::Text) rows.push_back({i.text, i.x1, i.y1});
    return rows;
}

TEST(DeviceLabel, RowsAtTheirPlacesInMillimetresAndTheBarcode) {
    RecordingPrinter printer({"Etiket"});
    ASSERT_EQ(PrintDeviceLabel(printer, "Etiket", Layout(), Record()), std::nullopt);
    const auto rows = Rows(printer);
    const std::vector<std::string> texts = {"ÇAĞRI SERVİS",
                                            "ÖZ TİCARET",
                                            "AYŞE ÇELİK",
                                            "0 532 111 22 33 (Gsm)",
                                            "12.03.2024",
                                            "ARÇELİK 2450",
                                            "SN778",
                                            "GARANTİSİZ",
                                            std::string(48, 'A') + " B",
                                            "CD" + std::string(48, 'E'),
                                            std::string(30, 'E'),
                                            "150,00  TL",
                                            "00007"};
    ASSERT_EQ(rows.size(), texts.size());
    // The last expected text is the barcode's caption, whose place is checked on its own further
    // down.
    for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
        // Row 12 has no field from the record, so the twelfth printed text, the fee, belongs to
        // row 13 at top 130 and side 13.5.
        const int k = i < 11 ? static_cast<int>(i) + 1 : 13;  // row 12 is empty and left out
        EXPECT_EQ(rows[i].text, texts[i]);
        EXPECT_EQ(rows[i].side, k + 0.5) << k;
        EXPECT_EQ(rows[i].top, 10 * k) << k;
    }
    const auto items = printer.Items();
    EXPECT_TRUE(std::all_of(items.begin(), items.end(),
                            [](const PrintItem& i) { return i.scale == ScaleMode::Millimeters; }));
    // The first item is the title row, printed in the size from element 5 and bold because element
    // 8 is "1".
    EXPECT_EQ(items[0].font.size, 9);
    EXPECT_TRUE(items[0].font.bold);
    // The barcode of "00007": its first bar at (12, 3), 8 mm high, 0.3 mm a module; its text in
    // the rows' size, 1 mm below the bars.
    const auto bar = std::find_if(items.begin(), items.end(),
                                  [](const auto& i) { return i.kind == PrintItem::Kind::Box; });
    ASSERT_NE(bar, items.end());
    EXPECT_EQ(bar->x1, 12);
    EXPECT_EQ(bar->y1, 3);
    EXPECT_EQ(bar->y2, 11);
    // The first bar is two modules wide, 0.6 mm, so one module is 0.3 mm.
    EXPECT_NEAR(bar->x2 - bar->x1, 0.6, 1e-9);  // the start pattern begins with two modules
    // The caption sits at the bar top 3, plus the 8 mm height, plus 1 mm, which gives 12.
    EXPECT_EQ(rows.back().top, 12);
    ASSERT_EQ(printer.Documents().size(), 1u);
    // A successful print opens one document, ends it and uses a single sheet.
    EXPECT_EQ(printer.Documents()[0].state, RecordedDocument::State::Ended);
    EXPECT_EQ(printer.Documents()[0].sheets.size(), 1u);
}

TEST(DeviceLabel, LayoutChoices) {
    struct Case {
        const char* what;
        int element;
        const char* value;
        std::vector<std::string> firstRows;  // rows 1 to 3 as printed
        std::optional<std::string> barcode;
    };
    // Each case changes one layout element and gives the first printed texts and the barcode
    // caption it expects; std::nullopt means no bars at all.
    const std::vector<Case> cases = {
        {"titled",
         9,
         "1",
         {"ÇAĞRI SERVİS", "Bayi Adı : ÖZ TİCARET", "Müşteri Adı : AYŞE ÇELİK"},
         "00007"},
        {"neither 0 nor 1", 9, "2", {"ÇAĞRI SERVİS", std::string(48, 'A') + " B"}, "00007"},
        {"row 2 at top 0", 22, "0", {"ÇAĞRI SERVİS", "AYŞE ÇELİK"}, "00007"},
        {"row 2 at a negative side", 42, "-4", {"ÇAĞRI SERVİS", "AYŞE ÇELİK"}, "00007"},
        {"row 2 at side not a number", 42, "YAN", {"ÇAĞRI SERVİS", "AYŞE ÇELİK"}, "00007"},
        {"serial-number barcode", 20, "2", {"ÇAĞRI SERVİS", "ÖZ TİCARET"}, "SN778 "},
        {"no barcode", 20, "3", {"ÇAĞRI SERVİS", "ÖZ TİCARET"}, std::nullopt},
        {"barcode empty", 20, "", {"ÇAĞRI SERVİS", "ÖZ TİCARET"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LabelSettings layout = Layout();
        // Only the changed element differs from Layout(), so each case isolates one rule.
        layout[static_cast<std::size_t>(c.element)] = c.value;
        RecordingPrinter printer({"Etiket"});
        ASSERT_EQ(PrintDeviceLabel(printer, "Etiket", layout, Record()), std::nullopt);
        const auto texts = printer.Texts();
        // at() makes a label with fewer texts than expected fail the test.
        for (std::size_t i = 0; i < c.firstRows.size(); ++i) EXPECT_EQ(texts.at(i), c.firstRows[i]);
        const auto items = printer.Items();
        const bool bars = std::any_of(items.begin(), items.end(),
                                      [](const auto& i) { return i.kind == PrintItem::Kind::Box; });
        EXPECT_EQ(bars, c.barcode.has_value());
        if (c.barcode) {
            // When a barcode is printed, its caption is the last text of the label.
            EXPECT_EQ(texts.back(), *c.barcode);
        }
    }
    // A titled row with an empty field prints its title alone.
    LabelSettings titled = Layout();
    titled[9] = "1";
    RecordCopy noDealer = Record();
    // A dealer of blanks alone counts as empty once it is trimmed.
    noDealer.dealer = "  ";
    RecordingPrinter printer({"Etiket"});
    PrintDeviceLabel(printer, "Etiket", titled, noDealer);
    EXPECT_EQ(printer.Texts().at(1), "Bayi Adı : ");
    // The bold element: 0 regular, any other value but 1 leaves the printer's weight.
    for (const auto& [value, bold] :
         std::vector<std::pair<const char*, bool>>{{"0", false}, {"7", true}}) {
        LabelSettings layout = Layout();
        layout[8] = value;
        RecordingPrinter p({"Etiket"});
        // The recorder starts bold, so "7" keeping bold shows that the printer's weight is left
        // unchanged, while "0" clears it.
        p.SetFontBold(true);
        PrintDeviceLabel(p, "Etiket", layout, Record());
        EXPECT_EQ(p.Items().at(0).font.bold, bold) << value;
    }
}

TEST(DeviceLabel, EmptyLayoutPrintsNothingAndPrinterMessages) {
    RecordingPrinter printer({"Etiket"});
    // No row placed and no barcode: nothing would reach the paper, which is said.
    LabelSettings unplaced = Layout();
    // Every row top is set to 0, and element 20 follows, so no row is placed and no barcode is
    // chosen.
    for (int k = 1; k <= kLabelRows; ++k) unplaced[static_cast<std::size_t>(20 + k)] = "0";
    unplaced[20] = "0";
    for (const LabelSettings& empty : {LabelSettings{}, unplaced})
        EXPECT_EQ(PrintDeviceLabel(printer, "Etiket", empty, Record()),
                  (PrintMessage{std::string(kEmptyDeviceLabel), ""}));
    // Neither empty layout starts a document.
    EXPECT_TRUE(printer.Documents().empty());

    EXPECT_EQ(PrintDeviceLabel(printer, "  ", Layout(), Record()),
              (PrintMessage{"BARKOD ETİKETİNİN YAZDIRILACAĞI YAZICIYI BELİRTMELİSİNİZ..", ""}));
    // The name with a trailing blank does not match the recorder's "Etiket", so the printer is not
    // found.
    EXPECT_EQ(PrintDeviceLabel(printer, "Etiket ", Layout(), Record()),
              (PrintMessage{"Etiket ADLI BARKOD YAZICISI BULUNAMADI", ""}));
    // The recorder is made to fail with error 1004; the message joins number and description, and
    // the document is killed rather than ended.
    printer.FailAfter(3, {1004, "Etiket bitti"});
    EXPECT_EQ(PrintDeviceLabel(printer, "Etiket", Layout(), Record()),
              (PrintMessage{"Hata No :1004\n\nAçıklama : Etiket bitti", "YAZDIRMA HATASI"}));
    ASSERT_EQ(printer.Documents().size(), 1u);
    EXPECT_EQ(printer.Documents()[0].state, RecordedDocument::State::Killed);
    printer.FailAfter(0, {482, "Yazıcı hatası"});
    // With 482 as the set error, the test expects the print to go through without any message.
    EXPECT_EQ(PrintDeviceLabel(printer, "Etiket", Layout(), Record()), std::nullopt);
    // A record number the barcode cannot carry: the message, nothing printed.
    RecordCopy turkish = Record();
    turkish.serialNo = "ŞN1";
    LabelSettings serial = Layout();
    serial[20] = "2";
    // A fresh recorder, so document 0 belongs to this print alone.
    RecordingPrinter other({"Etiket"});
    // The serial number begins with a letter the barcode cannot carry; printing stops with the
    // print-error title.
    EXPECT_EQ(PrintDeviceLabel(other, "Etiket", serial, turkish)->title, "YAZDIRMA HATASI");
    EXPECT_EQ(other.Documents().at(0).state, RecordedDocument::State::Killed);
}

LabelBoxes Boxes() {
    LabelBoxes b = Layout();
    return b;
}

TEST(LabelSettingsRules, CorrectionsOfTheSave) {
    struct Case {
        int box;
        const char* typed;
        const char* saved;
    };
    // Each case gives what is typed into one box and what CorrectForSave leaves there: zero, empty
    // or non-numeric values take a default, box 4 is capped at 10, box 5 is raised to 5, and a
    // negative width in box 6 is kept.
    for (const Case& c :
         {Case{3, "0", "5"}, Case{3, "", "5"}, Case{3, "2", "2"}, Case{4, "0", "3"},
          Case{4, "15", "10"}, Case{4, "KALIN", "3"}, Case{4, "7", "7"}, Case{5, "4", "5"},
          Case{5, "12", "12"}, Case{6, "0", "50"}, Case{6, "", "50"}, Case{6, "YOK", "50"},
          Case{6, "-5", "-5"}, Case{7, "  ", "FİRMA - SERVİS ADI"},
          Case{7, "", "FİRMA - SERVİS ADI"}, Case{7, "SERVİS", "SERVİS"}}) {
        LabelBoxes boxes = Boxes();
        boxes[static_cast<std::size_t>(c.box)] = c.typed;
        CorrectForSave(boxes, {});
        EXPECT_EQ(boxes[static_cast<std::size_t>(c.box)], c.saved) << c.box << " " << c.typed;
    }
    LabelBoxes boxes = Boxes();
    // The choices overwrite box 8 (bold), box 9 (titled) and box 20 (barcode): true, false and 2
    // become "1", "0" and "2".
    CorrectForSave(boxes, {true, false, 2});
    EXPECT_EQ(boxes[8], "1");
    EXPECT_EQ(boxes[9], "0");
    EXPECT_EQ(boxes[20], "2");
    CorrectForSave(boxes, {false, true, 0});
    EXPECT_EQ(boxes[8], "0");
    EXPECT_EQ(boxes[9], "1");
    EXPECT_EQ(boxes[20], "0");
}

TEST(LabelSettingsRules, PreviewPlacesSamplesAndClampsTheFontForDrawingOnly) {
    LabelBoxes boxes = Boxes();
    // The preview draws the font at 5 points at the least but leaves the typed "1" in its box.
    boxes[5] = "1";  // the first digit of a size being typed
    boxes[22] = "0";
    boxes[43] = "-3";
    boxes[4] = "4";
    const LabelPreviewModel p = PreviewLabel(boxes, {true, true, 1});
    EXPECT_EQ(p.fontSize, 5);
    EXPECT_EQ(boxes[5], "1");
    EXPECT_TRUE(p.bold);
    EXPECT_EQ(p.texts[0], "ÇAĞRI SERVİS");
    // With titled rows the sample texts carry their titles, and the preview uses fixed samples
    // instead of any job data.
    EXPECT_EQ(p.texts[4], "Geliş Tarihi : 12.03.2015");
    EXPECT_EQ(p.texts[6], "Cihaz Seri No : 123456789012345");
    EXPECT_EQ(p.texts[7], "Garanti Bilgi : GARANTİ DIŞI");
    EXPECT_EQ(p.texts[8], "ŞİKAYET BİLGİSİ 1. SATIR");
    EXPECT_EQ(p.texts[12], "123,00 TL");
    // A row with top 0 is hidden, but a negative side still places the row, to the left of the
    // label.
    EXPECT_FALSE(p.rows[1].visible);  // top 0
    EXPECT_TRUE(p.rows[2].visible);   // a negative side is placed, outside the area
    EXPECT_EQ(p.rows[2].left, -3);
    EXPECT_EQ(p.rows[0].top, 10);
    EXPECT_EQ(p.rows[0].left, 1.5);
    EXPECT_TRUE(p.barcode.visible);
    // The barcode's left edge comes from box 60 and its top from box 40.
    EXPECT_EQ(p.barcode.left, 12);
    EXPECT_EQ(p.barcode.top, 3);
    EXPECT_EQ(p.barcodeHeight, 12);
    EXPECT_EQ(p.barcodeWidth, 28);

    // Barcode choice 0 hides it in the preview, while choice 2 shows it.
    EXPECT_EQ(PreviewLabel(boxes, {false, false, 0}).barcode.visible, false);
    EXPECT_EQ(PreviewLabel(boxes, {false, false, 2}).barcode.visible, true);
    EXPECT_EQ(PreviewLabel(boxes, {false, false, 2}).texts[1], "ÖRNEK BAYİ");
    boxes[40] = "0";
    // A barcode top of 0 hides the barcode even though choice 2 is still set.
    EXPECT_EQ(PreviewLabel(boxes, {false, false, 2}).barcode.visible, false);
}

TEST(LabelSettingsRules, TestLabelPrintsTheSamplesWithTheScreensChoices) {
    LabelBoxes boxes = Boxes();
    boxes[43] = "-3";  // row 3 shows on the preview but does not print
    boxes[5] = "2";
    // CorrectSizes raises the font size from 2 to 5 before printing, as font.size 5 shows.
    CorrectSizes(boxes);
    RecordingPrinter printer({"Etiket"});
    ASSERT_EQ(PrintTestLabel(printer, "Etiket", TestLabel(boxes, {false, true, 1})), std::nullopt);
    const auto texts = printer.Texts();
    // Twelve placed rows, row 3 being left out for its negative side, plus the barcode caption
    // "123456" of choice 1.
    ASSERT_EQ(texts.size(), 13u);
    EXPECT_EQ(texts[1], "Bayi Adı : ÖRNEK BAYİ");
    EXPECT_EQ(texts[2], "Telefon No : 0 532 123 45 67");
    EXPECT_EQ(texts[11], "123,00 TL");
    EXPECT_EQ(texts[12], "123456");
    EXPECT_EQ(printer.Items()[0].font.size, 5);
    EXPECT_FALSE(printer.Items()[0].font.bold);

    RecordingPrinter serial({"Etiket"});
    // Choice 2 prints the serial sample as the caption, and the bold choice reaches the first
    // item.
    PrintTestLabel(serial, "Etiket", TestLabel(boxes, {true, false, 2}));
    EXPECT_EQ(serial.Texts().back(), "123456789012345");
    EXPECT_TRUE(serial.Items()[0].font.bold);

    // The test label has its own wording for a blank or unknown printer name and for a failing
    // print, unlike PrintDeviceLabel's messages.
    EXPECT_EQ(PrintTestLabel(printer, " ", TestLabel(boxes, {})),
              (PrintMessage{"BARKOD YAZICISINI BELİRTMEDİNİZ", ""}));
    EXPECT_EQ(PrintTestLabel(printer, "Yok ", TestLabel(boxes, {})),
              (PrintMessage{"Yok ADLI YAZICI BULUNAMADI", ""}));
    printer.FailAfter(2, {71, "Hazır değil"});
    EXPECT_EQ(
        PrintTestLabel(printer, "Etiket", TestLabel(boxes, {})),
        (PrintMessage{"Hata No :71\n\nAçıklama : Hazır değil", "BARKOD ETİKETİ YAZDIRMA HATASI"}));
}

}  // namespace
}  // namespace kavorin::service_print
