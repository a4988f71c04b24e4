// The date readers on any text: what reads as a date is written back as a text that reads as
// the same date, and every routine that takes a date text answers without failing.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/Dates.h"
#include "platform/db/JetSql.h"
#include "platform/regional/Regional.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kavorin;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::chrono::year_month_day today{std::chrono::year{2024}, std::chrono::month{3},
                                            std::chrono::day{15}};

    if (const auto date = common::ReadDate(text)) {
        const std::string shown = common::DateText(date->date);
        const auto again = common::ReadDate(shown);
        if (!again || again->date != date->date) std::abort();
        const std::string literal = common::JetDate(text);
        const auto iso = db::JetDateLiteralToIso(literal.substr(1, literal.size() - 2));
        if (!iso) std::abort();
    }
    const std::string expanded = common::ExpandShortDate(text);
    if (!expanded.empty() && !common::IsDate(expanded)) std::abort();
    (void)common::MonthEnd(text, today);
    (void)common::YearStart(text, today);
    (void)common::FormatTime(text);
    (void)common::WorkingDaysSince(text, "1111111111", today);
    (void)common::WorkingDaysBack(text, "", today);

    static const auto regional = regional::MakeTurkishRegionalSettings();
    if (const auto d = regional->ParseShortDate(text)) {
        if (regional->ParseShortDate(regional->FormatShortDate(*d)) != d) std::abort();
    }
    if (const auto t = regional->ParseTime(text)) {
        if (regional->ParseTime(regional->FormatTime(*t)) != t) std::abort();
    }
    if (const auto iso = db::TypedDateToIso(text)) {
        if (!db::IsoToShortDate(*iso)) std::abort();
    }
    return 0;
}
