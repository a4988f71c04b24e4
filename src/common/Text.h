#pragma once
// Text routines: cleaning of free texts, telephone numbers, and cutting texts into print lines.

#include <string>
#include <string_view>

namespace kavorin::common {
inline namespace Module2 {

// Trimmed; "#", "\" and "'" become blanks; trimmed again. For values put into query texts.
std::string CleanSqlText(std::string_view text);
// Trimmed; tab, line feed, carriage return, double quote, apostrophe and back quote become blanks;
// Turkish upper case (i -> İ, ı -> I); trimmed again.
std::string NormalizeUpper(std::string_view text);
// As NormalizeUpper, the case kept.
std::string NormalizeText(std::string_view text);
// Upper case without Turkish letters, for comparisons: "müşteri" -> "MUSTERI".
std::string AsciiUpper(std::string_view text);

// Turkish upper case of one character: i -> İ, ı -> I, else the ordinary upper-case mapping.
char32_t TurkishUpper(char32_t c);

// The number at the start of the text without its blanks, written back without leading zeros;
// an empty text when it is 0: "0 123 456 78 90" -> "1234567890".
std::string CleanNumber(std::string_view text);
// A telephone number grouped by its count of non-blank characters: 7 ddd dd dd,
// 10 0 ddd ddd dd dd, 11 d ddd ddd dd dd, any other count the trimmed text.
std::string FormatPhone(std::string_view text);

// First and second print line of an address. `limit` is the text of the invoice layout's first
// address line length (a text without a number counts as 0); the split is at the first blank
// after that position.
std::string SplitHead(std::string_view text, std::string_view limit);
std::string SplitTail(std::string_view text, std::string_view limit);

// The k-th chunk (k 1 to 9) of `width` characters of the text, trimmed; else an empty text.
std::string LinePart(long long k, long long width, std::string_view text);

}  // namespace Module2
}  // namespace kavorin::common
