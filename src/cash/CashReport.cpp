/*
 * Builds the cash report's summary lines and the queries behind them. SummaryLines adds the two
 * service income lines, then a line for each income and expense type with entries in the period,
 * then the totals and the cash balance, with blank lines between groups. Each amount cell is a SUM
 * over Kasa for one payment code, rounded as shown before it is added. PeriodTail gives every
 * query the same date filter. EntriesQuery and LineType list the entries behind a chosen line.
 */
#include "cash/CashReport.h"

#include <chrono>
#include <functional>
#include <optional>

#include "common/Dates.h"
#include "common/Numbers.h"
#include "common/Text.h"
#include "common/Utf8.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"

namespace kavorin::cash {

namespace {

// These are the payment codes in the order of ReportLine's three kind cells.
constexpr std::array<std::string_view, 3> kPayments = {"P", "K", "B"};

struct ServiceLine {
    std::string_view title;
    std::string_view kind;
    std::string_view type;
};
// Each service line sums the rows whose kasaislem is its kind code. Its type is the kasaturu that
// LineType returns for its title.
constexpr std::array<ServiceLine, 2> kServiceLines{{
    {"DIŞ SERVİS GELİRİ", "DSG", "DIS SERVIS"},
    {"NORMAL SERVİS GELİRİ", "NSG", "NORMAL SERVIS"},
}};

std::string RangeTail(const ReportPeriod& p) {
    // Both bounds are inclusive, so entries on the first and last day count.
    return "kasatarih >=" + common::JetDate(p.first) +
           " AND kasatarih <= " + common::JetDate(p.last);
}

// A month as the range of its days, so that every figure reads the month from the date's index
// without working out MONTH() and YEAR() of each row; the same rows as those two give.
std::string MonthTail(const ReportPeriod& p) {
    // A year that is not one to four digits becomes 0: "2024" gives 2024, while "" or "20245" give
    // 0. The length cap keeps stoi in range.
    const int year =
        common::AllDigits(p.year) && !p.year.empty() && p.year.size() <= 4 ? std::stoi(p.year) : 0;
    const std::chrono::year_month month{std::chrono::year{year},
                                        std::chrono::month{static_cast<unsigned>(p.month)}};
    // month / last gives the month's last day, so no day arithmetic is needed; for example,
    // February 2024 ends on the 29th.
    return "kasatarih >=" + common::JetDate(std::chrono::year_month_day{month / 1}) +
           " AND kasatarih <= " +
           common::JetDate(std::chrono::year_month_day{month / std::chrono::last});
}

// The SUM a query gives; nothing when no entry matched (Null).
std::optional<double> Sum(const db::Database& db, const std::string& query) {
    db::Recordset rs(db, query, db::Recordset::ReadOnly{});
    // An Eof result or a Null first column both mean no entry matched.
    if (rs.Eof() || rs.IsNull(0)) return std::nullopt;
    return rs.Number(0);
}

// An amount as the "#,##0.00" format shows it, and the value it shows.
double Shown(double amount) {
    return common::RoundToKurus(amount).value_or(amount);
}

// Two type names are one type when they match as the database compares them (Turkish, without
// regard to case).
bool SameType(std::string_view a, std::string_view b) {
    // The texts are compared code point by code point after Turkish upper-casing, so texts of
    // different code point counts never match.
    std::u32string x = common::ToU32(a);
    std::u32string y = common::ToU32(b);
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (common::TurkishUpper(x[i]) != common::TurkishUpper(y[i])) return false;
    return true;
}

bool Holds(const std::vector<std::string>& list, std::string_view type) {
    for (const std::string& t : list)
        if (SameType(t, type)) return true;
    return false;
}

// The three payment kind cells of a line; returns the line total.
double FillKinds(const db::Database& db, ReportLine& line,
                 const std::function<std::string(std::string_view)>& query) {
    // Each sum is rounded before it is added, so the line total equals the sum of the shown cells.
    // A zero or negative sum leaves its cell empty but still enters the total.
    double total = 0;
    for (std::size_t i = 0; i < kPayments.size(); ++i) {
        const double amount = Shown(Sum(db, query(kPayments[i])).value_or(0));
        if (amount > 0) line.kinds[i] = common::FormatGrouped2(amount);
        total += amount;
    }
    return total;
}

// The lines of the income ("GELIR") or expense ("GIDER") types; adds their totals to `total`.
void TypeLines(const db::Database& db, const ReportPeriod& period, std::string_view kind,
               const std::vector<std::string>& listed, std::vector<ReportLine>& lines,
               double& total) {
    // The configured types come first, with duplicates removed as the database compares them, so
    // their order leads the lines.
    std::vector<std::string> types;
    for (const std::string& t : listed)
        if (!Holds(types, t)) types.push_back(t);
    // The types the book holds for this kind, one index step each; a type without entries in
    // the period gets no line below.
    std::optional<std::string> after;
    // Walks the kind's kasaturu values in sorted order with one TOP 1 query per step, each asking
    // for the first value above the last one. It ends when none is found.
    for (;;) {
        db::Recordset rs(db, NextTypeQuery(kind, after), db::Recordset::ReadOnly{});
        if (rs.Eof() || rs.IsNull(0)) break;
        after = rs.Text(0);
        if (!Holds(types, *after)) types.push_back(*after);
    }
    for (const std::string& type : types) {
        const auto test = Sum(db, TypeTestQuery(period, kind, type));
        // A type whose period sum is missing, zero or negative gets no line and adds nothing to
        // the total.
        if (!test || *test <= 0) continue;
        ReportLine line{type, {}, {}, {}};
        const double lineTotal = FillKinds(db, line, [&](std::string_view payment) {
            return TypeKindQuery(period, kind, type, payment);
        });
        (kind == "GELIR" ? line.income : line.expense) = common::FormatGrouped2(lineTotal);
        total += lineTotal;
        lines.push_back(std::move(line));
    }
}

}  // namespace

std::string PeriodTail(const ReportPeriod& period) {
    return period.byMonth ? MonthTail(period) : RangeTail(period);
}

std::string ServiceKindQuery(const ReportPeriod& period, std::string_view kind,
                             std::string_view payment) {
    return "SELECT SUM(kasatutar) FROM Kasa WHERE kasaodeme='" + std::string(payment) +
           "' AND kasaislem ='" + std::string(kind) + "' AND " + PeriodTail(period);
}

std::string TypeTestQuery(const ReportPeriod& period, std::string_view kind,
                          std::string_view type) {
    return "SELECT SUM(kasatutar) FROM Kasa WHERE kasaislem ='" + std::string(kind) +
           "' AND kasaturu ='" + db::SqlText(type) + "' AND " + PeriodTail(period);
}

std::string TypeKindQuery(const ReportPeriod& period, std::string_view kind, std::string_view type,
                          std::string_view payment) {
    return "SELECT SUM(kasatutar) FROM Kasa WHERE kasaodeme ='" + std::string(payment) +
           "' AND kasaislem ='" + std::string(kind) + "' AND kasaturu ='" + db::SqlText(type) +
           "' AND " + PeriodTail(period);
}

std::string NextTypeQuery(std::string_view kind, const std::optional<std::string>& after) {
    return "SELECT TOP 1 kasaturu FROM Kasa WHERE kasaislem ='" + std::string(kind) +
           "' AND kasaturu " +
           (after ? "> '" + db::SqlText(*after) + "'" : std::string("IS NOT NULL")) +
           " ORDER BY kasaturu;";
}

std::string EntriesQuery(const ReportPeriod& period, std::string_view label) {
    std::string q =
        "SELECT kasaid,kasaturu,kasatarih,kasauser,kasatutar,kasaodeme,kasabilgi,kasakayno FROM "
        "Kasa WHERE ";
    // The TOPLAM and KASA lines list every entry in the period. Any other label filters on
    // kasaturu, so service titles need LineType first.
    if (label == "TOPLAM" || label == "KASA")
        return q + PeriodTail(period) + " ORDER BY kasaislem;";
    return q + "kasaturu ='" + db::SqlText(label) + "' AND " + PeriodTail(period) +
           " ORDER BY kasaid;";
}

std::vector<ReportLine> SummaryLines(const db::Database& db, const ReportPeriod& period,
                                     const std::vector<std::string>& incomeTypes,
                                     const std::vector<std::string>& expenseTypes) {
    std::vector<ReportLine> lines;
    double income = 0;
    double expense = 0;
    for (const ServiceLine& service : kServiceLines) {
        // An empty line separates the second service line from the first.
        if (!lines.empty()) lines.emplace_back();
        ReportLine line{std::string(service.title), {}, {}, {}};
        const double total = FillKinds(db, line, [&](std::string_view payment) {
            return ServiceKindQuery(period, service.kind, payment);
        });
        line.income = common::FormatGrouped2(total);
        income += total;
        lines.push_back(std::move(line));
    }
    lines.emplace_back();
    TypeLines(db, period, "GELIR", incomeTypes, lines, income);
    lines.emplace_back();
    TypeLines(db, period, "GIDER", expenseTypes, lines, expense);
    lines.emplace_back();
    lines.push_back(
        {"TOPLAM", {}, common::FormatGrouped2(income), common::FormatGrouped2(expense)});
    // KASA is income minus expense, so it is negative when expenses are larger.
    lines.push_back({"KASA", {}, common::FormatGrouped2(income - expense), {}});
    return lines;
}

// A service title maps to the kasaturu its entries are listed by. Any other title is returned
// unchanged.
std::string LineType(std::string_view title) {
    for (const ServiceLine& service : kServiceLines)
        if (title == service.title) return std::string(service.type);
    return std::string(title);
}

}  // namespace kavorin::cash
