#pragma once
// The texts of an HTTP request: the address as it goes on the wire and the answer as text.

#include <string>
#include <string_view>

namespace kavorin::common {
inline namespace Module2 {

// The answer given for every failed request.
inline constexpr std::string_view kHttpFailed = "HATA";

// The address with every character that may not stand in a URL percent-encoded as UTF-8 bytes
// (blanks, Turkish letters, quotes, "<", ">", "\", "^", "`", "{", "|", "}", a "%" that starts
// no escape); characters that may stand in a URL, escapes included, are left as they are.
std::string EscapeUrl(std::string_view url);

// The answer's bytes as UTF-8 text: UTF-8 (a byte-order mark dropped), or Windows-1254 when the
// bytes are not UTF-8.
std::string DecodeAnswer(std::string_view bytes);

}  // namespace Module2
}  // namespace kavorin::common
