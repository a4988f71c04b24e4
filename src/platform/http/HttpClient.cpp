/*
 * Sends POST requests without a body through libcurl and builds percent-encoded URLs. Curl() loads
 * the library and sets up its global state on first use. Post checks the scheme, configures one
 * easy handle and performs it in a loop, passing each 3xx target to MayFollowRedirect, which
 * compares the two addresses as SchemeAndHost reads them with curl's URL parser. The body
 * accumulates through CollectBody into the Response being returned and is cleared on a failure and
 * on every redirect. EncodeUrlValue and EncodeUrl are string functions that never touch the
 * library.
 */
#include "platform/http/HttpClient.h"

#include <curl/curl.h>

#include <cstring>
#include <optional>
#include <utility>

#include "platform/AsciiCase.h"
#include "platform/LazyLibrary.h"

namespace kavorin::http {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

bool IsReserved(unsigned char c) {
    // The c != 0 test is needed because strchr also finds the terminating NUL, which would make
    // byte 0 count as reserved.
    return c != 0 && std::strchr(":/?#[]@!$&'()*+,;=", c);
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Example: a space, 0x20, appends "%20".
void AppendEncoded(std::string& out, unsigned char c) {
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 0x0F];
}

// curl would take an address without a scheme for an http one; the program always gives one.
bool HasWebScheme(std::string_view url) {
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

// The functions of libcurl the client calls, from the library opened at the first request
// (LazyLibrary.h), which is also when curl's global state is set up.
struct CurlApi {
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_perform) easy_perform;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
    decltype(&curl_url) url;
    decltype(&curl_url_set) url_set;
    decltype(&curl_url_get) url_get;
    decltype(&curl_url_cleanup) url_cleanup;
    decltype(&curl_free) free;
};

const CurlApi& Curl() {
    // A static local is initialised once, even with several threads. If the lambda throws, the
    // initialisation counts as not done, and the next call tries again.
    static const CurlApi api = [] {
        const platform::LazyLibrary lib(KAVORIN_LIBCURL);
        // curl_global_init runs before any other curl function is called through this table.
        lib.Function<decltype(curl_global_init)>("curl_global_init")(CURL_GLOBAL_DEFAULT);
        return CurlApi{lib.Function<decltype(curl_easy_init)>("curl_easy_init"),
                       lib.Function<decltype(curl_easy_setopt)>("curl_easy_setopt"),
                       lib.Function<decltype(curl_easy_perform)>("curl_easy_perform"),
                       lib.Function<decltype(curl_easy_getinfo)>("curl_easy_getinfo"),
                       lib.Function<decltype(curl_easy_cleanup)>("curl_easy_cleanup"),
                       lib.Function<decltype(curl_easy_strerror)>("curl_easy_strerror"),
                       lib.Function<decltype(curl_slist_append)>("curl_slist_append"),
                       lib.Function<decltype(curl_slist_free_all)>("curl_slist_free_all"),
                       lib.Function<decltype(curl_url)>("curl_url"),
                       lib.Function<decltype(curl_url_set)>("curl_url_set"),
                       lib.Function<decltype(curl_url_get)>("curl_url_get"),
                       lib.Function<decltype(curl_url_cleanup)>("curl_url_cleanup"),
                       lib.Function<decltype(curl_free)>("curl_free")};
    }();
    return api;
}

// A redirect fails once hop reaches 10, so at most 10 redirects are followed and at most 11
// requests are made.
constexpr int kMaxRedirects = 10;

struct UrlDeleter {
    void operator()(CURLU* url) const { Curl().url_cleanup(url); }
};

// The scheme and the host of an address (lower case), as curl reads it; nothing when it does
// not read it.
std::optional<std::pair<std::string, std::string>> SchemeAndHost(std::string_view address) {
    const CurlApi* curlApi = nullptr;
    try {
        curlApi = &Curl();
    } catch (const PlatformError&) {
        return std::nullopt;
    }
    const CurlApi& api = *curlApi;
    std::unique_ptr<CURLU, UrlDeleter> url(api.url());
    if (!url) return std::nullopt;
    const std::string text(address);
    if (api.url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return std::nullopt;
    char* scheme = nullptr;
    char* host = nullptr;
    // The parts are copied into std::string and handed back to curl_free at once, so no early
    // return leaks them.
    if (api.url_get(url.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK) return std::nullopt;
    std::pair<std::string, std::string> parts{scheme, ""};
    api.free(scheme);
    if (api.url_get(url.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK) return std::nullopt;
    parts.second = host;
    api.free(host);
    // Both parts are lower-cased, so the comparisons in MayFollowRedirect ignore case.
    return std::pair{AsciiLower(parts.first), AsciiLower(parts.second)};
}

// Returning the full byte count tells curl that everything was taken; any other count would abort
// the transfer.
size_t CollectBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

struct CurlDeleter {
    void operator()(CURL* curl) const { Curl().easy_cleanup(curl); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { Curl().slist_free_all(list); }
};

class CurlHttpClient : public HttpClient {
  public:
    explicit CurlHttpClient(Timeouts timeouts) : timeouts_(timeouts) {}

    Response Post(std::string_view url) override {
        Response response;
        // Checked before Curl(), so a wrong address fails without loading the library.
        if (!HasWebScheme(url)) {
            response.failure = {CURLE_UNSUPPORTED_PROTOCOL,
                                "Adres http:// ya da https:// ile başlamıyor"};
            return response;
        }
        const CurlApi* curlApi = nullptr;
        try {
            curlApi = &Curl();
        } catch (const PlatformError& e) {
            response.failure = {CURLE_FAILED_INIT, e.Description()};
            return response;
        }
        const CurlApi& api = *curlApi;
        std::unique_ptr<CURL, CurlDeleter> curl(api.easy_init());
        if (!curl) {
            response.failure = {CURLE_FAILED_INIT, "HTTP isteği oluşturulamadı"};
            return response;
        }
        // No content type of our own: curl would add a form type to a POST.
        std::unique_ptr<curl_slist, ListDeleter> headers(
            api.slist_append(nullptr, "Content-Type:"));
        const std::string address(url);
        char errorText[CURL_ERROR_SIZE] = {};
        CURL* h = curl.get();
        api.easy_setopt(h, CURLOPT_URL, address.c_str());
        api.easy_setopt(h, CURLOPT_POST, 1L);
        // An empty string of size 0 sends an empty body.
        api.easy_setopt(h, CURLOPT_POSTFIELDS, "");
        api.easy_setopt(h, CURLOPT_POSTFIELDSIZE, 0L);
        api.easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
        api.easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are followed here, one by one, only where MayFollowRedirect allows: the
        // address carries the web password.
        api.easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
        api.easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
        api.easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
        // Without NOSIGNAL, curl may use signals to enforce time-outs, which is unsafe when
        // requests run on other threads.
        api.easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        // Name resolution and connection share the connect time-out; the whole exchange may
        // take every stage's time-out in turn.
        api.easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, timeouts_.resolveMs + timeouts_.connectMs);
        api.easy_setopt(
            h, CURLOPT_TIMEOUT_MS,
            timeouts_.resolveMs + timeouts_.connectMs + timeouts_.sendMs + timeouts_.receiveMs);
        api.easy_setopt(h, CURLOPT_WRITEFUNCTION, CollectBody);
        // The body goes straight into the Response being returned, which lives until the function
        // ends.
        api.easy_setopt(h, CURLOPT_WRITEDATA, &response.body);
        api.easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);

        std::string current = address;
        for (int hop = 0;; ++hop) {
            response.body.clear();
            // Cleared before each transfer, so a message in it comes from this transfer only.
            errorText[0] = '\0';
            api.easy_setopt(h, CURLOPT_URL, current.c_str());
            const CURLcode code = api.easy_perform(h);
            if (code != CURLE_OK) {
                response.body.clear();
                response.failure = {static_cast<int>(code),
                                    errorText[0] ? errorText : api.easy_strerror(code)};
                return response;
            }
            long status = 0;
            api.easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
            const char* location = nullptr;
            // curl reports the resolved target of a redirect even though it does not follow it.
            api.easy_getinfo(h, CURLINFO_REDIRECT_URL, &location);
            // A status outside 3xx, or a 3xx without a target, ends the loop; its body is returned
            // whatever the status, and ok is set.
            if (status < 300 || status > 399 || !location) break;
            // The body of a redirect response is never returned.
            response.body.clear();
            if (hop >= kMaxRedirects) {
                response.failure = {CURLE_TOO_MANY_REDIRECTS, "Çok fazla yönlendirme"};
                return response;
            }
            if (!MayFollowRedirect(current, location)) {
                response.failure = {CURLE_UNSUPPORTED_PROTOCOL,
                                    "Yönlendirme izlenmedi: başka bir sunucuya ya da şifresiz "
                                    "(http) bir adrese yönlendiriyor"};
                return response;
            }
            // As browsers do: a POST moved by 301, 302 or 303 is asked for again with GET.
            if (status == 301 || status == 302 || status == 303)
                api.easy_setopt(h, CURLOPT_HTTPGET, 1L);
            // The target string belongs to the handle and lasts only until the next perform, so it
            // is copied first.
            current = location;
        }
        response.ok = true;
        return response;
    }

  private:
    Timeouts timeouts_;
};

}  // namespace

// Only scheme and host are compared. Of the web schemes, http to http, http to https and https to
// https pass; https to http, or a different host, fails.
bool MayFollowRedirect(std::string_view from, std::string_view to) {
    const auto a = SchemeAndHost(from);
    const auto b = SchemeAndHost(to);
    if (!a || !b || a->second != b->second) return false;
    if (b->first == "https") return a->first == "https" || a->first == "http";
    return b->first == "http" && a->first == "http";
}

std::unique_ptr<HttpClient> MakeCurlHttpClient(Timeouts timeouts) {
    // The library is not loaded here but at the first Post.
    return std::make_unique<CurlHttpClient>(timeouts);
}

std::string EncodeUrlValue(std::string_view value) {
    std::string out;
    // Each byte becomes at most three, so one reservation covers the worst case.
    out.reserve(value.size() * 3);
    for (const unsigned char c : value) {
        if (IsUnreserved(c)) {
            out += static_cast<char>(c);
        } else {
            // Example: a two-byte UTF-8 character gives two %XX groups.
            AppendEncoded(out, c);
        }
    }
    return out;
}

std::string EncodeUrl(std::string_view url) {
    std::string out;
    out.reserve(url.size() * 3);
    for (std::size_t i = 0; i < url.size(); ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (c == '%') {
            const bool escape =
                i + 2 < url.size() && IsHexDigit(url[i + 1]) && IsHexDigit(url[i + 2]);
            if (escape) {
                out += '%';
            } else {
                // Example: "a b%2Fc%zz" becomes "a%20b%2Fc%25zz".
                AppendEncoded(out, c);
            }
        } else if (IsUnreserved(c) || IsReserved(c)) {
            out += static_cast<char>(c);
        } else {
            AppendEncoded(out, c);
        }
    }
    return out;
}

}  // namespace kavorin::http
