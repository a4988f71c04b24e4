/*
 * Implements the print device on Qt: a device object measures and draws a job's text, lines and
 * filled boxes with a QPainter on a QPrinter, turning the model's units into device pixels through
 * the page setup's scale. Every call passes the page setup, and Configure makes or reuses the
 * printer for its printer name and applies paper and orientation before each measurement or
 * drawing. A job runs BeginDocument, BeginSheet to open each new page, the drawing calls, and then
 * EndDocument or AbortDocument, both of which drop the printer and the painter. Failures throw
 * PrintError with the printer error number.
 */
#include "platform/qt/QtPrinter.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QString>

#include <algorithm>
#include <array>
#include <utility>

namespace kavorin::qt {

using print::AreaSize;
using print::FontState;
using print::PageSetup;
using print::PrintError;

namespace {

// Faces of the program's layouts and the installed faces that stand in for them.
constexpr std::array<std::pair<const char*, const char*>, 4> kFaceMap = {{
    {"Verdana", "DejaVu Sans"},
    {"Tahoma", "DejaVu Sans"},
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
}};

// Margin of PDF output on every side, in millimetres.
constexpr double kPdfMarginMm = 5.0;
// Pen width of drawn lines in inches; DrawLine turns it into device pixels and keeps it at least
// one pixel wide.
constexpr double kLineWidthInches = 1.0 / 150.0;

// Matches the requested face without regard to case, so "arial" gives "Liberation Sans"; a name
// not in the table passes through unchanged.
QString Face(const std::string& name) {
    const QString requested = QString::fromStdString(name);
    for (const auto& [from, to] : kFaceMap) {
        if (requested.compare(QLatin1String(from), Qt::CaseInsensitive) == 0) {
            return QString::fromLatin1(to);
        }
    }
    return requested;
}

QFont ToQFont(const FontState& state) {
    QFont font(Face(state.name));
    font.setPointSizeF(state.size);
    font.setBold(state.bold);
    font.setItalic(state.italic);
    font.setUnderline(state.underline);
    return font;
}

// Only an absolute path that ends in .pdf, in any case, names a PDF target; a bare "out.pdf" does
// not.
bool IsPdfPath(const std::string& name) {
    const QString text = QString::fromStdString(name);
    return text.startsWith(QLatin1Char('/')) &&
           text.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
}

// Always throws, so a caller may rely on it ending the method at that point.
[[noreturn]] void Fail(const std::string& what) {
    throw PrintError(print::kPrinterErrorNumber, "Yazıcı hatası: " + what);
}

// Holds at most one QPrinter and one QPainter at a time; the printer and its name are mutable so
// that the const measuring methods can make the printer when first needed.
class QtPrintDevice : public print::PrintDevice {
  public:
    explicit QtPrintDevice(QtPrinterOptions options) : options_(std::move(options)) {}

    // Ends a painting still left open, as when a job neither ended nor aborted.
    ~QtPrintDevice() override {
        if (painter_ && painter_->isActive()) painter_->end();
    }

    std::vector<std::string> InstalledPrinters() const override {
        std::vector<std::string> names;
        for (const QString& name : QPrinterInfo::availablePrinterNames()) {
            names.push_back(name.toStdString());
        }
        // The PDF pseudo-printer comes last, and only when a target file is configured.
        if (!options_.pdfFile.empty()) names.emplace_back(kPdfPrinterName);
        return names;
    }

    bool HasPrinter(std::string_view name) const override {
        // A .pdf path counts as a printer although it is never listed; any other name goes to the
        // base class check.
        return IsPdfPath(std::string(name)) || PrintDevice::HasPrinter(name);
    }

    // Falls back to the first listed printer, which may be the PDF pseudo-printer, and to an empty
    // name when nothing is listed.
    std::string DefaultPrinter() const override {
        const QString name = QPrinterInfo::defaultPrinterName();
        if (!name.isEmpty()) return name.toStdString();
        const auto names = InstalledPrinters();
        return names.empty() ? std::string() : names.front();
    }

    // The page rectangle excludes the printer's margins, or the PDF margin, and is converted from
    // device pixels to model units.
    AreaSize PrintableArea(const PageSetup& setup) const override {
        QPrinter& printer = Configure(setup);
        const QRectF area = printer.pageRect(QPrinter::DevicePixel);
        const double perUnit = PixelsPerUnit(printer, setup);
        return {area.width() / perUnit, area.height() / perUnit};
    }

    // Measured against the printer's resolution rather than the screen's, so the width matches
    // what DrawText puts on paper.
    double TextWidth(std::string_view text, const FontState& font,
                     const PageSetup& setup) const override {
        QPrinter& printer = Configure(setup);
        const QFontMetricsF metrics(ToQFont(font), &printer);
        return metrics.horizontalAdvance(
                   QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))) /
               PixelsPerUnit(printer, setup);
    }

    double LineHeight(const FontState& font, const PageSetup& setup) const override {
        QPrinter& printer = Configure(setup);
        const QFontMetricsF metrics(ToQFont(font), &printer);
        return metrics.lineSpacing() / PixelsPerUnit(printer, setup);
    }

    // On failure the painter is dropped before throwing, so a later Configure may still switch to
    // another printer.
    void BeginDocument(const PageSetup& setup) override {
        QPrinter& printer = Configure(setup);
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(&printer)) {
            painter_.reset();
            Fail("belge başlatılamadı (" + setup.printer + ")");
        }
        painter_->setRenderHint(QPainter::Antialiasing);
        painter_->setRenderHint(QPainter::TextAntialiasing);
    }

    // Configure may change paper or orientation before the new page; a different printer name
    // throws here because the painter is open.
    void BeginSheet(const PageSetup& setup) override {
        QPrinter& printer = Configure(setup);
        if (!printer.newPage()) Fail("yeni sayfa açılamadı");
    }

    void DrawText(double x, double y, std::string_view text, const FontState& font,
                  const PageSetup& setup) override {
        QPainter& painter = ActivePainter();
        const double perUnit = PixelsPerUnit(*printer_, setup);
        const QFont qfont = ToQFont(font);
        painter.setFont(qfont);
        painter.setPen(Qt::black);
        // Metrics on the printer give the ascent in device pixels, which moves the baseline down
        // from the given top.
        const QFontMetricsF metrics(qfont, printer_.get());
        // The position is the top left corner of the text's line.
        painter.drawText(QPointF(x * perUnit, y * perUnit + metrics.ascent()),
                         QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }

    void DrawLine(double x1, double y1, double x2, double y2, const PageSetup& setup) override {
        QPainter& painter = ActivePainter();
        const double perUnit = PixelsPerUnit(*printer_, setup);
        QPen pen(Qt::black);
        // The line width scales with the printer's resolution; at any resolution below 150 dpi the
        // pen stays one pixel wide.
        pen.setWidthF(std::max(1.0, printer_->resolution() * kLineWidthInches));
        painter.setPen(pen);
        painter.drawLine(QPointF(x1 * perUnit, y1 * perUnit), QPointF(x2 * perUnit, y2 * perUnit));
    }

    void FillBox(double x1, double y1, double x2, double y2, const PageSetup& setup) override {
        QPainter& painter = ActivePainter();
        const double perUnit = PixelsPerUnit(*printer_, setup);
        // Normalizing fills the same area whichever pair of opposite corners is given.
        const QRectF box =
            QRectF(QPointF(x1 * perUnit, y1 * perUnit), QPointF(x2 * perUnit, y2 * perUnit))
                .normalized();
        painter.fillRect(box, Qt::black);
    }

    void EndDocument() override {
        // The painter goes before the printer it paints on.
        const auto printer = std::move(printer_);
        auto painter = std::move(painter_);
        // Without a begun document there is no painter and ending does nothing.
        if (painter && !painter->end()) Fail("belge yazıcıya gönderilemedi");
    }

    // Does nothing when no document was begun; for a PDF the partly written file is removed once
    // the painter has ended.
    void AbortDocument() override {
        const auto printer = std::move(printer_);
        auto painter = std::move(painter_);
        if (!printer || !painter) return;
        const bool pdf = printer->outputFormat() == QPrinter::PdfFormat;
        printer->abort();
        if (painter->isActive()) painter->end();
        if (pdf) QFile::remove(printer->outputFileName());
    }

  private:
    // The printer set up for this page setup. Each document gets a printer of its own, made
    // when the job first measures or draws and dropped when the document ends, so nothing of
    // one job (paper, orientation, margins, the print system's job settings) reaches the next.
    QPrinter& Configure(const PageSetup& setup) const {
        // A new printer is made on the first call and whenever the printer name changes; with a
        // document open such a change throws instead.
        if (!printer_ || printerName_ != setup.printer) {
            if (painter_) Fail("açık belge varken yazıcı değişti");
            printer_ = MakeQPrinter(setup.printer);
            printerName_ = setup.printer;
        }
        // Any paper other than A5 is printed as A4.
        const QPageSize size(setup.paper == print::PaperSize::A5 ? QPageSize::A5 : QPageSize::A4);
        const auto orientation = setup.orientation == print::Orientation::Landscape
                                     ? QPageLayout::Landscape
                                     : QPageLayout::Portrait;
        // Size and orientation are set only when they differ, so an unchanged layout is left
        // alone.
        if (!printer_->pageLayout().pageSize().isEquivalentTo(size)) printer_->setPageSize(size);
        if (printer_->pageLayout().orientation() != orientation) {
            printer_->setPageOrientation(orientation);
        }
        return *printer_;
    }

    std::unique_ptr<QPrinter> MakeQPrinter(const std::string& name) const {
        std::unique_ptr<QPrinter> printer;
        // The pseudo-printer name writes to the configured file; with no file configured, "PDF" is
        // looked up as an installed printer like any other name.
        if (name == kPdfPrinterName && !options_.pdfFile.empty()) {
            printer = PdfPrinter(QString::fromStdString(options_.pdfFile.string()));
        } else if (IsPdfPath(name)) {
            printer = PdfPrinter(QString::fromStdString(name));
        } else {
            const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(name));
            // An unknown printer name throws before any printer is made.
            if (info.isNull()) Fail("yazıcı bulunamadı (" + name + ")");
            printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        }
        printer->setDocName(QStringLiteral("Kavorin"));
        return printer;
    }

    static std::unique_ptr<QPrinter> PdfPrinter(const QString& file) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(file);
        // A real printer cannot print to the edge of the sheet; the PDF keeps such a margin.
        printer->setPageMargins(QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm),
                                QPageLayout::Millimeter);
        return printer;
    }

    // Device pixels per model unit: resolution over twips per inch gives pixels per twip,
    // multiplied by the twips in one unit of the setup's scale.
    static double PixelsPerUnit(const QPrinter& printer, const PageSetup& setup) {
        return printer.resolution() / print::kTwipsPerInch * print::TwipsPerUnit(setup.scale);
    }

    QPainter& ActivePainter() {
        // Drawing is allowed only between BeginDocument and EndDocument or AbortDocument.
        if (!painter_ || !painter_->isActive()) Fail("belge açık değil");
        return *painter_;
    }

    QtPrinterOptions options_;
    mutable std::unique_ptr<QPrinter> printer_;
    mutable std::string printerName_;
    std::unique_ptr<QPainter> painter_;
};

}  // namespace

std::unique_ptr<print::PrintDevice> MakeQtPrintDevice(QtPrinterOptions options) {
    return std::make_unique<QtPrintDevice>(std::move(options));
}

std::unique_ptr<print::Printer> MakeQtPrinter(QtPrinterOptions options) {
    return std::make_unique<print::DevicePrinter>(MakeQtPrintDevice(std::move(options)));
}

}  // namespace kavorin::qt
