#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/print/Printer.h"

namespace kavorin::print {

// What a sheet is printed with: the printer, the paper and the unit of the coordinates.
struct PageSetup {
    std::string printer;
    PaperSize paper = PaperSize::A4;
    Orientation orientation = Orientation::Portrait;
    ScaleMode scale = ScaleMode::Twips;
};

struct AreaSize {
    double width = 0;
    double height = 0;
};

// A printing backend. The printer model keeps the state (font, position, sheets) and hands the
// device finished drawing steps; coordinates and sizes are in the unit of `setup.scale`.
// Failures are thrown as PrintError.
class PrintDevice {
  public:
    virtual ~PrintDevice() = default;

    virtual std::vector<std::string> InstalledPrinters() const = 0;
    // Whether a printer of exactly this name can be made current (by default: it is installed).
    virtual bool HasPrinter(std::string_view name) const;
    // The printer that is current before any is chosen; empty when there is none.
    virtual std::string DefaultPrinter() const = 0;

    virtual AreaSize PrintableArea(const PageSetup& setup) const = 0;
    virtual double TextWidth(std::string_view text, const FontState& font,
                             const PageSetup& setup) const = 0;
    virtual double LineHeight(const FontState& font, const PageSetup& setup) const = 0;

    // The first sheet of a document, and each further one.
    virtual void BeginDocument(const PageSetup& setup) = 0;
    virtual void BeginSheet(const PageSetup& setup) = 0;
    virtual void DrawText(double x, double y, std::string_view text, const FontState& font,
                          const PageSetup& setup) = 0;
    virtual void DrawLine(double x1, double y1, double x2, double y2, const PageSetup& setup) = 0;
    virtual void FillBox(double x1, double y1, double x2, double y2, const PageSetup& setup) = 0;
    virtual void EndDocument() = 0;
    virtual void AbortDocument() = 0;
};

// The printer model over a device: the behaviour every backend shares.
class DevicePrinter : public Printer {
  public:
    explicit DevicePrinter(std::unique_ptr<PrintDevice> device);
    ~DevicePrinter() override;

    std::vector<std::string> PrinterNames() const override;
    bool SelectPrinter(std::string_view deviceName) override;
    std::string DeviceName() const override {
        Ready();
        return setup_.printer;
    }
    std::string DefaultPrinterName() const override { return device_->DefaultPrinter(); }

    void SetScaleMode(ScaleMode mode) override;
    ScaleMode GetScaleMode() const override { return setup_.scale; }
    void SetPaperSize(PaperSize paper) override { setup_.paper = paper; }
    PaperSize GetPaperSize() const override { return setup_.paper; }
    void SetOrientation(Orientation orientation) override { setup_.orientation = orientation; }
    Orientation GetOrientation() const override { return setup_.orientation; }
    double ScaleWidth() const override;
    double ScaleHeight() const override;

    void SetFontName(std::string_view name) override { font_.name = name; }
    void SetFontSize(double points) override;
    void SetFontBold(bool on) override { font_.bold = on; }
    void SetFontItalic(bool on) override { font_.italic = on; }
    void SetFontUnderline(bool on) override { font_.underline = on; }
    const FontState& Font() const override { return font_; }

    double CurrentX() const override { return x_; }
    double CurrentY() const override { return y_; }
    void SetCurrentX(double x) override { x_ = x; }
    void SetCurrentY(double y) override { y_ = y; }

    void Print(std::string_view text) override;
    double TextWidth(std::string_view text) const override;
    double TextHeight(std::string_view text) const override;
    void Line(double x1, double y1, double x2, double y2) override;
    void FillBox(double x1, double y1, double x2, double y2) override;

    void NewPage() override;
    void EndDoc() override;
    void KillDoc() override;

  protected:
    PrintDevice& Device() { return *device_; }

  private:
    void StartOutput();
    // The end of a print job: the position at the corner, the printer's own paper and
    // orientation for the next job.
    void EndJob();
    // Takes the system's default printer as the current one the first time one is needed.
    void Ready() const;

    std::unique_ptr<PrintDevice> device_;
    mutable PageSetup setup_;
    mutable bool defaultKnown_ = false;
    FontState font_;
    double x_ = 0;
    double y_ = 0;
    bool documentOpen_ = false;
    bool sheetOpen_ = false;
};

}  // namespace kavorin::print
