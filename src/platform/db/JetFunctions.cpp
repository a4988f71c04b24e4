// The collation and SQL functions that give SQLite the text and date rules of the Jet dialect.
// Built into the program and into the loadable extension: only SqliteApi.h speaks to SQLite.

#include "platform/db/SqliteApi.h"

#include <cstdint>
#include <optional>
#include <string>

#include "platform/db/JetFunctions.h"
#include "platform/db/TurkishText.h"

namespace kavorin::db {
namespace {

std::string_view TextArg(sqlite3_value* v) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? std::string_view(p, static_cast<std::size_t>(sqlite3_value_bytes(v)))
             : std::string_view();
}

int CollateTurkish(void* arg, int na, const void* a, int nb, const void* b) {
    const auto* coll = static_cast<const TurkishCollator*>(arg);
    return coll->Compare(
        std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(na)),
        std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(nb)));
}

// Frees what a collation or function keeps (a pattern kept with a statement, the collator or
// the scratch buffer kept with the connection).
template <class T>
void Delete(void* p) {
    std::unique_ptr<T>(static_cast<T*>(p));
}

// like(pattern, text): Jet wildcards, Turkish case-insensitive; the pattern is compiled once per
// statement.
void LikeFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return;  // Null
    auto* cached = static_cast<std::shared_ptr<const void>*>(sqlite3_get_auxdata(ctx, 0));
    std::shared_ptr<const void> compiled;
    if (cached) {
        compiled = *cached;
    } else {
        compiled = CompileJetLike(TextArg(argv[0]));
        sqlite3_set_auxdata(ctx, 0,
                            std::make_unique<std::shared_ptr<const void>>(compiled).release(),
                            Delete<std::shared_ptr<const void>>);
    }
    auto& scratch = *static_cast<std::vector<UChar32>*>(sqlite3_user_data(ctx));
    sqlite3_result_int(ctx, MatchJetLike(compiled.get(), TextArg(argv[1]), scratch));
}

struct DateParts {
    int y, m, d;
    double dayFraction;  // time of day
    bool hasTime;
};

std::optional<DateParts> ParseIsoArg(sqlite3_value* v) {
    if (sqlite3_value_type(v) != SQLITE_TEXT) return std::nullopt;
    const std::string_view s = TextArg(v);
    const auto num = [&](std::size_t from, std::size_t n, int& out) {
        out = 0;
        for (std::size_t i = from; i < from + n; ++i) {
            if (i >= s.size() || s[i] < '0' || s[i] > '9') return false;
            out = out * 10 + (s[i] - '0');
        }
        return true;
    };
    DateParts p{};
    if (s.size() < 10 || s[4] != '-' || s[7] != '-' || !num(0, 4, p.y) || !num(5, 2, p.m) ||
        !num(8, 2, p.d))
        return std::nullopt;
    if (s.size() >= 16 && s[10] == ' ' && s[13] == ':') {
        int h = 0, mi = 0, se = 0;
        if (num(11, 2, h) && num(14, 2, mi)) {
            if (s.size() >= 19 && s[16] == ':') num(17, 2, se);
            p.dayFraction = (h * 3600 + mi * 60 + se) / 86400.0;
            p.hasTime = true;
        }
    }
    return p;
}

std::int64_t DayNumber(int y, int m, int d) {
    // Days since 1970-01-01 in the proleptic Gregorian calendar; a day or month past its end
    // ("2024-02-30", "2024-13-01", "2000-03-00") counts on from the last one.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

template <int Part>
void DatePartFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto p = ParseIsoArg(argv[0]);
    if (!p) return;  // Null
    sqlite3_result_int(ctx, Part == 0 ? p->y : Part == 1 ? p->m : p->d);
}

// a - b: the days between two dates, else the numeric difference.
void MinusFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return;
    const auto a = ParseIsoArg(argv[0]);
    const auto b = ParseIsoArg(argv[1]);
    if (a && b) {
        const std::int64_t days = DayNumber(a->y, a->m, a->d) - DayNumber(b->y, b->m, b->d);
        if (!a->hasTime && !b->hasTime)
            sqlite3_result_int64(ctx, days);
        else
            sqlite3_result_double(ctx, static_cast<double>(days) + a->dayFraction - b->dayFraction);
        return;
    }
    const int ta = sqlite3_value_numeric_type(argv[0]);
    const int tb = sqlite3_value_numeric_type(argv[1]);
    if (ta == SQLITE_INTEGER && tb == SQLITE_INTEGER)
        sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]) - sqlite3_value_int64(argv[1]));
    else
        sqlite3_result_double(ctx, sqlite3_value_double(argv[0]) - sqlite3_value_double(argv[1]));
}

// TRFOLD(text): the text as Jet LIKE compares it (TurkishFold); Null stays Null. The contains
// indexes hold it.
void FoldFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return;
    const std::string folded = TurkishFold(TextArg(argv[0]));
    sqlite3_result_text(ctx, folded.data(), static_cast<int>(folded.size()), SQLITE_TRANSIENT);
}

// TRNOCASE_VERSION(): the version of ICU's rules TRNOCASE orders by (TurkishCollator::Version),
// which a data file records beside its indexes.
void CollationVersionFunction(sqlite3_context* ctx, int, sqlite3_value**) {
    const auto& version = *static_cast<const std::string*>(sqlite3_user_data(ctx));
    sqlite3_result_text(ctx, version.data(), static_cast<int>(version.size()), SQLITE_STATIC);
}

}  // namespace

int RegisterJetFunctions(sqlite3* db) {
    constexpr int kFlags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    auto collator = std::make_unique<TurkishCollator>();
    auto version = std::make_unique<std::string>(collator->Version());
    int rc = sqlite3_create_collation_v2(db, "TRNOCASE", SQLITE_UTF8, collator.get(),
                                         CollateTurkish, Delete<TurkishCollator>);
    if (rc != SQLITE_OK) return rc;  // the collator was not taken
    collator.release();
    // A function that is not taken frees its data itself.
    rc = sqlite3_create_function_v2(db, "like", 2, kFlags,
                                    std::make_unique<std::vector<UChar32>>().release(),
                                    LikeFunction, nullptr, nullptr, Delete<std::vector<UChar32>>);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "YEAR", 1, kFlags, nullptr, DatePartFunction<0>, nullptr,
                                     nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "MONTH", 1, kFlags, nullptr, DatePartFunction<1>, nullptr,
                                     nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "DAY", 1, kFlags, nullptr, DatePartFunction<2>, nullptr,
                                     nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "JETMINUS", 2, kFlags, nullptr, MinusFunction, nullptr,
                                     nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "TRFOLD", 1, kFlags, nullptr, FoldFunction, nullptr,
                                     nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "TRNOCASE_VERSION", 0, kFlags, version.release(),
                                        CollationVersionFunction, nullptr, nullptr,
                                        Delete<std::string>);
    return rc;
}

}  // namespace kavorin::db
