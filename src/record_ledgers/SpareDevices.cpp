/*
 * Builds the list queries for spare devices and performs the lend and return writes on yedekcihaz.
 * With no filter, the list queries are fixed SQL text. A brand or serial filter turns them into a
 * prefix NameSearch, and the free-device variant adds the empty-holder condition. LendSpareDevice
 * checks the row's holder before writing, and ReturnSpareDevice clears the row found by record
 * number.
 */
#include "record_ledgers/SpareDevices.h"

#include <array>
#include <cmath>

#include "common/Numbers.h"
#include "common/Utf8.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/forms/Controls.h"

namespace kavorin::record_ledgers {

namespace {

constexpr std::string_view kSelect =
    "SELECT ycid,ycmarka,ycmodel,ycserino,ycdurum,yckayno FROM yedekcihaz";
constexpr std::string_view kOrder = " ORDER BY ycid;";
// A device is free only when its holder is the empty string; a Null holder does not match this
// condition.
constexpr std::string_view kFree = "yckayno = ''";

// The devices whose brand or serial number begins with the search text, in the order of the key.
db::NameSearch Search(SpareFilter filter, std::string_view search, std::string_view condition) {
    db::NameSearch devices;
    devices.table = "yedekcihaz";
    devices.columns = {"ycid", "ycmarka", "ycmodel", "ycserino", "ycdurum", "yckayno"};
    devices.column = filter == SpareFilter::Brand ? "ycmarka" : "ycserino";
    devices.match = db::NameSearch::Match::StartsWith;
    devices.term = std::string(search);
    devices.condition = std::string(condition);
    devices.order = {{"ycid"}};
    return devices;
}

}  // namespace

db::ListQuery SpareListQuery(SpareFilter filter, std::string_view search) {
    // With SpareFilter::None the search text is ignored entirely.
    if (filter == SpareFilter::None) return std::string(kSelect) + std::string(kOrder);
    return Search(filter, search, "");
}

db::ListQuery FreeSpareQuery(SpareFilter filter, std::string_view search) {
    if (filter == SpareFilter::None)
        return std::string(kSelect) + " WHERE " + std::string(kFree) + std::string(kOrder);
    return Search(filter, search, kFree);
}

long long KeyOf(std::string_view text) {
    const double v = common::Val(text);
    // Example: 12.7 gives 12. A text reading 0.5 passes ReadsAsKey, yet gives 0 here, because a
    // key needs a value of at least 1.
    return v >= 1 ? static_cast<long long>(std::floor(v)) : 0;
}

bool ReadsAsKey(std::string_view text) {
    return common::Val(text) > 0;
}

LendOutcome LendSpareDevice(const db::Database& db, long long ycid, std::string_view recordNo) {
    db::Recordset rs(db, "SELECT * FROM yedekcihaz WHERE ycid=" + std::to_string(ycid) + ";");
    if (rs.Eof()) return LendOutcome::Missing;
    // Free means an empty text; a Null or another record's number is not free.
    const std::string holder(common::TrimBlanks(rs.Text("yckayno")));
    // The holder is compared after trimming. A row already lent under this same record number is
    // written again, not reported as Taken.
    if (rs.IsNull("yckayno") || (!holder.empty() && holder != recordNo)) return LendOutcome::Taken;
    rs.Edit();
    rs.Set("ycdurum", std::string(kWithCustomer));
    rs.Set("yckayno", std::string(recordNo));
    rs.Update();
    return LendOutcome::Lent;
}

bool ReturnSpareDevice(const db::Database& db, std::string_view recordNo) {
    // The record number is quoted through db::SqlText. Only the first matching row is freed; any
    // other row under the same number stays lent.
    db::Recordset rs(db, "SELECT * FROM yedekcihaz WHERE yckayno='" + db::SqlText(recordNo) + "';");
    if (rs.Eof()) return false;
    rs.Edit();
    rs.Set("ycdurum", std::string(kInWorkshop));
    // An empty text, not Null, is written, so the device matches the free-device condition again.
    rs.Set("yckayno", std::string());
    rs.Update();
    return true;
}

}  // namespace kavorin::record_ledgers
