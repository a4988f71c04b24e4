/*
 * Turns the text of each device-search box into a list query, and reshapes a stored query before
 * each run. A fixed key table gives each key its column, its match kind and whether its rows are
 * capped. The record-number key becomes Jet SQL text and every other key becomes a db::NameSearch.
 * SearchRunQuery adds the open-only condition and the sort column to either form, and SearchWait
 * scales the pause before a run.
 */
#include "lists/Form9Query.h"

#include <array>
#include <limits>
#include <stdexcept>

#include "common/Numbers.h"
#include "common/Text.h"
#include "common/Utf8.h"

namespace kavorin::lists {

namespace {

// The head of the record-number query: the same columns as kSearchStart but with no TOP, and it
// ends in WHERE so that the text from RecordNoCondition completes it.
constexpr std::string_view kUncapped =
    "SELECT gseveservis,Kayitno,Gelyer,adsoy,Geltar,Kategori,Marka,Model,SeriNo,Durumu,Toplam "
    "FROM Kayit WHERE ";
// The fields of every query, in the order of the grid's columns.
constexpr std::array<const char*, 11> kFields = {"gseveservis", "Kayitno",  "Gelyer", "adsoy",
                                                 "Geltar",      "Kategori", "Marka",  "Model",
                                                 "SeriNo",      "Durumu",   "Toplam"};
constexpr long kCap = 250;  // the rows of a capped search
constexpr std::string_view kOpenOnly = "Durumu <> 'TAMAMLANDI'";

enum class Match { Number, StartsWith, Contains, DigitsStartWith };

// One search key's row: capped picks kCap as the row limit, field is the column searched, and
// match is how the box's text is compared.
struct KeyRow {
    SearchKey key;
    bool capped;
    std::string_view field;
    Match match;
};

// Holds one row for each of the ten SearchKey values, so Row finds every declared key.
constexpr std::array<KeyRow, 10> kKeys{{
    {SearchKey::RecordNo, false, "Kayitno", Match::Number},
    {SearchKey::SerialNo, true, "SeriNo", Match::StartsWith},
    {SearchKey::Model, true, "Model", Match::StartsWith},
    {SearchKey::Customer, true, "adsoy", Match::Contains},
    {SearchKey::Dealer, true, "Gelyer", Match::StartsWith},
    {SearchKey::TrackingNo, true, "takipno", Match::StartsWith},
    {SearchKey::CargoNo, true, "kargoirsaliye", Match::StartsWith},
    {SearchKey::NationalId, false, "mustcno", Match::StartsWith},
    {SearchKey::Mobile, false, "Ceptel", Match::DigitsStartWith},
    {SearchKey::Telephone, false, "Evtel", Match::DigitsStartWith},
}};

struct SortRow {
    std::string_view text;
    std::string_view column;
};
constexpr std::array<SortRow, 4> kSorts{{
    {"Geliş Tarihine Göre", "Geltar"},
    {"Müşteri Adına Göre", "adsoy"},
    {"Seri Numarasına Göre", "SeriNo"},
    {"Kayıt Numarasına Göre", "Kayitno"},
}};
// The texts alone, stored side by side, so that SearchSortOrders can return a span of string_view;
// they must stay in the same order as kSorts, because the sort list's index picks a row of kSorts.
constexpr std::array<std::string_view, 4> kSortTexts{kSorts[0].text, kSorts[1].text, kSorts[2].text,
                                                     kSorts[3].text};

const KeyRow& Row(SearchKey key) {
    for (const KeyRow& r : kKeys)
        if (r.key == key) return r;
    // Reached only for a value outside the declared keys.
    throw std::invalid_argument("no search key");
}

// The search of a box's value; nothing when the value is too short.
std::optional<db::NameSearch> Search(const KeyRow& row, std::string_view boxText) {
    db::NameSearch search;
    search.table = "Kayit";
    search.columns.assign(kFields.begin(), kFields.end());
    search.column = std::string(row.field);
    search.limit = row.capped ? kCap : 0;
    // Telephone keys search the cleaned digits and need at least five of them; other keys need
    // only a trimmed text that is not empty.
    if (row.match == Match::DigitsStartWith) {
        search.term = SearchPhoneDigits(boxText);
        if (search.term.size() < 5) return std::nullopt;
    } else {
        search.term = std::string(common::TrimBlanks(boxText));
        if (search.term.empty()) return std::nullopt;
    }
    // Only Contains maps to a contains search; StartsWith and DigitsStartWith both search from the
    // start of the column.
    search.match = row.match == Match::Contains ? db::NameSearch::Match::Contains
                                                : db::NameSearch::Match::StartsWith;
    return search;
}

}  // namespace

std::string SearchRecordNo(std::string_view boxText) {
    const double n = common::Val(boxText);
    // The negated test also rejects NaN, since every comparison with NaN is false.
    if (!(n > 0)) return {};
    return common::Trimmed(common::Str(n));
}

std::string SearchPhoneDigits(std::string_view boxText) {
    return common::CleanNumber(boxText);
}

std::string RecordNoCondition(std::string_view field, std::string_view boxText) {
    const double n = common::Val(boxText);
    if (!(n > 0)) return {};
    const std::string f(field);
    // Every key of either engine lies below 2^63.
    if (n >= 9223372036854775808.0)
        return f + " > " + std::to_string(std::numeric_limits<long long>::max());
    const auto whole = static_cast<long long>(n);
    // For example, 7.25 gives whole = 7, which differs from 7.25, so it falls through to "field >
    // 7 AND field < 8"; a box of "42" gives "field = 42".
    if (static_cast<double>(whole) == n) return f + " = " + std::to_string(whole);
    // A fraction is no record's number: the whole numbers around it hold none either, and the
    // key's index answers them at once, where the key compared as a fraction is read from every
    // record.
    return f + " > " + std::to_string(whole) + " AND " + f + " < " + std::to_string(whole + 1);
}

std::optional<db::ListQuery> SearchQuery(SearchKey key, std::string_view boxText) {
    const KeyRow& row = Row(key);
    if (row.match == Match::Number) {
        const std::string condition = RecordNoCondition(row.field, boxText);
        if (condition.empty()) return std::nullopt;
        return db::ListQuery(std::string(kUncapped) + condition);
    }
    auto search = Search(row, boxText);
    if (!search) return std::nullopt;
    return db::ListQuery(std::move(*search));
}

std::span<const std::string_view> SearchSortOrders() {
    return kSortTexts;
}

db::ListQuery SearchRunQuery(const db::ListQuery& stored, bool hideCompleted, int sortIndex,
                             bool ascending) {
    // Any index outside kSorts, such as -1 for no choice, leaves the query unsorted.
    const bool sorted = sortIndex >= 0 && sortIndex < static_cast<int>(kSorts.size());
    const std::string_view column =
        sorted ? kSorts[static_cast<std::size_t>(sortIndex)].column : "";
    // The stored query is reused on every run, so its condition and order are replaced rather than
    // added to; switching hideCompleted on and then off again leaves no trace.
    if (const db::NameSearch* found = stored.Search()) {
        db::NameSearch search = *found;
        search.condition = hideCompleted ? std::string(kOpenOnly) : std::string();
        search.order.clear();
        if (sorted) search.order.push_back({std::string(column), !ascending});
        return search;
    }
    std::string sql = stored.Jet();
    // The Jet texts built here and kSearchStart all end in a WHERE condition, so the open-only
    // test is joined with AND.
    if (hideCompleted) sql += " AND " + std::string(kOpenOnly);
    if (sorted) sql += " ORDER BY " + std::string(column);
    sql += ascending ? " ASC;" : " DESC;";
    return sql;
}

int SearchWait(std::string_view highestRecordNo, int current) {
    const double highest = common::Val(highestRecordNo);
    int wait = current;
    // Each later threshold overwrites the earlier ones: 6000 sets 200, then 300; a value of 1000
    // or less keeps current.
    if (highest > 1000) wait = 200;
    if (highest > 5000) wait = 300;
    if (highest > 9999) wait = 500;
    return wait;
}

}  // namespace kavorin::lists
