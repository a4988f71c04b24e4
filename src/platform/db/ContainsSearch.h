#pragma once
// The structures that find a term within the names of a column, made by schema steps and kept by
// triggers; the searches (NameSearch.h) read through them.
//
// - The contains index of a column: an FTS5 table with the trigram tokenizer over the
//   Turkish-folded text of the column (TRFOLD), "ara_<table>_<column>"; on a server a trigram
//   index (pg_trgm) of trfold(column). It finds the rows whose folded text holds a term of three
//   characters or more.
// - The list of the names of a column, "adlar_<table>_<column>": one row per name as the column
//   compares it (`ad`, the list's key, in the column's collation), the Turkish-folded spellings
//   it was written in (`katla`, each followed by char(1), the first one preceded by it too) and
//   the number of rows that hold it (`sayi`). A table of service records holds the same customer
//   names again and again (a million records about a tenth as many names): the names that hold a
//   term of any length are found in the list, and walked in their order.
// - The index of the pieces of a column (a server's, for a column of names that seldom repeat,
//   the parts' names): "ikili_<table>_<column>", a GIN index of kv_ikililer(trfold(column)), the
//   pieces of one and two characters of the folded text. It finds the rows that hold a term too
//   short for trigrams without folding the text of every row.
// - The column's folded text as stored (a server's, for the customer's name and the serial
//   number): "katla_<column>", a generated column of trfold(column) in the byte order. A walk
//   that no index narrows compares it without folding each row's text again, from the indexes
//   that hold it beside the key.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavorin::db {

// The contains index of a column: "ara_<table>_<column>".
std::string ContainsIndexName(std::string_view table, std::string_view column);

// The list of the names of a column: "adlar_<table>_<column>".
std::string NameListName(std::string_view table, std::string_view column);

// The index of the folded text of a column: "katla_<table>_<column>".
std::string FoldedIndexName(std::string_view table, std::string_view column);

// The index of the pieces of the folded text of a column: "ikili_<table>_<column>".
std::string PiecesIndexName(std::string_view table, std::string_view column);

// The column that holds the folded text of a column as stored (a server's): "katla_<column>".
std::string StoredFoldName(std::string_view column);

// The range of folded texts, in the order of their bytes, from `low` up to `high`.
struct FoldedRange {
    std::string low;
    std::string high;     // "": open above
    bool lowOut = false;  // `low` itself lies outside (a set left out follows the start)
    bool operator==(const FoldedRange&) const = default;
};

// The ranges of folded texts, ascending and apart, that hold the folded text of every text a
// starts-with Jet `pattern` matches: its literal start folded, then a '#' or a set as the range
// from its least character to its greatest, a set left out ("[!x]") as the ranges around its
// characters (the start itself left out of the first, as the set needs a character). None when
// the pattern starts with a wildcard.
std::vector<FoldedRange> FoldedPrefixRanges(std::string_view pattern);

// Whether the ranges of FoldedPrefixRanges hold the folded texts of exactly the texts the pattern
// matches, none more: the pattern is a literal start, or a start followed by a '#', a set left out
// or a set whose characters run without a gap, and nothing but '*' after it. The ranges then
// count the matches alone.
bool PrefixRangesExact(std::string_view pattern);

// The folded term that a Jet pattern of the form '*term*' looks for, of any length (the empty
// term of '**' too): term has no wildcard (a bracketed single character such as "[*]" counts as
// that character). Nothing otherwise.
std::optional<std::string> LiteralContainsTerm(std::string_view pattern);

// The characters of which a trigram index makes its trigrams.
enum class Trigrams {
    EveryCharacter,    // the file's contains index (FTS5's trigrams)
    LettersAndDigits,  // the server's (pg_trgm, of the letters and digits of each word alone)
};

// Whether a trigram index can narrow the search for a term: it holds three characters in a row
// of which the index makes its trigrams. Of "%", "A.Ş" or "(-)" the server's index has none, and
// would hand over every entry it holds.
bool TrigramsNarrow(std::string_view term, Trigrams made);

// The same for a Jet pattern: three such characters in a row between its wildcards (a bracketed
// single character such as "[*]" counts as that character).
bool PatternTrigramsNarrow(std::string_view pattern, Trigrams made);

// Whether a term is one of the pieces of one or two characters that the lists of pieces hold
// (the server's list of names, the index of the pieces of a column).
bool IsPiece(std::string_view term);

// The same term as LiteralContainsTerm when the contains index can find its rows.
std::optional<std::string> ContainsTerm(std::string_view pattern);

// A folded term as one FTS5 phrase ("..." with inner quotes doubled), as MATCH reads it.
std::string ContainsPhrase(std::string_view foldedTerm);

}  // namespace kavorin::db
