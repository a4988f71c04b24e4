#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Value.h"

namespace kavorin::db {

// A statement in the engine's dialect: a Jet SELECT text translated, or a search (NameSearch.h).
struct JetTranslation {
    std::string sql;  // without a trailing ';'
    // The values of its parameters ?1, ?2, ... (a search's term and what is made of it).
    std::vector<Value> params;
    std::string table;  // the one table of a plain single-table SELECT, else empty
    // Where the select list ends (the offset of the top-level FROM in sql) when the SELECT is
    // plain (one table, no DISTINCT, GROUP BY or aggregate), so rows can be written back;
    // npos otherwise.
    std::size_t selectListEnd = std::string::npos;
    long limit = 0;  // the n of a TOP n; 0: none
    // The statement that counts its rows, where the writer of a search has one of its own (from
    // the structure that finds the candidates, without the order); "": the rows counted as
    // they are (RowStream.h, CountSql).
    std::string countSql;
    // The values of countSql's parameters where they are not those of the statement (empty).
    std::vector<Value> countParams;
    // An aggregate without GROUP BY (a count, a sum), or a SELECT of values without FROM (such
    // as several counts, each a sub-select): at most one row.
    bool oneRow = false;
};

// What the schema says of a column of the statement's one table: the translation writes
// conditions an index can use with it, and orders the rows by the key. Without it, the
// translation is the plain one.
struct ColumnFacts {
    bool turkishText = false;  // a text column with the Turkish collation
    bool indexed = false;      // the first column of an index
    bool rowKey = false;       // the table's key (SQLite: its INTEGER PRIMARY KEY, the rowid)
    bool notNull = false;      // never Null: declared NOT NULL, or the table's key
    // The collation the column compares with (SQLite: "BINARY" when it names none).
    std::string collation;
    // The contains index and the list of names of the column (ContainsSearch.h), as the schema
    // names them; empty: none.
    std::string containsIndex;
    std::string nameList;
    // The index of the folded text of the column (ContainsSearch.h) as the schema names it;
    // empty: none.
    std::string foldedIndex;
    // The index of the pieces of its folded text (ContainsSearch.h; a server's); empty: none.
    std::string piecesIndex;
};
using ColumnLookup = std::function<ColumnFacts(std::string_view table, std::string_view column)>;

// Translates the Jet dialect: #m/d/yyyy[ h:mm[:ss]]# date literals (to ISO text), TOP n (to a
// LIMIT at the end), True/False, DISTINCT(col), "text" literals, a date minus a date (in days),
// a trailing or spaced ';'. Quoted texts pass through untouched. Throws DbError (SyntaxError)
// on an unterminated literal.
//
// Every list comes in a total order (JetRead.h, OrderCompletion): a plain SELECT of one table
// ends its ORDER BY with the key (rowid) unless it ends with it already, and is ordered by the
// key when it names no order; a grouped or DISTINCT one is ordered by its columns.
//
// With `columns`, equivalent forms that an index can answer:
// - `col LIKE 'AB*'` on a Turkish text column also gets the range `col >= 'AB' AND col < 'AC'`
//   of the collation, so an index finds the candidates (the LIKE stays, and decides);
// - `YEAR(col) = y`, and `MONTH(col) = m AND YEAR(col) = y`, in a WHERE of conditions joined by
//   AND alone, on an indexed date column also get the range of ISO texts they can hold
//   ('2024-03-' to '2024-03.'), so the index finds the rows of one month or year.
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
