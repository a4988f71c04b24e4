#pragma once
// Key handling of entry fields. Typed keys are Unicode characters; 0 drops the key.

#include <string>
#include <string_view>

namespace kavorin::common {

inline constexpr char32_t kKeyDropped = 0;
inline constexpr char32_t kKeyCtrlC = 3;
inline constexpr char32_t kKeyBackspace = 8;
inline constexpr char32_t kKeyEnter = 13;
inline constexpr int kVkTab = 9;

inline namespace Module2 {
// Free-text fields: the quote characters are dropped, ı gives I, i gives İ, every other key its
// upper case.
char32_t UpperKeyFilter(char32_t key);
}  // namespace Module2

inline namespace Module5 {
// Money fields: digits, Backspace, Ctrl-C, the first character of the decimal separator while
// the field's text does not hold the separator yet, and the grouping "." beside the separator
// ","; every other key is dropped.
char32_t NumericKeyFilter(std::string_view text, char32_t key, std::string_view decimalSep);

// True when the value reads as a number under the regional number rules.
bool CheckNumber(std::string_view value);
}  // namespace Module5

}  // namespace kavorin::common
