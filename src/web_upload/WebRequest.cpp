#include "web_upload/WebRequest.h"

#include "common/HttpText.h"
#include "common/Utf8.h"
#include "platform/AsciiCase.h"
#include "platform/http/HttpClient.h"

namespace kavorin::web_upload {

namespace {

// Each pair ends with '&', so the finished address ends with one after the last pair.
void AppendEncoded(std::string& url, std::string_view key, std::string_view value) {
    url += key;
    url += '=';
    url += http::EncodeUrlValue(value);
    url += '&';
}

void AppendPair(std::string& url, std::string_view key, std::string_view value) {
    AppendEncoded(url, key, common::TrimBlanks(value));
}

}  // namespace

std::string BuildWebQuery(const WebTarget& target, const WebRecordValues& v) {
    // The page name is appended straight after the address, so the address needs its own closing
    // slash.
    std::string url = target.address;
    url += "beldaro_kaydet.php?";
    AppendPair(url, "firmakodu", target.companyCode);
    AppendPair(url, "webkayitno", v.recordNo);
    AppendPair(url, "webadsoy", v.name);
    AppendPair(url, "webmarka", v.make);
    AppendPair(url, "webmodel", v.model);
    AppendPair(url, "webserino", v.serialNo);
    AppendPair(url, "webtel1", v.phone1);
    AppendPair(url, "webtel2", v.phone2);
    AppendPair(url, "webgaranti", v.warranty);
    // Date and time are trimmed each; the separator keeps its blanks.
    AppendEncoded(url, "webgeltarih",
                  std::string(common::TrimBlanks(v.arrivalDate)) + " - " +
                      std::string(common::TrimBlanks(v.arrivalTime)));
    AppendPair(url, "webonartarih", v.repairDate);
    AppendPair(url, "webteslimtarih", v.deliveryDate);
    AppendPair(url, "webdurumu", v.status);
    AppendPair(url, "websikayet", v.complaint);
    AppendPair(url, "webyapislem", v.workDone);
    AppendPair(url, "webgelyer", v.origin);
    AppendPair(url, "webucret", v.fee);
    // The password goes as the last pair, encoded like the others.
    AppendPair(url, "webpass", target.password);
    return url;
}

bool IsWebAddress(std::string_view address) {
    const auto trimmed = common::TrimBlanks(address);
    return StartsWithNoCase(trimmed, "http://") || StartsWithNoCase(trimmed, "https://");
}

std::string SendWebQuery(http::HttpClient& client, std::string_view url) {
    // Any other address returns the failure text without contacting the server.
    if (!IsWebAddress(url)) return std::string(common::kHttpFailed);
    return common::HttpPost(client, url);
}

}  // namespace kavorin::web_upload
