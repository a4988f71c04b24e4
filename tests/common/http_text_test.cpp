#include <gtest/gtest.h>

#include "common/HttpText.h"

namespace kavorin::common {
namespace {

TEST(HttpText, EscapeUrlEncodesOnlyWhatMayNotStandInAnAddress) {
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
