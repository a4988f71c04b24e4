#pragma once
// The query text of the detailed query report: a fixed select list of 33 service-record fields,
// a fragment for each filter that is set, exactly one date condition and one sort order, built
// from the report's choices alone (no database, no screen).

#include <chrono>
#include <span>
#include <string>
#include <string_view>

namespace kavorin::lists {

// The text a filter list shows when it adds no condition.
inline constexpr std::string_view kAllEntries = "HEPSİ";

// The record date that the date condition tests.
enum class DetailDateField { Arrival, RepairEnd, Delivery, SentOut, BackIn };
// The form of the date condition: a calendar month, a range of days or a calendar year.
enum class DetailPeriod { Month, Range, Year };

// The report's choices, as its lists, check boxes, options and pickers show them.
struct DetailChoices {
    // Filter lists: the text each shows ("HEPSİ" for no condition).
    std::string dealer{kAllEntries};
    std::string status{kAllEntries};
    std::string deviceType{kAllEntries};
    std::string brand{kAllEntries};
    std::string outsideService{kAllEntries};
    std::string repairResult{kAllEntries};
    std::string model{kAllEntries};
    std::string delivery{kAllEntries};
    std::string warranty{kAllEntries};  // "GARANTİLİ", "SERVİS GARANTİLİ", "GARANTİSİZ"
    std::string technician{kAllEntries};
    int serviceKind = 0;    // 0 all, 1 on-site service, 2 normal service
    bool repeated = false;  // only devices that came more than once
    bool byCargo = false;   // only devices that came by cargo

    DetailDateField dateField = DetailDateField::Arrival;
    DetailPeriod period = DetailPeriod::Month;
    unsigned month = 1;                      // 1 to 12, with `monthYear`
    std::string monthYear;                   // four digits
    std::chrono::year_month_day firstDay{};  // the range, both days included
    std::chrono::year_month_day lastDay{};
    std::string year;  // four digits, for the yearly form
    std::string sort{"Geliş Tarihine Göre"};
};

// The eleven sort orders, in the order the report's sort list offers them.
std::span<const std::string_view> DetailSortOrders();

// How a calendar month or year is written: as the month and year of the date field, or as the
// range of its days (first day included, the first day after it not), which selects the same
// records and lets the database read the date field's index instead of every record.
enum class DateForm { Calendar, Range };

// The whole SELECT text of the report. A sort text that is not one of the eleven orders raises
// std::invalid_argument (the list offers no other).
std::string DetailQuery(const DetailChoices& choices, DateForm form = DateForm::Calendar);

}  // namespace kavorin::lists
