#pragma once
// The cash report's sums: for a range of days or a month, the payments on on-site and
// normal-service records, one line per income and expense type with entries, the totals and the
// cash balance, each line split into cash, credit card and bank. Every figure is one SUM over
// `Kasa`; the drill-down lists the entries behind a line.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/DateTime.h"

namespace kavorin::db {
class Database;
}

namespace kavorin::cash {

// The period of a report: a range of days (both included) or a month of a year.
struct ReportPeriod {
    bool byMonth = false;
    forms::DateTime first;  // the range
    forms::DateTime last;
    int month = 1;     // 1 to 12
    std::string year;  // the year as the year list shows it
};

// The SUM of one payment kind ("P", "K", "B") of the service payments ("DSG" or "NSG").
std::string ServiceKindQuery(const ReportPeriod& period, std::string_view kind,
                             std::string_view payment);
// The SUM of all entries of a type of kind "GELIR" or "GIDER", whatever their payment kind.
std::string TypeTestQuery(const ReportPeriod& period, std::string_view kind, std::string_view type);
// The SUM of one payment kind of a type.
std::string TypeKindQuery(const ReportPeriod& period, std::string_view kind, std::string_view type,
                          std::string_view payment);
// The first type of the entries of a kind ("GELIR" or "GIDER") after `after` in the order of
// the types (the first of all without it).
std::string NextTypeQuery(std::string_view kind, const std::optional<std::string>& after);
// The entries behind a summary line: those of one type, or, for "TOPLAM" and "KASA", every entry
// of the period.
std::string EntriesQuery(const ReportPeriod& period, std::string_view label);

// A line of the summary grid: its title (column 1), the three payment kind cells (columns 2 to
// 4), the income and the expense total cells (columns 6 and 7). A separator line is all empty.
struct ReportLine {
    std::string title;
    std::array<std::string, 3> kinds;
    std::string income;
    std::string expense;
};

// The summary's lines, in the order the grid shows them. The income and expense types are the
// pick-lists'; the types of the period's entries that the lists lack (the invoice postings' own
// types, a type removed since) follow them, so the totals and the balance are those of the whole
// cash book. A month is summed as the range of its days. A type named twice in a list gets one
// line. Throws db::DbError when a query fails.
std::vector<ReportLine> SummaryLines(const db::Database& db, const ReportPeriod& period,
                                     const std::vector<std::string>& incomeTypes,
                                     const std::vector<std::string>& expenseTypes);

// The type whose entries a summary line lists: the service lines' titles name their stored
// types ("DIŞ SERVİS GELİRİ" -> "DIS SERVIS"); every other title is the type itself.
std::string LineType(std::string_view title);

}  // namespace kavorin::cash
