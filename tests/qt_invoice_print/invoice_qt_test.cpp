// The invoice drawn by the Qt front end: one invoice printed into a PDF and looked at (its texts
// and where they stand on the sheet), and the invoice screen rendered with its lines.
#include <gtest/gtest.h>

#include <QImage>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>

#include "invoice_print/InvoicePrint.h"
#include "invoice_print/faturafrm1.h"
#include "invoice_print/faturafrm2.h"
#include "platform/print/Printer.h"
#include "platform/qt/QtPrinter.h"
#include "platform/qt/ScreenRender.h"
#include "program/ProgramValues.h"
#include "program/ScreenRegistry.h"
#include "shell/Form8.h"
#include "shell/Screens.h"
#include "support/ProgramFolder.h"
#include "support/ScreenTestKit.h"

namespace kavorin::invoice_print {
namespace {

namespace fs = std::filesystem;
using forms::testing::ScreenTestKit;
using kavorin::testing::ProgramFolder;

// Output goes under KAVORIN_BUILD_DIR when it is set, otherwise under the system temp folder.
fs::path BuildDir() {
    const char* dir = std::getenv("KAVORIN_BUILD_DIR");
    return dir ? fs::path(dir) : fs::temp_directory_path();
}

// Runs the command through the shell and appends its output in 512-byte reads until EOF. If popen
// fails, the pipe is null and the result is an empty string. pclose as the deleter waits for the
// command to end.
std::string Capture(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string text;
    std::array<char, 512> buffer{};
    while (pipe && std::fgets(buffer.data(), buffer.size(), pipe.get())) text += buffer.data();
    return text;
}

// The top left corner of a word on page 1, in points, as pdftotext finds it.
struct Box {
    // -1 marks a word that WordAt did not find.
    double x = -1;
    double y = -1;
};
// Takes the first word element of the pdftotext -bbox output whose text is the word, and returns
// its xMin and yMin. The word goes into the pattern as it stands, so a "." in it (as in
// "1.325,50") matches any character.
Box WordAt(const std::string& bbox, const std::string& word) {
    const std::regex pattern("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>" + word +
                             "</word>");
    std::smatch m;
    if (!std::regex_search(bbox, m, pattern)) return {};
    return {std::stod(m[1]), std::stod(m[2])};
}

// Points on the sheet of a position in twips of the printable area (the PDF keeps 5 mm).
double Pt(double twips) {
    // Twenty twips make a point, and the 5 mm margin is about 14.17 pt. For example, Pt(1500) =
    // 14.17 + 75 = 89.17 pt.
    return 5 / 25.4 * 72 + twips / 20;
}

TEST(InvoiceQt, AnInvoiceIntoAPdfStandsWhereTheLayoutPutsIt) {
    const fs::path pdf = BuildDir() / "invoice.pdf";
    fs::remove(pdf);
    const auto printer = qt::MakeQtPrinter({pdf});
    InvoiceLayout layout;
    // Row i-1 holds X and Y for layout element i. Elements 11 to 14 have Y 0: they are the line
    // columns, whose rows stand below element 10's Y, as the checks on ADAPTÖR show.
    const std::array<std::array<int, 2>, kInvoiceElements> places = {{{1500, 2000},
                                                                      {1500, 2300},
                                                                      {1500, 2600},
                                                                      {1500, 2900},
                                                                      {7000, 2000},
                                                                      {7000, 2300},
                                                                      {9000, 1200},
                                                                      {9000, 1500},
                                                                      {9000, 1800},
                                                                      {600, 4000},
                                                                      {2000, 0},
                                                                      {7000, 0},
                                                                      {9400, 0},
                                                                      {11000, 0},
                                                                      {11000, 13000},
                                                                      {9000, 13400},
                                                                      {11000, 13400},
                                                                      {11000, 13800},
                                                                      {600, 14400}}};
    // The layout arrays are indexed from 1, while places is indexed from 0.
    for (int i = 1; i <= kInvoiceElements; ++i) {
        layout.X[static_cast<std::size_t>(i)] = std::to_string(places[i - 1][0]);
        layout.Y[static_cast<std::size_t>(i)] = std::to_string(places[i - 1][1]);
    }
    layout.General[1] = "1";
    layout.General[11] = "10";
    layout.General[12] = "30";
    InvoiceDocument invoice;
    invoice.name = "YILDIZ ELEKTRONİK LTD. ŞTİ.";
    invoice.address = "ATATÜRK CAD. GÜNEŞ İŞ MERKEZİ NO:15 ÇANKAYA / ANKARA";
    invoice.phones = "0 312 444 55 66";
    invoice.taxOffice = "ÇANKAYA";
    invoice.taxNo = "1234567890";
    invoice.issueDate = "15.03.2024";
    invoice.issueTime = "10:30:00";
    invoice.dispatchDate = "16.03.2024";
    invoice.lines = {{"A-100", "ADAPTÖR", "2", "38,56", "77,12"},
                     {"", "İŞÇİLİK BEDELİ", "1", "1.046,19", "1.046,19"}};
    invoice.subTotal = "1.123,31";
    invoice.vatRate = "18";
    invoice.vat = "202,19";
    invoice.total = "1.325,50";
    invoice.words = "# BINUCYUZYIRMIBES TL  ELLI KR #";
    invoice.printerName = qt::kPdfPrinterName;
    // A print that went through returns nullopt. The file must exist afterwards.
    ASSERT_EQ(PrintInvoice(*printer, invoice, layout), std::nullopt);
    ASSERT_TRUE(fs::exists(pdf));

    // pdfinfo must report exactly one page. stderr is dropped so that only the report is matched.
    const std::string info = Capture("pdfinfo '" + pdf.string() + "' 2>/dev/null");
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +1\n"))) << info;
    // In -layout text, each expected piece must appear somewhere. The address is checked in two
    // pieces.
    const std::string text = Capture("pdftotext -layout '" + pdf.string() + "' - 2>/dev/null");
    for (const char* expected :
         {"YILDIZ ELEKTRONİK LTD. ŞTİ.", "ATATÜRK CAD. GÜNEŞ İŞ MERKEZİ", "ÇANKAYA / ANKARA",
          "ADAPTÖR", "İŞÇİLİK BEDELİ", "1.325,50", "# BINUCYUZYIRMIBES TL", "ELLI KR #"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;

    // Left-aligned texts begin at X, right-aligned ones end at X; the lines stand below Y 10.
    const std::string bbox = Capture("pdftotext -bbox '" + pdf.string() + "' - 2>/dev/null");
    const Box name = WordAt(bbox, "YILDIZ");
    // The name is left-aligned at element 1 (1500, 2000). x may be off by 2 pt and y by 4 pt.
    EXPECT_NEAR(name.x, Pt(1500), 2);
    EXPECT_NEAR(name.y, Pt(2000), 4);
    const Box part = WordAt(bbox, "ADAPTÖR");
    // The first line's part name starts at element 11's X. Its top lies 5 to 20 pt below element
    // 10's Y (4000 twips).
    EXPECT_NEAR(part.x, Pt(2000), 2);
    EXPECT_GT(part.y, Pt(4000) + 5);
    EXPECT_LT(part.y, Pt(4000) + 20);
    const Box labour = WordAt(bbox, "İŞÇİLİK");
    EXPECT_GT(labour.y, part.y + 15);  // two line heights further down
    const Box total = WordAt(bbox, "1.325,50");
    // This ASSERT stops the test on a missing word (x = -1) before the range checks below run.
    ASSERT_GT(total.x, 0);
    // The total is right-aligned at element 17 (11000, 13800), so its first character lies 20 to
    // 60 pt left of that X.
    EXPECT_LT(total.x, Pt(11000) - 20);
    EXPECT_GT(total.x, Pt(11000) - 60);
    EXPECT_NEAR(total.y, Pt(13800), 4);
}

// This test builds its own kit and folder, and shows Form8 so that its start-up runs within the
// 1000 ms advance.
TEST(InvoiceQt, TheInvoiceScreensRenderWithTheirContent) {
    ScreenTestKit kit;
    ProgramFolder folder;
    folder.Install(kit.app);
    ProgramFolder::SignIn(kit.app, "AHMET");
    shell::RegisterScreens(kit.app);
    kit.app.Screen<shell::Form8>().Show();
    kit.Advance(1000);  // the start-up's cache load
    program::ProgramValues& values = program::Values(kit.app);
    values.InvoiceGeneral[14] = "20";
    for (int i = 1; i <= kInvoiceElements; ++i) {
        // X cycles through 600 to 5100 twips and Y grows by 800 twips per element. For example, i
        // = 10 gives (600, 8000).
        values.InvoiceX[static_cast<std::size_t>(i)] = std::to_string(600 + 500 * (i % 10));
        values.InvoiceY[static_cast<std::size_t>(i)] = std::to_string(800 * i);
    }

    // Loaded by name through the screen registry, then shown.
    auto& invoice = *dynamic_cast<faturafrm2*>(
        program::ScreenRegistry::Of(kit.app).Load(kit.app, "faturafrm2"));
    invoice.Show();
    kit.app.ProcessPending();
    invoice.Text1.SetText("YILDIZ ELEKTRONİK LTD. ŞTİ.");
    invoice.Text2.SetText("ATATÜRK CAD. NO:15 ÇANKAYA / ANKARA");
    invoice.Text18.SetText("18");
    for (const char* description : {"ADAPTÖR", "KONDANSATÖR", "İŞÇİLİK BEDELİ"})
        invoice.PostLine({"FSTR_EKLE", "", "K-1", description, "2", "1.250,00"});
    kit.Advance(250);
    kit.Advance(250);
    ASSERT_EQ(invoice.Grid1.Rows(), 4);
    // The shot is written under screens/filled in the build folder. An empty path or any layout
    // problem fails the test.
    const auto shot = qt::RenderScreen(invoice, (BuildDir() / "screens" / "filled").string());
    EXPECT_FALSE(shot.path.empty());
    EXPECT_TRUE(shot.problems.empty()) << forms::Describe(shot.problems);
    // The invoice screen is unloaded and its events handled before the layout screen faturafrm1
    // loads.
    invoice.Unload();
    kit.app.ProcessPending();

    auto& layout = *dynamic_cast<faturafrm1*>(
        program::ScreenRegistry::Of(kit.app).Load(kit.app, "faturafrm1"));
    layout.Show();
    kit.app.ProcessPending();
    kit.Advance(100);
    const auto layoutShot = qt::RenderScreen(layout, (BuildDir() / "screens" / "filled").string());
    EXPECT_TRUE(layoutShot.problems.empty()) << forms::Describe(layoutShot.problems);
}

}  // namespace
}  // namespace kavorin::invoice_print
