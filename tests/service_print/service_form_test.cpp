/*
 * Tests PrintServiceForm on a RecordingPrinter: where each text, frame line and the barcode box
 * land on the A5 and A4 pages, and which fonts they take. It also checks how copies, paper size
 * and orientation follow the settings, and how blank or unknown printers, bad copy counts and
 * drawing failures come back as a PrintOutcome. Each case builds a fresh Fixture, adjusts its
 * record or settings, calls Print and reads back the recorded documents or their items.
 * PageOfSettings, which picks the page from setting 19, is checked last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/print/RecordingPrinter.h"
#include "service_print/ServiceForm.h"

namespace kavorin::service_print {
namespace {

using print::Orientation;
using print::PaperSize;
using print::PrintItem;
using print::RecordedDocument;
using print::RecordingPrinter;

// The text fields carry stray blanks and the complaint is 221 characters long (98 + 3 + 120), so
// trimming and line splitting show in the printed items.
RecordCopy SampleRecord() {
    RecordCopy r;
    r.recordNo = "00042";
    r.arrivalDate = " 12.03.2024 ";
    r.customer = "AYŞE ÇELİK ";
    r.address = "İNÖNÜ CAD. 5";
    r.mobilePhone = "0 532 111 22 33";
    r.dealer = "MÜŞTERİ";
    r.brandModel = "ARÇELİK 2450";
    r.serialNo = "SN-778";
    r.deviceType = "ÇAMAŞIR MAKİNESİ";
    r.warranty = "GARANTİSİZ";
    r.trackingNo = "TK-5";
    r.invoiceDate = "01.02.2023";
    r.accessories = "KABLO";
    r.damage = "  ÇİZİK ";
    r.complaint = std::string(98, 'A');  // 221 characters, "BC" across character 100
    r.complaint += " BC";
    r.complaint += std::string(120, 'D');
    r.workDone = "POMPA DEĞİŞTİ";
    r.fee = "150,00  TL";
    r.deliveryDate = "20.03.2024";
    return r;
}

// Each case gets its own printer and settings. Setting 21 "1" turns the barcode on, and settings 1
// to 18 hold the contract lines with blanks around them, which the A4 page prints trimmed.
struct Fixture {
    RecordCopy record = SampleRecord();
    FormHeader header{"ÇAĞRI TEKNİK", "ATATÜRK BUL. 1", "0212 000 00 00", kContractTitle,
                      kFormTitle};
    FormSettings settings;
    // The recorder knows two printers; "Lazer" is the current one before any print, as the failure
    // cases check.
    RecordingPrinter printer{{"Lazer", "Form Yazıcısı"}};

    Fixture() {
        settings[21] = "1";
        settings[28] = "14";
        for (int i = 1; i <= 18; ++i) {
            std::string line = "  SÖZLEŞME MADDESİ ";
            line += std::to_string(i);
            settings[i] = line + ' ';
        }
    }
    // The signed name " AHMET" is passed with its leading blank, which the footer prints
    // unchanged.
    PrintOutcome Print(FormPage page, std::string copies = "1",
                       std::string name = "Form Yazıcısı") {
        return PrintServiceForm(printer, {name, copies, record, header, settings, " AHMET"}, page);
    }
};

// The first text item with this text.
const PrintItem& TextItem(const std::vector<PrintItem>& items, const std::string& text) {
    // Throws rather than returning a default, so a text that was not printed fails the test with
    // its own wording.
    const auto it = std::find_if(items.begin(), items.end(), [&](const PrintItem& i) {
        return i.kind == PrintItem::Kind::Text && i.text == text;
    });
    if (it == items.end()) throw std::runtime_error("not printed: " + text);
    return *it;
}

struct Placed {
    std::string text;
    double x, y;
};

// Where the texts of the page stand with both tolerances 0.
std::vector<Placed> ExpectedTexts(FormPage page) {
    // On A5 every block starts higher (b1 to b6) and rows are 260 apart instead of 300. For
    // example, the customer value at b3 + row lands at 2050 + 260 = 2310 on A5 and 2550 + 300 =
    // 2850 on A4.
    const bool a5 = page == FormPage::A5;
    const double b1 = a5 ? 300 : 500, b2 = a5 ? 1500 : 1900, b3 = a5 ? 2050 : 2550,
                 b4 = a5 ? 3350 : 4050, b6 = a5 ? 6350 : 14250, row = a5 ? 260 : 300;
    // The complaint is cut every 100 characters, even inside a word: "BC" straddles character 100,
    // so " B" ends line one and "C" opens line two. Work done follows on row 8 on A5, where the
    // complaint has two lines, and on row 10 on A4, where it has three.
    const double work = a5 ? 8 : 10;
    // Values print trimmed ("AYŞE ÇELİK ", "  ÇİZİK ", " 12.03.2024 "), while the signed name "
    // AHMET" keeps its blank.
    std::vector<Placed> texts = {
        {"ÇAĞRI TEKNİK", 500, b1 + (a5 ? 100 : 200)},
        {"KAYIT NO : 00042", 400, b2 + (a5 ? 100 : 150)},
        {"GELİŞ TARİHİ : 12.03.2024", 8800, b2 + (a5 ? 100 : 150)},
        {"GELDİĞİ YER", 400, b3},
        {"MÜŞTERİ ADI", 400, b3 + row},
        {"TELEFONLARI", 400, b3 + 2 * row},
        {"ADRES BİLGİSİ", 400, b3 + 3 * row},
        {"CİHAZ TÜRÜ", 400, b4},
        {"CİHAZ SERİ NO", 400, b4 + row},
        {"MARKA - MODEL", 400, b4 + 2 * row},
        {"FATURA TARİHİ", 6700, b4},
        {"GARANTİ DURUMU", 6700, b4 + row},
        {"TAKİP NUMARASI", 6700, b4 + 2 * row},
        {"AKSESUARLAR", 400, b4 + 4 * row},
        {"DIŞ GÖRÜNÜM", 400, b4 + 5 * row},
        {"ARIZA BİLGİSİ", 400, b4 + 6 * row},
        {"YAPILAN İŞLEM", 400, b4 + work * row},
        {"MÜŞTERİ", 2100, b3},
        {"AYŞE ÇELİK", 2100, b3 + row},
        {"0 532 111 22 33", 2100, b3 + 2 * row},
        {"İNÖNÜ CAD. 5", 2100, b3 + 3 * row},
        {"ÇAMAŞIR MAKİNESİ", 2100, b4},
        {"SN-778", 2100, b4 + row},
        {"ARÇELİK 2450", 2100, b4 + 2 * row},
        {"KABLO", 2100, b4 + 4 * row},
        {"ÇİZİK", 2100, b4 + 5 * row},
        {std::string(98, 'A') + " B", 2100, b4 + 6 * row},
        {"C" + std::string(99, 'D'), 2100, b4 + 7 * row},
        {"POMPA DEĞİŞTİ", 2100, b4 + work * row},
        {"01.02.2023", 8800, b4},
        {"GARANTİSİZ", 8800, b4 + row},
        {"TK-5", 8800, b4 + 2 * row},
        {"TOPLAM ÜCRET", 500, b6},
        {"TESLİM TARİHİ", 2500, b6},
        {"SERVİS YETKİLİSİ (İMZA - KAŞE)", 4500, b6},
        {"MÜŞTERİ (İMZA - KAŞE)", 8500, b6},
        {"150,00  TL", 500, b6 + 400},
        {"20.03.2024", 2500, b6 + 400},
        {" AHMET", 4500, b6 + 400},
    };
    if (!a5) {
        texts.push_back({std::string(21, 'D'), 2100, b4 + 8 * row});  // characters 201 to 221
        for (int i = 1; i <= 18; ++i)
            texts.push_back({"SÖZLEŞME MADDESİ " + std::to_string(i), 500, 8850 + 250.0 * i + 100});
    }
    return texts;
}

struct Rule {
    double x1, y1, x2, y2;
};
// Lists the rules in the order they are drawn: horizontals from 300 to 11300 at the block borders,
// the right and left sides, then two short dividers at 2500 and 8500 around the form title. A4 has
// one horizontal more, at 8650 above the contract.
std::vector<Rule> ExpectedFrame(FormPage page) {
    if (page == FormPage::A5) {
        return {{300, 300, 11300, 300},    {300, 1500, 11300, 1500}, {300, 1850, 11300, 1850},
                {300, 3150, 11300, 3150},  {300, 6150, 11300, 6150}, {300, 7750, 11300, 7750},
                {11300, 300, 11300, 7750}, {300, 300, 300, 7750},    {2500, 1500, 2500, 1850},
                {8500, 1500, 8500, 1850}};
    }
    return {{300, 500, 11300, 500},     {300, 1900, 11300, 1900},   {300, 2350, 11300, 2350},
            {300, 3850, 11300, 3850},   {300, 8650, 11300, 8650},   {300, 14050, 11300, 14050},
            {300, 15850, 11300, 15850}, {11300, 500, 11300, 15850}, {300, 500, 300, 15850},
            {2500, 1900, 2500, 2350},   {8500, 1900, 8500, 2350}};
}

// Keeps only the line items, in drawing order, so they can be compared one by one with
// ExpectedFrame.
std::vector<Rule> Lines(const std::vector<PrintItem>& items) {
    std::vector<Rule> lines;
    for (const auto& i : items)
        if (i.kind == PrintItem::Kind::Line) lines.push_back({i.x1, i.y1, i.x2, i.y2});
    return lines;
}

class PagePositions : public ::testing::TestWithParam<FormPage> {};

TEST_P(PagePositions, EveryElementAtItsPlaceAndAllShiftedByTheRoundedTolerance) {
    const FormPage page = GetParam();
    // Settings 20 and 30 get the same tolerance. "50.5" shifts every text, rule and the barcode by
    // 50; the contract title's x is the one position that moves by 50.5.
    for (const char* tolerance : {"0", "50.5"}) {
        SCOPED_TRACE(tolerance);
        Fixture f;
        f.settings[20] = tolerance;
        f.settings[30] = tolerance;
        ASSERT_EQ(f.Print(page), std::nullopt);
        const double shift = tolerance == std::string("0") ? 0 : 50;  // 50.5 rounds to even
        const auto items = f.printer.Items();
        for (const Placed& p : ExpectedTexts(page)) {
            const PrintItem& item = TextItem(items, p.text);
            EXPECT_EQ(item.x1, p.x + shift) << p.text;
            EXPECT_EQ(item.y1, p.y + shift) << p.text;
        }
        const auto lines = Lines(items);
        const auto frame = ExpectedFrame(page);
        // Equal counts mean no rule is left out or drawn twice before the positions are compared.
        ASSERT_EQ(lines.size(), frame.size());
        for (std::size_t i = 0; i < frame.size(); ++i) {
            EXPECT_EQ(lines[i].x1, frame[i].x1 + shift) << i;
            EXPECT_EQ(lines[i].y1, frame[i].y1 + shift) << i;
            EXPECT_EQ(lines[i].x2, frame[i].x2 + shift) << i;
            EXPECT_EQ(lines[i].y2, frame[i].y2 + shift) << i;
        }
        // The form title stands in the middle of the header strip, between its dividers,
        // whatever the paper; the contract title is centred on the printable width and moves by
        // the tolerance as typed.
        const double w = f.printer.TextWidth(kFormTitle);  // the same size 8 as printed
        // 5500 is the middle between the dividers: 2500 + (8500 − 2500) / 2.
        EXPECT_DOUBLE_EQ(TextItem(items, kFormTitle).x1, 5500 + shift - w / 2);
        if (page == FormPage::A4) {
            // The contract title's left edge is half of what remains of the printer's ScaleWidth
            // after the title's own width.
            const double width = f.printer.ScaleWidth();
            EXPECT_DOUBLE_EQ(
                TextItem(items, kContractTitle).x1,
                (width - f.printer.TextWidth(kContractTitle)) / 2 + std::stod(tolerance));
        }
        EXPECT_EQ(TextItem(items, kFormTitle).y1, (page == FormPage::A5 ? 1600 : 2050) + shift);
        if (page == FormPage::A4) {
            EXPECT_EQ(TextItem(items, kContractTitle).y1, 8850 + shift);
            EXPECT_TRUE(TextItem(items, kContractTitle).font.underline);
        }
        // The barcode of the record number: its bars from B1 + 200 (A5) or + 300 (A4).
        const auto bar = std::find_if(items.begin(), items.end(),
                                      [](const auto& i) { return i.kind == PrintItem::Kind::Box; });
        ASSERT_NE(bar, items.end());
        // The bars start at x 9000 and are 600 high: y 500 to 1100 on A5 (b1 300 + 200) and 800 to
        // 1400 on A4 (b1 500 + 300).
        EXPECT_EQ(bar->x1, 9000 + shift);
        EXPECT_EQ(bar->y1, (page == FormPage::A5 ? 500 : 800) + shift);
        EXPECT_EQ(bar->y2 - bar->y1, 600);
    }
}

INSTANTIATE_TEST_SUITE_P(ServiceForm, PagePositions, ::testing::Values(FormPage::A5, FormPage::A4));

TEST(ServiceForm, FontsOfTheLetterheadCaptionsValuesAndFooter) {
    Fixture f;
    // Two copies on A5, so the fonts and items of the first and second sheets can be compared.
    ASSERT_EQ(f.Print(FormPage::A5, "2"), std::nullopt);
    const auto& sheets = f.printer.Documents().at(0).sheets;
    ASSERT_EQ(sheets.size(), 2u);
    const auto& items = sheets[0].items;
    const auto font = [&](const std::string& text) { return TextItem(items, text).font; };
    EXPECT_EQ(font("ÇAĞRI TEKNİK"), (print::FontState{"Times New Roman", 14, true}));
    EXPECT_EQ(font("ATATÜRK BUL. 1"), (print::FontState{"Tahoma", 8, true}));
    EXPECT_EQ(font("GELDİĞİ YER"), (print::FontState{"Tahoma", 8, true}));
    EXPECT_EQ(font("AYŞE ÇELİK"), (print::FontState{"Tahoma", 8, false}));
    EXPECT_EQ(font("TOPLAM ÜCRET"), (print::FontState{"Tahoma", 8, true, false, true}));
    EXPECT_EQ(font("150,00  TL"), (print::FontState{"Tahoma", 8, true}));
    // The address and contact lines flow below the company line and a 3-point spacer each.
    const auto& company = TextItem(items, "ÇAĞRI TEKNİK");
    const auto& address = TextItem(items, "ATATÜRK BUL. 1");
    const auto& contact = TextItem(items, "0212 000 00 00");
    EXPECT_EQ(address.x1, 500);
    // Each step is the line's point size plus the 3-point spacer, at 24 units a point: 14 × 24 + 3
    // × 24 = 408 below the company line.
    EXPECT_DOUBLE_EQ(address.y1, company.y1 + 14 * 24 + 3 * 24);
    EXPECT_DOUBLE_EQ(contact.y1, address.y1 + 8 * 24 + 3 * 24);
    // The barcode text takes the font the page begins with: the printer's own on the first
    // copy, the footer's "Tahoma" bold on the second.
    EXPECT_EQ(font("00042"), (print::FontState{"Arial", 12, false}));
    EXPECT_EQ(TextItem(sheets[1].items, "00042").font, (print::FontState{"Tahoma", 12, true}));
    // Both copies draw the same number of items.
    EXPECT_EQ(sheets[1].items.size(), items.size());
    // The A5 page: landscape; the paper size is left as the printer has it unless asked.
    EXPECT_EQ(sheets[0].setup.orientation, Orientation::Landscape);
    EXPECT_EQ(sheets[0].setup.paper, PaperSize::A4);
}

TEST(ServiceForm, CopiesPaperSizeAndOrientation) {
    struct Case {
        const char* copies;
        std::size_t sheets;
    };
    // The copy count is rounded half to even ("2.5" → 2, "3.5" → 4). Empty, zero, negative or
    // non-numeric counts print nothing and return kNoFormCopies with an empty title.
    for (const Case c : {Case{"3", 3}, Case{"2.5", 2}, Case{"3.5", 4}, Case{"", 0}, Case{"0", 0},
                         Case{"-2", 0}, Case{"İKİ", 0}}) {
        Fixture f;
        // Setting 25 "1" makes the form set its paper size, so A4 pages report A4 paper.
        f.settings[25] = "1";
        const PrintOutcome outcome = f.Print(FormPage::A4, c.copies);
        const auto& docs = f.printer.Documents();
        if (c.sheets == 0) {  // nothing printed, and said so
            EXPECT_EQ(outcome, (PrintMessage{std::string(kNoFormCopies), ""})) << c.copies;
            EXPECT_TRUE(docs.empty()) << c.copies;
            continue;
        }
        EXPECT_EQ(outcome, std::nullopt) << c.copies;
        ASSERT_EQ(docs.size(), 1u) << c.copies;
        EXPECT_EQ(docs[0].state, RecordedDocument::State::Ended);
        EXPECT_EQ(docs[0].printer, "Form Yazıcısı");
        ASSERT_EQ(docs[0].sheets.size(), c.sheets) << c.copies;
        EXPECT_EQ(docs[0].sheets[0].setup.paper, PaperSize::A4);
        EXPECT_EQ(docs[0].sheets[0].setup.orientation, Orientation::Portrait);
    }
    Fixture a5;
    a5.settings[25] = "1";
    // With setting 25, the A5 page asks for A5 paper, whereas the font test without it keeps the
    // printer's A4.
    a5.Print(FormPage::A5);
    EXPECT_EQ(a5.printer.Documents().at(0).sheets.at(0).setup.paper, PaperSize::A5);
    EXPECT_EQ(a5.printer.DeviceName(), "Form Yazıcısı");  // stays the current printer
}

TEST(ServiceForm, WithoutBarcodeAndWithEmptyFieldsTheOtherElementsKeepTheirPlaces) {
    // Any setting 21 other than "1" leaves out the barcode. The record and the first contract line
    // are emptied as well, to show the rows do not close up.
    for (const char* setting : {"", "0", "2"}) {
        Fixture f;
        f.settings[21] = setting;
        f.record = RecordCopy{};
        f.settings[1] = "";
        ASSERT_EQ(f.Print(FormPage::A4), std::nullopt);
        const auto items = f.printer.Items();
        EXPECT_TRUE(std::none_of(items.begin(), items.end(),
                                 [](const auto& i) { return i.kind == PrintItem::Kind::Box; }));
        // KAYIT NO stays at b2 1900 + 150, the second contract line at 8850 + 600, and work done
        // at b4 4050 + 10 rows of 300.
        EXPECT_EQ(TextItem(items, "KAYIT NO : ").y1, 2050);
        EXPECT_EQ(TextItem(items, "SÖZLEŞME MADDESİ 2").y1, 8850 + 600);
        EXPECT_EQ(TextItem(items, "YAPILAN İŞLEM").y1, 4050 + 3000);
        // 18 contract lines, the empty first one included.
        EXPECT_EQ(std::count_if(
                      items.begin(), items.end(),
                      [](const auto& i) { return i.y1 >= 9200 && i.y1 <= 13450 && i.x1 == 500; }),
                  18);
        const auto texts = f.printer.Texts();
        // The lone ":" items are the separators of the four customer captions, the seven device
        // captions and the three right-hand captions; they print even with every value empty.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), ":"), 4 + 7 + 3);
    }
}

TEST(ServiceForm, PrinterMessagesAndFailures) {
    struct Case {
        const char* printer;
        std::optional<PrintMessage> message;
    };
    // A blank name asks for a printer, and a trailing blank or a different case is not found. None
    // of these starts a document or changes the current printer from "Lazer".
    for (const Case& c :
         {Case{"   ", PrintMessage{"Servis Formu Yazıcısını Belirtmelisiniz..", ""}},
          Case{"Form Yazıcısı ", PrintMessage{"Form Yazıcısı ADLI YAZICI BULUNAMADI", ""}},
          Case{"form yazıcısı", PrintMessage{"form yazıcısı ADLI YAZICI BULUNAMADI", ""}}}) {
        Fixture f;
        EXPECT_EQ(f.Print(FormPage::A4, "1", c.printer), c.message) << c.printer;
        EXPECT_TRUE(f.printer.Documents().empty());
        EXPECT_EQ(f.printer.DeviceName(), "Lazer");
    }
    // A failure while drawing drops the whole document, earlier copies included.
    for (const int number : {482, 32755, 9}) {
        Fixture f;
        f.printer.FailAfter(100, {number, "Kağıt sıkıştı"});
        const auto outcome = f.Print(FormPage::A5, "3");
        if (number == 9) {
            EXPECT_EQ(outcome,
                      (PrintMessage{"Hata No  :9\n\nAçıklama : Kağıt sıkıştı", "YAZDIRMA HATASI"}));
        } else {
            EXPECT_EQ(outcome, std::nullopt) << number;
        }
        ASSERT_EQ(f.printer.Documents().size(), 1u);
        EXPECT_EQ(f.printer.Documents()[0].state, RecordedDocument::State::Killed);
    }
    // A tolerance that takes a position out of 32-bit range, and a record number the barcode
    // cannot carry, end the print the same way.
    Fixture overflow;
    // A tolerance near the 32-bit limit pushes a position out of range, and the print reports
    // error 6.
    overflow.settings[30] = "2147483000";
    EXPECT_EQ(overflow.Print(FormPage::A4),
              (PrintMessage{"Hata No  :6\n\nAçıklama : Taşma", "YAZDIRMA HATASI"}));
    Fixture turkish;
    // A record number holding "Ş" stops the print with the error title. Unlike a drawing failure,
    // it leaves no document at all.
    turkish.record.recordNo = "Ş1";
    EXPECT_EQ(turkish.Print(FormPage::A5)->title, "YAZDIRMA HATASI");
    EXPECT_TRUE(turkish.printer.Documents().empty());
}

TEST(ServiceForm, PageFollowsSettingNineteen) {
    // Setting 19 picks A5 only when it reads as the number 1 ("1", " 1.0"); empty, 0, 2 or 1.5
    // give A4.
    for (const auto& [value, page] :
         std::vector<std::pair<const char*, FormPage>>{{"1", FormPage::A5},
                                                       {" 1.0", FormPage::A5},
                                                       {"", FormPage::A4},
                                                       {"0", FormPage::A4},
                                                       {"2", FormPage::A4},
                                                       {"1.5", FormPage::A4}}) {
        FormSettings settings;
        settings[19] = value;
        EXPECT_EQ(PageOfSettings(settings), page) << value;
    }
}

}  // namespace
}  // namespace kavorin::service_print
