// The date readers on any text: the screens and the data layer read a typed date by one grammar,
// what reads as a date is stored, shown and put into a query as that same date, and every routine
// that takes a date text answers without failing.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/Dates.h"
#include "platform/db/JetSql.h"
#include "platform/regional/Regional.h"
#include "platform/regional/TypedDate.h"

namespace {

using namespace kavorin;

void Require(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::chrono::year_month_day today{std::chrono::year{2024}, std::chrono::month{3},
                                            std::chrono::day{15}};

    const auto typed = regional::ReadTypedDate(text);
    const auto date = common::ReadDate(text);
    Require(typed.has_value() == date.has_value());
    if (typed) {
        // The stored text is shown as a text that reads as the same value.
        const std::string stored = regional::StoredDateText(typed->value);
        const auto shown = db::IsoToShortDate(stored);
        Require(shown.has_value());
        const auto again = regional::ReadTypedDate(*shown);
        Require(again && again->value == typed->value);
        // The short date text and the query's literal name the same day.
        const auto day = common::ReadDate(common::DateText(date->date));
        Require(day && day->date == date->date);
        const std::string literal = common::JetDate(text);
        Require(db::JetDateLiteralToIso(literal.substr(1, literal.size() - 2)) ==
                stored.substr(0, 10));
    }
    const std::string expanded = common::ExpandShortDate(text);
    Require(expanded.empty() || common::IsDate(expanded));
    if (const auto completed = common::CompleteDate(text); completed && !completed->empty())
        Require(common::IsDate(*completed));
    (void)common::MonthEnd(text, today);
    (void)common::YearStart(text, today);
    (void)common::FormatTime(text);
    (void)common::WorkingDaysSince(text, "1111111111", today);
    (void)common::WorkingDaysBack(text, "", today);

    static const auto regional = regional::MakeTurkishRegionalSettings();
    if (const auto d = regional->ParseShortDate(text)) {
        Require(regional->ParseShortDate(regional->FormatShortDate(*d)) == d);
    }
    if (const auto t = regional->ParseTime(text)) {
        Require(regional->ParseTime(regional->FormatTime(*t)) == t);
    }
    return 0;
}
