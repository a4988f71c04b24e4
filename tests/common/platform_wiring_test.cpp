/*
 * Runs the common helpers on the real platform pieces: the grid export on the workbook model, the
 * decimal mark of the Turkish regional settings, the barcode on the recording printer, and
 * HttpPost through the curl client. For the HTTP test, OneShotServer listens on a loopback port
 * the system chooses. A thread started in its constructor serves a single request, and its
 * destructor joins that thread. The server keeps the request line before it writes the canned
 * answer, so once HttpPost returns the test can check how the address was sent.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "common/Code128.h"
#include "common/EntryKeys.h"
#include "common/GridExportRun.h"
#include "common/HttpText.h"
#include "platform/http/HttpClient.h"
#include "platform/print/RecordingPrinter.h"
#include "platform/regional/Regional.h"

namespace kavorin::common {
namespace {

using namespace std::chrono;

// The table's first row lands on sheet row 1 and its first column on column 1. "1.234,50" becomes
// a number and "05.03.2024" a date. A leading apostrophe keeps digits as text and is itself
// dropped, and an empty cell is never created.
TEST(ExportWorkbook, CellsLandOneRowLowerWithTypedValues) {
    const ExportTable rows{{"ADI", "TUTAR", "TARİH", "SERİ NO"},
                           {"ALİ", "1.234,50", "05.03.2024", "'123456789012"},
                           {"", "-7", "x", "0 532 123 45 67"}};
    const excel::Workbook book = BuildExportWorkbook(rows, 0, 1);
    const excel::Worksheet& sheet = book.Sheet(1);
    ASSERT_NE(sheet.CellAt(1, 1), nullptr);
    EXPECT_EQ(sheet.CellAt(1, 1)->text, "ADI");
    EXPECT_EQ(sheet.CellAt(2, 2)->kind, excel::Cell::Kind::Number);
    EXPECT_DOUBLE_EQ(sheet.CellAt(2, 2)->number, 1234.5);
    EXPECT_EQ(sheet.CellAt(2, 3)->kind, excel::Cell::Kind::Date);
    EXPECT_EQ(sheet.CellAt(2, 3)->date, (regional::Date{2024, 3, 5}));
    EXPECT_EQ(sheet.CellAt(2, 4)->kind, excel::Cell::Kind::Text);
    EXPECT_EQ(sheet.CellAt(2, 4)->text, "123456789012");
    EXPECT_EQ(sheet.CellAt(3, 1), nullptr);  // an empty cell is not written
    EXPECT_EQ(sheet.CellAt(3, 4)->text, "0 532 123 45 67");
    EXPECT_TRUE(sheet.ColumnWidth(1).has_value());
    // Column 0 lies outside the sheet.
    EXPECT_THROW(BuildExportWorkbook(rows, 0, 0), excel::ExcelError);
}

TEST(EntryKeys, DecimalSeparatorOfTheRegionalSettings) {
    EXPECT_EQ(DecimalSeparator(*regional::MakeTurkishRegionalSettings()), ",");
}

// "123456" is start, three digit pairs and a check: five symbols of three bars, four stop bars and
// one text item make 20. The pen moves by (11 × 5 + 13) modules of 0.3 mm, and the text sits 1 mm
// under the 8 mm bars.
TEST(PrintCode128, DrawsOnTheProgramPrinter) {
    print::RecordingPrinter printer;
    printer.SetScaleMode(print::ScaleMode::Millimeters);
    double x = 10;
    PrintCode128(printer, x, 20, 8, "123456", 0.3, 9, true);
    printer.EndDoc();
    const auto items = printer.Items();
    ASSERT_EQ(items.size(), 3u * 5 + 4 + 1);
    EXPECT_EQ(items.front().kind, print::PrintItem::Kind::Box);
    EXPECT_DOUBLE_EQ(items.front().x1, 10);
    EXPECT_NEAR(x, 10 + (11 * 5 + 13) * 0.3, 1e-9);
    EXPECT_EQ(items.back().kind, print::PrintItem::Kind::Text);
    EXPECT_EQ(items.back().text, "123456");
    EXPECT_DOUBLE_EQ(items.back().y1, 20 + 8 + 1);
    EXPECT_DOUBLE_EQ(items.back().font.size, 9);
}

// A one-shot HTTP server on a local port: answers one request with a canned response and keeps
// the request line.
class OneShotServer {
  public:
    // The zeroed address leaves port 0, so bind takes a free port, which getsockname then reads
    // back. The thread accepts one connection and reads until the blank line that ends the
    // headers, or until the peer stops. It keeps the first line, writes the answer and closes.
    explicit OneShotServer(std::string response) : response_(std::move(response)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        ::listen(fd_, 1);
        thread_ = std::thread([this] {
            const int c = ::accept(fd_, nullptr, nullptr);
            // With no client, accept is woken by the destructor's shutdown of the listening socket
            // and returns an error, so the thread ends and join does not hang.
            if (c < 0) return;
            char buf[4096];
            std::string req;
            while (req.find("\r\n\r\n") == std::string::npos) {
                const auto n = ::read(c, buf, sizeof buf);
                if (n <= 0) break;
                req.append(buf, static_cast<std::size_t>(n));
            }
            request_ = req.substr(0, req.find("\r\n"));
            [[maybe_unused]] auto w = ::write(c, response_.data(), response_.size());
            ::close(c);
        });
    }
    ~OneShotServer() {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    std::string Url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
    }
    const std::string& RequestLine() const { return request_; }

  private:
    std::string response_;
    int fd_ = -1;
    int port_ = 0;
    std::string request_;
    std::thread thread_;
};

// Content-Length and "Connection: close" let the client take the body and then see the connection
// end.
std::string HttpAnswer(std::string_view status, std::string_view body) {
    return "HTTP/1.1 " + std::string(status) +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
           std::string(body);
}

// The address is sent percent-encoded as UTF-8: "İ" becomes %C4%B0 and a blank becomes %20, while
// ?, & and = stay. The answer comes back trimmed and upper-cased with Turkish dotted capitals. A
// 404 body is still returned, and Windows-1254 bytes are decoded.
TEST(HttpPostServer, PostsTheEscapedAddressAndNormalisesTheAnswer) {
    const auto client = http::MakeCurlHttpClient({2000, 2000, 2000, 2000});
    {
        OneShotServer server(HttpAnswer("200 OK", "okey\r\n"));
        EXPECT_EQ(HttpPost(*client, server.Url("/beldaro_kaydet.php?ad=ALİ VELİ&no=5")), "OKEY");
        EXPECT_EQ(server.RequestLine(),
                  "POST /beldaro_kaydet.php?ad=AL%C4%B0%20VEL%C4%B0&no=5 HTTP/1.1");
    }
    {
        OneShotServer server(HttpAnswer("404 Not Found", "<p>bulunamadi</p>"));
        EXPECT_EQ(HttpPost(*client, server.Url("/x")), "<P>BULUNAMADİ</P>");
    }
    {
        OneShotServer server(HttpAnswer("200 OK",
                                        "\xFE"
                                        "ifre hatal\xFD"));  // Windows-1254
        EXPECT_EQ(HttpPost(*client, server.Url("/x")), "ŞİFRE HATALI");
    }
    std::string closedUrl;
    {
        OneShotServer server(HttpAnswer("200 OK", ""));
        EXPECT_EQ(HttpPost(*client, server.Url("/x")), "");
        closedUrl = server.Url("/x");
    }
    // A refused connection and an unusable address both give "HATA".
    EXPECT_EQ(HttpPost(*client, closedUrl), "HATA");  // nothing listens any more
    EXPECT_EQ(HttpPost(*client, "not an address"), "HATA");
}

}  // namespace
}  // namespace kavorin::common
