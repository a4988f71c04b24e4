#pragma once
// UTF-8 text as characters: the program counts, cuts and compares texts in characters.

#include <string>
#include <string_view>

namespace kavorin::common {

// Decodes UTF-8; a malformed byte becomes U+FFFD.
std::u32string ToU32(std::string_view text);
std::string ToUtf8(std::u32string_view text);
std::string ToUtf8(char32_t c);

// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);

// Number of characters in a UTF-8 text.
std::size_t CharCount(std::string_view text);

// Removes leading and trailing blanks (U+0020 only; tabs and line breaks stay).
std::string_view TrimBlanks(std::string_view text);
std::u32string_view TrimBlanks(std::u32string_view text);
// TrimBlanks as a text of its own.
std::string Trimmed(std::string_view text);

// Character n (1-based) of the option flag string is "1".
bool OptionOn(std::string_view flags, std::size_t n);

}  // namespace kavorin::common
