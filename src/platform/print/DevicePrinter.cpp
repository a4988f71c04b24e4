#include <algorithm>
#include <exception>
#include <string>

#include "platform/Log.h"
#include "platform/print/PrintDevice.h"

namespace kavorin::print {

namespace {
constexpr double kMinimumFontSize = 1.0;
}  // namespace

DevicePrinter::DevicePrinter(std::unique_ptr<PrintDevice> device) : device_(std::move(device)) {}

void DevicePrinter::Ready() const {
    // Asking the system for its default printer loads its print service: not before a program
    // first prints, measures or names a printer.
    if (defaultKnown_) return;
    defaultKnown_ = true;
    setup_.printer = device_->DefaultPrinter();
}

DevicePrinter::~DevicePrinter() {
    // Each print ends its document, and the program's end ends one left open where its failure
    // is told (the main screen). One still open here is handed to the printer, as the system
    // does when a program ends; that its end failed goes to the log, as no one can be told now.
    try {
        EndDoc();
    } catch (const PlatformError& e) {
        platform::WriteLog("Açık kalan yazdırma işi program kapanırken yazıcıya gönderilemedi.",
                           std::to_string(e.Number()) + ": " + e.Description());
    } catch (const std::exception& e) {
        platform::WriteLog("Açık kalan yazdırma işi program kapanırken yazıcıya gönderilemedi.",
                           e.what());
    }
}

bool PrintDevice::HasPrinter(std::string_view name) const {
    const auto names = InstalledPrinters();
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<std::string> DevicePrinter::PrinterNames() const {
    return device_->InstalledPrinters();
}

bool DevicePrinter::SelectPrinter(std::string_view deviceName) {
    Ready();
    if (!device_->HasPrinter(deviceName)) return false;
    if (deviceName == setup_.printer) return true;  // the same printer keeps its settings
    EndDoc();
    setup_ = PageSetup{std::string(deviceName)};
    font_ = FontState{};
    return true;
}

void DevicePrinter::SetScaleMode(ScaleMode mode) {
    const double factor = TwipsPerUnit(setup_.scale) / TwipsPerUnit(mode);
    x_ *= factor;
    y_ *= factor;
    setup_.scale = mode;
}

double DevicePrinter::ScaleWidth() const {
    Ready();
    return device_->PrintableArea(setup_).width;
}
double DevicePrinter::ScaleHeight() const {
    Ready();
    return device_->PrintableArea(setup_).height;
}

void DevicePrinter::SetFontSize(double points) {
    font_.size = std::max(points, kMinimumFontSize);
}

void DevicePrinter::StartOutput() {
    Ready();
    if (setup_.printer.empty()) {
        throw PrintError(kPrinterErrorNumber, "Yazıcı hatası: seçili yazıcı yok");
    }
    if (!documentOpen_) {
        device_->BeginDocument(setup_);
        documentOpen_ = true;
        sheetOpen_ = true;
    } else if (!sheetOpen_) {
        device_->BeginSheet(setup_);
        sheetOpen_ = true;
    }
}

void DevicePrinter::Print(std::string_view text) {
    StartOutput();
    device_->DrawText(x_, y_, text, font_, setup_);
    x_ = 0;
    y_ += device_->LineHeight(font_, setup_);
}

double DevicePrinter::TextWidth(std::string_view text) const {
    Ready();
    return device_->TextWidth(text, font_, setup_);
}

double DevicePrinter::TextHeight(std::string_view) const {
    Ready();
    return device_->LineHeight(font_, setup_);
}

void DevicePrinter::Line(double x1, double y1, double x2, double y2) {
    StartOutput();
    device_->DrawLine(x1, y1, x2, y2, setup_);
    x_ = x2;
    y_ = y2;
}

void DevicePrinter::FillBox(double x1, double y1, double x2, double y2) {
    StartOutput();
    device_->FillBox(x1, y1, x2, y2, setup_);
    x_ = x2;
    y_ = y2;
}

void DevicePrinter::NewPage() {
    sheetOpen_ = false;
    x_ = 0;
    y_ = 0;
}

void DevicePrinter::EndJob() {
    x_ = 0;
    y_ = 0;
    setup_.paper = PageSetup{}.paper;
    setup_.orientation = PageSetup{}.orientation;
}

void DevicePrinter::EndDoc() {
    EndJob();
    if (!documentOpen_) return;
    documentOpen_ = false;
    sheetOpen_ = false;
    device_->EndDocument();
}

void DevicePrinter::KillDoc() {
    EndJob();
    if (!documentOpen_) return;
    documentOpen_ = false;
    sheetOpen_ = false;
    device_->AbortDocument();
}

}  // namespace kavorin::print
