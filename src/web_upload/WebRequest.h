#pragma once
// The upload request of one service record: its address with the record's values as query pairs,
// and how the server's answer is judged.

#include <array>
#include <string>
#include <string_view>

namespace kavorin::http {
class HttpClient;
}

namespace kavorin::web_upload {

// The sixteen record values of a request in their sending form, before trimming.
struct WebRecordValues {
    std::string recordNo;      // webkayitno
    std::string name;          // webadsoy
    std::string make;          // webmarka
    std::string model;         // webmodel
    std::string serialNo;      // webserino
    std::string phone1;        // webtel1
    std::string phone2;        // webtel2
    std::string warranty;      // webgaranti
    std::string arrivalDate;   // webgeltarih, first half
    std::string arrivalTime;   // webgeltarih, second half
    std::string repairDate;    // webonartarih
    std::string deliveryDate;  // webteslimtarih
    std::string status;        // webdurumu
    std::string complaint;     // websikayet
    std::string workDone;      // webyapislem
    std::string origin;        // webgelyer
    std::string fee;           // webucret
};

// Where a request goes and who sends it.
struct WebTarget {
    std::string address;      // the server address, the file name follows it directly
    std::string companyCode;  // firmakodu, trimmed when used
    std::string password;     // webpass
};

// The answer that means the server stored the record.
inline constexpr std::string_view kWebStored = "OKEY";

// The request address: address, "beldaro_kaydet.php?" and the eighteen pairs key=value&. Every
// value is trimmed and percent-encoded as UTF-8, so that a "&" or "=" in a value stays in it.
std::string BuildWebQuery(const WebTarget& target, const WebRecordValues& values);

// The server address is one the program may open: it begins with http:// or https://.
bool IsWebAddress(std::string_view address);

// Posts the request and gives back the normalised answer; "HATA" when it fails or the address
// is not an http or https one.
std::string SendWebQuery(http::HttpClient& client, std::string_view url);

inline bool WebStored(std::string_view answer) {
    return answer == kWebStored;
}

}  // namespace kavorin::web_upload
