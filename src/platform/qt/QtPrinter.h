#pragma once

#include <filesystem>
#include <memory>

#include "platform/print/PrintDevice.h"

namespace kavorin::qt {

// Name of the pseudo-printer that writes a PDF file.
inline constexpr const char* kPdfPrinterName = "PDF";

struct QtPrinterOptions {
    // When set, the pseudo-printer "PDF" is listed after the installed printers and writes each
    // document into this file.
    std::filesystem::path pdfFile;
};

// The printing device of the installed (CUPS) printers, drawn with QPainter. A printer name that
// is a path ending in ".pdf" also selects a PDF file as the target. Needs a QGuiApplication.
std::unique_ptr<print::PrintDevice> MakeQtPrintDevice(QtPrinterOptions options = {});
std::unique_ptr<print::Printer> MakeQtPrinter(QtPrinterOptions options = {});

}  // namespace kavorin::qt
