#pragma once
// Code 128 symbols: code set C for texts of digits (a final odd digit in code set B), code set B
// for every other text.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kavorin::common {
inline namespace BarModule {

// A text that code set B cannot carry (a character above 127, every Turkish letter among them).
class Code128Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr int kCode128StartB = 104;
inline constexpr int kCode128StartC = 105;
inline constexpr int kCode128SwitchB = 100;
inline constexpr int kCode128Stop = 106;

// The bar and space widths in modules of symbol value 0 to 106 ("2331112" for the stop).
std::string_view Code128Pattern(int value);

// The symbol values of a text: start, data, check and stop. Throws Code128Error.
std::vector<int> Code128Values(std::string_view text);

// Widths in modules of the symbol's bars and spaces, in order, beginning and ending with a bar.
std::vector<int> Code128Modules(const std::vector<int>& values);

}  // namespace BarModule
}  // namespace kavorin::common

#include "common/Numbers.h"

namespace kavorin::common {
inline namespace BarModule {

// Draws the Code 128 symbol of `text` on the printer in its current scale unit, the first bar at
// x, and, when printText is set, the text centred one unit below the bars. On return x holds
// the right edge of the stop pattern. A text that cannot be encoded throws Code128Error before
// anything is drawn; a start x outside the range of a 16-bit whole number does as well.
// Printer: the program's printer (FillBox, SetFontSize, TextWidth, SetCurrentX/Y, Print).
template <class Printer>
void PrintCode128(Printer& printer, double& x, double y, double barHeight, std::string_view text,
                  double moduleWidth, double fontSize, bool printText) {
    const std::vector<int> modules = Code128Modules(Code128Values(text));
    const double startX = RoundHalfEven(x);  // the text is centred from the whole start unit
    if (!(startX >= -32768.0 && startX <= 32767.0))
        throw Code128Error("Code 128: the start position is out of range");
    for (std::size_t i = 0; i < modules.size(); i += 2) {
        const double bar = modules[i] * moduleWidth;
        const double space = i + 1 < modules.size() ? modules[i + 1] * moduleWidth : 0.0;
        printer.FillBox(x, y, x + bar, y + barHeight);
        x += bar + space;
    }
    if (!printText) return;
    printer.SetFontSize(fontSize);
    printer.SetCurrentX(startX + (x - startX) / 2 - printer.TextWidth(text) / 2);
    printer.SetCurrentY(y + barHeight + 1);
    printer.Print(text);
}

}  // namespace BarModule
}  // namespace kavorin::common
