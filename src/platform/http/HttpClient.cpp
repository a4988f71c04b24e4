#include "platform/http/HttpClient.h"

#include <curl/curl.h>

#include <cctype>
#include <cstring>
#include <mutex>
#include <optional>
#include <utility>

namespace kavorin::http {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

bool IsReserved(unsigned char c) {
    return c != 0 && std::strchr(":/?#[]@!$&'()*+,;=", c);
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

void AppendEncoded(std::string& out, unsigned char c) {
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 0x0F];
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// curl would take an address without a scheme for an http one; the program always gives one.
bool HasWebScheme(std::string_view url) {
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

constexpr int kMaxRedirects = 10;

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// The scheme and the host of an address (lower case), as curl reads it; nothing when it does
// not read it.
std::optional<std::pair<std::string, std::string>> SchemeAndHost(std::string_view address) {
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url) return std::nullopt;
    const std::string text(address);
    if (curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return std::nullopt;
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_get(url.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK) return std::nullopt;
    std::pair<std::string, std::string> parts{scheme, ""};
    curl_free(scheme);
    if (curl_url_get(url.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK) return std::nullopt;
    parts.second = host;
    curl_free(host);
    for (std::string* part : {&parts.first, &parts.second})
        for (char& c : *part) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return parts;
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t CollectBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

class CurlHttpClient : public HttpClient {
  public:
    explicit CurlHttpClient(Timeouts timeouts) : timeouts_(timeouts) { GlobalInit(); }

    Response Post(std::string_view url) override {
        Response response;
        if (!HasWebScheme(url)) {
            response.failure = {CURLE_UNSUPPORTED_PROTOCOL,
                                "Adres http:// ya da https:// ile başlamıyor"};
            return response;
        }
        std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
        if (!curl) {
            response.failure = {CURLE_FAILED_INIT, "HTTP isteği oluşturulamadı"};
            return response;
        }
        // No content type of our own: curl would add a form type to a POST.
        std::unique_ptr<curl_slist, ListDeleter> headers(
            curl_slist_append(nullptr, "Content-Type:"));
        const std::string address(url);
        char errorText[CURL_ERROR_SIZE] = {};
        CURL* h = curl.get();
        curl_easy_setopt(h, CURLOPT_URL, address.c_str());
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, "");
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE, 0L);
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are followed here, one by one, only where MayFollowRedirect allows: the
        // address carries the web password.
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        // Name resolution and connection share the connect time-out; the whole exchange may
        // take every stage's time-out in turn.
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, timeouts_.resolveMs + timeouts_.connectMs);
        curl_easy_setopt(
            h, CURLOPT_TIMEOUT_MS,
            timeouts_.resolveMs + timeouts_.connectMs + timeouts_.sendMs + timeouts_.receiveMs);
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, CollectBody);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &response.body);
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);

        std::string current = address;
        for (int hop = 0;; ++hop) {
            response.body.clear();
            errorText[0] = '\0';
            curl_easy_setopt(h, CURLOPT_URL, current.c_str());
            const CURLcode code = curl_easy_perform(h);
            if (code != CURLE_OK) {
                response.body.clear();
                response.failure = {static_cast<int>(code),
                                    errorText[0] ? errorText : curl_easy_strerror(code)};
                return response;
            }
            long status = 0;
            curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
            const char* location = nullptr;
            curl_easy_getinfo(h, CURLINFO_REDIRECT_URL, &location);
            if (status < 300 || status > 399 || !location) break;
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
                curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
            current = location;
        }
        response.ok = true;
        return response;
    }

  private:
    Timeouts timeouts_;
};

}  // namespace

bool MayFollowRedirect(std::string_view from, std::string_view to) {
    const auto a = SchemeAndHost(from);
    const auto b = SchemeAndHost(to);
    if (!a || !b || a->second != b->second) return false;
    if (b->first == "https") return a->first == "https" || a->first == "http";
    return b->first == "http" && a->first == "http";
}

std::unique_ptr<HttpClient> MakeCurlHttpClient(Timeouts timeouts) {
    return std::make_unique<CurlHttpClient>(timeouts);
}

std::string EncodeUrlValue(std::string_view value) {
    std::string out;
    out.reserve(value.size() * 3);
    for (const unsigned char c : value) {
        if (IsUnreserved(c)) {
            out += static_cast<char>(c);
        } else {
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
