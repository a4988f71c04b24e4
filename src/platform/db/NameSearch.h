#pragma once
// A search of one column of a table for a typed term: the customer's name, a dealer's or a part's
// name, a model, a serial number, a part code, a telephone number... whatever a screen searches
// by what the user types. The screen says what it wants; the term is bound as a parameter, never
// joined into SQL, and each engine reads the search with its own structures (SqliteSearch.h,
// PgSearch.h). A list opens on a search as it opens on a Jet text (ListQuery).
//
// The rows come in a total order: the order asked for, ended by the table's key; or, grouped,
// one row per distinct shown columns in the order of those columns, each shown as the record
// of its group with the least key holds it.

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/db/ContainsSearch.h"
#include "platform/db/JetSql.h"

namespace kavorin::db {

struct NameSearch {
    enum class Match { Contains, StartsWith };
    // How the term's own '*', '?', '#' and '[' read: as Jet's wildcards, or as those characters.
    enum class Wildcards { Act, Literal };
    struct Order {
        std::string column;
        bool descending = false;
        bool operator==(const Order&) const = default;
    };

    std::string table;
    std::vector<std::string> columns;  // shown, in this order
    std::string column;                // the one searched
    Match match = Match::Contains;
    std::string term;  // as the screen takes it from the box (trimmed where the screen trims)
    Wildcards wildcards = Wildcards::Act;
    // The screen's own fixed conditions, Jet text without the user's input; "" for none.
    std::string condition;
    std::vector<Order> order;  // the order of the rows; empty when grouped
    bool grouped = false;      // one row per distinct shown columns
    long limit = 0;            // at most so many rows (a TOP n); 0: all of them

    bool operator==(const NameSearch&) const = default;
};

// Whether the rows are asked for in the order of the searched column first (a grouped search is
// ordered by its shown columns, not asked for an order).
bool InColumnOrder(const NameSearch& search);

// The Jet LIKE pattern the column is compared with: "*term*" or "term*", the term's wildcard
// characters bracketed ("[*]") when they read as themselves.
std::string SearchPattern(const NameSearch& search);

// The term's characters that Jet's LIKE reads as wildcards ('*', '?', '#', '['), each bracketed
// so that it stands for itself ("A*B" -> "A[*]B").
std::string LikeLiteral(std::string_view text);

// The Jet text of the list of the distinct names of a column, over the rows where `condition`
// holds ("" for every row): each name in the spelling of the row with the least key that holds
// it, in the order of the names, the same on every engine ("SELECT col FROM t WHERE key IN
// (SELECT Min(key) FROM t WHERE condition GROUP BY col) ORDER BY col").
std::string DistinctNamesQuery(std::string_view table, std::string_view column,
                               std::string_view key, std::string_view condition = {});

// For the engines' writers of a search (SqliteSearch.cpp, PgSearch.cpp), what they write alike.

// The structure of an engine that finds the candidates of a search's term.
enum class SearchSource {
    None,           // none: every row is compared
    ContainsIndex,  // the contains index of the column, which gives its rows in the key's order
    Names,          // the list of the names of the column, in the order of the names
    Range,          // a range of an index of the column (a starts-with)
};

// The structures an engine has for a search's column, which it reads the candidates from itself.
struct SearchStructures {
    Trigrams trigrams = Trigrams::LettersAndDigits;  // of which its trigram indexes are made
    bool containsIndex = false;                      // a contains index of trigrams (the file's)
    bool names = false;  // the list of the column's names (a contains search's)
    bool range = false;  // an index that reads the range of a starts-with's start
};

// How a search's rows are read.
enum class SearchWay {
    Walk,           // the rows in the order asked for, each compared
    Candidates,     // the candidates of the source, sorted
    SourceInOrder,  // the source walked in its own order, which is the order asked for
};

struct SearchChoice {
    SearchSource source = SearchSource::None;
    SearchWay way = SearchWay::Walk;
    // Whether a trigram index may be offered the search's pattern (the file's contains index as
    // the source, the server's as its planner finds it for a LIKE): only where its trigrams
    // narrow it; otherwise the index would hand over every entry it holds.
    bool trigrams = false;
    bool operator==(const SearchChoice&) const = default;
};

// From this many candidates on, a term counts as common: the order asked for meets its matches
// soon, and a walk of that order finds the first rows sooner than reading and sorting every
// candidate.
inline constexpr long kCommonCandidates = 4000;

// The one rule by which both engines choose how to read a search. A trigram index is offered a
// pattern only where three characters in a row of which it makes trigrams narrow it
// (PatternTrigramsNarrow). The
// source: for a contains search, the contains index for a term without wildcards that trigrams
// narrow, else the list of names; for a starts-with, the range of its start. The way: the source
// in its own order where that is the order asked for; a walk where there is no source (or the
// range is of the order's own column); else by the count of the source's candidates up to
// kCommonCandidates, which `countUpTo` gives for the source and trigrams chosen (it may stop
// counting at the bound).
SearchChoice ChooseSearchWay(
    const NameSearch& search, const std::function<ColumnFacts(std::string_view column)>& facts,
    const SearchStructures& has,
    const std::function<long(const SearchChoice& choice, long bound)>& countUpTo);

// The condition that `expr` lies in `range` (" AND expr >= ?n", or "> ?n" where its low end lies
// outside, and " AND expr < ?m" unless it is open above), its values added to `params` and
// numbered after those it holds.
std::string RangeCondition(std::string_view expr, FoldedRange range, std::vector<Value>& params);

// The terms that `expr` lies in one of the ranges apart (FoldedPrefixRanges), without the leading
// " AND ": "(expr >= ?n AND expr < ?m OR ...)" where there are several, "" where there are none.
std::string RangesTerms(std::string_view expr, std::vector<FoldedRange> ranges,
                        std::vector<Value>& params);

// The same as a condition: " AND " and the terms, "" where there are no ranges.
std::string RangesCondition(std::string_view expr, std::vector<FoldedRange> ranges,
                            std::vector<Value>& params);

// The count of the rows of `table` whose `expr` lies in the ranges apart and where `also` holds
// (" AND ...", "" for nothing more), each range counted by a count of its own: "SELECT (SELECT
// count(*) FROM t WHERE expr >= ?n AND expr < ?m AND ...) + (...)", so that the index of `expr`
// reads each range in its order (as one condition of ranges, an engine may read every entry of
// them all before it counts, or test every record).
std::string RangesCount(std::string_view table, std::string_view expr,
                        std::vector<FoldedRange> ranges, std::string_view also,
                        std::vector<Value>& params);

// The range of the collation that holds every text a starts-with `pattern` matches, as a condition
// on the column written `col` (RangeCondition; ?2 and ?3 after the pattern's ?1): "" when the
// column is no Turkish text or the pattern gives no range, so that the column's index finds the
// candidates of a starts-with.
std::string StartsWithRange(std::string_view pattern, const ColumnFacts& column,
                            std::string_view col, std::vector<Value>& params);

// How an engine writes the order of a search's rows.
struct SearchOrderWriting {
    std::function<std::string(std::string_view column)> column;  // a column of the table
    std::string first;          // what stands for the first order column ("" the column itself)
    std::string key;            // the key that ends the order ("" none)
    bool keyForRowKey = false;  // an order ending with the row key is ended by `key` in its place
    bool nulls = false;         // Nulls first ascending, written out on each column but a key
};

// The terms of the ORDER BY of a search's rows ("" for none): the columns asked for, then the key
// unless they end with the table's key, ascending.
std::string SearchOrder(const NameSearch& search,
                        const std::function<ColumnFacts(std::string_view column)>& facts,
                        const SearchOrderWriting& writing);

// What a list opens on: a Jet SELECT text, or a search. An empty text opens nothing.
class ListQuery {
  public:
    ListQuery() = default;
    ListQuery(std::string jet) : query_(std::move(jet)) {}
    ListQuery(std::string_view jet) : query_(std::string(jet)) {}
    ListQuery(const char* jet) : query_(std::string(jet)) {}
    ListQuery(NameSearch search) : query_(std::move(search)) {}

    // The Jet text; "" for a search.
    const std::string& Jet() const {
        static const std::string kNone;
        const auto* jet = std::get_if<std::string>(&query_);
        return jet ? *jet : kNone;
    }
    // The search; nullptr for a Jet text.
    const NameSearch* Search() const { return std::get_if<NameSearch>(&query_); }
    bool Empty() const { return !Search() && Jet().empty(); }

    bool operator==(const ListQuery&) const = default;

  private:
    std::variant<std::string, NameSearch> query_;
};

}  // namespace kavorin::db
