/*
 * Runs the Qt printer back end into a PDF and inspects the result with the poppler tools. The
 * first test draws a service form page twice (Turkish text in two faces, frame lines and a filled
 * block) and checks the page count, the A5 size, the embedded fonts and, on a 100 dpi render of
 * page 1, how dark chosen rectangles are. The second test measures one text under three font
 * names, converts the width between scale modes and checks that a killed document leaves no file.
 * BuildDir gives the output folder, Capture collects a command's output, and DarkShare turns
 * millimetres into pixels and counts dark ones.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>

#include "platform/qt/QtPrinter.h"

namespace kavorin::qt {
namespace {

namespace fs = std::filesystem;
using print::Orientation;
using print::PaperSize;
using print::ScaleMode;

fs::path BuildDir() {
    const char* dir = std::getenv("KAVORIN_BUILD_DIR");
    return dir ? fs::path(dir) : fs::temp_directory_path();
}

std::string Capture(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string text;
    std::array<char, 512> buffer{};
    while (pipe && std::fgets(buffer.data(), buffer.size(), pipe.get())) text += buffer.data();
    return text;
}

// Share of dark pixels in a rectangle of the rendered page (coordinates in millimetres).
double DarkShare(const QImage& image, double dpi, double xMm, double yMm, double wMm, double hMm) {
    // Millimetres become pixels by truncation. For example, at 100 dpi 10 mm is 39.37 px, which
    // becomes 39.
    const auto px = [dpi](double mm) { return static_cast<int>(mm / 25.4 * dpi); };
    int dark = 0, total = 0;
    for (int y = px(yMm); y < px(yMm + hMm); ++y) {
        for (int x = px(xMm); x < px(xMm + wMm); ++x) {
            ++total;
            if (qGray(image.pixel(x, y)) < 128) ++dark;
        }
    }
    // A rectangle that covers no pixel gives 0 rather than a division by zero.
    return total ? static_cast<double>(dark) / total : 0;
}

// An A5 service form page in twips: framed, with a centred bold title, Turkish captions and
// values, and a bar block.
void DrawServiceForm(print::Printer& printer) {
    printer.SetFontName("Times New Roman");
    printer.SetFontBold(true);
    printer.SetFontSize(16);
    printer.SetCurrentX(500);
    printer.SetCurrentY(400);
    printer.Print("ÇAĞRI TEKNİK SERVİS");
    printer.SetFontName("Tahoma");
    printer.SetFontSize(8);
    const std::string title = "T E K N İ K   S E R V İ S   F O R M U";
    // The title is centred from the width TextWidth gives under the Tahoma 8 just set.
    printer.SetCurrentX((printer.ScaleWidth() - printer.TextWidth(title)) / 2);
    printer.SetCurrentY(1600);
    printer.Print(title);
    const std::array<std::pair<const char*, const char*>, 4> rows = {{
        {"MÜŞTERİ ADI", "ŞÜKRÜ ÇAĞLAR"},
        {"ADRES BİLGİSİ", "İSTİKLAL CAD. NO:5 ÜSKÜDAR / İSTANBUL"},
        {"CİHAZ TÜRÜ", "BULAŞIK MAKİNESİ"},
        {"ARIZA BİLGİSİ", "SU ALMIYOR, ĞÖÇÜŞİı"},
    }};
    // The four caption rows stand 260 twips apart: at 2100, 2360, 2620 and 2880.
    double y = 2100;
    for (const auto& [caption, value] : rows) {
        printer.SetFontBold(true);
        printer.SetCurrentX(400);
        printer.SetCurrentY(y);
        printer.Print(caption);
        printer.SetFontBold(false);
        printer.SetCurrentX(2100);
        printer.SetCurrentY(y);
        printer.Print(value);
        y += 260;
    }
    printer.SetFontUnderline(true);
    printer.SetFontBold(true);
    printer.SetCurrentX(500);
    printer.SetCurrentY(6400);
    printer.Print("TOPLAM ÜCRET");
    printer.SetFontUnderline(false);
    // Four lines frame the rectangle from 300 to 11300 twips across and 300 to 7750 down.
    for (const auto& [x1, y1, x2, y2] : std::array<std::array<double, 4>, 4>{{
             {300, 300, 11300, 300},
             {300, 7750, 11300, 7750},
             {300, 300, 300, 7750},
             {11300, 300, 11300, 7750},
         }}) {
        printer.Line(x1, y1, x2, y2);
    }
    printer.FillBox(9000, 500, 10000, 1100);
}

TEST(QtPrinter, PrintsTurkishTextLinesAndBoxesIntoAPdf) {
    const fs::path pdf = BuildDir() / "qt_print_service_form.pdf";
    const fs::path pngBase = BuildDir() / "qt_print_service_form";
    fs::remove(pdf);
    fs::remove(pngBase.string() + "-1.png");
    const auto printer = MakeQtPrinter({pdf});

    const auto names = printer->PrinterNames();
    ASSERT_FALSE(names.empty());
    // The PDF printer is the last name in the list.
    EXPECT_EQ(names.back(), kPdfPrinterName);
    ASSERT_TRUE(printer->SelectPrinter(kPdfPrinterName));
    // Scale mode, paper and orientation are all set before ScaleWidth and ScaleHeight are read,
    // because both depend on them.
    printer->SetScaleMode(ScaleMode::Twips);
    printer->SetPaperSize(PaperSize::A5);
    printer->SetOrientation(Orientation::Landscape);
    // A5 landscape (in whole points) less the 5 mm margins: about 200 × 138 mm.
    EXPECT_NEAR(printer->ScaleWidth(), 200 * print::kTwipsPerMillimeter, 30);
    EXPECT_NEAR(printer->ScaleHeight(), 138 * print::kTwipsPerMillimeter, 30);

    // Each copy is followed by NewPage, yet pdfinfo must count 2 pages, so the last NewPage must
    // not leave a blank third page.
    for (int copy = 0; copy < 2; ++copy) {
        DrawServiceForm(*printer);
        printer->NewPage();
    }
    printer->EndDoc();
    ASSERT_TRUE(fs::exists(pdf));

    const std::string info = Capture("pdfinfo '" + pdf.string() + "'");
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +2\n"))) << info;
    EXPECT_NE(info.find("(A5)"), std::string::npos) << info;
    const std::string fonts = Capture("pdffonts '" + pdf.string() + "'");
    // The only faces requested are Times New Roman and Tahoma, and these two embedded font names
    // are expected for them.
    EXPECT_NE(fonts.find("DejaVuSans"), std::string::npos) << fonts;
    EXPECT_NE(fonts.find("LiberationSerif"), std::string::npos) << fonts;

    constexpr double dpi = 100;
    // Only page 1 is rendered, at 100 dpi, into pngBase-1.png. The file was removed at the start,
    // so an older render cannot pass the checks.
    std::system(("pdftoppm -png -r 100 -f 1 -l 1 '" + pdf.string() + "' '" + pngBase.string() + "'")
                    .c_str());
    QImage page(QString::fromStdString(pngBase.string() + "-1.png"));
    ASSERT_FALSE(page.isNull());
    // A 210 mm page width at 100 dpi is 826.8 px, checked within 2 px.
    EXPECT_NEAR(page.width(), 210 / 25.4 * dpi, 2);
    // Twips from the printable area's corner, 5 mm in: the bar block at 9000..10000 twips
    // across and 500..1100 down is solid; the frame line runs along 300 twips down.
    const auto mm = [](double twips) { return 5 + twips / print::kTwipsPerMillimeter; };
    // A 10 × 5 mm sample starting 100 twips inside the filled block must be over 95% dark.
    EXPECT_GT(DarkShare(page, dpi, mm(9100), mm(600), 10, 5), 0.95);
    // A band 1 mm high centred on the top frame line and 20 mm long. The line is thin, so only 20%
    // of the band must be dark.
    EXPECT_GT(DarkShare(page, dpi, mm(2000), mm(300) - 0.5, 20, 1), 0.2);
    // Text where the title and the values stand, white paper elsewhere.
    EXPECT_GT(DarkShare(page, dpi, mm(2100), mm(2100), 40, 3), 0.03);
    // Starting at 4000 twips down and running 20 mm (a twip being 1/1440 inch, about 1134 twips),
    // this area lies between the last row at 2880 and TOPLAM ÜCRET at 6400, so it must be almost
    // blank.
    EXPECT_LT(DarkShare(page, dpi, mm(2100), mm(4000), 40, 20), 0.001);
}

TEST(QtPrinter, MeasuresWithTheMappedFacesAndDropsAKilledDocument) {
    const fs::path pdf = BuildDir() / "qt_print_killed.pdf";
    fs::remove(pdf);
    const auto printer = MakeQtPrinter({pdf});
    ASSERT_TRUE(printer->SelectPrinter(kPdfPrinterName));
    printer->SetFontSize(10);
    const std::string text = "İŞÇİ ÖĞÜ 12345";
    printer->SetFontName("Arial");
    const double arial = printer->TextWidth(text);
    printer->SetFontName("Times New Roman");
    const double times = printer->TextWidth(text);
    printer->SetFontName("Tahoma");
    const double tahoma = printer->TextWidth(text);
    EXPECT_GT(arial, 0);
    EXPECT_NE(arial, times);
    EXPECT_NE(arial, tahoma);
    // A 10-point line is a little more than 200 twips high.
    EXPECT_GT(printer->TextHeight(text), 200);
    EXPECT_LT(printer->TextHeight(text), 300);
    printer->SetScaleMode(ScaleMode::Millimeters);
    // Switching to millimetres divides the same Tahoma width by kTwipsPerMillimeter.
    EXPECT_NEAR(printer->TextWidth(text), tahoma / print::kTwipsPerMillimeter, 1e-6);

    printer->Print(text);
    // Something is printed, so a document is open when KillDoc runs. Afterwards no PDF may be
    // left.
    printer->KillDoc();
    EXPECT_FALSE(fs::exists(pdf));
    // An unknown printer name is refused with false.
    EXPECT_FALSE(printer->SelectPrinter("Yok Böyle Yazıcı"));
}

}  // namespace
}  // namespace kavorin::qt
