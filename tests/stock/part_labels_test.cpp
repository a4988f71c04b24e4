// The part label: the name split, the rows of a printed label, the settings screen's corrections,
// sample and save, and the printing screen from the list to the printer.

#include <algorithm>

#include "platform/print/RecordingPrinter.h"
#include "program/MainScreen.h"
#include "stock/PartLabel.h"
#include "stock/frm_par_bar_ayar.h"
#include "stock/frm_par_bar_yaz.h"
#include "stock/stock_support.h"

namespace kavorin::stock::testing {
namespace {

// SplitName cuts a part name into two label lines of at most n characters each. A zero or negative
// width gives two empty lines. Whatever does not fit in the two lines is dropped.
TEST(PartLabelTest, SplitsTheNameIntoTwoLines) {
    struct Case {
        const char* name;
        double n;
        const char* first;
        const char* second;
    };
    // Trace of the first case with width 10: "ARKA KAPAK" is exactly 10 characters, so the first
    // line ends at the blank after it. "MENTESESI SAG" would be 13, so the second line stops at
    // "MENTESESI" and "SAG UST" is lost. The blank-free 25-letter name is cut hard at 10 and 20.
    for (const Case& c : {Case{"ARKA KAPAK MENTESESI SAG UST", 10, "ARKA KAPAK", "MENTESESI"},
                          Case{"ŞARJ SOKETİ", 20, "ŞARJ SOKETİ", ""}, Case{"KABLO", 0, "", ""},
                          Case{"KABLO", -5, "", ""},
                          Case{"ABCDEFGHIJKLMNOPQRSTUVWXY", 10, "ABCDEFGHIJ", "KLMNOPQRST"}}) {
        const NameLines lines = SplitName(c.name, c.n);
        EXPECT_EQ(lines.first, c.first) << c.name;
        EXPECT_EQ(lines.second, c.second) << c.name;
    }
}

// The layout's Titled value picks the form of the text rows, while the header, bold flag and
// barcode follow their own settings.
TEST(PartLabelTest, LabelRowsFollowTheLayout) {
    PartLabelLayout layout;
    layout[PartElement::Header] = "SERVİS";
    layout[PartElement::FontSize] = "8";
    layout[PartElement::Bold] = "1";
    layout[PartElement::Barcode] = "1";
    layout[PartElement::RowTop(1)] = "10";
    layout[PartElement::RowSide(1)] = "5";
    // The code is given with blanks around it, so the test sees both the trimmed row text and the
    // untouched barcode text.
    const PartLabelTexts texts{" P-1 ", "LCD", "", "12,50", "A-20"};
    struct Case {
        const char* titled;
        std::vector<std::string> rows;  // rows 2, 5 and 6; "-" none
    };
    // Titled "0" prints bare values, "1" puts the titles before them, and "2" leaves the rows
    // without text. The titled price has no blank after its colon, unlike the other two titles.
    for (const Case& c : {Case{"0", {"P-1", "12,50", "A-20"}},
                          Case{"1", {"Parça Kodu : P-1", "S. Fiyatı :12,50", "Çekmece No : A-20"}},
                          Case{"2", {"-", "-", "-"}}}) {
        layout[PartElement::Titled] = c.titled;
        const PartLabelJob job = PartLabelOf(layout, texts);
        std::vector<std::string> rows;
        // Indexes 1, 4 and 5 are the zero-based rows 2, 5 and 6. value_or turns a row with no text
        // into "-", which is how case "2" is seen.
        for (int k : {1, 4, 5}) rows.push_back(job.rows[k].text.value_or("-"));
        EXPECT_EQ(rows, c.rows) << c.titled;
        EXPECT_EQ(job.rows[0].text, "SERVİS");
        EXPECT_EQ(job.bold, true);
        ASSERT_EQ(job.barcodes.size(), 1u);
        EXPECT_EQ(job.barcodes[0].text, " P-1 ");  // the barcode keeps the blanks
    }
    // Barcode "1" gives the single part-code barcode seen above; "2" gives none.
    layout[PartElement::Barcode] = "2";
    EXPECT_TRUE(PartLabelOf(layout, texts).barcodes.empty());
}

// Adds a recording printer to the stock fixture so that printed texts and documents can be read
// back after a print.
class LabelScreens : public StockTest {
  protected:
    LabelScreens() {
        auto recording = std::make_unique<print::RecordingPrinter>(
            std::vector<std::string>{"Zebra Etiket", "Lazer A4"});
        // The raw pointer is taken before the move, because the app owns the printer afterwards
        // and the tests still need to inspect it.
        printer = recording.get();
        kit.app.SetService<print::Printer>(std::move(recording));
        // Naming the label printer here is what the settings screen's printer box shows on
        // opening.
        program::Values(kit.app).printers.labels = "Zebra Etiket";
    }
    std::string Setting(const std::string& key) {
        auto rs = folder.Main().OpenRecordset("SELECT gentan FROM tblgeneltan WHERE genkod='" +
                                              key + "';");
        return rs.Eof() ? std::string("<none>") : rs.Text("gentan");
    }
    print::RecordingPrinter* printer = nullptr;
};

TEST_F(LabelScreens, SettingsCorrectSaveAndSurviveARestart) {
    ASSERT_TRUE(kit.Choose(main->paretktayar));
    auto* s = kit.app.IfLoaded<frm_par_bar_ayar>();
    ASSERT_NE(s, nullptr);
    // Opening the settings screen hides the main screen; saving shows it again.
    EXPECT_FALSE(main->Visible());
    EXPECT_TRUE(s->Option3.Value());
    EXPECT_EQ(s->Combo1.Text(), "Zebra Etiket");
    // Label2 and Label1 are only judged after Advance, so they are checked once time has run.
    kit.Advance(250);
    EXPECT_FALSE(s->Label1.Visible());

    // Sizes out of range, a header left empty, titled rows, the part code barcode.
    namespace E = PartElement;
    // Out-of-range and unreadable values are typed on purpose: the screen shows the font size 3
    // corrected to 5, and the test print shows the module width 25 brought back to 10.
    for (const auto& [i, text] : std::vector<std::pair<int, const char*>>{{E::BarHeight, "0"},
                                                                          {E::ModuleWidth, "25"},
                                                                          {E::FontSize, "3"},
                                                                          {E::LineChars, "-5"},
                                                                          {E::RowTop(2), "10"},
                                                                          {E::RowSide(2), "12.5"},
                                                                          {E::RowTop(5), "x"},
                                                                          {E::RowSide(5), "4"}})
        s->txtbar[i].SetText(text);
    // After these clicks the sample label shows row 2 titled at its typed place. Label5 stays
    // hidden, and row 5's top was typed as "x".
    kit.Click(s->Check2);
    kit.Click(s->Option1);
    kit.Advance(250);
    EXPECT_TRUE(s->Label2.Visible());
    EXPECT_EQ(s->Label2.Caption(), "Parça Kodu : 123456");
    EXPECT_FALSE(s->Label5.Visible());
    EXPECT_EQ(s->txtbar[E::FontSize].Text(), "5");

    // The test label prints the samples at their places.
    kit.Click(s->Command3);
    // The test print holds only the visible sample row and the sample code's barcode text.
    EXPECT_EQ(printer->Texts(), (std::vector<std::string>{"Parça Kodu : 123456", "123456"}));
    EXPECT_EQ(s->txtbar[E::ModuleWidth].Text(), "10");

    // Command1 saves and closes the screen. The saved rows below hold the corrected sizes, the
    // default header and the typed 12.5.
    kit.Click(s->Command1);
    EXPECT_EQ(kit.app.IfLoaded<frm_par_bar_ayar>(), nullptr);
    EXPECT_TRUE(main->Visible());
    const std::vector<std::pair<const char*, const char*>> saved = {{"PBE_3", "5"},
                                                                    {"PBE_4", "10"},
                                                                    {"PBE_5", "5"},
                                                                    {"PBE_6", "-5"},
                                                                    {"PBE_7", "FİRMA - SERVİS ADI"},
                                                                    {"PBE_9", "1"},
                                                                    {"PBE_20", "1"},
                                                                    {"PBE_42", "12.5"}};
    for (const auto& [key, value] : saved) EXPECT_EQ(Setting(key), value) << key;

    // A restart loads the saved layout in the cache load: the printing screen uses it.
    ScreenTestKit restarted;
    restarted.app.SetService<print::Printer>(
        std::make_unique<print::RecordingPrinter>(std::vector<std::string>{"Zebra Etiket"}));
    folder.Install(restarted.app);
    ProgramFolder::SignIn(restarted.app, "AHMET");
    shell::RegisterScreens(restarted.app);
    restarted.app.Screen<shell::Form8>().Show();
    restarted.Advance(1000);
    EXPECT_EQ(program::Values(restarted.app).PartLabelSettings[42], "12.5");
}

TEST_F(LabelScreens, PrintingScreenPrintsCopiesOfTheChosenPart) {
    // The layout is written straight into the program values, as a loaded cache would hold it.
    // Each row k sits 4·k from the top.
    auto& layout = program::Values(kit.app).PartLabelSettings;
    layout[PartElement::LineChars] = "10";
    layout[PartElement::Titled] = "1";
    layout[PartElement::Barcode] = "1";
    layout[PartElement::FontSize] = "8";
    for (int k = 1; k <= kPartLabelRows; ++k) {
        layout[static_cast<std::size_t>(PartElement::RowTop(k))] = std::to_string(k * 4);
        layout[static_cast<std::size_t>(PartElement::RowSide(k))] = "2";
    }
    layout[PartElement::Header] = "SERVİS";
    AddPart("P-1", "ARKA KAPAK MENTESESI SAG UST", 3, 12.5, false, 0, "A-20");
    ASSERT_TRUE(kit.Choose(main->mnparetktyaz));
    auto* s = kit.app.IfLoaded<frm_par_bar_yaz>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(main->Visible());
    kit.Advance(100);
    // Two grid rows are the header row and the one part added above.
    ASSERT_EQ(s->Grid1.Rows(), 2);

    // Nothing chosen: the code is missing.
    kit.Click(s->Command4);
    EXPECT_EQ(NextMessage(), "PARÇA KODUNU BELİRTMEDİNİZ !");
    // Choosing the part fills the boxes. The name is split at the 10-character line width, as in
    // SplitName's first case, and the price is shown with a comma and two decimals.
    kit.ClickCell(s->Grid1, 1, 1);
    EXPECT_EQ(s->Text3.Text(), "ARKA KAPAK");
    EXPECT_EQ(s->Text4.Text(), "MENTESESI");
    EXPECT_EQ(s->Text5.Text(), "12,50");
    EXPECT_EQ(s->Text9.Text(), "A-20");

    // The printer name is matched with its letter case, so the lower-case name is refused.
    s->Combo1.SetText("zebra etiket");
    kit.Click(s->Command4);
    EXPECT_EQ(NextMessage(), "zebra etiket ADLI BARKOD YAZICISI BULUNAMADI !");
    s->Combo1.SetText("Zebra Etiket");
    // "2a" still gives two sheets, so the count is taken from the leading digits.
    s->Text10.SetText("2a");
    kit.Click(s->Command4);
    ASSERT_EQ(printer->Documents().size(), 1u);
    EXPECT_EQ(printer->Documents()[0].sheets.size(), 2u);
    const auto texts = printer->Texts();
    // The first seven texts come in row order: header, titled code, both name lines, price,
    // drawer, then the barcode.
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 7),
              (std::vector<std::string>{"SERVİS", "Parça Kodu : P-1", "ARKA KAPAK", "MENTESESI",
                                        "S. Fiyatı :12,50", "Çekmece No : A-20", "P-1"}));
    // No copies typed: one copy, and the box says so.
    s->Text10.SetText("");
    kit.Click(s->Command4);
    EXPECT_EQ(s->Text10.Text(), "1");
    EXPECT_EQ(printer->Documents().size(), 2u);

    // A code the barcode cannot carry ends the print with its message and drops the document.
    s->Text1.SetText("PARÇA");
    kit.Click(s->Command4);
    const auto failure = kit.PopMessage();
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->title, "YAZDIRMA HATASI");
    EXPECT_EQ(failure->text.rfind("Hata No :", 0), 0u);
    EXPECT_EQ(printer->Documents().back().state, print::RecordedDocument::State::Killed);

    // Another printer chosen goes back to the main screen's printer names.
    s->Combo1.SetText("Lazer A4");
    kit.Click(s->Command2);
    EXPECT_EQ(program::Values(kit.app).printers.labels, "Lazer A4");
}

}  // namespace
}  // namespace kavorin::stock::testing
