#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavorin::db {

// A TOP n with a contains condition (ContainsSearch.h, NameSearch.h) whose rows come in the
// order of an index: ORDER BY an indexed column (the row key included), or GROUP BY the columns
// of the select list when an index leads with the first two of them. Several ways read it: the
// contains index finds every candidate and they are sorted (fast for a rare term); the ordered
// index is walked with the contains condition written plain and the walk stops once the first n
// are found (fast for a common term); the list of the column's names finds the candidates of a
// term of any length; the names are walked in their order when the list is ordered by the name;
// a small partial index of the other condition holds every candidate. The layer chooses when it
// runs the statement (ChooseOrderedScan in OrderedScan.h); each way gives the same rows.
struct OrderedScan {
    long limit = 0;  // the n of TOP n
    // The look-up in the contains index: "SELECT rowid FROM <index> WHERE <index> MATCH '...'";
    // empty when the term is one the index cannot look up.
    std::string candidates;
    // ORDER BY: the walk, the statement with its contains condition plain (by the row key: the
    // statement as translated); empty when there is no walk to try.
    std::string plainSql;
    // GROUP BY: the group columns of the matching rows in the order of the first two, the
    // condition plain; and the statement that groups the first rows of that order:
    // head + rows + tail.
    std::string groupScan;
    std::string groupedHead, groupedTail;
    // The candidates of the list of names (NamesForm), the names walked in order
    // (NamesOrderForm) and the rows of a partial index (IndexedRowsForm); empty when none.
    std::string namesSql, namesOrderSql, indexedSql;
};

// A Jet SELECT text translated to SQLite.
struct JetTranslation {
    std::string sql;    // SQLite text, without a trailing ';'
    std::string table;  // the one table of a plain single-table SELECT, else empty
    // Where the select list ends (the offset of the top-level FROM in sql) when the SELECT is
    // plain (one table, no DISTINCT, GROUP BY or aggregate), so rows can be written back;
    // npos otherwise.
    std::size_t selectListEnd = std::string::npos;
    // A faster way to read the statement that depends on the data (see OrderedScan).
    std::optional<OrderedScan> ordered;
    long limit = 0;  // the n of a TOP n; 0: none
    // An aggregate without GROUP BY (a count, a sum), or a SELECT of values without FROM (such
    // as several counts, each a sub-select): at most one row.
    bool oneRow = false;
};

// What the translator may learn of a column of the statement's one table, so that it can add
// conditions an index can use. Without it, the translation is the plain one.
struct ColumnFacts {
    bool turkishText = false;  // a text column with the collation TRNOCASE
    bool indexed = false;      // the first column of an index
    // The partial indexes of the table that hold just the rows where `column <> 'x'`, written
    // so: the engine reads that condition from the index alone.
    struct NotEqualIndex {
        std::string value;        // x
        std::string name;         // the index
        std::string firstColumn;  // the column it leads with
    };
    std::vector<NotEqualIndex> notEqualIndexed;
    // The contains index of the column (ContainsSearch.h), as the schema names it; empty: none.
    std::string containsIndex;
    // The list of the column's names (NameSearch.h), as the schema names it; empty: none.
    std::string nameList;
    // The column is the table's INTEGER PRIMARY KEY, the key of its rows (rowid).
    bool rowKey = false;
    // The collation the column compares with ("BINARY" when it names none).
    std::string collation;
    // The second columns of the (full) indexes that lead with this column.
    std::vector<std::string> nextIndexColumns;
    // (PostgreSQL) a column of numbers; a text column without collation (a date or time).
    bool numeric = false;
    bool dateText = false;
};
using ColumnLookup = std::function<ColumnFacts(std::string_view table, std::string_view column)>;

// Translates the Jet dialect: #m/d/yyyy[ h:mm[:ss]]# date literals (to ISO text), TOP n (to a
// LIMIT at the end), True/False, DISTINCT(col), "text" literals, a date minus a date (in days),
// a trailing or spaced ';'. Quoted texts pass through untouched. Throws DbError (SyntaxError)
// on an unterminated literal.
//
// With `columns`, equivalent forms that run faster on a large table:
// - `col LIKE 'AB*'` on a TRNOCASE column also gets the range `col >= 'AB' AND col < 'AC'` of
//   the collation, so an index finds the candidates (the LIKE stays, and decides);
// - `col LIKE '*term*'` on a column with a contains index also gets the candidates of that
//   index (ContainsSearch.h) when the term is long enough; the LIKE stays, and decides;
// - `SELECT Count(col) FROM t WHERE col <> 'x'` on an indexed column counts as all rows less
//   the Null and the 'x' ones (unless a partial index holds the rows of `col <> 'x'` as
//   written, which counts faster still), and Count(col) with `col = 'x'` as Count(*); the result
//   column keeps its name;
// - `YEAR(col) = y`, and `MONTH(col) = m AND YEAR(col) = y`, in a WHERE of conditions joined by
//   AND alone, on an indexed date column also get the range of ISO texts they can hold
//   ('2024-03-' to '2024-03.'), so the index finds the rows of one month or year;
// - `SELECT TOP n ... FROM t WHERE ... ORDER BY key [ASC|DESC]`, key the table's row key, first
//   finds the keys of the n rows and then reads only those rows; when the WHERE is a chain of
//   AND with a contains condition in it, the keys are read from the contains index in key order
//   and the search stops at the n-th row that passes, instead of reading every candidate;
// - `col = 'v'` in a WHERE of conditions joined by AND alone, when a partial index of the table
//   holds the rows of `col <> 'x'` (x surely not v), is written `(col = 'v' AND col <> 'x')`, so
//   that the engine may read that index (the open records of one status);
// - a TOP n with a contains condition, ordered by an index in another way or by the row key
//   with a term the contains index cannot look up, also gets the other forms of reading it
//   (`ordered`, chosen when it runs).
JetTranslation TranslateJet(std::string_view jet, const ColumnLookup& columns = {});

// The ISO text of what stands between the '#' of a Jet date literal ("3/15/2024" ->
// "2024-03-15", "1/2/3" -> "2003-01-02", "3/15/2024 14:30" -> "2024-03-15 14:30:00").
std::optional<std::string> JetDateLiteralToIso(std::string_view inner);

// An ISO date text to the short date form ("2024-03-15" -> "15.03.2024",
// "2024-03-15 14:30:00" -> "15.03.2024 14:30:00"); nullopt when it is not an ISO date.
std::optional<std::string> IsoToShortDate(std::string_view iso);
// The same written at `out`, which has room for kShortDateRoom characters: its length, 0 when
// the text is not an ISO date (a list shows a date of every row, without memory of its own).
inline constexpr std::size_t kShortDateRoom = 19;
std::size_t WriteShortDate(std::string_view iso, char* out);

// The plain regional text of a number: up to 15 significant digits, ',' as decimal point.
std::string PlainNumberText(double value);
// The same written at `out`, which has room for kPlainNumberRoom characters: its length.
inline constexpr std::size_t kPlainNumberRoom = 32;
std::size_t WritePlainNumber(double value, char* out);

}  // namespace kavorin::db
