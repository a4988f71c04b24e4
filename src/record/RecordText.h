#pragma once
// Small text helpers of the record screen: blanks trimmed, texts counted and cut in characters.

#include <cstddef>
#include <string>
#include <string_view>

namespace kavorin::record {

// The text without blanks at either end.
inline std::string Trim(std::string_view s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(' ');
    return std::string(s.substr(b, e - b + 1));
}

// The number of characters of a UTF-8 text.
inline std::size_t CharCount(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The first n characters of a UTF-8 text.
inline std::string FirstChars(std::string_view s, std::size_t n) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (count == n) return std::string(s.substr(0, i));
            ++count;
        }
    }
    return std::string(s);
}

}  // namespace kavorin::record
