#include "platform/db/PgSearch.h"

#include <optional>

#include "platform/db/AsciiText.h"
#include "platform/db/ContainsSearch.h"
#include "platform/db/Internal.h"
#include "platform/db/PgDialect.h"
#include "platform/db/TurkishText.h"

namespace kavorin::db {
namespace {

// From this many records of the names that hold the term on, a term counts as common: the order
// asked for meets its matches soon, and a walk of that order finds the first rows sooner than
// reading and sorting the records of every such name.
constexpr long kCommon = 4000;
// A term of one or two characters, which the trigram index cannot narrow, is walked only from
// this many records on: below it the server, expecting few matches, reads and folds every record
// rather than walking the order asked for, and the records of the term's names cost less.
constexpr long kCommonShort = 20000;

enum class Way {
    Walk,            // the rows in the order asked for
    WalkAmongNames,  // the same, each row's name looked up among the names that hold the term
    Names,           // the records of the names that hold the term, sorted
    NamesInOrder,    // the list of names walked in its order, the records of each name
};

std::string Name(std::string_view name) {
    return QuoteName(AsciiLower(name));
}

// The condition on the list of names (kv_ad) that a name passes when some spelling of it may
// match the pattern, as the list's indexes answer it (the term, parameter `term`: within the
// spellings by their trigrams, or among their pieces of one and two characters; a pattern with
// wildcards, parameter `pattern`, over the spellings run together: a match across two of them only
// lets a name more through, the LIKE on the column decides), and a record still holding it. The
// value of `term` goes to `termValue`.
std::string NamesMatch(const std::optional<std::string>& term, const ServerPattern& server,
                       std::string_view termParam, std::string_view patternParam,
                       std::string& termValue) {
    const std::string alive = "kv_ad.sayi > 0";
    if (!term) {
        return std::string("kv_ad.katla ") + (server.regex ? "~ " : "LIKE ") +
               std::string(patternParam) + " AND " + alive;
    }
    if (term->empty()) return alive;
    if (!TrigramsNarrow(*term)) {
        termValue = *term;
        return "kv_ikililer(kv_ad.katla) @> ARRAY[" + std::string(termParam) + "::text] AND " +
               alive;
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
        out.params.emplace_back(server->text);
        like_ = "trfold(" + Col(s_.column) + ") COLLATE \"C\" " + (server->regex ? "~ " : "LIKE ") +
                "?1";
        if (s_.match == NameSearch::Match::StartsWith && !FoldedIndexReads(column))
            like_ += StartsWithRange(pattern, column, Col(s_.column), out.params);
        if (!s_.condition.empty())
            like_ += " AND (" + TranslateJetPg(s_.condition, {}, {}).sql + ")";

        std::optional<std::string> term;
        if (s_.match == NameSearch::Match::Contains) term = LiteralContainsTerm(pattern);
        const bool listed =
            s_.match == NameSearch::Match::Contains && !column.nameList.empty() && !key_.empty();
        std::string termValue;
        const std::string match = listed ? NamesMatch(term, *server, "?2", "?1", termValue) : "";
        switch (Choose(listed, count, term, *server)) {
            case Way::Walk:
                from_ = table_;
                where_ = like_;
                break;
            case Way::WalkAmongNames:
                if (!termValue.empty()) out.params.emplace_back(termValue);
                // Folding a row's text is the costly part of the walk: each row's name is first
                // looked up among the names found, in one hash made of them. Tested on the row (not
                // joined), so that the walk stays in the order asked for.
                from_ = table_;
                where_ = "(" + Col(s_.column) + " IN (SELECT kv_ad.ad FROM " +
                         Name(column.nameList) + " AS kv_ad WHERE " + match + ")) IS TRUE AND " +
                         like_;
                break;
            case Way::Names:
            case Way::NamesInOrder:
                if (!termValue.empty()) out.params.emplace_back(termValue);
                // A loop over the names found, the records of each read by the index of the
                // column (OFFSET 0 keeps it one).
                from_ = "(SELECT ad FROM " + Name(column.nameList) + " AS kv_ad WHERE " + match +
                        ") AS kv_ad CROSS JOIN LATERAL (SELECT * FROM " + table_ + " WHERE " +
                        Col(s_.column) + " = kv_ad.ad AND " + like_ + " OFFSET 0) AS " + table_;
                where_.clear();
                if (way_ == Way::NamesInOrder) firstOrder_ = "kv_ad.ad";
                break;
        }
        out.sql = s_.grouped ? Grouped() : Ordered();
        return out;
    }

  private:
    // The one place where the server chooses its way of reading the search: by the order asked
    // for and the count of the records of the term's names in the list of names.
    Way Choose(bool listed, const PgCount& count, const std::optional<std::string>& term,
               const ServerPattern& server) {
        if (!listed) return way_ = Way::Walk;
        if (!s_.grouped && !s_.order.empty() && EqualsNoCase(s_.order[0].column, s_.column))
            return way_ = Way::NamesInOrder;
        std::string termValue;
        const std::string match = NamesMatch(term, server, "?1", "?1", termValue);
        std::vector<Value> params;
        if (!term) params.emplace_back(server.text);
        if (!termValue.empty()) params.emplace_back(termValue);
        const std::string list = Name(facts_(s_.column).nameList);
        const std::string common = std::to_string(kCommon);
        if (term && TrigramsNarrow(*term)) {
            // The records and the number of at most kCommon names that hold the term (each holds
            // one record at least, so that many names are common enough), read through the
            // list's trigram index, few as they are.
            const std::vector<long> found =
                count("SELECT sum(kv_ad.sayi), count(*) FROM (SELECT kv_ad.sayi FROM " + list +
                          " AS kv_ad WHERE " + match + " LIMIT " + common + ") AS kv_ad",
                      params);
            const long records = found.empty() ? 0 : found[0];
            const long names = found.size() < 2 ? 0 : found[1];
            if (records < kCommon) return way_ = Way::Names;
            // A walk meets the term's records soon; among fewer names, a lookup of a row's name
            // in their hash costs less than folding its text.
            return way_ = names < kCommon ? Way::WalkAmongNames : Way::Walk;
        }
        // The records of the names, added up name by name until they reach kCommonShort: a row
        // when they do. A short piece is held by many names, and the first ones found soon add up
        // to that many.
        const std::vector<long> found = count(
            "SELECT kv_n.n FROM (SELECT sum(kv_ad.sayi) OVER (ROWS UNBOUNDED PRECEDING) AS "
            "n FROM " +
                list + " AS kv_ad WHERE " + match +
                ") AS kv_n WHERE kv_n.n >= " + std::to_string(kCommonShort) + " LIMIT 1",
            params);
        const long records = found.empty() ? 0 : found[0];
        return way_ = records < kCommonShort ? Way::Names : Way::Walk;
    }

    std::string Col(std::string_view column) const { return table_ + "." + Name(column); }

    // Whether the index of the column's folded text reads a starts-with, as the LIKE on the
    // folded text alone (its statistics count the term's records): the range of the column as
    // well would be counted as a second condition as narrow again, and the rows walked in the
    // order asked for taken as too few. Walked in the column's own order, its range bounds the
    // walk.
    bool FoldedIndexReads(const ColumnFacts& column) const {
        return !column.foldedIndex.empty() && !InColumnOrder(s_);
    }

    std::string SelectList() const {
        std::string out = "SELECT ";
        for (std::size_t c = 0; c < s_.columns.size(); ++c)
            out += (c ? ", " : "") + Col(s_.columns[c]);
        return out;
    }

    // Nulls first, as in SQLite, for a column that can hold them.
    std::string NullsFirst(std::string_view column) const {
        return facts_(column).notNull ? "" : " NULLS FIRST";
    }

    std::string Where() const { return where_.empty() ? "" : " WHERE " + where_; }
    std::string Limit() const { return s_.limit > 0 ? " LIMIT " + std::to_string(s_.limit) : ""; }

    // ORDER BY the columns asked for (Nulls first ascending, as in SQLite) and the key, in the
    // direction of the last of them.
    std::string Ordered() const {
        const std::string order =
            SearchOrder(s_, facts_,
                        {.column = [this](std::string_view c) { return Col(c); },
                         .first = firstOrder_,
                         .key = key_.empty() ? "" : table_ + "." + key_,
                         .nulls = true});
        return SelectList() + " FROM " + from_ + Where() +
               (order.empty() ? "" : " ORDER BY " + order) + Limit();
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
        if ((way_ == Way::Walk || way_ == Way::WalkAmongNames) && s_.limit > 0) {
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
                   " WHERE " + on + " AND " + like_ + " OFFSET 0) AS " + table_;
        }
        if (key_.empty())
            return SelectList() + " FROM " + from + " GROUP BY " + groups + " ORDER BY " + order +
                   Limit();
        return SelectList() + " FROM " + table_ + " WHERE " + table_ + "." + key_ +
               " IN (SELECT min(" + table_ + "." + key_ + ") FROM " + from + " GROUP BY " + groups +
               ") ORDER BY " + order + Limit();
    }

    const NameSearch& s_;
    const std::function<ColumnFacts(std::string_view)>& facts_;
    const std::string table_;
    const std::string key_;
    Way way_ = Way::Walk;
    std::string like_;        // the folded comparison (with its range) and the fixed condition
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
