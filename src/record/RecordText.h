#pragma once
// Small text helpers of the record screen: texts counted and cut in characters.

#include <cstddef>
#include <string>
#include <string_view>

namespace kavorin::record {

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
