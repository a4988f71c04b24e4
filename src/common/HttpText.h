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

#include <exception>

#include "common/Text.h"

namespace kavorin::common {
inline namespace Module2 {

// Sends one POST without a body to the address and gives back the server's answer through
// NormalizeUpper, whatever the HTTP status; "HATA" when the request fails. Characters that may
// not stand in a URL are percent-encoded first. Client: the program's HTTP client (Post(url)
// answering ok and body).
template <class Client>
std::string HttpPost(Client& client, std::string_view url) {
    try {
        const auto response = client.Post(EscapeUrl(url));
        if (!response.ok) return std::string(kHttpFailed);
        return NormalizeUpper(DecodeAnswer(response.body));
    } catch (const std::exception&) {
        return std::string(kHttpFailed);
    }
}

}  // namespace Module2
}  // namespace kavorin::common
