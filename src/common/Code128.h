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
