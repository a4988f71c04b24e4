#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/PlatformError.h"

namespace kavorin::http {

// The four stage time-outs of a request, in milliseconds.
struct Timeouts {
    long resolveMs = 15000;
    long connectMs = 15000;
    long sendMs = 15000;
    long receiveMs = 15000;
};

// The answer of a request: the response body (whatever the HTTP status), or a failure.
struct Response {
    bool ok = false;
    std::string body;
    Failure failure;
};

class HttpClient {
  public:
    virtual ~HttpClient() = default;

    // A synchronous POST of the address without a body. The address is sent as given.
    virtual Response Post(std::string_view url) = 0;
};

// libcurl with TLS verification; only http and https. A redirect is followed only where
// MayFollowRedirect allows it; any other one fails the request.
std::unique_ptr<HttpClient> MakeCurlHttpClient(Timeouts timeouts = {});

// Whether a request to `from` may follow a redirect to `to`: the address carries a password, so
// only to the same host, and never from https to http.
bool MayFollowRedirect(std::string_view from, std::string_view to);

// Percent-encodes a value for a URL: every UTF-8 byte but letters, digits and "-._~".
std::string EncodeUrlValue(std::string_view value);
// Percent-encodes the characters of a whole URL that may not stand in a URL (blanks, non-ASCII
// bytes, control characters, "\"<>\\^`{|}" and a "%" that starts no %XX), leaving reserved
// characters and existing %XX as they are.
std::string EncodeUrl(std::string_view url);

}  // namespace kavorin::http
