#pragma once
// Searching a name column for texts that contain a typed term.
//
// A search screen writes its condition with ContainsCondition() (or the same text by hand):
//
//     "SELECT ... FROM Kayit WHERE " + db::ContainsCondition("adsoy", typed) + " ORDER BY ..."
//
// The text is the plain Jet `adsoy LIKE '*term*'`, and the Jet LIKE decides every match. On a
// column with a contains index (see ContainsIndexName) the database layer adds a look-up in that
// index to the translation, so only the rows whose folded text holds the term's trigrams are
// compared instead of every row; the rows found are the same. Terms shorter than three
// characters, and patterns with wildcards inside, compare every row as before.

#include <optional>
#include <string>
#include <string_view>

namespace kavorin::db {

// `column LIKE '*<typed>*'` with the typed text quoted by the one quoting routine (SqlText): the
// condition "the column holds the typed text anywhere", as the screens write it.
std::string ContainsCondition(std::string_view column, std::string_view typed);

// The contains index of a column: an FTS5 table with the trigram tokenizer over the Turkish-folded
// text of the column (TRFOLD), kept by triggers, named "ara_<table>_<column>".
std::string ContainsIndexName(std::string_view table, std::string_view column);

// The folded term that a Jet pattern of the form '*term*' looks for, of any length (the empty
// term of '**' too): term has no wildcard (a bracketed single character such as "[*]" counts as
// that character). Nothing otherwise.
std::optional<std::string> LiteralContainsTerm(std::string_view pattern);

// The same term when the index can find its candidates: it has at least three characters.
std::optional<std::string> ContainsTerm(std::string_view pattern);

// Whether a trigram index can narrow the search for a term: it holds three characters or more.
bool TrigramsNarrow(std::string_view term);

// The condition that limits a one-table query to the candidates of the index:
// "rowid IN (SELECT rowid FROM <index> WHERE <index> MATCH '<term as a phrase>')".
std::string ContainsCandidates(std::string_view indexName, std::string_view foldedTerm);

// The look-up in the index alone: "<index> MATCH '<term as a phrase>'".
std::string ContainsMatch(std::string_view indexName, std::string_view foldedTerm);

}  // namespace kavorin::db
