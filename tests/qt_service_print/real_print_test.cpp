#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/qt/QtPrinter.h"
#include "service_print/LabelPreview.h"
#include "service_print/ServiceForm.h"
#include "service_print/ServiceLabel.h"

namespace kavorin::service_print {
namespace {

namespace fs = std::filesystem;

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

int Shell(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str());
}

RecordCopy Record() {
    RecordCopy r;
    r.recordNo = "01234";
    r.arrivalDate = "12.03.2024";
    r.customer = "AYŞE ÇELİK";
    r.address = "İNÖNÜ CAD. NO:5 ÜSKÜDAR / İSTANBUL";
    r.mobilePhone = "0 532 111 22 33";
    r.labelPhone = "0 532 111 22 33 (Gsm)";
    r.dealer = "MÜŞTERİ";
    r.brandModel = "ARÇELİK 2450 CM";
    r.serialNo = "SN778001";
    r.deviceType = "ÇAMAŞIR MAKİNESİ";
    r.warranty = "GARANTİSİZ";
    r.trackingNo = "TK-5";
    r.invoiceDate = "01.02.2023";
    r.accessories = "KABLO, HORTUM";
    r.damage = "ÖN KAPAKTA ÇİZİK";
    r.complaint = "SU ALMIYOR, PROGRAM YARIDA KALIYOR, KAPAK KİLİDİ AÇILMIYOR";
    r.workDone = "POMPA VE KAPAK KİLİDİ DEĞİŞTİRİLDİ";
    r.fee = "1.250,00  TL";
    r.deliveryDate = "20.03.2024";
    return r;
}

FormHeader Header() {
    return {"ÇAĞRI TEKNİK SERVİS", "ATATÜRK BUL. NO:1 KADIKÖY / İSTANBUL",
            "Tel: 0216 000 00 00 - servis@ornek.com.tr", kContractTitle, kFormTitle};
}

FormSettings Settings() {
    FormSettings s;
    s[21] = "1";
    s[25] = "1";
    s[28] = "16";
    for (int i = 1; i <= 18; ++i)
        s[i] = std::to_string(i) +
               ". Cihaz teslim alındıktan sonra 90 gün içinde alınmayan "
               "cihazlardan servisimiz sorumlu değildir.";
    return s;
}

// Share of dark pixels in a rectangle of a page rendered at `dpi` (millimetres from the sheet's
// corner).
double DarkShare(const QImage& image, double dpi, double xMm, double yMm, double wMm, double hMm) {
    const auto px = [dpi](double mm) { return static_cast<int>(mm / 25.4 * dpi); };
    int dark = 0, total = 0;
    for (int y = px(yMm); y < px(yMm + hMm); ++y) {
        for (int x = px(xMm); x < px(xMm + wMm); ++x) {
            ++total;
            if (image.valid(x, y) && qGray(image.pixel(x, y)) < 128) ++dark;
        }
    }
    return total ? static_cast<double>(dark) / total : 0;
}

// The longest run of dark pixels along a row of the picture, in pixels.
double LongestDarkRun(const QImage& image) {
    int longest = 0;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = qGray(image.pixel(x, y)) < 128 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

// Renders page 1 of a PDF to a PNG beside it and loads it.
QImage Render(const fs::path& pdf, int dpi) {
    const fs::path base = pdf.parent_path() / pdf.stem();
    fs::remove(base.string() + "-1.png");
    Shell("pdftoppm -png -r " + std::to_string(dpi) + " -f 1 -l 1 '" + pdf.string() + "' '" +
          base.string() + "'");
    return QImage(QString::fromStdString(base.string() + "-1.png"));
}

// Millimetres on the sheet of a position in twips of the printable area (the PDF keeps 5 mm).
double Mm(double twips) {
    return 5 + twips / print::kTwipsPerMillimeter;
}

TEST(RealPrint, ServiceFormPagesIntoAPdf) {
    struct Case {
        FormPage page;
        const char* file;
        double topTwips;     // B1
        double bottomTwips;  // B7
    };
    for (const Case& c : {Case{FormPage::A5, "service_form_a5.pdf", 300, 7750},
                          Case{FormPage::A4, "service_form_a4.pdf", 500, 15850}}) {
        SCOPED_TRACE(c.file);
        const fs::path pdf = BuildDir() / c.file;
        fs::remove(pdf);
        const auto printer = qt::MakeQtPrinter({pdf});
        const RecordCopy record = Record();
        const FormHeader header = Header();
        const FormSettings settings = Settings();
        ASSERT_EQ(
            PrintServiceForm(*printer,
                             {qt::kPdfPrinterName, "1", record, header, settings, "AHMET"}, c.page),
            std::nullopt);
        ASSERT_TRUE(fs::exists(pdf));
        const std::string info = Capture("pdfinfo '" + pdf.string() + "' 2>/dev/null");
        EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +1\n"))) << info;
        // A5 lies on its side, A4 stands upright.
        EXPECT_TRUE(std::regex_search(
            info, std::regex(c.page == FormPage::A5 ? "Page size: +595 x 420 pts \\(A5\\)"
                                                    : "Page size: +595 x 842 pts \\(A4\\)")))
            << info;
        const std::string text = Capture("pdftotext -layout '" + pdf.string() + "' - 2>/dev/null");
        for (const char* expected : {"ÇAĞRI TEKNİK SERVİS", "KAYIT NO : 01234", "AYŞE ÇELİK",
                                     "ARIZA BİLGİSİ", "1.250,00", "AHMET"})
            EXPECT_NE(text.find(expected), std::string::npos) << expected;
        if (c.page == FormPage::A4) {
            EXPECT_NE(text.find("18. Cihaz teslim"), std::string::npos);
        }

        constexpr int dpi = 100;
        const QImage image = Render(pdf, dpi);
        ASSERT_FALSE(image.isNull());
        // The frame's top and bottom lines and its left side; the barcode's bars; white
        // paper right of the frame.
        EXPECT_GT(DarkShare(image, dpi, Mm(1000), Mm(c.topTwips) - 0.3, 100, 0.6), 0.3);
        EXPECT_GT(DarkShare(image, dpi, Mm(1000), Mm(c.bottomTwips) - 0.3, 100, 0.6), 0.3);
        EXPECT_GT(DarkShare(image, dpi, Mm(300) - 0.3, Mm(2000), 0.6, 20), 0.3);
        EXPECT_GT(DarkShare(image, dpi, Mm(9000), Mm(c.page == FormPage::A5 ? 500 : 800), 25, 8),
                  0.3);
        EXPECT_LT(DarkShare(image, dpi, Mm(11400), Mm(1000), 5, 100), 0.001);
    }
}

TEST(RealPrint, DeviceLabelIntoAPdf) {
    const fs::path pdf = BuildDir() / "service_label.pdf";
    fs::remove(pdf);
    const auto printer = qt::MakeQtPrinter({pdf});
    LabelSettings layout;
    layout[3] = "10";
    layout[4] = "3";
    layout[5] = "9";
    layout[6] = "30";
    layout[7] = "ÇAĞRI TEKNİK SERVİS";
    layout[8] = "1";
    layout[9] = "1";
    layout[20] = "1";
    for (int k = 1; k <= 13; ++k) {
        layout[20 + k] = std::to_string(5 + 5 * k);
        layout[40 + k] = "5";
    }
    layout[40] = "80";
    layout[60] = "5";
    ASSERT_EQ(PrintDeviceLabel(*printer, qt::kPdfPrinterName, layout, Record()), std::nullopt);
    const std::string text = Capture("pdftotext -layout '" + pdf.string() + "' - 2>/dev/null");
    for (const char* expected : {"Bayi Adı : MÜŞTERİ", "Telefon No : 0 532 111 22 33 (Gsm)",
                                 "SU ALMIYOR, PROGRAM YARIDA KAL", "1.250,00", "01234"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    constexpr int dpi = 150;
    const QImage image = Render(pdf, dpi);
    ASSERT_FALSE(image.isNull());
    // The bars from 80 mm down, 10 mm high; nothing right of the rows.
    EXPECT_GT(DarkShare(image, dpi, 5 + 5, 5 + 81, 20, 8), 0.3);
    EXPECT_LT(DarkShare(image, dpi, 5 + 120, 5 + 10, 60, 60), 0.001);
}

// The print service: running, or started here (as root). Empty when it runs; else the reason
// why no print service can run on this machine.
std::string EnsureCups() {
    if (Capture("lpstat -r 2>/dev/null").find("scheduler is running") != std::string::npos)
        return {};
    if (!fs::exists("/usr/sbin/cupsd")) return "CUPS is not installed (/usr/sbin/cupsd missing)";
    if (::geteuid() != 0) return "the CUPS scheduler is not running and only root can start it";
    Shell("/usr/sbin/cupsd");
    for (int i = 0; i < 50; ++i) {
        if (Capture("lpstat -r 2>/dev/null").find("scheduler is running") != std::string::npos)
            return {};
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return "the CUPS scheduler did not start";
}

constexpr const char* kQueue = "KavorinPDF";

// The folder into which the PDF queue writes this user's jobs.
fs::path CupsPdfFolder() {
    const passwd* user = ::getpwuid(::geteuid());
    return fs::path(user ? user->pw_dir : "/root") / "PDF";
}

TEST(RealPrint, ServiceFormThroughACupsQueue) {
    if (const std::string reason = EnsureCups(); !reason.empty())
        GTEST_SKIP() << "No print service can run here: " << reason;
    if (Shell(std::string("lpstat -v ") + kQueue) != 0) {
        ASSERT_EQ(Shell(std::string("lpadmin -p ") + kQueue +
                        " -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"),
                  0)
            << "the PDF queue cannot be made (is printer-driver-cups-pdf installed?)";
    }
    Shell(std::string("cupsenable ") + kQueue);
    const fs::path folder = CupsPdfFolder();
    const auto started = fs::file_time_type::clock::now();

    const auto printer = qt::MakeQtPrinter();
    const auto names = printer->PrinterNames();
    ASSERT_NE(std::find(names.begin(), names.end(), kQueue), names.end());
    const RecordCopy record = Record();
    const FormHeader header = Header();
    const FormSettings settings = Settings();
    ASSERT_EQ(
        PrintServiceForm(*printer, {kQueue, "2", record, header, settings, "AHMET"}, FormPage::A4),
        std::nullopt);

    // The queue writes the job into a PDF of its own once the job has gone through.
    fs::path printed;
    for (int i = 0; i < 600 && printed.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            if (entry.path().extension() == ".pdf" && entry.last_write_time() >= started &&
                Capture(std::string("lpstat -o ") + kQueue).empty())
                printed = entry.path();
        }
    }
    ASSERT_FALSE(printed.empty()) << "no PDF from the queue in " << folder;
    const std::string info = Capture("pdfinfo '" + printed.string() + "' 2>/dev/null");
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +2\n"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Page size: +595 x 842 pts"))) << info;
    const fs::path copy = BuildDir() / "service_form_cups.pdf";
    fs::copy_file(printed, copy, fs::copy_options::overwrite_existing);
    fs::remove(printed);
    // The queue's driver turns the text into outlines, so the page is checked as a picture: the
    // frame's lines are 11000 twips (194 mm) long at true scale, and both copies look alike.
    constexpr int dpi = 60;
    const QImage page = Render(copy, dpi);
    ASSERT_FALSE(page.isNull());
    EXPECT_NEAR(LongestDarkRun(page) / dpi * 25.4, 194, 3);
    const double ink = DarkShare(page, dpi, 0, 0, 210, 297);
    EXPECT_GT(ink, 0.01);
    Shell("pdftoppm -png -r 60 -f 2 -l 2 '" + copy.string() + "' '" + BuildDir().string() +
          "/service_form_cups'");
    const QImage second(QString::fromStdString((BuildDir() / "service_form_cups-2.png").string()));
    ASSERT_FALSE(second.isNull());
    EXPECT_NEAR(DarkShare(second, dpi, 0, 0, 210, 297), ink, ink * 0.02);
}

// The words of page 1 of a PDF with their boxes in points, as pdftotext finds them.
struct Word {
    std::string text;
    double x1, y1, x2, y2;
};
std::vector<Word> Words(const fs::path& pdf) {
    const std::string html =
        Capture("pdftotext -f 1 -l 1 -bbox '" + pdf.string() + "' - 2>/dev/null");
    static const std::regex word(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
        "yMax=\"([0-9.]+)\">([^<]*)</word>");
    std::vector<Word> words;
    for (std::sregex_iterator it(html.begin(), html.end(), word), end; it != end; ++it) {
        const std::smatch& m = *it;
        words.push_back({m[5], std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
    }
    return words;
}

// Points on the sheet of a position in twips of the printable area (the PDF keeps 5 mm).
double Pt(double twips) {
    return Mm(twips) / 25.4 * 72;
}

// The A5 form on the paper the printer holds (A4 unless setting 25 asks for A5), with the
// longest company lines the settings take: no word runs into another, the letterhead stays left
// of the barcode and above the header strip, and every word stays inside the frame.
TEST(RealPrint, ServiceFormHeaderLeavesEveryTextItsOwnPlace) {
    for (const char* paper : {"0", "1"}) {
        SCOPED_TRACE(paper);
        const fs::path pdf = BuildDir() / (std::string("service_form_a5_header_") + paper + ".pdf");
        fs::remove(pdf);
        const auto printer = qt::MakeQtPrinter({pdf});
        const RecordCopy record = Record();
        FormHeader header = Header();
        header.company = "ÇAĞRI TEKNİK SERVİS ELEKTRONİK BEYAZ EŞYA SAN. TİC.";  // 50 characters
        header.address =
            "ATATÜRK BULVARI GÜNEŞ İŞ MERKEZİ B BLOK NO:123 KAT:4 DAİRE:12 "
            "FENERBAHÇE MAHALLESİ KADIKÖY / İSTANBUL TÜRKİYE POSTA KODU 34726 "
            "KARŞISI";
        header.contact =
            "Tel: 0216 000 00 00 - 0216 000 00 01 Faks: 0216 000 00 02 GSM: 0532 "
            "000 00 00 - servis@cagriteknikservis.com.tr - www.cagriteknik.com";
        FormSettings settings = Settings();
        settings[25] = paper;
        settings[28] = "30";
        ASSERT_EQ(PrintServiceForm(*printer,
                                   {qt::kPdfPrinterName, "1", record, header, settings, "AHMET"},
                                   FormPage::A5),
                  std::nullopt);
        const std::vector<Word> words = Words(pdf);
        ASSERT_GT(words.size(), 60u);
        constexpr double slack = 0.5;  // points: glyph boxes of neighbouring lines may touch
        for (std::size_t i = 0; i < words.size(); ++i) {
            const Word& a = words[i];
            EXPECT_LE(a.x2, Pt(11300)) << a.text;  // the frame's right line
            // The letterhead band: left of the barcode, but for the barcode's own text.
            const bool letterhead = a.y2 < Pt(1500) && a.text != record.recordNo;
            EXPECT_TRUE(!letterhead || a.x2 <= Pt(9000)) << a.text;
            for (std::size_t j = i + 1; j < words.size(); ++j) {
                const Word& b = words[j];
                const bool apart = a.x2 <= b.x1 + slack || b.x2 <= a.x1 + slack ||
                                   a.y2 <= b.y1 + slack || b.y2 <= a.y1 + slack;
                EXPECT_TRUE(apart) << a.text << " / " << b.text;
            }
        }
    }
}
}  // namespace
}  // namespace kavorin::service_print
