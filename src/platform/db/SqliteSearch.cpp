#include "platform/db/SqliteSearch.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/db/AsciiText.h"
#include "platform/db/ContainsSearch.h"
#include "platform/db/Internal.h"
#include "platform/db/TurkishText.h"

namespace kavorin::db {
namespace {

using Source = SearchSource;
using Way = SearchWay;

// Steps a statement until it ends or `bound` is reached; counts its rows, or adds up its first
// column with `sum`.
long CountUpTo(sqlite3* db, const std::string& sql, const std::vector<Value>& params, long bound,
               bool sum) {
    Stmt st(db, sql);
    for (std::size_t i = 0; i < params.size(); ++i) {
        const std::string text = params[i].StoredText();
        sqlite3_bind_text(st.get(), static_cast<int>(i + 1), text.data(),
                          static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    long n = 0;
    while (n < bound && st.Step()) n += sum ? sqlite3_column_int64(st.get(), 0) : 1;
    return n;
}

class Statement {
  public:
    Statement(const NameSearch& s, const std::function<ColumnFacts(std::string_view)>& facts)
        : s_(s), facts_(facts), table_(QuoteName(s.table)) {}

    JetTranslation Write(sqlite3* db) {
        const std::string pattern = SearchPattern(s_);
        out_.limit = s_.limit;
        if (JetLikeMatchesNothing(pattern)) {
            // An unclosed '[': no record is read for a pattern that matches no text.
            out_.sql = SelectList() + " FROM " + table_ + " WHERE 0";
            return std::move(out_);
        }
        out_.params = {Value(pattern)};
        fixed_ = s_.condition.empty() ? "" : " AND (" + TranslateJet(s_.condition).sql + ")";
        const ColumnFacts column = facts_(s_.column);
        SearchStructures has{.trigrams = Trigrams::EveryCharacter};
        like_ = Col(s_.column) + " LIKE ?1";
        walkLike_ = like_;
        if (s_.match == NameSearch::Match::StartsWith) {
            // Walked in the order of the column, the column's own index holds the rows in that
            // order; otherwise the index of the folded text holds the fewest candidates.
            const bool inColumnOrder = InColumnOrder(s_);
            const bool folded = !column.foldedIndex.empty() && !inColumnOrder;
            // The same range once more, written so that no index takes it ("+"), for a walk in
            // another order: its values are those of the first.
            std::vector<Value> again = out_.params;
            const std::string col = Col(s_.column);
            const std::string range =
                folded ? FoldedRangeCondition(pattern, "TRFOLD(" + col + ")", out_.params)
                       : StartsWithRange(pattern, column, col, out_.params);
            // A pattern whose ranges of the folded texts hold exactly the texts it matches (a
            // literal start, or one followed by a set or a '#') is counted as those ranges: the
            // index of the folded text counts its entries alone, where the LIKE would fold each
            // record's text again to test it.
            if (!column.foldedIndex.empty() && PrefixRangesExact(pattern))
                countSql_ = RangesCount(table_, "TRFOLD(" + col + ")", ClosedRanges(pattern),
                                        fixed_, countParams_);
            walkLike_ =
                like_ + (inColumnOrder ? range
                         : folded ? FoldedRangeCondition(pattern, "+TRFOLD(" + col + ")", again)
                                  : StartsWithRange(pattern, column, "+" + col, again));
            like_ += range;
            has.range = !range.empty() && (column.indexed || folded);
        } else {
            term_ = LiteralContainsTerm(pattern);
            has.containsIndex = !column.containsIndex.empty();
            has.names = !column.nameList.empty();
        }
        Read(Choose(db, has, column));
        out_.sql = s_.grouped ? Grouped() : Ordered();
        // A search with a limit is counted as its statement stands (RowStream.h), within it.
        if (!s_.grouped && s_.limit <= 0) {
            out_.countSql = countSql_.empty() ? Count() : countSql_;
            out_.countParams = std::move(countParams_);
        }
        return std::move(out_);
    }

  private:
    // The file's source and way by the rule both engines follow (ChooseSearchWay), with its count
    // of the term's candidates.
    Way Choose(sqlite3* db, const SearchStructures& has, const ColumnFacts& column) {
        const auto use = [&](Source source) {
            source_ = source;
            structure_ = source == Source::ContainsIndex ? QuoteName(column.containsIndex)
                         : source == Source::Names       ? QuoteName(column.nameList)
                                                         : std::string();
        };
        const SearchChoice choice =
            ChooseSearchWay(s_, facts_, has, [&](const SearchChoice& chosen, long bound) {
                use(chosen.source);
                return CountCandidates(db, bound);
            });
        use(choice.source);
        return choice.way;
    }

    // The ranges of the folded texts of the column that hold every text the starts-with pattern
    // matches, as a condition on `folded` (the column's folded text, its index's expression), its
    // values added to `params`: "" when the pattern gives none.
    static std::string FoldedRangeCondition(std::string_view pattern, const std::string& folded,
                                            std::vector<Value>& params) {
        return RangesCondition(folded, ClosedRanges(pattern), params);
    }

    // The ranges of the folded texts of a starts-with pattern (FoldedPrefixRanges). A folded text
    // is well-formed UTF-8, below the first byte no character begins with: a range open above
    // ends there, so that the planner counts it as the range it is (open, a set left out read as
    // the ranges around it was taken as most of the records and walked whole;
    // docs/ARCHITECTURE.md lists it).
    static std::vector<FoldedRange> ClosedRanges(std::string_view pattern) {
        std::vector<FoldedRange> ranges = FoldedPrefixRanges(pattern);
        for (FoldedRange& r : ranges)
            if (r.high.empty()) r.high = "\xF5";
        return ranges;
    }

    // The candidates of the term in its source, counted up to `bound`: the rows the contains
    // index finds, the records of the names the list finds, or the rows of the range that the
    // screen's condition keeps (an index of the records it keeps counts them).
    long CountCandidates(sqlite3* db, long bound) const {
        switch (source_) {
            case Source::ContainsIndex:
                return CountUpTo(
                    db, "SELECT rowid FROM " + structure_ + " WHERE " + structure_ + " MATCH ?1",
                    {ContainsPhrase(*term_)}, bound, false);
            case Source::Names: {
                const bool literal = term_ && !term_->empty();
                return CountUpTo(
                    db,
                    "SELECT kv_ad.sayi FROM " + structure_ + " AS kv_ad WHERE " + NamesMatch("?1"),
                    {literal ? Value(*term_) : out_.params[0]}, bound, true);
            }
            case Source::Range:
                return CountUpTo(db, "SELECT rowid FROM " + table_ + " WHERE " + like_ + fixed_,
                                 out_.params, bound, false);
            case Source::None:
                break;
        }
        return 0;
    }

    // The condition on the list of names (kv_ad) that a name passes when some spelling of it may
    // match the pattern: the folded term (parameter `term`) within the spellings, or the pattern
    // (?1) over the spellings run together (a match across two of them only lets a name more
    // through; the LIKE on the column decides), and a record still holding it.
    std::string NamesMatch(std::string_view term) const {
        if (!term_) return "kv_ad.katla LIKE ?1 AND kv_ad.sayi > 0";
        if (term_->empty()) return "kv_ad.sayi > 0";
        return "instr(kv_ad.katla, " + std::string(term) + ") > 0 AND kv_ad.sayi > 0";
    }

    // What the rows are read from, for the way chosen.
    void Read(Way way) {
        way_ = way;
        from_ = table_;
        where_ = like_;
        if (way == Way::Walk) {
            if (!s_.grouped) where_ = walkLike_;
            return;
        }
        switch (source_) {
            case Source::ContainsIndex:
                from_ = structure_ + " JOIN " + table_ + " ON " + table_ +
                        ".rowid = " + structure_ + ".rowid";
                where_ = structure_ + " MATCH ?2 AND " + like_;
                out_.params.emplace_back(ContainsPhrase(*term_));
                // The index gives its rows in the order of the key.
                if (way == Way::SourceInOrder) keyOrder_ = structure_ + ".rowid";
                break;
            case Source::Names:
                // The names lead (CROSS JOIN, SQLite's way to keep the order of a join): the
                // records of the names found are few by the rule's count, where a walk of the
                // records in the order asked for, testing each name, reads every record when
                // no name holds the term (docs/ARCHITECTURE.md lists it).
                from_ = structure_ + " AS kv_ad CROSS JOIN " + table_ + " ON " + Col(s_.column) +
                        " = kv_ad.ad";
                where_ = NamesMatch("?2") + " AND " + like_;
                if (term_ && !term_->empty()) out_.params.emplace_back(*term_);
                if (way == Way::SourceInOrder) firstOrder_ = "kv_ad.ad";
                break;
            case Source::Range:
            case Source::None:
                break;
        }
    }

    std::string Col(std::string_view column) const { return table_ + "." + QuoteName(column); }

    std::string SelectList() const {
        std::string out = "SELECT ";
        for (std::size_t c = 0; c < s_.columns.size(); ++c)
            out += (c ? ", " : "") + Col(s_.columns[c]) + " AS " + QuoteName(s_.columns[c]);
        return out;
    }

    std::string Limit() const { return s_.limit > 0 ? " LIMIT " + std::to_string(s_.limit) : ""; }

    // ORDER BY the columns asked for and the key.
    std::string Ordered() const {
        const std::string order =
            SearchOrder(s_, facts_,
                        {.column = [this](std::string_view c) { return Col(c); },
                         .first = firstOrder_,
                         .key = keyOrder_.empty() ? table_ + ".rowid" : keyOrder_,
                         .keyForRowKey = !keyOrder_.empty()});
        return SelectList() + " FROM " + from_ + " WHERE " + where_ + fixed_ + " ORDER BY " +
               order + Limit();
    }

    // The count of the rows, read from the structure that finds the candidates (a walk's count
    // too, which needs no order).
    std::string Count() const {
        return "SELECT count(*) FROM " + from_ + " WHERE " + (way_ == Way::Walk ? like_ : where_) +
               fixed_;
    }

    // One row per distinct shown columns, shown as the record with the least key of its group
    // holds them, in the order of those columns. Read as a walk, the groups are taken from the
    // first n pairs of the first two columns in their order: each pair makes one group at least,
    // so the first n groups are among them, and only their records are grouped.
    std::string Grouped() const {
        std::string groups;
        for (std::size_t c = 0; c < s_.columns.size(); ++c)
            groups += (c ? ", " : "") + Col(s_.columns[c]);
        std::string from = from_;
        if (way_ == Way::Walk && s_.limit > 0) {
            std::string pairs, on, pairOrder;
            for (std::size_t c = 0; c < s_.columns.size() && c < 2; ++c) {
                const std::string g = "kv_g" + std::to_string(c + 1);
                pairs += (c ? ", " : "") + Col(s_.columns[c]) + " AS " + g;
                on += (c ? " AND " : "") + Col(s_.columns[c]) + " IS kv_p." + g;
                pairOrder += (c ? ", " : "") + g;
            }
            from = "(SELECT DISTINCT " + pairs + " FROM " + from_ + " WHERE " + where_ + fixed_ +
                   " ORDER BY " + pairOrder + Limit() + ") AS kv_p JOIN " + table_ + " ON " + on;
        }
        return SelectList() + " FROM " + table_ + " WHERE " + table_ + ".rowid IN (SELECT min(" +
               table_ + ".rowid) FROM " + from + " WHERE " + where_ + fixed_ + " GROUP BY " +
               groups + ") ORDER BY " + groups + Limit();
    }

    const NameSearch& s_;
    const std::function<ColumnFacts(std::string_view)>& facts_;
    const std::string table_;
    JetTranslation out_;
    Source source_ = Source::None;
    std::string structure_;            // the contains index or the list of names
    std::optional<std::string> term_;  // the folded term of a pattern without wildcards
    Way way_ = Way::Walk;
    std::string like_;        // the LIKE with its range
    std::string walkLike_;    // the same, its range taken by no index but the order's own
    std::string fixed_;       // " AND (the screen's condition)", or ""
    std::string from_;        // what the rows are read from
    std::string where_;       // the way's condition and like_
    std::string firstOrder_;  // what stands for the first order column ("" itself)
    std::string keyOrder_;    // what stands for the key ("" the table's rowid)
    // The count of a pattern by the ranges of its folded texts, and its values; "": none.
    std::string countSql_;
    std::vector<Value> countParams_;
};

}  // namespace

JetTranslation SearchOnFile(sqlite3* db, const NameSearch& search,
                            const std::function<ColumnFacts(std::string_view column)>& facts) {
    return Statement(search, facts).Write(db);
}

}  // namespace kavorin::db
