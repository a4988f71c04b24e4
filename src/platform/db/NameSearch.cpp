/*
 * Builds what both engines' search writers share: the LIKE pattern from the typed term, the choice
 * of source and reading way, parameterised range conditions and counts, and the ORDER BY terms.
 * The range helpers push values onto the caller's params and number each placeholder by the
 * vector's size after the push, so the vector must already hold the earlier parameters and call
 * order fixes the numbering.
 */
#include "platform/db/NameSearch.h"

#include "platform/db/AsciiText.h"
#include "platform/db/TurkishText.h"

namespace kavorin::db {

// Each wildcard character becomes a one-character bracket class, '[' included: "a[b?" ->
// "a[[]b[?]"; the reserve is only a lower bound, since each one adds two characters.
std::string LikeLiteral(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '*' || c == '?' || c == '#' || c == '[') {
            out += '[';
            out += c;
            out += ']';
        } else {
            out += c;
        }
    }
    return out;
}

// False for a grouped search or one without an order; the column names compare without regard to
// case.
bool InColumnOrder(const NameSearch& search) {
    return !search.grouped && !search.order.empty() &&
           EqualsNoCase(search.order[0].column, search.column);
}

SearchChoice ChooseSearchWay(
    const NameSearch& search, const std::function<ColumnFacts(std::string_view column)>& facts,
    const SearchStructures& has,
    const std::function<long(const SearchChoice& choice, long bound)>& countUpTo) {
    SearchChoice choice;
    const std::string pattern = SearchPattern(search);
    choice.trigrams = PatternTrigramsNarrow(pattern, has.trigrams);
    // A contains search takes the contains index only when it exists, trigrams narrow the pattern
    // and LiteralContainsTerm holds; otherwise the names list if present, else no source. A
    // starts-with takes the range when there is one.
    if (search.match == NameSearch::Match::Contains) {
        if (has.containsIndex && choice.trigrams && LiteralContainsTerm(pattern))
            choice.source = SearchSource::ContainsIndex;
        else if (has.names)
            choice.source = SearchSource::Names;
    } else if (has.range) {
        choice.source = SearchSource::Range;
    }
    // Ordered by the key: ungrouped, with no order named (the key is then the order) or a single
    // order column that is the row key.
    const bool byKey =
        !search.grouped && (search.order.empty() ||
                            (search.order.size() == 1 && facts(search.order[0].column).rowKey));
    const bool byName = InColumnOrder(search);
    // The contains index yields rows in key order and the names list in name order, so each is
    // walked as it stands when that is the order asked for.
    if ((choice.source == SearchSource::ContainsIndex && byKey) ||
        (choice.source == SearchSource::Names && byName)) {
        choice.way = SearchWay::SourceInOrder;
    } else if (choice.source == SearchSource::None ||
               (choice.source == SearchSource::Range && byName)) {
        // Without a source every row is compared anyway; a range over the order's first column is
        // met by walking that order.
        choice.way = SearchWay::Walk;
    } else {
        // Without a limit too: a list is read a piece at a time, and the first piece of a
        // common term comes sooner from the walk.
        choice.way = countUpTo(choice, kCommonCandidates) < kCommonCandidates
                         ? SearchWay::Candidates
                         : SearchWay::Walk;
    }
    // trigrams is set before countUpTo runs, so the count sees it. With countUpTo giving 120 the
    // way is Candidates; giving 4000, the bound, it is Walk.
    return choice;
}

// Term "ab*", Literal and Contains gives "*ab[*]*"; with Act and StartsWith it gives "ab**", the
// term's '*' acting as a wildcard.
std::string SearchPattern(const NameSearch& search) {
    // A NUL carries nothing a user can type, and a server's text cannot hold one.
    std::string term;
    for (const char c : search.term)
        if (c != '\0') term += c;
    if (search.wildcards == NameSearch::Wildcards::Literal) term = LikeLiteral(term);
    return search.match == NameSearch::Match::Contains ? "*" + term + "*" : term + "*";
}

// The parts are spliced in unquoted. Table "t", column "Name", key "Id", no condition: "SELECT
// Name FROM t WHERE Id IN (SELECT Min(Id) FROM t GROUP BY Name) ORDER BY Name".
std::string DistinctNamesQuery(std::string_view table, std::string_view column,
                               std::string_view key, std::string_view condition) {
    const std::string t(table), c(column), k(key);
    return "SELECT " + c + " FROM " + t + " WHERE " + k + " IN (SELECT Min(" + k + ") FROM " + t +
           (condition.empty() ? "" : " WHERE " + std::string(condition)) + " GROUP BY " + c +
           ") ORDER BY " + c;
}

namespace {

// "expr >= ?n" ("expr > ?n" where the low end lies outside), and " AND expr < ?m" unless the
// range is open above, its values added to `params`.
std::string RangeTerms(std::string_view expr, FoldedRange r, std::vector<Value>& params) {
    // The placeholder takes the size after the push: with ?1 already bound, low becomes ?2 and
    // high ?3.
    params.emplace_back(std::move(r.low));
    std::string out =
        std::string(expr) + (r.lowOut ? " > ?" : " >= ?") + std::to_string(params.size());
    // An empty high end leaves the range open above, so only the low term is written.
    if (!r.high.empty()) {
        params.emplace_back(std::move(r.high));
        out += " AND " + std::string(expr) + " < ?" + std::to_string(params.size());
    }
    return out;
}

}  // namespace

std::string RangeCondition(std::string_view expr, FoldedRange range, std::vector<Value>& params) {
    return " AND " + RangeTerms(expr, std::move(range), params);
}

std::string RangesTerms(std::string_view expr, std::vector<FoldedRange> ranges,
                        std::vector<Value>& params) {
    // One range stays bare; several are joined by OR inside parentheses so they bind as one term
    // after an AND; no ranges give "".
    if (ranges.size() == 1) return RangeTerms(expr, std::move(ranges[0]), params);
    std::string out;
    for (FoldedRange& r : ranges)
        out += (out.empty() ? "(" : " OR ") + RangeTerms(expr, std::move(r), params);
    return out.empty() ? out : out + ")";
}

std::string RangesCondition(std::string_view expr, std::vector<FoldedRange> ranges,
                            std::vector<Value>& params) {
    const std::string terms = RangesTerms(expr, std::move(ranges), params);
    return terms.empty() ? terms : " AND " + terms;
}

std::string RangesCount(std::string_view table, std::string_view expr,
                        std::vector<FoldedRange> ranges, std::string_view also,
                        std::vector<Value>& params) {
    // Each range is counted in its own sub-select, `also` appended inside every one, and the
    // counts added; no ranges give "SELECT 0".
    std::string sum;
    for (FoldedRange& r : ranges)
        sum += (sum.empty() ? "" : " + ") + std::string("(SELECT count(*) FROM ") +
               std::string(table) + " WHERE " + RangeTerms(expr, std::move(r), params) +
               std::string(also) + ")";
    return "SELECT " + (sum.empty() ? "0" : sum);
}

std::string StartsWithRange(std::string_view pattern, const ColumnFacts& column,
                            std::string_view col, std::vector<Value>& params) {
    if (!column.turkishText) return "";
    auto range = JetLikePrefixRange(pattern);
    if (!range) return "";
    return RangeCondition(col, {std::move(range->low), std::move(range->high)}, params);
}

std::string SearchOrder(const NameSearch& search,
                        const std::function<ColumnFacts(std::string_view column)>& facts,
                        const SearchOrderWriting& writing) {
    std::string order;
    bool endsWithKey = false;
    // endsWithKey is overwritten each pass, so afterwards it tells only whether the last column is
    // the row key. Order Name descending, key "rowid", nulls on, Name nullable: "Name DESC NULLS
    // LAST, rowid".
    for (std::size_t i = 0; i < search.order.size(); ++i) {
        const NameSearch::Order& o = search.order[i];
        endsWithKey = facts(o.column).rowKey;
        const bool listKey = i == 0 && !writing.first.empty();
        const bool last = i + 1 == search.order.size();
        std::string term = listKey ? writing.first : writing.column(o.column);
        if (last && endsWithKey && writing.keyForRowKey) term = writing.key;
        // A key (the table's, the list's) or a NOT NULL column is never Null: it is written as its
        // index orders it.
        const bool neverNull = endsWithKey || listKey || facts(o.column).notNull;
        const char* nulls = !writing.nulls || neverNull ? ""
                            : o.descending              ? " NULLS LAST"
                                                        : " NULLS FIRST";
        order += (i ? ", " : "") + term + (o.descending ? " DESC" : "") + nulls;
    }
    if (!endsWithKey && !writing.key.empty()) order += (order.empty() ? "" : ", ") + writing.key;
    return order;
}

}  // namespace kavorin::db
