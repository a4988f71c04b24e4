/*
 * Tests the HTTP text helpers: EscapeUrl prepares an address for sending, and DecodeAnswer turns
 * the reply bytes into text. HttpPost ties them to any client with a Post method, shown here by a
 * recording fake.
 */
#include <gtest/gtest.h>

#include "common/HttpText.h"

namespace kavorin::common {
namespace {

TEST(HttpText, EscapeUrlEncodesOnlyWhatMayNotStandInAnAddress) {
    // Characters with meaning in an address and valid %xx escapes stay as they are. Spaces, a lone
    // % and unsafe signs are escaped, and non-ASCII letters are written as their UTF-8 bytes.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"http://a.b/k.php?x=1&y=2", "http://a.b/k.php?x=1&y=2"},
        {"http://a.b/k.php?ad=ALİ VELİ", "http://a.b/k.php?ad=AL%C4%B0%20VEL%C4%B0"},
        {"http://a.b/?q=%20x", "http://a.b/?q=%20x"},
        {"http://a.b/?q=100%", "http://a.b/?q=100%25"},
        {"http://a.b/?q=5\"<>\\^`{|}", "http://a.b/?q=5%22%3C%3E%5C%5E%60%7B%7C%7D"},
        {"http://a.b/?q=ç", "http://a.b/?q=%C3%A7"},
    };
    for (const auto& c : cases) EXPECT_EQ(EscapeUrl(c.in), c.out) << c.in;
}

TEST(HttpText, AnswersAreDecoded) {
    // A leading byte-order mark is dropped and valid UTF-8 is kept. Bytes that don't form UTF-8
    // are read one by one in a single-byte code page.
    EXPECT_EQ(DecodeAnswer("okey"), "okey");
    EXPECT_EQ(DecodeAnswer("\xEF\xBB\xBFOKEY"), "OKEY");
    EXPECT_EQ(DecodeAnswer("\xC5\x9F"
                           "ifre"),
              "şifre");
    EXPECT_EQ(DecodeAnswer("\xFE"
                           "ifre \xDD\xFD"),
              "şifre İı");  // Windows-1254
    EXPECT_EQ(DecodeAnswer(""), "");
}

}  // namespace
}  // namespace kavorin::common

namespace kavorin::common {
namespace {

// Records each address it is given, then throws or returns the preset answer.
struct FakeClient {
    struct Response {
        bool ok = false;
        std::string body;
    };
    Response answer;
    bool throws = false;
    std::vector<std::string> urls;
    Response Post(std::string_view url) {
        urls.emplace_back(url);
        if (throws) throw std::runtime_error("no connection");
        return answer;
    }
};

TEST(HttpPost, AnswersAreNormalisedAndFailuresGiveHata) {
    // The reply is trimmed and uppercased by Turkish rules, so i becomes İ. A failed response or a
    // thrown exception gives HATA, while an empty successful reply stays empty.
    const struct {
        bool ok;
        const char* body;
        const char* answer;
    } cases[] = {
        {true, "okey", "OKEY"},
        {true, "  OKEY \r\n", "OKEY"},
        {true, "<html>404 not found</html>", "<HTML>404 NOT FOUND</HTML>"},
        {true, "kayit edildi", "KAYİT EDİLDİ"},
        {true,
         "\xFE"
         "ifre",
         "ŞİFRE"},
        {true, "", ""},
        {false, "", "HATA"},
    };
    for (const auto& c : cases) {
        FakeClient client;
        client.answer = {c.ok, c.body};
        EXPECT_EQ(HttpPost(client, "http://a.b/k.php?x=1"), c.answer) << c.body;
    }
    FakeClient failing;
    failing.throws = true;
    EXPECT_EQ(HttpPost(failing, "http://a.b/"), "HATA");
}

TEST(HttpPost, TheAddressGoesOutEscaped) {
    // Only the copy that is sent gets escaped; the caller's address stays as written.
    FakeClient client;
    client.answer = {true, "OKEY"};
    const std::string url = "http://a.b/beldaro_kaydet.php?ad=ALİ VELİ&n=5";
    HttpPost(client, url);
    ASSERT_EQ(client.urls.size(), 1u);
    EXPECT_EQ(client.urls[0], "http://a.b/beldaro_kaydet.php?ad=AL%C4%B0%20VEL%C4%B0&n=5");
    EXPECT_EQ(url, "http://a.b/beldaro_kaydet.php?ad=ALİ VELİ&n=5");
}

}  // namespace
}  // namespace kavorin::common
