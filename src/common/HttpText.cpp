/*
 * Turns a request address into its wire form and an answer's bytes into UTF-8 text. EscapeUrl
 * walks the address byte by byte, keeping URL-legal ASCII characters and complete %XX escapes and
 * percent-encoding every other byte, so each byte of a multi-byte letter is encoded separately.
 * DecodeAnswer keeps valid UTF-8 and converts anything else through ICU's Windows-1254 converter.
 */
#include "common/HttpText.h"

#include <unicode/ucnv.h>

#include <memory>

#include "common/Utf8.h"

namespace kavorin::common {
inline namespace Module2 {
namespace {

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool LegalInUrl(char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    static constexpr std::string_view kLegal = "-._~:/?#[]@!$&'()*+,;=";
    return kLegal.find(c) != std::string_view::npos;
}

std::string FromWindows1254(std::string_view bytes) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UConverter, decltype(&ucnv_close)> conv(
        ucnv_open("windows-1254", &status), &ucnv_close);
    if (U_FAILURE(status)) return std::string(bytes);
    // Each source byte becomes at most three UTF-8 bytes; the extra bytes leave room for the
    // terminator the converter writes.
    std::string out(bytes.size() * 3 + 4, '\0');
    status = U_ZERO_ERROR;
    const int32_t n =
        ucnv_toAlgorithmic(UCNV_UTF8, conv.get(), out.data(), static_cast<int32_t>(out.size()),
                           bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    // If the converter cannot be opened or conversion fails, the raw bytes are returned unchanged.
    if (U_FAILURE(status)) return std::string(bytes);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

}  // namespace

std::string EscapeUrl(std::string_view url) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < url.size(); ++i) {
        const char c = url[i];
        // A "%" counts as an escape only when two hex digits follow it, so "%41" stays as it is
        // while a trailing "%" or "%G1" becomes "%25".
        const bool escape =
            c == '%' && i + 2 < url.size() && IsHex(url[i + 1]) && IsHex(url[i + 2]);
        if (escape || LegalInUrl(c)) {
            out += c;
        } else {
            // Unsigned, so bytes from 0x80 up index the table instead of going negative; a blank
            // (0x20) gives "%20".
            const auto b = static_cast<unsigned char>(c);
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0x0F];
        }
    }
    return out;
}

std::string DecodeAnswer(std::string_view bytes) {
    if (IsValidUtf8(bytes)) {
        if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
        return std::string(bytes);
    }
    return FromWindows1254(bytes);
}

}  // namespace Module2
}  // namespace kavorin::common
