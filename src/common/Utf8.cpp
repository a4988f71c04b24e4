/*
 * Converts between UTF-8 bytes and 32-bit characters and builds character-level helpers on that.
 * DecodeOne is the single decoder: ToU32, IsValidUtf8 and CharCount all step through the bytes
 * with it, so they agree on where characters begin and on what is malformed. A malformed sequence
 * consumes only its first byte, so decoding picks up again at the next byte.
 */
#include "common/Utf8.h"

namespace kavorin::common {
namespace {

// U+FFFD, the Unicode replacement character.
constexpr char32_t kReplacement = 0xFFFD;

// Decodes one character at bytes[i]; advances i. Returns kReplacement for a malformed sequence.
char32_t DecodeOne(std::string_view bytes, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(bytes[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    char32_t c = 0;
    char32_t min = 0;
    // The lead byte's high bits give the number of continuation bytes and the smallest value that
    // length may encode. A stray continuation byte or a lead byte of 0xF8 or above falls to the
    // else branch.
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        c = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        c = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        c = b0 & 0x07;
        min = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    // Bytes i+1 to i+extra are needed, so i+extra must be below the size. A two-byte lead as the
    // last byte fails here.
    if (i + extra >= bytes.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(bytes[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // Rejects overlong forms (a value below min, such as 0xC0 0x80 for 0), surrogates, and values
    // past the Unicode range.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += extra + 1;
    return c;
}

}  // namespace

std::u32string ToU32(std::string_view text) {
    std::u32string out;
    // Characters never outnumber bytes, so this reservation is enough.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) out.push_back(DecodeOne(text, i));
    return out;
}

// Encodes by range; 'ş' (U+015F) falls in the two-byte range.
std::string ToUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return out;
}

std::string ToUtf8(std::u32string_view text) {
    std::string out;
    // Reserves one byte per character, a lower bound for the result.
    out.reserve(text.size());
    for (const char32_t c : text) out += ToUtf8(c);
    return out;
}

bool IsValidUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t start = i;
        const char32_t c = DecodeOne(bytes, i);
        // A replacement from DecodeOne means malformed bytes, unless the three bytes consumed are
        // the replacement character itself written out in the text.
        if (c == kReplacement && !(i - start == 3 && bytes.substr(start, 3) == "\xEF\xBF\xBD"))
            return false;
    }
    return true;
}

std::size_t CharCount(std::string_view text) {
    std::size_t n = 0;
    // Each DecodeOne call consumes at least one byte, so a malformed byte counts as one character.
    for (std::size_t i = 0; i < text.size(); ++n) DecodeOne(text, i);
    return n;
}

// Returns a view into text, so the caller's string must outlive the result; Trimmed gives an owned
// copy.
std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string Trimmed(std::string_view text) {
    return std::string(TrimBlanks(text));
}

std::u32string_view TrimBlanks(std::u32string_view text) {
    const auto first = text.find_first_not_of(U' ');
    if (first == std::u32string_view::npos) return {};
    const auto last = text.find_last_not_of(U' ');
    return text.substr(first, last - first + 1);
}

bool OptionOn(std::string_view flags, std::size_t n) {
    const std::u32string chars = ToU32(flags);
    // Positions count characters, not bytes: flags "0101" with n 2 is on, while n 0 or a position
    // past the end is off.
    return n >= 1 && n <= chars.size() && chars[n - 1] == U'1';
}

}  // namespace kavorin::common
