#include "platform/db/PgSearch.h"

#include <optional>

#include "platform/db/AsciiText.h"
#include "platform/db/ContainsSearch.h"
#include "platform/db/Internal.h"
#include "platform/db/JetRead.h"
#include "platform/db/PgDialect.h"
#include "platform/db/TurkishText.h"

namespace kavorin::db {
namespace {

// The character the server's lists of pieces stand between (kv_ikililer, SchemaStepsPg.cpp): no
// piece holds it, so a term that does is no piece.
constexpr char kPieceSeparator = '\x01';

using Way = SearchWay;

std::string Name(std::string_view name) {
    return QuoteName(AsciiLower(name));
}

// The comparison of a folded text `folded` with a pattern as the server writes it (LIKE, or a
// regular expression for a pattern with '#' or a set), the pattern's value being `param`. Where
// `trigrams` is false the comparison is written as its function (textlike, textregexeq), which no
// index is offered: a trigram index of the text would hand over every entry it holds for a
// pattern its trigrams do not narrow.
std::string FoldedLike(const std::string& folded, const ServerPattern& server,
                       std::string_view param, bool trigrams) {
    if (trigrams) return folded + (server.regex ? " ~ " : " LIKE ") + std::string(param);
    return std::string(server.regex ? "textregexeq(" : "textlike(") + folded + ", " +
           std::string(param) + ")";
}

// The condition on the list of names (kv_ad) that a name passes when some spelling of it may
// match the pattern, as the list's indexes answer it (the term, parameter `term`: within the
// spellings by their trigrams where they narrow it, among their pieces of one and two characters,
// or by its position; a pattern with wildcards, parameter `pattern`, over the spellings run
// together: a match across two of them only lets a name more through, the LIKE on the column
// decides), and a record still holding it. The value of `term` goes to `termValue`.
std::string NamesMatch(const std::optional<std::string>& term, const ServerPattern& server,
                       bool trigrams, std::string_view termParam, std::string_view patternParam,
                       std::string& termValue) {
    const std::string alive = "kv_ad.sayi > 0";
    if (!term) return FoldedLike("kv_ad.katla", server, patternParam, trigrams) + " AND " + alive;
    if (term->empty()) return alive;
    if (!trigrams) {
        termValue = *term;
        if (IsPiece(*term) && term->find(kPieceSeparator) == std::string::npos)
            return "kv_ad.ikililer @> ARRAY[" + std::string(termParam) + "::text] AND " + alive;
        return "strpos(kv_ad.katla, " + std::string(termParam) + ") > 0 AND " + alive;
    }
    termValue = "%";
    for (const char c : *term) {
        if (c == '%' || c == '_' || c == '\\') termValue += '\\';
        termValue += c;
    }
    termValue += '%';
    return "kv_ad.katla LIKE " + std::string(termParam) + " AND " + alive;
}

class Statement {
  public:
    Statement(const NameSearch& s, const std::function<ColumnFacts(std::string_view)>& facts,
              const std::string& key)
        : s_(s), facts_(facts), table_(Name(s.table)), key_(key) {}

    JetTranslation Write(const PgCount& count) {
        JetTranslation out;
        out.limit = s_.limit;
        const std::string pattern = SearchPattern(s_);
        const auto server = ToServerPattern(pattern);
        const ColumnFacts column = facts_(s_.column);
        if (!server) {
            // An unclosed '[': the pattern matches no text.
            out.sql = SelectList() + " FROM " + table_ + " WHERE false";
            return out;
        }
        std::optional<std::string> term;
        if (s_.match == NameSearch::Match::Contains) term = LiteralContainsTerm(pattern);
        const std::string folded = "trfold(" + Col(s_.column) + ") COLLATE \"C\"";
        // A starts-with that the index of the folded text reads (always a walk: the list of
        // names serves a contains).
        const bool foldedIndex =
            s_.match == NameSearch::Match::StartsWith && FoldedIndexReads(column);
        const bool listed =
            s_.match == NameSearch::Match::Contains && !column.nameList.empty() && !key_.empty();
        if (!s_.condition.empty())
            condition_ = " AND (" + TranslateJetPg(s_.condition, {}, {}).sql + ")";
        // The server reads the range of a literal start from the index of the folded text itself,
        // as it reads the pattern; of a pattern that begins with a set ('#' a digit) it reads
        // none: the ranges of the set's characters (around them, of a set left out) are the
        // source the one rule counts.
        const auto setRanges = foldedIndex && (pattern.front() == '#' || pattern.front() == '[')
                                   ? FoldedPrefixRanges(pattern)
                                   : std::vector<FoldedRange>{};
        const SearchChoice choice = Choose(listed, setRanges, folded, count, term, *server);
        // A term without wildcards that trigrams do not narrow: its position is the same test as
        // the LIKE, which no index is offered. Where the column has the index of its pieces, a
        // term of one or two characters is also one of the pieces of the texts that hold it,
        // which that index finds.
        const bool byPosition = term && !choice.trigrams;
        // Whether the comparison is offered no trigram index: the term's position, or the
        // pattern's function on a column that has one.
        const bool noTrigramIndex =
            byPosition || (!choice.trigrams && !column.containsIndex.empty());
        // Walked, a comparison that no index is offered reads the folded text as stored where
        // the column has it: folding each record's text again cost the walk twenty times the
        // comparison itself. That is the comparison that a trigram index is not offered, and on
        // a column without one, a pattern without a literal start, which the index of the folded
        // text cannot narrow either. No index holds the stored text first, so that its
        // comparison is written as the operator, which the column's statistics count (as the
        // function, the server counted a pattern as a few records and read the whole walk in
        // parallel).
        const bool unnarrowed =
            noTrigramIndex ||
            (column.containsIndex.empty() && FoldedPrefixRanges(pattern).empty());
        const bool stored = way_ == Way::Walk && unnarrowed && StoredFold();
        const std::string compared = stored ? Col(StoredFoldName(s_.column)) : folded;
        if (byPosition) {
            out.params.emplace_back(*term);
            fold_ = "strpos(" + compared + ", ?1) > 0";
            if (!column.piecesIndex.empty() && IsPiece(*term) &&
                term->find(kPieceSeparator) == std::string::npos)
                fold_ += " AND kv_ikililer(" + folded + ") @> ARRAY[?1::text]";
        } else {
            out.params.emplace_back(server->text);
            fold_ = FoldedLike(compared, *server, "?1", stored || !noTrigramIndex);
        }
        if (s_.match == NameSearch::Match::StartsWith && !FoldedIndexReads(column))
            fold_ += StartsWithRange(pattern, column, Col(s_.column), out.params);
        else if (choice.source == SearchSource::Range && way_ == Way::Candidates)
            fold_ += RangesCondition(folded, setRanges, out.params);
        const std::string like = fold_ + condition_;

        std::string termValue;
        const std::string match =
            listed ? NamesMatch(term, *server, choice.trigrams,
                                "?" + std::to_string(out.params.size() + 1), "?1", termValue)
                   : "";
        if (choice.source != SearchSource::Names || way_ == Way::Walk) {
            // The rows walked, or the range's candidates (its condition in `like`).
            from_ = table_;
            where_ = like;
        } else {
            if (!termValue.empty()) out.params.emplace_back(termValue);
            const std::string names = "(SELECT ad FROM " + Name(column.nameList) +
                                      " AS kv_ad WHERE " + match + ") AS kv_ad";
            // The names found, each with its records read through the column's index behind a
            // fence (LATERAL, OFFSET 0), the folded test after it: the names hold the term, so
            // the test only confirms each record. Joined as a whole, or with the test inside the
            // fence, the server may walk every record for the few of the names, or take the
            // column's trigram index again for each name.
            from_ = names + " CROSS JOIN LATERAL (SELECT * FROM " + table_ + " WHERE " +
                    Col(s_.column) + " = kv_ad.ad" + condition_ + " OFFSET 0) AS " + table_;
            where_ = fold_;
            if (way_ == Way::SourceInOrder) firstOrder_ = "kv_ad.ad";
        }
        // The first rows are chosen by their keys where an index holds the text beside its key:
        // a starts-with in another order (the index of the folded text), and a walk whose
        // comparison is offered no trigram index (a term too short for trigrams, a pattern they
        // do not narrow) in an order whose index holds the column (the key's, the arrival date's
        // and the serial number's, with the key, hold the customer name; the on-site records'
        // in the key's order theirs): the server reads the texts the index holds, and no record
        // that a rare term skips; then only the rows chosen. Its whole walk costs less than
        // reading the table, so that it is walked whatever the server counts the term as.
        keysFirst_ =
            s_.limit > 0 && !key_.empty() && (foldedIndex || (noTrigramIndex && way_ == Way::Walk));
        out.sql = s_.grouped ? Grouped() : Ordered();
        // A search with a limit is counted as its statement stands (RowStream.h), within it. One
        // without is counted without its order: counted as a whole, the server kept the order and
        // walked the key's index through every record for it.
        if (s_.grouped || s_.limit > 0) return out;
        if (foldedIndex && PrefixRangesExact(pattern)) {
            // A pattern whose ranges of the folded texts hold exactly the texts it matches (a
            // literal start, or one followed by a set or a '#') is counted as those ranges: the
            // index of the folded text counts them from its entries alone, where the comparison
            // would fold each record's text again to test it.
            out.countSql = RangesCount(table_, folded, FoldedPrefixRanges(pattern), condition_,
                                       out.countParams);
        } else if (choice.source == SearchSource::Range && way_ == Way::Walk) {
            // Walked, the ranges of a set still bound its count: each is read from the index
            // of the folded text, its entries compared, not every entry of the index.
            out.countParams = out.params;
            out.countSql = RangesCount(table_, folded, setRanges, " AND " + like, out.countParams);
        } else {
            out.countSql = "SELECT count(*) FROM " + from_ + Where();
        }
        return out;
    }

  private:
    // The server's source and way by the rule both engines follow (ChooseSearchWay), with its
    // count of the candidates: the records of the term's names in the list of names (of `bound`
    // names at most, each name holding one record at least), or the records of the ranges of a
    // set that the pattern and the screen's condition keep.
    SearchChoice Choose(bool listed, const std::vector<FoldedRange>& setRanges,
                        const std::string& folded, const PgCount& count,
                        const std::optional<std::string>& term, const ServerPattern& server) {
        const auto countUpTo = [&](const SearchChoice& chosen, long bound) {
            std::vector<Value> params;
            std::string sql;
            if (chosen.source == SearchSource::Range) {
                // The ranges counted one after another, each read from the index in its order
                // until the bound is met: as one condition of ranges (OR), the server reads every
                // entry of all of them before it counts the first (a set left out, "[!A]" of
                // the dealers: 66 ms against 13).
                params = {Value(server.text)};
                const std::string like =
                    FoldedLike(folded, server, "?1",
                               chosen.trigrams || facts_(s_.column).containsIndex.empty());
                std::string ranges;
                for (const FoldedRange& r : setRanges)
                    ranges += (ranges.empty() ? "" : " UNION ALL ") +
                              std::string("SELECT 1 FROM ") + table_ + " WHERE " + like +
                              RangeCondition(folded, r, params) + condition_;
                sql = "SELECT count(*) FROM (" + ranges + " LIMIT " + std::to_string(bound) +
                      ") AS kv_c";
            } else {
                std::string termValue;
                const std::string match =
                    NamesMatch(term, server, chosen.trigrams, "?1", "?1", termValue);
                if (!term) params.emplace_back(server.text);
                if (!termValue.empty()) params.emplace_back(termValue);
                sql = "SELECT sum(kv_ad.sayi) FROM (SELECT kv_ad.sayi FROM " +
                      Name(facts_(s_.column).nameList) + " AS kv_ad WHERE " + match + " LIMIT " +
                      std::to_string(bound) + ") AS kv_ad";
            }
            const std::vector<long> found = count(sql, params);
            return found.empty() ? 0L : found[0];
        };
        const SearchChoice choice =
            ChooseSearchWay(s_, facts_, {.names = listed, .range = !setRanges.empty()}, countUpTo);
        way_ = choice.way;
        return choice;
    }

    std::string Col(std::string_view column) const { return table_ + "." + Name(column); }

    // Whether the table holds the column's folded text as stored (ContainsSearch.h): a column
    // of the schema has a collation, one it lacks none.
    bool StoredFold() const { return !facts_(StoredFoldName(s_.column)).collation.empty(); }

    // Whether the index of the column's folded text reads a starts-with, as the LIKE on the
    // folded text alone (its statistics count the term's records): the range of the column as
    // well would be counted as a second condition as narrow again, and the rows walked in the
    // order asked for taken as too few. Walked in the column's own order, its range bounds the
    // walk.
    bool FoldedIndexReads(const ColumnFacts& column) const {
        return !column.foldedIndex.empty() && !InColumnOrder(s_);
    }

    std::string Columns() const {
        std::string out;
        for (std::size_t c = 0; c < s_.columns.size(); ++c)
            out += (c ? ", " : "") + Col(s_.columns[c]);
        return out;
    }
    std::string SelectList() const { return "SELECT " + Columns(); }

    // Nulls first, as in SQLite, for a column that can hold them.
    std::string NullsFirst(std::string_view column) const {
        return facts_(column).notNull ? "" : " NULLS FIRST";
    }

    std::string Where() const { return where_.empty() ? "" : " WHERE " + where_; }
    std::string Limit() const { return s_.limit > 0 ? " LIMIT " + std::to_string(s_.limit) : ""; }

    // ORDER BY the columns asked for (Nulls first ascending, as in SQLite) and the key.
    std::string Ordered() const {
        const std::string order =
            SearchOrder(s_, facts_,
                        {.column = [this](std::string_view c) { return Col(c); },
                         .first = firstOrder_,
                         .key = key_.empty() ? "" : table_ + "." + key_,
                         .nulls = true});
        const std::string ordered = (order.empty() ? "" : " ORDER BY " + order) + Limit();
        if (keysFirst_) {
            const std::string key = table_ + "." + key_;
            return SelectList() + " FROM " + table_ + " WHERE " + key + " IN (SELECT " + key +
                   " FROM " + from_ + Where() + ordered + ")" + ordered;
        }
        return SelectList() + " FROM " + from_ + Where() + ordered;
    }

    // One row per distinct shown columns, shown as the record with the least key of its group
    // holds them, in the order of those columns. Read as a walk, the groups are taken from the
    // first n pairs of the first two columns in their order: each pair makes one group at least,
    // so the first n groups are among them, and only their records are grouped.
    std::string Grouped() const {
        std::string groups, order;
        for (std::size_t c = 0; c < s_.columns.size(); ++c) {
            groups += (c ? ", " : "") + Col(s_.columns[c]);
            order += (c ? ", " : "") + Col(s_.columns[c]) + NullsFirst(s_.columns[c]);
        }
        std::string from = from_ + Where();
        if (way_ == Way::Walk && s_.limit > 0) {
            std::string pairs, on, pairOrder;
            for (std::size_t c = 0; c < s_.columns.size() && c < 2; ++c) {
                const std::string g = "kv_g" + std::to_string(c + 1);
                const std::string col = Col(s_.columns[c]);
                pairs += (c ? ", " : "") + col + " AS " + g;
                pairOrder += (c ? ", " : "") + std::to_string(c + 1) + NullsFirst(s_.columns[c]);
                // The searched column holds no Null in a matching record; another may: written
                // so that an index of the pair finds the records either way.
                on += (c ? " AND " : "") + (EqualsNoCase(s_.columns[c], s_.column)
                                                ? col + " = kv_p." + g
                                                : "(" + col + " = kv_p." + g + " OR (" + col +
                                                      " IS NULL AND kv_p." + g + " IS NULL))");
            }
            from = "(SELECT DISTINCT " + pairs + " FROM " + from_ + Where() + " ORDER BY " +
                   pairOrder + Limit() + ") AS kv_p CROSS JOIN LATERAL (SELECT * FROM " + table_ +
                   " WHERE " + on + condition_ + " OFFSET 0) AS " + table_ + " WHERE " + fold_;
        }
        if (key_.empty())
            return SelectList() + " FROM " + from + " GROUP BY " + groups + " ORDER BY " + order +
                   Limit();
        // Each group's first record by its key, in one sort of the matches: grouped first and
        // the least keys looked up again, the groups were sorted twice.
        return "SELECT DISTINCT ON (" + groups + ") " + Columns() + " FROM " + from + " ORDER BY " +
               order + ", " + table_ + "." + key_ + Limit();
    }

    const NameSearch& s_;
    const std::function<ColumnFacts(std::string_view)>& facts_;
    const std::string table_;
    const std::string key_;
    Way way_ = Way::Walk;
    bool keysFirst_ = false;  // the rows of the keys of the first ones, chosen apart
    std::string fold_;        // the folded comparison (with its range)
    std::string condition_;   // " AND (the fixed condition)", "" none
    std::string from_;        // what the rows are read from
    std::string where_;       // the condition on them ("" none)
    std::string firstOrder_;  // what stands for the first order column ("" itself)
};

}  // namespace

JetTranslation SearchOnServer(const NameSearch& search,
                              const std::function<ColumnFacts(std::string_view column)>& facts,
                              const std::string& key, const PgCount& count) {
    return Statement(search, facts, key).Write(count);
}

}  // namespace kavorin::db
