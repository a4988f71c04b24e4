/*
 * Checks the text of an upload query and how a server's answer is read, using LocalServer and the
 * curl client for real round trips. BuildWebQuery's output is compared character for character, so
 * these tests fix the order of the keys, the trimming of values and the percent-encoding of UTF-8
 * letters.
 */
#include <gtest/gtest.h>

#include "platform/http/HttpClient.h"
#include "web_upload/LocalServer.h"
#include "web_upload/WebRequest.h"

namespace kavorin::web_upload {
namespace {

// Each value carries something the encoder must handle: outer spaces that are trimmed, inner
// spaces sent as %20, the characters '&', '=', '+', '%' and ',' that are escaped, and two-byte
// UTF-8 letters, e.g. Ş becomes %C5%9E.
WebRecordValues SampleRecord() {
    WebRecordValues v;
    v.recordNo = "1042";
    v.name = " AYŞE & ALİ ";
    v.make = "NORVEL";
    v.model = "X=2";
    v.serialNo = "SN 9";
    v.phone1 = "2125550011";
    v.phone2 = "";
    v.warranty = "GARANTİLİ";
    v.arrivalDate = "03.02.2026 ";
    v.arrivalTime = " 09:15";
    v.repairDate = "";
    v.deliveryDate = "";
    v.status = "TESLİM EDİLDİ";
    v.complaint = "ÇALIŞMIYOR %100";
    v.workDone = "KART+ROLE";
    v.origin = "MÜŞTERİ";
    v.fee = "12,5";
    return v;
}

TEST(WebQuery, KeysOrderEncodingAndTrailingSeparator) {
    // The firm code ' F77 ' is trimmed to F77. The date '03.02.2026 ' and the time ' 09:15' are
    // trimmed and joined with ' - ' into webgeltarih.
    const WebTarget target{"https://servis.example/", " F77 ", "gizli?&"};
    EXPECT_EQ(BuildWebQuery(target, SampleRecord()),
              "https://servis.example/beldaro_kaydet.php?firmakodu=F77&webkayitno=1042&"
              "webadsoy=AY%C5%9EE%20%26%20AL%C4%B0&webmarka=NORVEL&webmodel=X%3D2&"
              "webserino=SN%209&webtel1=2125550011&webtel2=&webgaranti=GARANT%C4%B0L%C4%B0&"
              "webgeltarih=03.02.2026%20-%2009%3A15&webonartarih=&webteslimtarih=&"
              "webdurumu=TESL%C4%B0M%20ED%C4%B0LD%C4%B0&websikayet=%C3%87ALI%C5%9EMIYOR%20%25100&"
              "webyapislem=KART%2BROLE&webgelyer=M%C3%9C%C5%9ETER%C4%B0&webucret=12%2C5&"
              "webpass=gizli%3F%26&");
    // Empty values keep their keys; an empty date and time still give the separator.
    const auto empty = BuildWebQuery({}, {});
    // An empty address leaves the page name at the very start of the query; rfind from position 0
    // tests for that prefix.
    EXPECT_EQ(empty.rfind("beldaro_kaydet.php?firmakodu=&webkayitno=&", 0), 0u) << empty;
    EXPECT_NE(empty.find("&webgeltarih=%20-%20&"), std::string::npos) << empty;
}

TEST(WebQuery, AnswersAreJudgedAfterNormalisation) {
    LocalServer server([](const std::string& line) {
        // Only record 1 gets a lowercase answer with a line break, so the first result shows the
        // trimming and upper-casing that SendWebQuery applies.
        return line.find("webkayitno=1&") != std::string::npos ? std::string("okey\r\n")
                                                               : std::string("HATA");
    });
    const auto client = http::MakeCurlHttpClient();
    WebRecordValues one;
    one.recordNo = "1";
    WebRecordValues two;
    two.recordNo = "2";
    const WebTarget target{server.Address(), "F", "p"};
    const auto first = SendWebQuery(*client, BuildWebQuery(target, one));
    const auto second = SendWebQuery(*client, BuildWebQuery(target, two));
    EXPECT_EQ(first, "OKEY");
    EXPECT_TRUE(WebStored(first));
    EXPECT_EQ(second, "HATA");
    EXPECT_FALSE(WebStored(second));
    // WebStored wants the exact word, so trailing punctuation makes it false.
    EXPECT_FALSE(WebStored("OKEY."));
    ASSERT_EQ(server.Lines().size(), 2u);
    // The query travels in the request line of a POST, not in a body.
    EXPECT_EQ(server.Lines()[0].rfind("POST /beldaro_kaydet.php?firmakodu=F&webkayitno=1&", 0), 0u);
}

TEST(WebQuery, OnlyWebAddressesAreOpened) {
    const auto client = http::MakeCurlHttpClient();
    // None of these addresses has an http or https scheme. Each gives 'HATA', the same text a
    // failing server returns, and no server runs in this test.
    for (const char* address : {"", "ftp://127.0.0.1/", "file:///etc/", "servis.example/"}) {
        EXPECT_EQ(SendWebQuery(*client, BuildWebQuery({address, "F", "p"}, {})), "HATA") << address;
    }
    // The scheme test ignores case.
    EXPECT_TRUE(IsWebAddress("HTTP://a/"));
    EXPECT_TRUE(IsWebAddress("https://a/"));
}

}  // namespace
}  // namespace kavorin::web_upload
