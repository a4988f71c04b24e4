#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/PlatformError.h"

namespace kavorin::print {

// Units of the printer's coordinates. Positions are measured from the top left corner of the
// printable area, X to the right and Y downwards.
enum class ScaleMode { Twips, Millimeters };

// Paper sizes by their printer codes (A4 is 9, A5 is 11).
enum class PaperSize { A4 = 9, A5 = 11 };

enum class Orientation { Portrait = 1, Landscape = 2 };

inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr double kTwipsPerMillimeter = kTwipsPerInch / 25.4;

// Twips in one unit of the scale mode.
constexpr double TwipsPerUnit(ScaleMode mode) {
    return mode == ScaleMode::Twips ? 1.0 : kTwipsPerMillimeter;
}

// The printer's font: it stays in force until it is changed, across pages and documents, for
// as long as the printer stays the current printer.
struct FontState {
    std::string name = "Arial";
    double size = 10.0;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const FontState&) const = default;
};

// Failure numbers of printing. 482 is the printer error that the print screens end on quietly.
inline constexpr int kPrinterErrorNumber = 482;
inline constexpr int kInvalidValueNumber = 380;

class PrintError : public PlatformError {
  public:
    using PlatformError::PlatformError;
};

// The program's printer: the current printer with its page setup, font and position. Drawing
// starts a document (and its first sheet) on the first output; `NewPage` ends the sheet, and the
// next sheet only starts when something is drawn after it; `EndDoc` hands the document to the
// printer, `KillDoc` drops it. Paper and orientation belong to one print job: ending or dropping
// a document (also one that never started) puts them back to the printer's own (A4, upright), so
// a label printed after a form on its side comes out upright. The font stays, as it stays when
// the same printer is chosen again.
class Printer {
  public:
    virtual ~Printer() = default;

    // Device names of the installed printers, in the order the system lists them.
    virtual std::vector<std::string> PrinterNames() const = 0;
    // Makes the printer with exactly this device name (case and blanks count) the current one.
    // False when no installed printer has that name; the current printer then stays.
    virtual bool SelectPrinter(std::string_view deviceName) = 0;
    // Device name of the current printer; empty when there is none.
    virtual std::string DeviceName() const = 0;
    // Device name of the system's default printer (what is current before any is chosen); empty
    // when there is none.
    virtual std::string DefaultPrinterName() const = 0;

    virtual void SetScaleMode(ScaleMode mode) = 0;
    virtual ScaleMode GetScaleMode() const = 0;
    // Paper and orientation apply from the next sheet on.
    virtual void SetPaperSize(PaperSize paper) = 0;
    virtual PaperSize GetPaperSize() const = 0;
    virtual void SetOrientation(Orientation orientation) = 0;
    virtual Orientation GetOrientation() const = 0;
    // Size of the printable area in the current scale unit.
    virtual double ScaleWidth() const = 0;
    virtual double ScaleHeight() const = 0;

    virtual void SetFontName(std::string_view name) = 0;
    // Sizes below one point print at one point.
    virtual void SetFontSize(double points) = 0;
    virtual void SetFontBold(bool on) = 0;
    virtual void SetFontItalic(bool on) = 0;
    virtual void SetFontUnderline(bool on) = 0;
    virtual const FontState& Font() const = 0;

    virtual double CurrentX() const = 0;
    virtual double CurrentY() const = 0;
    virtual void SetCurrentX(double x) = 0;
    virtual void SetCurrentY(double y) = 0;

    // Prints one line whose top left corner is at the current position; then X is 0 and Y one
    // line height of the current font lower.
    virtual void Print(std::string_view text) = 0;
    // Width and line height of a text in the current font, in the current scale unit.
    virtual double TextWidth(std::string_view text) const = 0;
    virtual double TextHeight(std::string_view text) const = 0;
    // A thin black line; the current position moves to its end.
    virtual void Line(double x1, double y1, double x2, double y2) = 0;
    // A black filled rectangle between two corners; the current position moves to (x2, y2).
    virtual void FillBox(double x1, double y1, double x2, double y2) = 0;

    virtual void NewPage() = 0;
    virtual void EndDoc() = 0;
    virtual void KillDoc() = 0;
};

}  // namespace kavorin::print
