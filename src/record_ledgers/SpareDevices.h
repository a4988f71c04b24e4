#pragma once
// The spare (loaner) devices of table `yedekcihaz`: their state words, the queries of the
// screens that list them, and the two writes that lend a device under a service record and take
// it back.

#include <string>
#include <string_view>

#include "platform/db/NameSearch.h"
#include "record_ledgers/LedgerSupport.h"

namespace kavorin::db {
class Database;
}

namespace kavorin::record_ledgers {

inline constexpr std::string_view kInWorkshop = "SERVİSTE";
inline constexpr std::string_view kWithCustomer = "MÜŞTERİDE";
// Shown when the device picked for lending was lent meanwhile under another record.
inline constexpr std::string_view kSpareTakenMessage =
    "Seçilen Yedek Cihaz Başka Bir Kayıtta Müşteriye Verilmiş. Yedek Cihaz Verilmedi...";

// Which search box built the query in force.
enum class SpareFilter { None, Brand, Serial };

// The spare-device list: every device, or those whose brand or serial number begins with the
// (trimmed) search text.
db::ListQuery SpareListQuery(SpareFilter filter, std::string_view search);
// The lend dialogs: free devices only (an empty `yckayno`), with the same searches.
db::ListQuery FreeSpareQuery(SpareFilter filter, std::string_view search);

// A hidden key field read as the leading number of its text; the key when it is above 0.
long long KeyOf(std::string_view text);
bool ReadsAsKey(std::string_view text);

// Lends the device with key `ycid` under the record: it must still be free when it is written.
enum class LendOutcome {
    Lent,     // the row now says "MÜŞTERİDE" and holds the record number
    Missing,  // no such row; nothing written
    Taken,    // the row is lent under a record already; nothing written
};
LendOutcome LendSpareDevice(const db::Database& db, long long ycid, std::string_view recordNo);
// Frees the first device lent under the record; false when none is.
bool ReturnSpareDevice(const db::Database& db, std::string_view recordNo);

}  // namespace kavorin::record_ledgers
