/*
 * Tests the curl-based HTTP client against TestServer, a one-shot server on a loopback port chosen
 * by the system. The server records the request head and runs an answer supplied by the test. The
 * client tests cover the bare POST it sends, UTF-8 escapes in the query, time-outs, failures for
 * refused and malformed addresses, and which redirects it follows, both through MayFollowRedirect
 * and on the wire with two servers. The last test calls EncodeUrlValue and EncodeUrl directly.
 * Each server must outlive the client's call, and its thread is joined in the destructor.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/http/HttpClient.h"

namespace kavorin::http {
namespace {

// A one-connection HTTP server on the loopback interface: it reads the request head and hands
// the connection to the test's answer.
class TestServer {
  public:
    using Answer = std::function<void(int connection)>;

    explicit TestServer(Answer answer) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // Port 0 in the zeroed address lets the system pick a free port, which getsockname then
        // reads back.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length);
        ::listen(listener_, 1);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // The thread serves one connection only. It reads until the blank line that ends the head,
        // keeps those bytes in request_, then lets the answer write the reply.
        thread_ = std::thread([this, answer = std::move(answer)] {
            const int connection = ::accept(listener_, nullptr, nullptr);
            // accept fails when the destructor shuts the listener down before any client has
            // connected, and the thread then ends.
            if (connection < 0) return;
            char buffer[4096];
            // Only the head is awaited. Body bytes past it are kept only when they arrived in the
            // same reads.
            while (request_.find("\r\n\r\n") == std::string::npos) {
                const auto n = ::recv(connection, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request_.append(buffer, static_cast<std::size_t>(n));
            }
            answer(connection);
            ::close(connection);
        });
    }
    ~TestServer() {
        ::shutdown(listener_, SHUT_RDWR);
        thread_.join();
        ::close(listener_);
    }

    std::string Url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
    }
    // The request head; read it after the client's call has returned.
    const std::string& Request() const { return request_; }

    // body.size() counts bytes, so Content-Length stays right for UTF-8 text. Together with
    // Connection: close, it tells the client where the body ends.
    static Answer Replying(std::string status, std::string body) {
        return [status = std::move(status), body = std::move(body)](int connection) {
            const std::string reply = "HTTP/1.1 " + status +
                                      "\r\nContent-Length: " + std::to_string(body.size()) +
                                      "\r\nConnection: close\r\n\r\n" + body;
            ::send(connection, reply.data(), reply.size(), 0);
        };
    }

  private:
    int listener_ = -1;
    int port_ = 0;
    std::string request_;
    std::thread thread_;
};

TEST(CurlHttpClient, PostsWithoutABodyAndReturnsTheBodyWhateverTheStatus) {
    std::string request;
    {
        TestServer server(TestServer::Replying("404 Not Found", "bulunamadı\r\n"));
        // A 404 is still a completed exchange: ok is true and the body is passed through
        // unchanged.
        const auto response = MakeCurlHttpClient()->Post(server.Url("/beldaro_kaydet.php?a=1"));
        ASSERT_TRUE(response.ok) << response.failure.description;
        EXPECT_EQ(response.body, "bulunamadı\r\n");
        request = server.Request();
    }
    // rfind at position 0 checks that the head starts with the POST line. The empty body is sent
    // with Content-Length: 0 and no Content-Type.
    EXPECT_EQ(request.rfind("POST /beldaro_kaydet.php?a=1 HTTP/1.1\r\n", 0), 0u) << request;
    EXPECT_NE(request.find("Content-Length: 0\r\n"), std::string::npos) << request;
    EXPECT_EQ(request.find("Content-Type"), std::string::npos) << request;
}

TEST(CurlHttpClient, SendsAnEncodedTurkishValueAsUtf8Escapes) {
    std::string request;
    {
        TestServer server(TestServer::Replying("200 OK", "OKEY"));
        // İ becomes its UTF-8 bytes C4 B0, and the space, & and = are escaped, so the value cannot
        // start another parameter.
        const auto url = server.Url("/kaydet.php?ad=" + EncodeUrlValue("ALİ ÇAĞ&x=1"));
        EXPECT_EQ(MakeCurlHttpClient()->Post(url).body, "OKEY");
        request = server.Request();
    }
    EXPECT_EQ(request.rfind("POST /kaydet.php?ad=AL%C4%B0%20%C3%87A%C4%9E%26x%3D1 HTTP/1.1", 0), 0u)
        << request;
}

TEST(CurlHttpClient, ASilentServerRunsIntoTheTimeOut) {
    const Timeouts shortTimeouts{100, 100, 100, 100};
    // The answer sends nothing and reads until the client closes, so only the client's time-outs
    // can end the call.
    TestServer server([](int connection) {
        char buffer[64];
        while (::recv(connection, buffer, sizeof buffer, 0) > 0) {
        }  // until the client gives up
    });
    const auto start = std::chrono::steady_clock::now();
    const auto response = MakeCurlHttpClient(shortTimeouts)->Post(server.Url("/"));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.failure.number, 28);  // curl's time-out
    EXPECT_FALSE(response.failure.description.empty());
    // The lower bound shows that the short time-outs were waited out, and the upper bound that the
    // call did not wait much longer.
    EXPECT_GE(elapsed, std::chrono::milliseconds(350));
    EXPECT_LT(elapsed, std::chrono::seconds(5));
}

TEST(CurlHttpClient, RefusedConnectionsAndBadAddressesFail) {
    int port = 0;
    {
        // The answer does nothing. The server exists only to take a free port from the system.
        TestServer closed([](int) {});
        port = std::stoi(closed.Url("").substr(17));
    }  // nothing listens on the port any more
    const auto client = MakeCurlHttpClient();
    for (const std::string& url :
         {"http://127.0.0.1:" + std::to_string(port) + "/", std::string("ftp://127.0.0.1/"),
          std::string("kaydet.php?x"), std::string("")}) {
        // Each address must fail with a nonzero number and no body: a refused port, an ftp scheme,
        // a relative address and an empty one.
        const auto response = client->Post(url);
        EXPECT_FALSE(response.ok) << url;
        EXPECT_NE(response.failure.number, 0) << url;
        EXPECT_TRUE(response.body.empty()) << url;
    }
}

TEST(CurlHttpClient, FollowsARedirectToTheSameHostOnlyAndNeverFromHttpsToHttp) {
    struct Case {
        const char* from;
        const char* to;
        bool follows;
    };
    for (const Case& c : {
             Case{"https://web.example/k.php?webpass=x", "https://web.example/yeni.php", true},
             Case{"http://web.example/k.php", "https://WEB.example:8443/k.php", true},
             Case{"http://web.example/k.php", "http://web.example:8080/k.php", true},
             Case{"https://web.example/k.php", "http://web.example/k.php", false},
             Case{"https://web.example/k.php", "https://baska.example/k.php", false},
             Case{"https://web.example/k.php", "https://web.example@baska.example/", false},
             Case{"http://web.example/k.php", "ftp://web.example/k.php", false},
             Case{"http://web.example/k.php", "bozuk adres", false},
         }) {
        EXPECT_EQ(MayFollowRedirect(c.from, c.to), c.follows) << c.from << " -> " << c.to;
    }

    // On the wire: a redirect to another port of the same host is followed; one to another
    // host name never reaches that host, and the request fails.
    for (const bool sameHost : {true, false}) {
        SCOPED_TRACE(sameHost ? "same host" : "another host");
        std::string target;
        {
            TestServer second(TestServer::Replying("200 OK", "OKEY"));
            const std::string next = second.Url("/yeni.php");
            TestServer first([&](int connection) {
                const std::string location =
                    sameHost ? next : "http://localhost" + next.substr(next.rfind(':'));
                const std::string reply = "HTTP/1.1 302 Found\r\nLocation: " + location +
                                          "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
                ::send(connection, reply.data(), reply.size(), 0);
            });
            // When the redirect is refused, the second server gets no request at all, so this
            // query never leaves the first host.
            const auto response = MakeCurlHttpClient()->Post(first.Url("/k.php?webpass=gizli"));
            EXPECT_EQ(response.ok, sameHost) << response.failure.description;
            EXPECT_EQ(response.body, sameHost ? "OKEY" : "");
            target = second.Request();
        }
        // An empty head shows that the second server was never contacted.
        EXPECT_EQ(target.empty(), !sameHost) << target;
    }
}

TEST(UrlEncoding, ValuesAndWholeAddresses) {
    // Unreserved characters stay as they are. Everything else, delimiters included, is escaped
    // byte by byte, so İ gives %C4%B0.
    EXPECT_EQ(EncodeUrlValue("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(EncodeUrlValue("a b/c?d=e&f#g%"), "a%20b%2Fc%3Fd%3De%26f%23g%25");
    EXPECT_EQ(EncodeUrlValue("İşçi"), "%C4%B0%C5%9F%C3%A7i");

    struct Case {
        const char* url;
        const char* encoded;
    };
    // Whole addresses keep their delimiters and their existing %XX escapes in their own case. A %
    // not followed by two hex digits becomes %25. Spaces, non-ASCII bytes, quotes and angle
    // brackets are escaped, while a bracketed IPv6 host is left as it is.
    const Case cases[] = {
        {"http://x.com/a?b=1&c=d;e", "http://x.com/a?b=1&c=d;e"},
        {"http://x.com/a b?ad=ALİ", "http://x.com/a%20b?ad=AL%C4%B0"},
        {"http://x.com/?p=%C4%B0%2f", "http://x.com/?p=%C4%B0%2f"},  // escapes stay
        {"http://x.com/?p=100%&q=%zz", "http://x.com/?p=100%25&q=%25zz"},
        {"http://x.com/?q=\"<>\\^`{|}", "http://x.com/?q=%22%3C%3E%5C%5E%60%7B%7C%7D"},
        {"http://[::1]:80/@!$'()*+,", "http://[::1]:80/@!$'()*+,"},
    };
    for (const auto& c : cases) EXPECT_EQ(EncodeUrl(c.url), c.encoded) << c.url;
}

}  // namespace
}  // namespace kavorin::http
