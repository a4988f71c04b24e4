#include "lists/Form9Query.h"

#include <array>
#include <stdexcept>

#include "common/Numbers.h"
#include "common/Text.h"
#include "common/Utf8.h"
#include "platform/db/ContainsSearch.h"
#include "platform/db/SqlText.h"

namespace kavorin::lists {

namespace {

constexpr std::string_view kCapped =
    "SELECT TOP 250 gseveservis,Kayitno,Gelyer,adsoy,Geltar,Kategori,Marka,Model,SeriNo,Durumu,"
    "Toplam FROM Kayit WHERE ";
constexpr std::string_view kUncapped =
    "SELECT gseveservis,Kayitno,Gelyer,adsoy,Geltar,Kategori,Marka,Model,SeriNo,Durumu,Toplam "
    "FROM Kayit WHERE ";

enum class Match { Number, StartsWith, Contains, DigitsStartWith };

struct KeyRow {
    SearchKey key;
    bool capped;
    std::string_view field;
    Match match;
};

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
    std::string_view orderBy;
};
constexpr std::array<SortRow, 4> kSorts{{
    {"Geliş Tarihine Göre", " ORDER BY Geltar"},
    {"Müşteri Adına Göre", " ORDER BY adsoy"},
    {"Seri Numarasına Göre", " ORDER BY SeriNo"},
    {"Kayıt Numarasına Göre", " ORDER BY Kayitno"},
}};
constexpr std::array<std::string_view, 4> kSortTexts{kSorts[0].text, kSorts[1].text, kSorts[2].text,
                                                     kSorts[3].text};

const KeyRow& Row(SearchKey key) {
    for (const KeyRow& r : kKeys)
        if (r.key == key) return r;
    throw std::invalid_argument("no search key");
}

// The condition after the head; nothing when the value is too short.
std::optional<std::string> Condition(const KeyRow& row, std::string_view boxText) {
    const std::string field(row.field);
    switch (row.match) {
        case Match::Number: {
            const std::string n = SearchRecordNo(boxText);
            if (n.empty()) return std::nullopt;
            return field + " = " + n;
        }
        case Match::DigitsStartWith: {
            const std::string d = SearchPhoneDigits(boxText);
            if (d.size() < 5) return std::nullopt;
            return field + " LIKE '" + db::SqlText(d) + "*'";
        }
        case Match::StartsWith: {
            const std::string_view t = common::TrimBlanks(boxText);
            if (t.empty()) return std::nullopt;
            return field + " LIKE '" + db::SqlText(t) + "*'";
        }
        case Match::Contains: {
            // Through the contains index of the column, where it has one.
            const std::string_view t = common::TrimBlanks(boxText);
            if (t.empty()) return std::nullopt;
            return db::ContainsCondition(field, t);
        }
    }
    return std::nullopt;
}

}  // namespace

std::string SearchRecordNo(std::string_view boxText) {
    const double n = common::Val(boxText);
    if (!(n > 0)) return {};
    return common::Trimmed(common::Str(n));
}

std::string SearchPhoneDigits(std::string_view boxText) {
    return common::CleanNumber(boxText);
}

std::optional<std::string> SearchQuery(SearchKey key, std::string_view boxText) {
    const KeyRow& row = Row(key);
    auto condition = Condition(row, boxText);
    if (!condition) return std::nullopt;
    return std::string(row.capped ? kCapped : kUncapped) + *condition;
}

std::span<const std::string_view> SearchSortOrders() {
    return kSortTexts;
}

std::string SearchRunText(std::string_view stored, bool hideCompleted, int sortIndex,
                          bool ascending) {
    std::string sql(stored);
    if (hideCompleted) sql += " AND Durumu <> 'TAMAMLANDI'";
    if (sortIndex >= 0 && sortIndex < static_cast<int>(kSorts.size()))
        sql += kSorts[static_cast<std::size_t>(sortIndex)].orderBy;
    sql += ascending ? " ASC;" : " DESC;";
    return sql;
}

int SearchWait(std::string_view highestRecordNo, int current) {
    const double highest = common::Val(highestRecordNo);
    int wait = current;
    if (highest > 1000) wait = 200;
    if (highest > 5000) wait = 300;
    if (highest > 9999) wait = 500;
    return wait;
}

}  // namespace kavorin::lists
