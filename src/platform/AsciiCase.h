#pragma once
// Case of ASCII letters without the C library's locale: under the Turkish locale the library
// maps I to ı and i to İ, which no single byte holds, so it leaves them alone and "DISTINCT"
// and "distinct" would differ. SQL words, names, file patterns and address schemes are ASCII.

#include <string>
#include <string_view>

namespace kavorin {

constexpr char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string AsciiLower(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = AsciiLower(c);
    return result;
}

// `text` begins with `prefix` (written in lower case), whatever the case of its ASCII letters.
constexpr bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (AsciiLower(text[i]) != prefix[i]) return false;
    return true;
}

}  // namespace kavorin
