#pragma once
// The queries of the device search: the query each search box builds from its own value (a
// search of its column, or for the record number a Jet text), the run's query with the
// completed-records condition and the sort order, and the wait before a run.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/db/NameSearch.h"

namespace kavorin::lists {

// The search keys, one per box (the name box searches customers or dealers by its option).
enum class SearchKey {
    RecordNo,
    SerialNo,
    Model,
    Customer,
    Dealer,
    TrackingNo,
    CargoNo,
    NationalId,
    Mobile,
    Telephone,
};

// The query that opens the search: the 250 newest records.
inline constexpr std::string_view kSearchStart =
    "SELECT TOP 250 gseveservis,Kayitno,Gelyer,adsoy,Geltar,Kategori,Marka,Model,SeriNo,Durumu,"
    "Toplam FROM Kayit WHERE Kayitno > 0";

// The record number a record-number box holds: its text read as a leading number, written
// back trimmed ("" when the number is not above 0).
std::string SearchRecordNo(std::string_view boxText);
// The condition on `field` of the record number a record-number box holds: "field = n", n the
// box's text read as a leading number, in its digits ("" when it is not above 0). A number no
// record can have (a fraction, one beyond every key) is written as the whole numbers around it,
// which hold no record either: "field > 1 AND field < 2" for 1.5.
std::string RecordNoCondition(std::string_view field, std::string_view boxText);
// The digits a telephone box searches for (blanks and leading zeros dropped).
std::string SearchPhoneDigits(std::string_view boxText);

// The whole query of one key from its box's text; nothing when the value is too short (an empty
// box, a record number not above 0, fewer than five digits of a telephone number). The name box
// searches the customer's name for the text anywhere in it, every other box its column for the
// text at its start; the search boxes of the serial number, model, names, tracking and cargo
// numbers give at most 250 rows.
std::optional<db::ListQuery> SearchQuery(SearchKey key, std::string_view boxText);

// The sort list's entries in their order.
std::span<const std::string_view> SearchSortOrders();

// The query a run sends: the stored query, without completed records when asked, in the order
// of the sort entry at `sortIndex` and the direction.
db::ListQuery SearchRunQuery(const db::ListQuery& stored, bool hideCompleted, int sortIndex,
                             bool ascending);

// The wait before the next run, from the highest record number (the main screen's count) and
// the wait in force: above 1000 records 200 ms, above 5000 300 ms, above 9999 500 ms.
int SearchWait(std::string_view highestRecordNo, int current);

}  // namespace kavorin::lists
