/*
 * Decodes and encodes UTF-8 by hand so that controls can count, cut and clean texts by code point,
 * and leaves Turkish collation and upper case to ICU. Next is the one decoder that CleanInput,
 * Length, ByteOffset and, through ByteOffset, Mid and Left all build on. It steps one byte past a
 * malformed sequence, so every one of them counts each bad byte as one character. Encode is its
 * inverse. The ICU collator is created lazily, once per thread, and when it cannot be created,
 * comparison falls back to byte order.
 */
#include "platform/forms/TextUtil.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

namespace kavorin::forms::text {

// Precondition: pos < s.size(), since s[pos] is read unchecked. Example: the bytes C3 A9 give n =
// 1 and cp = 0x03, then (0x03 << 6) | 0x29 = 0xE9, and pos moves on by 2.
char32_t Next(std::string_view s, std::size_t& pos) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int n = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        n = 1;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 2;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 3;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i <= n; ++i) {
        const std::size_t at = pos + static_cast<std::size_t>(i);
        // Reading past the end yields 0, which fails the continuation test, so a sequence cut
        // short by the end of the text is malformed.
        const auto b = at < s.size() ? static_cast<unsigned char>(s[at]) : 0;
        if ((b & 0xC0) != 0x80) {
            // Only the lead byte is consumed; the bytes after it are decoded afresh, and each
            // stray continuation byte among them gives its own U+FFFD.
            ++pos;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and code points beyond Unicode are malformed too.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += static_cast<std::size_t>(n) + 1;
    return cp;
}

std::string CleanInput(std::string_view s) {
    // Most texts are plain ASCII without NUL: they come back as they are.
    std::size_t pos = 0;
    while (pos < s.size() && static_cast<unsigned char>(s[pos]) - 1u < 0x7Fu) ++pos;
    if (pos == s.size()) return std::string(s);
    std::string out(s.substr(0, pos));
    out.reserve(s.size());
    while (pos < s.size()) {
        const std::size_t from = pos;
        const char32_t cp = Next(s, pos);
        // A real NUL is dropped; an overlong NUL such as C0 80 is malformed instead and becomes
        // two U+FFFD.
        if (cp == 0) continue;
        // A one-byte U+FFFD from a byte of 0x80 or above marks a malformed byte. A well-formed
        // U+FFFD in the text is three bytes long and is copied like any other character.
        if (cp == kReplacement && pos - from == 1 && static_cast<unsigned char>(s[from]) >= 0x80)
            out += Encode(kReplacement);
        else
            out.append(s.substr(from, pos - from));
    }
    return out;
}

int Length(std::string_view s) {
    int n = 0;
    for (std::size_t pos = 0; pos < s.size(); ++n) Next(s, pos);
    return n;
}

std::size_t ByteOffset(std::string_view s, int index) {
    std::size_t pos = 0;
    // A negative index stops at once and gives 0.
    for (int i = 0; i < index && pos < s.size(); ++i) Next(s, pos);
    return pos;
}

std::string Mid(std::string_view s, int from, int count) {
    const std::size_t a = ByteOffset(s, from < 0 ? 0 : from);
    if (count < 0) return std::string(s.substr(a));
    // Counts from a, not from 0. Example: Mid("aéb", 1, 1) gives a = 1 and b = 1 + 2 = 3, which
    // are the two bytes of é.
    const std::size_t b = a + ByteOffset(s.substr(a), count);
    return std::string(s.substr(a, b - a));
}

std::string Left(std::string_view s, int n) {
    return Mid(s, 0, n < 0 ? 0 : n);
}

std::string Encode(char32_t cp) {
    // Example: 0x20AC takes the three-byte branch and gives E2 82 AC.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

namespace {

// One collator per thread: ICU collators are not safe to share between threads while comparing.
icu::Collator* TurkishCollator() {
    // The lambda runs once per thread. A null result is kept, so a failed creation is not tried
    // again on that thread.
    thread_local std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> c(
            icu::Collator::createInstance(icu::Locale("tr", "TR"), status));
        if (U_FAILURE(status) || !c) return std::unique_ptr<icu::Collator>();
        // Secondary strength tells accents apart but ignores case.
        c->setStrength(icu::Collator::SECONDARY);
        return c;
    }();
    return collator.get();
}

}  // namespace

int CompareTurkish(std::string_view a, std::string_view b) {
    icu::Collator* c = TurkishCollator();
    // Byte order is the fallback; only the sign of its result is meaningful.
    if (!c) return a.compare(b);
    UErrorCode status = U_ZERO_ERROR;
    const auto r =
        c->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                       icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    if (U_FAILURE(status)) return a.compare(b);
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

std::string UpperTurkish(std::string_view s) {
    icu::UnicodeString u =
        icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
    // fromUTF8 has already turned malformed bytes into U+FFFD.
    u.toUpper(icu::Locale("tr", "TR"));
    std::string out;
    u.toUTF8String(out);
    return out;
}

}  // namespace kavorin::forms::text
