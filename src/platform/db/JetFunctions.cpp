// The collation and SQL functions that give SQLite the text and date rules of the Jet dialect.
// Built into the program and into the loadable extension: only SqliteApi.h speaks to SQLite.

#include "platform/db/SqliteApi.h"

#include <algorithm>
#include <charconv>
#include <cmath>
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

// |v| rounded half away from zero to n decimals (0 to 30) on its 15 significant digits: 1.005
// gives 1.01, as the server's round() (common.sql) and the program's amounts give it. A value
// that is not within a hair of a half is rounded in its binary form, which gives the same: the
// 15 digits and the product with the power of ten differ from the exact value by less than the
// hair. A half, or near one, is rounded on the digits themselves.
double RoundHalfAway(double v, int n) {
    constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const double mag = std::fabs(v);
    // Past 2^52 a double holds no fraction: nothing to round.
    if (!std::isfinite(v) || mag == 0.0 || mag >= 4503599627370496.0) return v;
    if (n <= 9) {
        const double y = mag * kPow10[n];
        const double whole = std::floor(y);
        if (y < 1e15 && std::fabs(y - whole - 0.5) > y * 1e-14) {
            const double r = (y - whole > 0.5 ? whole + 1.0 : whole) / kPow10[n];
            return r == 0.0 ? 0.0 : std::copysign(r, v);
        }
    }
    // mag is about digits * 10^exp10, digits the 15 significant digits as a whole number.
    char buf[32];
    const char* end =
        std::to_chars(buf, buf + sizeof buf, mag, std::chars_format::scientific, 14).ptr;
    std::int64_t digits = buf[0] - '0';
    for (int i = 2; i < 16; ++i) digits = digits * 10 + (buf[i] - '0');
    int exp10 = 0;
    std::from_chars(buf + (buf[17] == '+' ? 18 : 17), end, exp10);
    exp10 -= 14;
    const int drop = -(exp10 + n);  // the digits past the n-th decimal
    double r = 0.0;
    if (drop <= 0) {
        std::from_chars(buf, end, r);  // no digit to drop: the 15 digits themselves
    } else if (drop <= 15) {
        const auto unit = static_cast<std::int64_t>(kPow10[drop]);
        std::int64_t kept = digits / unit;
        if ((digits % unit) * 2 >= unit) ++kept;
        if (n <= 22) {
            r = static_cast<double>(kept) / kPow10[n];
        } else {
            const std::string text = std::to_string(kept) + "e-" + std::to_string(n);
            std::from_chars(text.data(), text.data() + text.size(), r);
        }
    }  // else every digit lies past the n-th decimal and below its half: 0
    return r == 0.0 ? 0.0 : std::copysign(r, v);
}

// ROUND(x, n): x rounded half away from zero to n decimals (RoundHalfAway; n below 0 is 0, above
// 30 is 30); Null when either is Null. It takes the place of SQLite's own, which writes each
// value out as a text of up to 16 digits and reads it back: slow where the sums of a year's
// amounts round each record's, and where a value has more than 15 digits down to the decimals
// rounded, another answer than the server's.
void RoundFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return;
    const int n = std::clamp(sqlite3_value_int(argv[1]), 0, 30);
    sqlite3_result_double(ctx, RoundHalfAway(sqlite3_value_double(argv[0]), n));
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
        rc = sqlite3_create_function(db, "round", 2, kFlags, nullptr, RoundFunction, nullptr,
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
