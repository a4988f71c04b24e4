#pragma once
// What a print of this folder hands back to its screen: nothing when it printed (or ended
// quietly), or one message that the screen shows with the exclamation icon.

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/PlatformError.h"

namespace kavorin::print {
class Printer;
}

namespace kavorin::service_print {

struct PrintMessage {
    std::string text;
    std::string title;  // empty: the message has no title of its own

    bool operator==(const PrintMessage&) const = default;
};
using PrintOutcome = std::optional<PrintMessage>;

// Failure numbers that end a print without a message: the print cancelled by the printer and
// the printer error.
inline constexpr int kCancelledPrintNumber = 32755;
bool EndsQuietly(int number);

// Failure numbers of the program's own checks while drawing.
inline constexpr int kBadArgumentNumber = 5;
inline constexpr int kOverflowNumber = 6;

// The failure behind an exception thrown while drawing: a platform failure keeps its number, a
// text the barcode cannot carry is an invalid argument, a position out of range an overflow.
Failure FailureOf(const std::exception& e);

// The texts a print shows when its printer is missing or fails.
struct PrinterTexts {
    std::string_view noPrinter;       // the list's text is empty after trimming
    std::string_view notFoundSuffix;  // after the trimmed name when no printer has that name
    std::string_view failureHeader;   // "Hata No :" or "Hata No  :"; the number follows at once
    std::string_view failureTitle;
    bool blankBeforeNumber = false;  // " 482": a blank before a number that is not negative
};

// Makes the printer of exactly that name (untrimmed, letter case counted) the current one. A
// name that is empty after trimming, or that no installed printer has, gives its message and
// leaves the current printer as it was.
PrintOutcome ChoosePrinter(print::Printer& printer, std::string_view name, const PrinterTexts& t);

// What a page on a pre-printed form says in place of printing when it would leave the form
// blank: no element placed on it, or text of no size (a font size of 0 or less, which the
// printer would take as its smallest size).
struct BlankPageTexts {
    std::string_view nothingPlaced;
    std::string_view noFontSize;
};
std::optional<std::string_view> BlankPage(bool placesSomething, double fontSize,
                                          const BlankPageTexts& texts);

// Runs `draw` as one document: on success the document is ended and so handed to the printer;
// on a failure it is dropped, so nothing half drawn is printed, and the failure gives its
// message unless it ends quietly.
PrintOutcome RunDocument(print::Printer& printer, const PrinterTexts& texts,
                         const std::function<void()>& draw);

}  // namespace kavorin::service_print
