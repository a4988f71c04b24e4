// The PostgreSQL writer of the Jet translation: the text read as the SQLite writer reads it
// (JetRead.h), written so that the server gives the rows the SQLite translation gives, in the same
// order:
// - LIKE compares the Turkish-folded text (trfold, the same fold as the program's) byte for byte,
//   which a trigram index of the folded column can answer; a pattern with '#' or a set becomes a
//   regular expression on the folded text; a starts-with pattern on a Turkish text column also
//   gets the range of the collation, which the column's index answers;
// - Nulls sort first ascending and last descending, as in SQLite; rows that tie in the order come
//   in the order of the row key; groups come in the order of their columns;
// - a DISTINCT of Turkish texts shows a text written in several cases in the spelling of its
//   first row in the order SQLite reads the rows, in SQLite's order (WriteDistinct); a group of
//   the intake's finder in the spelling of its record with the least key (FirstRecordSpellings);
// - result columns keep the names the statement writes (the server gives names in lower case);
// - date literals, True/False, "text", [name], a date minus a date, TOP n as the SQLite writer
//   writes them; none of the SQLite writer's rewrites for its planner;
// - YEAR() and MONTH() of a date column as a range of its texts (DatePart), Count(key) as
//   Count(*), so that an index answers the statistics.

#include "platform/db/PgDialect.h"

#include <unicode/uniset.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "platform/db/ContainsSearch.h"
#include "platform/db/Internal.h"
#include "platform/db/JetRead.h"
#include "platform/db/NameSearch.h"
#include "platform/db/TurkishText.h"

namespace kavorin::db {
namespace {

using namespace jet;

// A character of a pattern as the server's regular expressions read it literally.
void AppendRegexChar(std::string& out, UChar32 c) {
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c >= 0x80) {
        uint8_t buf[4];
        int32_t n = 0;
        U8_APPEND_UNSAFE(buf, n, c);
        out.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
        return;
    }
    char buf[12];
    std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(c));
    out += buf;
}

void AppendUtf8(std::string& out, UChar32 c) {
    uint8_t buf[4];
    int32_t n = 0;
    U8_APPEND_UNSAFE(buf, n, c);
    out.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
}

// A Jet LIKE pattern as the server compares the folded text with it: a LIKE pattern
// (`regex` false) or a regular expression; nothing for a pattern that matches no text (an
// unclosed '[').
struct ServerPattern {
    bool regex = false;
    std::string text;
};

std::optional<ServerPattern> ToServerPattern(std::string_view jetPattern) {
    std::vector<UChar32> p;
    const std::string folded = TurkishFold(jetPattern);
    const auto* s = reinterpret_cast<const uint8_t*>(folded.data());
    const auto n = static_cast<int32_t>(folded.size());
    for (int32_t i = 0; i < n;) {
        UChar32 c;
        U8_NEXT_OR_FFFD(s, i, n, c);
        p.push_back(c);
    }
    bool regex = false;
    for (const UChar32 c : p) regex = regex || c == '#' || c == '[';
    ServerPattern out{regex, regex ? "^" : ""};
    for (std::size_t i = 0; i < p.size(); ++i) {
        const UChar32 c = p[i];
        if (c == '*') {
            out.text += regex ? ".*" : "%";
        } else if (c == '?') {
            out.text += regex ? "." : "_";
        } else if (c == '#') {
            out.text += "[0-9]";
        } else if (c == '[') {
            std::size_t j = i + 1;
            std::string set = "[";
            if (j < p.size() && p[j] == '!') {
                set += '^';
                ++j;
            }
            bool closed = false, any = false;
            for (; j < p.size(); ++j) {
                if (p[j] == ']') {
                    closed = true;
                    break;
                }
                any = true;
                if (j + 2 < p.size() && p[j + 1] == '-' && p[j + 2] != ']') {
                    if (p[j + 2] < p[j]) return std::nullopt;
                    AppendRegexChar(set, p[j]);
                    set += '-';
                    AppendRegexChar(set, p[j + 2]);
                    j += 2;
                } else {
                    AppendRegexChar(set, p[j]);
                }
            }
            if (!closed) return std::nullopt;
            i = j;
            if (!any) {
                if (set == "[^") out.text += '.';  // "[!]": any one character
                continue;                          // "[]" stands for nothing
            }
            out.text += set + "]";
        } else if (regex) {
            AppendRegexChar(out.text, c);
        } else {
            if (c == '%' || c == '_' || c == '\\') out.text += '\\';
            AppendUtf8(out.text, c);
        }
    }
    if (regex) out.text += '$';
    return out;
}

// ---- A name column searched through the list of its names (NameSearch.h) --------------------
//
// A TOP n whose WHERE holds `col LIKE '*...*'` on a column with a list of names is read in one
// of three ways, each giving the rows of the plain translation: the walk (the plain statement,
// the fold of each row asked only when its text may hold the term), the candidates (the rows of
// the names that hold the term) and, ordered by the name itself, the names walked in that order
// with the rows of each; grouped by a column and the name (WriteGroupedNameSearch), both read
// the pairs of those two columns first. ChoosePgNameSearch takes the walk when many names hold
// the term.

// From this many names holding the term on, the walk finds its rows sooner than the candidates.
// They are counted in a sample of the list (a share of its pages, the same every time): a
// count of the whole list costs as much as the walk for a term that many names hold.
constexpr long kCommonNames = 1000;
constexpr long kSamplePercent = 5;

// The characters whose fold is c (c itself folded): its case variants and the Turkish I's that
// fold to it.
icu::UnicodeSet FoldedFrom(UChar32 c) {
    icu::UnicodeSet set;
    set.add(c);
    set.add(u_toupper(c));
    set.add(u_totitle(c));
    set.closeOver(USET_CASE_INSENSITIVE);
    for (const UChar32 i : {0x49, 0x69, 0x130, 0x131}) set.add(i);
    icu::UnicodeSet out;
    std::string want;
    AppendUtf8(want, c);
    for (int32_t r = 0; r < set.getRangeCount(); ++r)
        for (UChar32 x = set.getRangeStart(r); x <= set.getRangeEnd(r); ++x) {
            std::string one;
            AppendUtf8(one, x);
            if (TurkishFold(one) == want) out.add(x);
        }
    return out;
}

// A regular expression that the unfolded text matches exactly when its fold holds the folded
// term: a set of the characters folding to each of its characters ("[yY][ıI]"). The fold maps
// each character to one character, so the term's place in the fold is its place in the text.
std::string UnfoldedTermRegex(std::string_view foldedTerm) {
    std::string out;
    const auto* s = reinterpret_cast<const uint8_t*>(foldedTerm.data());
    const auto n = static_cast<int32_t>(foldedTerm.size());
    for (int32_t i = 0; i < n;) {
        UChar32 c;
        U8_NEXT_OR_FFFD(s, i, n, c);
        const icu::UnicodeSet set = FoldedFrom(c);
        out += '[';
        for (int32_t r = 0; r < set.getRangeCount(); ++r)
            for (UChar32 x = set.getRangeStart(r); x <= set.getRangeEnd(r); ++x)
                AppendRegexChar(out, x);
        out += ']';
    }
    return out;
}

// The condition on the rows of a list of names (its columns ad, katla, sayi) that a name passes
// when some spelling of it may match a Jet pattern '*...*', and at least one record still holds
// it; written twice: for the list's indexes (`indexed`: a term of one or two characters among
// the pieces of the spellings, kv_ikililer; a longer one within them, by the trigrams) and for
// a walk over the list that asks each name (`asked`: the same test without the pieces, which
// are dear to make). A pattern with wildcards is matched over the spellings run together (a
// match across two only lets a name more through).
struct ListMatch {
    std::string indexed, asked;
};

std::optional<ListMatch> ListMatchOf(std::string_view pattern) {
    if (!NameListMatch("", pattern)) return std::nullopt;
    const std::string alive = "sayi > 0";
    if (const auto term = LiteralContainsTerm(pattern)) {
        if (term->empty()) return ListMatch{alive, alive};
        if (!TrigramsNarrow(*term))
            return ListMatch{"kv_ikililer(katla) @> ARRAY[" + Quoted(*term) + "] AND " + alive,
                             "strpos(katla, " + Quoted(*term) + ") > 0 AND " + alive};
        std::string like = "%";
        for (const char c : *term) {
            if (c == '%' || c == '_' || c == '\\') like += '\\';
            like += c;
        }
        const std::string within = "katla LIKE " + Quoted(like + "%") + " AND " + alive;
        return ListMatch{within, within};
    }
    const auto server = ToServerPattern(pattern);
    if (!server) return std::nullopt;
    const std::string over = std::string("katla ") + (server->regex ? "~ " : "LIKE ") +
                             Quoted(server->text) + " AND " + alive;
    return ListMatch{over, over};
}

// A TOP n of one table whose WHERE is a chain of AND holding `col LIKE '*...*'` on a column
// with a list of names, ordered by one column or grouped by columns, with no subquery and no *.
struct NameSearchShape {
    std::size_t likeK = std::string::npos;  // the column of the contains condition
    std::string list;                       // the list of its names
    ListMatch match;                        // of the pattern
    std::string regex;                      // UnfoldedTermRegex of a literal term, else empty
    bool shortTerm = false;                 // a literal term of one or two characters
    std::string orderColumn;                // ORDER BY's column; empty for GROUP BY
    bool descending = false;
    std::vector<std::string> groups;  // GROUP BY's columns
};

std::optional<NameSearchShape> FindNameSearch(
    const Tokens& t, const Shape& shape,
    const std::function<ColumnFacts(std::string_view)>& facts) {
    if (!shape.isSelect || !shape.oneTable || TopLimit(shape) <= 0 ||
        !t.Word(shape.fromK + 2, "where"))
        return std::nullopt;
    for (std::size_t k = 1; k < t.Count(); ++k)
        if (t.Word(k, "select") || (k < shape.fromK && t.Sym(k, "*"))) return std::nullopt;
    const std::size_t whereK = shape.fromK + 2;
    std::size_t tailK = std::string::npos;
    NameSearchShape found;
    int depth = 0;
    for (std::size_t k = whereK + 1; k < t.Count() && tailK == std::string::npos; ++k) {
        if (t.Sym(k, "(")) ++depth;
        if (t.Sym(k, ")")) --depth;
        if (depth != 0) continue;
        if (t.Word(k, "or") || t.Word(k, "between") || t.Word(k, "case") || t.Word(k, "not"))
            return std::nullopt;
        if ((t.Word(k, "order") || t.Word(k, "group")) && t.Word(k + 1, "by")) tailK = k;
        const Token& tok = *t.At(k);
        if (found.likeK != std::string::npos || tok.kind != Tok::Word || !IsColumnWord(tok) ||
            !t.Word(k + 1, "like") || !(k == whereK + 1 || t.Word(k - 1, "and")) ||
            t.Sym(k + 1, "."))
            continue;
        const auto pattern = LiteralText(t.At(k + 2));
        const bool ends =
            t.Word(k + 3, "and") || k + 3 == t.Count() ||
            ((t.Word(k + 3, "order") || t.Word(k + 3, "group")) && t.Word(k + 4, "by"));
        if (!pattern || !ends) continue;
        const std::string list = facts(tok.text).nameList;
        const auto match = ListMatchOf(*pattern);
        if (list.empty() || !match) continue;
        found.likeK = k;
        found.list = list;
        found.match = *match;
        if (const auto term = LiteralContainsTerm(*pattern); term && !term->empty()) {
            found.regex = UnfoldedTermRegex(*term);
            found.shortTerm = !TrigramsNarrow(*term);
        }
    }
    if (found.likeK == std::string::npos || tailK == std::string::npos) return std::nullopt;
    if (t.Word(tailK, "order")) {
        const std::size_t c = tailK + 2;
        std::size_t end = c + 1;
        found.descending = t.Word(end, "desc");
        if (t.Word(end, "desc") || t.Word(end, "asc")) ++end;
        if (!t.At(c) || t.At(c)->kind != Tok::Word || !IsColumnWord(*t.At(c)) || end != t.Count())
            return std::nullopt;
        found.orderColumn = std::string(t.At(c)->text);
        return found;
    }
    for (std::size_t k = tailK + 2; k < t.Count(); k += 2) {
        if (!t.At(k) || t.At(k)->kind != Tok::Word || !IsColumnWord(*t.At(k)) ||
            !(k + 1 == t.Count() || t.Sym(k + 1, ",")))
            return std::nullopt;
        found.groups.emplace_back(t.At(k)->text);
    }
    return found;
}

// The select list of a grouped name search (its items columns alone) with each Turkish text shown
// as SQLite shows its group: in the spelling of the group's first record, the one with the least
// key. SQLite reads the records of one group in the order of the key however it reads the search
// (the contains index's candidates by key, the index of the first two group columns or the index
// of the name, whose equal entries stand in the order of the key, the table), and a group shows
// the first record it reads. The server takes that record's texts from the least of its records'
// arrays of the key (a text of fixed width, which orders as the number) and the texts: one
// aggregate of the records it reads anyway, which reads nothing more and, unlike a look-up of the
// record by its key, costs no further plan. Nothing when an item is not a column.
std::optional<std::string> FirstRecordSpellings(
    const Tokens& t, const Shape& shape, const std::string& table, const std::string& key,
    const std::function<ColumnFacts(std::string_view)>& facts) {
    if (key.empty() || t.Word(1, "distinct") || t.Word(1, "distinctrow")) return std::nullopt;
    std::vector<std::string> items, texts;
    for (std::size_t k = 1; k < shape.fromK; ++k) {
        if (shape.skip[k]) continue;
        if (!items.empty() && items.size() % 2 == 1) {
            if (!t.Sym(k, ",")) return std::nullopt;
            items.emplace_back();
            continue;
        }
        const Token& tok = *t.At(k);
        if (tok.kind != Tok::Word || !IsColumnWord(tok) || t.Sym(k + 1, "(") || t.Sym(k + 1, "."))
            return std::nullopt;
        items.emplace_back(tok.text);
        if (facts(tok.text).turkishText) texts.emplace_back(tok.text);
    }
    if (items.size() % 2 == 0 || texts.empty()) return std::nullopt;
    std::string first = "min(ARRAY[lpad(" + table + "." + key + "::text, 20, '0') COLLATE \"C\"";
    for (const std::string& c : texts) first += ", " + table + "." + c;
    first += "])";
    std::string out = "SELECT ";
    for (std::size_t i = 0; i < items.size(); i += 2) {
        const auto at = std::find(texts.begin(), texts.end(), items[i]);
        out += (i ? ", " : "") +
               (at == texts.end() ? items[i]
                                  : "(" + first + ")[" + std::to_string(at - texts.begin() + 2) +
                                        "] AS " + QuoteName(items[i]));
    }
    return out;
}

// GROUP BY x, name, ... (the intake's finder): the groups in the order of their first two columns,
// so that the first n are found without reading the rows of the others. The pairs (x, name) of
// the matching rows, distinct and in that order, are read from an index that holds both (the
// walk: the index of (x, name), asking each name; the candidates: the index of (name, x) for the
// names found in the list, the pairs sorted), and each pair's rows are read by the pair: x Null
// or equal, and the name, which no matching row holds as Null. The groups lead with the pair, which
// equals the group's own x and name, so the groups and their order stay those of the plain
// statement. A group shows the spellings of its first record (FirstRecordSpellings), else those
// of a record of its own. The order names the group columns of the table, not the select list's
// items of the same name.
bool WriteGroupedNameSearch(const std::string& sql, const NameSearchShape& search,
                            std::size_t likeFrom, std::size_t likeTo, const std::string& like,
                            const std::string& asked, const std::string& table,
                            const std::optional<std::string>& select, OrderedScan& scan) {
    const std::size_t whereAt = sql.find(" WHERE ");
    const std::size_t fromAt = sql.rfind(" FROM ", whereAt);
    const std::size_t groupAt = sql.rfind(" GROUP BY ");
    const std::size_t orderAt = sql.rfind(" ORDER BY ");
    const std::size_t limitAt = sql.rfind(" LIMIT ");
    if (whereAt == std::string::npos || fromAt == std::string::npos || whereAt > likeFrom ||
        groupAt == std::string::npos || groupAt < likeTo || orderAt < groupAt ||
        limitAt == std::string::npos || limitAt < orderAt)
        return false;
    const auto condition = [&](const std::string& contains) {
        return sql.substr(whereAt + 7, likeFrom - whereAt - 7) + contains +
               sql.substr(likeTo, groupAt - likeTo);
    };
    // One select of the table, so that its columns read as the table's; the Null place's branch
    // has a name of its own (`|| ''`, the same text), so that the planner keeps it with that
    // branch and reads the index of both columns there too.
    const std::string x = table + "." + search.groups[0];
    const std::string n = table + "." + search.groups[1];
    const std::string rows = "(SELECT * FROM " + table + " WHERE (" + x + " = kv_p.kv_g1 AND " + n +
                             " = kv_p.kv_g2 OR kv_p.kv_g1 IS NULL AND " + x + " IS NULL AND " + n +
                             " = kv_p.kv_g2 || '') AND " + condition(like) + " OFFSET 0) AS " +
                             table;
    const std::string pairOrder = " ORDER BY kv_g1 NULLS FIRST, kv_g2 NULLS FIRST) AS kv_p";
    std::string order;
    for (const std::string& g : search.groups) order += ", " + table + "." + g + " NULLS FIRST";
    const auto form = [&](const std::string& pairs) {
        return select.value_or(sql.substr(0, fromAt)) + " FROM " + pairs + " CROSS JOIN LATERAL " +
               rows + " GROUP BY kv_p.kv_g1, kv_p.kv_g2, " +
               sql.substr(groupAt + 10, orderAt - groupAt - 10) +
               " ORDER BY kv_p.kv_g1 NULLS FIRST, kv_p.kv_g2 NULLS FIRST" + order +
               sql.substr(limitAt);
    };
    const std::string& xName = search.groups[0];
    const std::string& name = search.groups[1];
    scan.plainSql = form("(SELECT DISTINCT " + xName + " AS kv_g1, " + name + " AS kv_g2 FROM " +
                         table + " WHERE " + condition(asked) + pairOrder);
    // OFFSET 0 keeps each a loop: over the names found, then over the pairs.
    scan.namesSql =
        form("(SELECT DISTINCT kv_k." + xName + " AS kv_g1, kv_k." + name +
             " AS kv_g2 FROM (SELECT ad FROM " + search.list + " WHERE " + search.match.indexed +
             " OFFSET 0) AS kv_c CROSS JOIN LATERAL (SELECT " + xName + ", " + name + " FROM " +
             table + " WHERE " + n + " = kv_c.ad OFFSET 0) AS kv_k" + pairOrder);
    return true;
}

// The forms of a name search (NameSearchShape) of the plain translation `sql`, whose contains
// condition stands at [likeFrom, likeTo), into result.ordered: `candidates` counts the names
// that hold the term in the sample, `limit` is the count of a term of kCommonNames names;
// `plainSql` reads a term of at least that many names, `namesSql` one of fewer. In the order of the
// name column both walk the names in that order with the rows of each: all names asked in the order
// of the list's key, or the few found by its indexes, sorted. In another order, the first walks the
// rows in the order asked for, the second reads the rows of the names found.
void WriteNameSearch(const Tokens& t, const Shape& shape, const NameSearchShape& search,
                     std::size_t likeFrom, std::size_t likeTo, const std::string& key,
                     const std::function<ColumnFacts(std::string_view)>& facts,
                     JetTranslation& result) {
    const std::string& sql = result.sql;
    const std::size_t orderAt = sql.rfind(" ORDER BY ");
    const std::size_t limitAt = sql.rfind(" LIMIT ");
    if (orderAt == std::string::npos || limitAt == std::string::npos || orderAt < likeTo ||
        limitAt < orderAt)
        return;
    const std::string like = sql.substr(likeFrom, likeTo - likeFrom);
    const std::string column(t.At(search.likeK)->text);
    const std::string table(t.At(shape.fromK + 1)->text);
    const std::string order = sql.substr(orderAt + 10, limitAt - orderAt - 10);
    const std::string limit = sql.substr(limitAt);
    // The LIKE as the walks ask it: the fold of a row only when its text may hold the term, in
    // a condition that no index answers and the planner cannot estimate, so that it keeps to
    // the index of the order (or of the name).
    const std::string asked = "CASE WHEN " + column + " COLLATE \"C\" ~ " + Quoted(search.regex) +
                              " THEN " + like + " END";
    OrderedScan scan;
    scan.limit = kCommonNames * kSamplePercent / 100;
    scan.candidates = "SELECT count(*) FROM " + search.list + " TABLESAMPLE SYSTEM (" +
                      std::to_string(kSamplePercent) + ") REPEATABLE (0) WHERE " +
                      search.match.asked;

    if (!search.orderColumn.empty() && EqualsNoCase(search.orderColumn, column)) {
        // The rows of each name through the index of the column (OFFSET 0 keeps them a loop
        // over the names), ties in the order of the key as the plain order has them. The list's
        // name kv_ad must not be a column of the table's.
        const std::size_t comma = order.find(',');
        const std::size_t whereAt = result.selectListEnd == std::string::npos
                                        ? std::string::npos
                                        : sql.find(" WHERE ", result.selectListEnd);
        if (whereAt == std::string::npos || whereAt > likeFrom ||
            !facts("kv_ad").collation.empty() || (comma == std::string::npos && !key.empty()))
            return;
        const std::string condition = sql.substr(whereAt + 7, likeFrom - whereAt - 7) + asked +
                                      sql.substr(likeTo, orderAt - likeTo);
        const auto form = [&](const std::string& name, const std::string& match,
                              const std::string& names) {
            return sql.substr(0, result.selectListEnd) + "FROM (SELECT " + name +
                   " AS kv_ad FROM " + search.list + " WHERE " + match + names +
                   ") AS kv_n CROSS JOIN LATERAL (SELECT * FROM " + table + " WHERE " + table +
                   "." + column + " = kv_n.kv_ad AND " + condition + " OFFSET 0) AS " + table +
                   " ORDER BY kv_n.kv_ad" + (search.descending ? " DESC" : "") +
                   (comma == std::string::npos ? "" : order.substr(comma)) + limit;
        };
        scan.plainSql = form("ad", search.match.asked, "");
        // ad || '' compares as ad, but no index gives its order: the names found are sorted,
        // apart (OFFSET 0), so that the planner reads them through the list's indexes and then
        // walks them in that order; planned with the walk it read the whole list.
        scan.namesSql =
            form("ad || ''", search.match.indexed,
                 std::string(" ORDER BY 1") + (search.descending ? " DESC" : "") + " OFFSET 0");
        result.ordered = std::move(scan);
        return;
    }
    if (search.orderColumn.empty() && search.groups.size() >= 2 &&
        EqualsNoCase(search.groups[1], column) && !EqualsNoCase(search.groups[0], column) &&
        WriteGroupedNameSearch(sql, search, likeFrom, likeTo, like, asked, table,
                               FirstRecordSpellings(t, shape, table, key, facts), scan)) {
        result.ordered = std::move(scan);
        return;
    }
    // By the key, which holds no Null: its index gives the order whichever side Nulls sort.
    std::string keyOrder = order;
    if (!search.orderColumn.empty() && !key.empty() && facts(search.orderColumn).rowKey)
        keyOrder = search.orderColumn + (search.descending ? " DESC" : "");
    const std::string head = sql.substr(0, likeFrom);
    const std::string tail = sql.substr(likeTo, orderAt - likeTo) + " ORDER BY " + keyOrder + limit;
    scan.plainSql = head + asked + tail;
    // A term of one or two characters in the form no index answers: the trigram index of the
    // records cannot narrow it, and the planner, which takes it for a few rows, would read the
    // whole table through it instead of the records of the names found.
    scan.namesSql = head + (search.shortTerm ? asked : like) + " AND " + column +
                    " IN (SELECT ad FROM " + search.list + " WHERE " + search.match.indexed + ")" +
                    tail;
    result.ordered = std::move(scan);
}

// Where the statement's parts stand in the output, per depth of parentheses.
struct Level {
    bool orderBy = false;       // inside ORDER BY
    bool lastDesc = false;      // the order item so far ends with DESC
    bool groupBy = false;       // inside GROUP BY
    std::size_t groupFrom = 0;  // where the group columns start in the output
    std::string groupColumns;   // the group columns as written
    bool hasOrder = false;
    bool orderedByKey = false;
};

class Writer {
  public:
    Writer(const Tokens& t, const Shape& shape, JetTranslation& result,
           const std::function<ColumnFacts(std::string_view)>& facts, std::string key,
           std::function<std::vector<PgLeadingIndex>(std::string_view)> indexes)
        : t_(t),
          shape_(shape),
          out_(result.sql),
          result_(result),
          facts_(facts),
          key_(std::move(key)),
          indexes_(std::move(indexes)) {}

    void Write() {
        const std::vector<Token>& toks = t_.All();
        NameExpressions();
        for (std::size_t k = 0; k < t_.Count(); ++k) union_ = union_ || t_.Word(k, "union");
        levels_.emplace_back();
        for (std::size_t i = 0, k = 0; i < toks.size(); ++i) {
            const Token& tok = toks[i];
            if (tok.kind == Tok::Space) {
                out_ += tok.text;
                continue;
            }
            const std::size_t kk = k++;
            if (shape_.skip[kk]) {
                if (i + 1 < toks.size() && toks[i + 1].kind == Tok::Space) ++i;
                continue;
            }
            Before(kk);
            if (const auto name = names_.find(kk); name != names_.end()) {
                std::size_t end = out_.size();
                while (end && std::isspace(static_cast<unsigned char>(out_[end - 1]))) --end;
                out_.insert(end, " AS " + QuoteName(name->second));
            }
            if (kk == shape_.fromK) {
                fromOut_ = out_.size();
                if (shape_.plain) result_.selectListEnd = out_.size();
            }
            switch (tok.kind) {
                case Tok::Date: {
                    const auto iso = JetDateLiteralToIso(tok.text.substr(1, tok.text.size() - 2));
                    if (!iso) Fail("geçersiz tarih " + std::string(tok.text));
                    out_ += "'" + *iso + "'";
                    break;
                }
                case Tok::DoubleText:
                    WriteDoubleQuoted(tok.text, out_);
                    break;
                case Tok::Bracket:
                    out_ += QuoteName(AsciiLower(tok.text.substr(1, tok.text.size() - 2)));
                    break;
                case Tok::Word:
                    WriteWord(kk, i, k);
                    break;
                case Tok::Symbol:
                    WriteSymbol(tok.text);
                    break;
                default:
                    out_ += tok.text;
            }
        }
        while (!out_.empty() && std::isspace(static_cast<unsigned char>(out_.back())))
            out_.pop_back();
        EndClauses(levels_.back());
        WriteDistinct();
        Level& top = levels_.front();
        if (!top.hasOrder && !top.groupColumns.empty()) {
            out_ += " ORDER BY " + OrderOf(top.groupColumns);
        } else if (shape_.oneTable && !key_.empty() && shape_.plain && !top.orderedByKey) {
            // Rows that tie in the order (or a statement without one) in the order of the key,
            // as SQLite reads a table.
            const auto indexed = top.hasOrder ? std::nullopt : IndexReadColumn();
            out_ += top.hasOrder
                        ? ", " + TieColumns() + key_
                        : " ORDER BY " + (indexed ? *indexed + " NULLS FIRST, " : "") + key_;
        }
        if (!shape_.limit.empty()) out_ += " LIMIT " + shape_.limit;
    }

    // A sum (or average, least, greatest) of a date minus a date in the select list of a
    // statement that aggregates the rows of one table, as the statistics' average repair time
    // asks for it: the differences are given by a subquery of the table, so that the server reads
    // them from an index that holds jetminus() of the two columns (schema step 23) instead of
    // computing each row's. An aggregate's argument would otherwise be computed above the scan,
    // from the columns alone. The subquery keeps the table's name; OFFSET 0 keeps the server from
    // merging it into the statement.
    void MinusFromSubquery() {
        // (A DISTINCT is written again by WriteDistinct(), after which fromOut_ stands elsewhere.)
        if (aggregatedMinus_.empty() || fromOut_ == std::string::npos || !shape_.oneTable ||
            t_.Word(1, "distinct") || !shape_.limit.empty() ||
            !EqualsNoCase(std::string_view(out_).substr(fromOut_, 4), "from"))
            return;
        // The subquery gives the differences alone: the select list names no other column than
        // a Count() of the key (written Count(*)).
        for (std::size_t k = 1, m = 0; k < shape_.fromK; ++k) {
            if (m < aggregatedMinus_.size() && k == aggregatedMinus_[m].k) {
                k += 2;
                ++m;
                continue;
            }
            const Token& tok = *t_.At(k);
            if (t_.Word(k, "select") || tok.kind == Tok::Bracket) return;
            if (t_.Word(k, "as"))
                ++k;
            else if (IsColumnWord(tok) && !t_.Sym(k + 1, "(") && !(k >= 2 && KeyCount(k - 2)))
                return;
        }
        const Token* table = t_.At(shape_.fromK + 1);
        if (!table || table->kind != Tok::Word || !IsColumnWord(*table)) return;
        std::size_t end = shape_.fromK + 2;
        if (t_.Word(end, "where"))
            for (int depth = 0; end < t_.Count(); ++end) {
                if (t_.Sym(end, "(")) ++depth;
                if (t_.Sym(end, ")")) --depth;
                if (t_.Word(end, "select") || (depth == 0 && !t_.Sym(end, ";") &&
                                               (t_.Word(end, "group") || t_.Word(end, "order") ||
                                                t_.Word(end, "having") || t_.Word(end, "union"))))
                    return;
            }
        if (end < t_.Count() && !(t_.Sym(end, ";") && end + 1 == t_.Count())) return;
        std::string tail = out_.substr(fromOut_ + 4);
        std::string close;
        while (!tail.empty() &&
               (tail.back() == ';' || std::isspace(static_cast<unsigned char>(tail.back())))) {
            if (tail.back() == ';') close = ";";
            tail.pop_back();
        }
        std::string select, columns;
        std::size_t from = 0;
        for (std::size_t n = 0; n < aggregatedMinus_.size(); ++n) {
            const AggregatedMinus& minus = aggregatedMinus_[n];
            const std::string name = "kv_fark" + std::to_string(n + 1);
            select += out_.substr(from, minus.at - from) + name;
            columns += (n ? ", " : "") + minus.sql + " AS " + name;
            from = minus.at + minus.sql.size();
        }
        select += out_.substr(from, fromOut_ - from);
        out_ = select + "FROM (SELECT " + columns + " FROM" + tail + " OFFSET 0) AS " +
               std::string(table->text) + close;
    }

    // The contains condition of a name search (FindNameSearch), whose text Write() notes.
    void SearchAt(std::size_t k) { searchK_ = k; }
    std::pair<std::size_t, std::size_t> SearchSpan() const { return searchSpan_; }

  private:
    // The items of the top-level select list that are expressions without a name of their own
    // (Count(*), Sum(x), a + b) are named by their text, as SQLite names them: the name, by the
    // position of the ',' or FROM that ends the item. A column (t.col, *, t.*) or an item with
    // AS keeps its own.
    void NameExpressions() {
        if (!shape_.isSelect || shape_.fromK == std::string::npos) return;
        std::size_t start = 1;
        while (start < shape_.fromK &&
               (shape_.skip[start] || t_.Word(start, "distinct") || t_.Word(start, "distinctrow")))
            ++start;
        int depth = 0;
        bool named = false;
        for (std::size_t k = start; k <= shape_.fromK; ++k) {
            if (t_.Sym(k, "(")) ++depth;
            if (t_.Sym(k, ")")) --depth;
            if (depth == 0 && t_.Word(k, "as")) named = true;
            if (depth != 0 || !(k == shape_.fromK || t_.Sym(k, ","))) continue;
            const std::size_t n = k - start;
            // A column, also written (col), t.col, * or t.*.
            const bool column =
                (n == 1 && (IsColumnWord(*t_.At(start)) || t_.Sym(start, "*"))) ||
                (n == 3 && t_.Sym(start + 1, ".") && t_.At(start)->kind == Tok::Word) ||
                (n == 3 && t_.Sym(start, "(") && IsColumnWord(*t_.At(start + 1)));
            if (!named && !column && n > 0) {
                const Token& first = *t_.At(start);
                const Token& last = *t_.At(k - 1);
                names_.emplace(
                    k, std::string(first.text.data(),
                                   last.text.data() + last.text.size() - first.text.data()));
            }
            start = k + 1;
            named = false;
        }
    }

    // The column of a statement whose one condition is a starts-with LIKE on an indexed Turkish
    // text column: SQLite reads its rows through that column's index (the range its translation
    // adds), so without an ORDER BY they come in the column's order.
    std::optional<std::string> IndexReadColumn() const {
        const std::size_t where = shape_.fromK + 2;
        if (!t_.Word(where, "where") || t_.Count() != where + 4 || !t_.Word(where + 2, "like"))
            return std::nullopt;
        const Token& column = *t_.At(where + 1);
        const auto pattern = LiteralText(t_.At(where + 3));
        if (column.kind != Tok::Word || !IsColumnWord(column) || !pattern ||
            !JetLikePrefixRange(*pattern))
            return std::nullopt;
        const ColumnFacts facts = facts_(column.text);
        if (!facts.turkishText || !facts.indexed) return std::nullopt;
        return std::string(column.text);
    }

    // The conditions `col op literal` of a WHERE joined by AND, and what they imply of a partial
    // index's `c <> 'x'`; the columns the WHERE names.
    struct Conditions {
        struct Searched {
            std::string column;
            bool equal;
        };
        std::vector<Searched> searched;
        std::vector<std::pair<std::string, std::string>> equals, notEquals;
        std::vector<std::string> named;
    };

    // The conditions of the WHERE whose tokens stand at [from, to).
    Conditions ReadConditions(std::size_t from, std::size_t to) const {
        Conditions out;
        for (std::size_t c = from; c < to; ++c)
            if (t_.At(c)->kind == Tok::Word && IsColumnWord(*t_.At(c)) && !t_.Sym(c + 1, "("))
                out.named.push_back(AsciiLower(t_.At(c)->text));
        for (std::size_t c = from; c < to;) {
            const Token* col = t_.At(c);
            const Token* op = t_.At(c + 1);
            const Token* lit = t_.At(c + 2);
            if (c + 2 < to && col->kind == Tok::Word && IsColumnWord(*col) &&
                op->kind == Tok::Symbol && lit->kind != Tok::Word && lit->kind != Tok::Symbol) {
                const std::string name = AsciiLower(col->text);
                const auto text = LiteralText(lit);
                if (op->text == "<>" && text) out.notEquals.emplace_back(name, *text);
                if (op->text == "=" && text) out.equals.emplace_back(name, *text);
                if (op->text == "=" || op->text == "<" || op->text == ">" || op->text == "<=" ||
                    op->text == ">=")
                    out.searched.push_back({name, op->text == "="});
            }
            // On to the next AND at this depth.
            for (int depth = 0; c < to && !(depth == 0 && t_.Word(c, "and")); ++c) {
                if (t_.Sym(c, "(")) ++depth;
                if (t_.Sym(c, ")")) --depth;
            }
            ++c;
        }
        return out;
    }

    // The columns of the index through which SQLite reads the rows by `column`, if any. Of the
    // indexes that lead with it it keeps the one it weighed first among those of equal cost: a
    // partial one the conditions imply (fewer rows), then one without the order's column (which
    // takes the place of the table's own scan, weighed before every index), then the newest.
    std::optional<std::vector<std::string>> IndexBy(const Conditions& where,
                                                    const std::string& column,
                                                    const std::string& orderColumn) const {
        if (facts_(column).rowKey) return std::nullopt;
        const auto implied = [&](const PgLeadingIndex& index) {
            if (index.partialColumn.empty()) return true;
            for (const auto& [c, v] : where.notEquals)
                if (c == index.partialColumn && v == index.partialValue) return true;
            for (const auto& [c, v] : where.equals)
                if (c == index.partialColumn && !EqualsNoCase(v, index.partialValue)) return true;
            return false;
        };
        const auto rank = [&](const PgLeadingIndex& index) {
            if (!index.partialColumn.empty()) return 0;
            return std::find(index.further.begin(), index.further.end(), orderColumn) ==
                               index.further.end() &&
                           column != orderColumn
                       ? 1
                       : 2;
        };
        const std::vector<PgLeadingIndex> candidates = indexes_(column);
        const PgLeadingIndex* chosen = nullptr;
        for (const auto& index : candidates)
            if (implied(index) && (!chosen || rank(index) < rank(*chosen))) chosen = &index;
        if (!chosen) return std::nullopt;
        std::vector<std::string> columns{column};
        columns.insert(columns.end(), chosen->further.begin(), chosen->further.end());
        return columns;
    }

    // The index of a condition of the WHERE that can search one, an equality before a range.
    std::optional<std::vector<std::string>> SearchedIndex(const Conditions& where,
                                                          const std::string& orderColumn) const {
        for (const bool equal : {true, false})
            for (const auto& c : where.searched)
                if (c.equal == equal && c.column != orderColumn)
                    if (auto columns = IndexBy(where, c.column, orderColumn)) return columns;
        return std::nullopt;
    }

    // Where the top-level ORDER BY starts (the statement's end when it has none), and whether
    // the statement has a WHERE; nothing when an OR, or a LIKE (a contains search, which SQLite
    // reads in the ways of OrderedScan.h, each in the order of the key), keeps the key alone.
    std::optional<std::size_t> OrderStart(bool& where) const {
        const std::size_t k = shape_.fromK + 2;
        where = t_.Word(k, "where");
        std::size_t order = where ? k + 1 : k;
        int depth = 0;
        for (; order < t_.Count() && !(depth == 0 && t_.Word(order, "order")); ++order) {
            if (t_.Sym(order, "(")) ++depth;
            if (t_.Sym(order, ")")) --depth;
            if ((depth == 0 && t_.Word(order, "or")) || t_.Word(order, "like")) return std::nullopt;
        }
        return order;
    }

    // The columns before the key by which SQLite gives the rows that tie in an ORDER BY of one
    // column, ascending: the further columns of the index it reads the rows through, in whose
    // order they come (its sort keeps the order it reads in). It reads them through the index
    // of a condition of the WHERE that can search one (an equality before a range), else
    // through the index of the order (IndexBy). "" for any other statement.
    std::string TieColumns() const {
        bool where = false;
        const auto orderAt = OrderStart(where);
        if (!orderAt) return {};
        const std::size_t order = *orderAt;
        std::size_t end = order + 3;
        if (t_.Word(end, "asc")) ++end;
        if (t_.Sym(end, ";")) ++end;
        if (!t_.Word(order + 1, "by") || !t_.At(order + 2) || t_.At(order + 2)->kind != Tok::Word ||
            !IsColumnWord(*t_.At(order + 2)) || end != t_.Count())
            return {};
        const Conditions conditions = ReadConditions(where ? shape_.fromK + 3 : order, order);
        const std::string orderColumn = AsciiLower(t_.At(order + 2)->text);
        auto further = SearchedIndex(conditions, orderColumn);
        if (!further) further = IndexBy(conditions, orderColumn, orderColumn);
        if (!further && !where)
            if (const auto selected = SelectedColumns()) further = CoveringIndex(*selected);
        std::string out;
        for (const std::string& column : further.value_or(std::vector<std::string>{}))
            out += QuoteName(column) + " NULLS FIRST, ";
        return out;
    }

    // SELECT DISTINCT of columns of one table, a Turkish text among them: the server shows a
    // group of texts equal but for case by any of them, SQLite by the first row it reads (in
    // the order of the index it reads through, then the key; in the key's order when it reads
    // the table itself and sorts the texts apart). DISTINCT ON gives that row's texts: in the
    // order of the columns where SQLite reads them in an index that leads with them, else in the
    // order it meets them. An ORDER BY must be the column itself, ascending.
    void WriteDistinct() {
        if (!shape_.oneTable || key_.empty() || !t_.Word(1, "distinct") || distinctOut_ == 0)
            return;
        std::vector<std::string> columns;
        std::string written;  // the first column as the statement writes it
        bool turkish = false;
        for (std::size_t k = 2; k < shape_.fromK; ++k) {
            const Token* tok = t_.At(k);
            if (shape_.skip[k] || t_.Sym(k, "(") || t_.Sym(k, ")") || t_.Sym(k, ",")) continue;
            if (tok->kind != Tok::Word || !IsColumnWord(*tok) || t_.Sym(k + 1, "(") ||
                t_.Sym(k + 1, "."))
                return;
            columns.push_back(AsciiLower(tok->text));
            if (written.empty()) written = tok->text;
            turkish = turkish || facts_(tok->text).turkishText;
        }
        bool where = false;
        const auto orderAt = OrderStart(where);
        if (!turkish || columns.empty() || !orderAt) return;
        const std::size_t order = *orderAt;
        const bool ordered = order < t_.Count();
        if (ordered &&
            (columns.size() != 1 || !t_.Word(order + 1, "by") || !t_.At(order + 2) ||
             AsciiLower(t_.At(order + 2)->text) != columns[0] ||
             !(order + 3 == t_.Count() || (t_.Word(order + 3, "asc") && order + 4 == t_.Count()))))
            return;
        for (std::size_t k = order; k < t_.Count(); ++k)
            if (t_.Word(k, "group") || t_.Word(k, "having") || t_.Word(k, "union")) return;
        // The index SQLite reads: one a condition searches, else one that holds every column
        // the statement names, else one of the column the WHERE narrows (Is Not Null).
        const Conditions conditions = ReadConditions(where ? shape_.fromK + 3 : order, order);
        std::vector<std::string> needed = columns;
        needed.insert(needed.end(), conditions.named.begin(), conditions.named.end());
        std::vector<std::string> read =
            SearchedIndex(conditions, columns[0])
                .value_or(CoveringIndex(needed).value_or(std::vector<std::string>{}));
        if (read.empty() && std::find(conditions.named.begin(), conditions.named.end(),
                                      columns[0]) != conditions.named.end())
            read = IndexBy(conditions, columns[0], columns[0]).value_or(read);
        const bool leads =
            read.size() >= columns.size() &&
            std::is_permutation(columns.begin(), columns.end(), read.begin(),
                                read.begin() + static_cast<std::ptrdiff_t>(columns.size()));
        if (!leads && !ordered) read.insert(read.begin(), columns.begin(), columns.end());
        std::string list, inner, outer;
        for (const std::string& c : columns) list += (list.empty() ? "" : ", ") + QuoteName(c);
        for (std::size_t i = leads ? columns.size() : 0; i < read.size(); ++i)
            inner += QuoteName(read[i]) + " NULLS FIRST, ";
        const std::string head = out_.substr(0, distinctOut_) + " ON (" + list + ")";
        const std::string selected = out_.substr(distinctOut_, fromOut_ - distinctOut_);
        const std::string rest = out_.substr(fromOut_);
        if (ordered) {
            out_ = head + selected + rest + ", " + inner + key_;
        } else if (leads && columns.size() == 1) {
            // The names as the server groups them (as quick as a plain DISTINCT); a name it
            // found in more than one spelling is read again through the index, its first row
            // in SQLite's order, a few rows in place of a sort of them all. A Null name finds
            // no row and stays Null.
            const std::string& c = list;
            out_ = "SELECT CASE WHEN kv_lo = kv_hi THEN kv_lo ELSE (SELECT " + c + " " + rest +
                   (where ? " AND " : " WHERE ") + c + " = kv_g.kv_ad ORDER BY " + inner + key_ +
                   " LIMIT 1) END AS " + QuoteName(written) + " FROM (SELECT " + c +
                   " AS kv_ad, min(" + c + " COLLATE \"C\") AS kv_lo, max(" + c +
                   " COLLATE \"C\") AS kv_hi " + rest + " GROUP BY " + c +
                   ") AS kv_g ORDER BY kv_ad NULLS FIRST";
        } else if (leads) {
            std::string groups;
            for (const std::string& c : columns) groups += QuoteName(c) + " NULLS FIRST, ";
            out_ = head + selected + rest + " ORDER BY " + groups + inner + key_;
        } else {
            // The groups in the order of the first row of each: the read order of that row.
            std::string carried;
            for (std::size_t i = columns.size(); i < read.size(); ++i) {
                const std::string name = "kv_o" + std::to_string(i);
                carried += ", " + QuoteName(read[i]) + " AS " + name;
                outer += name + " NULLS FIRST, ";
            }
            out_ = "SELECT" + selected + "FROM (" + head + " " + list + carried + ", " + key_ +
                   " AS kv_sira " + rest + " ORDER BY " + inner + key_ + ") AS kv_ilk ORDER BY " +
                   outer + "kv_sira";
        }
    }

    // The columns of the select list when it is a list of columns alone.
    std::optional<std::vector<std::string>> SelectedColumns() const {
        std::vector<std::string> selected;
        for (std::size_t k = 1; k < shape_.fromK; ++k) {
            if (shape_.skip[k] || (k % 2 == 0 && t_.Sym(k, ","))) continue;
            const Token* tok = t_.At(k);
            if (k % 2 == 0 || tok->kind != Tok::Word || !IsColumnWord(*tok)) return std::nullopt;
            selected.push_back(AsciiLower(tok->text));
        }
        return selected;
    }

    // The columns of an index that holds every column of `needed`, which SQLite scans in place
    // of the table when nothing else leads it to an index: of several, the narrowest (it weighs
    // a text as about five numbers), the newest of equal width.
    std::optional<std::vector<std::string>> CoveringIndex(
        const std::vector<std::string>& needed) const {
        std::optional<std::vector<std::string>> best;
        int bestWidth = 0;
        for (const std::string& column : needed)
            for (const auto& index : indexes_(column)) {
                if (!index.partialColumn.empty()) continue;
                std::vector<std::string> columns{column};
                columns.insert(columns.end(), index.further.begin(), index.further.end());
                bool covers = true;
                int width = 0;
                for (const std::string& c : needed)
                    covers =
                        covers && std::find(columns.begin(), columns.end(), c) != columns.end();
                for (const std::string& c : columns) width += facts_(c).numeric ? 1 : 5;
                if (covers && (!best || width < bestWidth)) {
                    best = std::move(columns);
                    bestWidth = width;
                }
            }
        return best;
    }

    // "a, b" -> "a NULLS FIRST, b NULLS FIRST" (the group columns have no parentheses; a comma
    // in a quoted name or text ends no column).
    static std::string OrderOf(const std::string& columns) {
        std::string out;
        std::size_t from = 0;
        const auto item = [&](std::size_t to) {
            std::string column = columns.substr(from, to - from);
            while (!column.empty() && std::isspace(static_cast<unsigned char>(column.back())))
                column.pop_back();
            out += column + " NULLS FIRST";
        };
        for (const Token& tok : Tokenize(columns)) {
            if (tok.kind != Tok::Symbol || tok.text != ",") continue;
            const auto at = static_cast<std::size_t>(tok.text.data() - columns.data());
            item(at);
            out += ',';
            from = at + 1;
        }
        item(columns.size());
        return out;
    }

    // Closes the clauses of a level that end where the statement or its parentheses end.
    void EndClauses(Level& level) {
        EndOrderItem(level);
        level.orderBy = false;
        EndGroup(level);
    }
    void EndOrderItem(Level& level) {
        if (!level.orderBy) return;
        while (!out_.empty() && std::isspace(static_cast<unsigned char>(out_.back())))
            out_.pop_back();
        out_ += level.lastDesc ? " NULLS LAST" : " NULLS FIRST";
        level.lastDesc = false;
    }
    void EndGroup(Level& level) {
        if (!level.groupBy) return;
        level.groupBy = false;
        const std::size_t first = out_.find_first_not_of(" \t\r\n", level.groupFrom);
        level.groupColumns = first == std::string::npos ? std::string() : out_.substr(first);
        if (level.groupColumns.find('(') != std::string::npos) level.groupColumns.clear();
    }

    // What the token at kk ends or starts, before it is written.
    void Before(std::size_t kk) {
        Level& level = levels_.back();
        const bool word = t_.At(kk)->kind == Tok::Word;
        if (t_.Sym(kk, ",") && level.orderBy) EndOrderItem(level);
        if (t_.Sym(kk, ")")) {
            EndClauses(level);
            if (levels_.size() > 1) levels_.pop_back();
        }
        if (word && (t_.Word(kk, "limit") || t_.Word(kk, "union") || t_.Word(kk, "having")))
            EndClauses(level);
        if (t_.Word(kk, "order") && t_.Word(kk + 1, "by")) {
            EndGroup(level);
            level.hasOrder = true;
        }
        if (t_.Sym(kk, "(")) levels_.emplace_back();
    }

    void WriteSymbol(std::string_view text) { out_ += text == "&" ? std::string_view("||") : text; }

    void WriteWord(std::size_t kk, std::size_t& i, std::size_t& k) {
        const Token& tok = *t_.At(kk);
        Level& level = levels_.back();
        if (t_.Word(kk, "by") && t_.Word(kk - 1, "order")) {
            out_ += tok.text;
            level.orderBy = true;
            return;
        }
        if (t_.Word(kk, "by") && t_.Word(kk - 1, "group")) {
            out_ += tok.text;
            level.groupBy = true;
            level.groupFrom = out_.size();
            return;
        }
        if (level.orderBy && (t_.Word(kk, "desc") || t_.Word(kk, "asc"))) {
            out_ += tok.text;
            level.lastDesc = t_.Word(kk, "desc");
            return;
        }
        if (kk == 1 && t_.Word(kk, "distinct")) distinctOut_ = out_.size() + tok.text.size();
        if (levels_.size() == 1 && level.orderBy && IsColumnWord(tok) && !key_.empty() &&
            EqualsNoCase(QuoteName(AsciiLower(tok.text)), key_))
            level.orderedByKey = true;
        std::size_t end = 0;
        if (auto datePart = DatePart(kk, end)) {
            out_ += *datePart;
            i = t_.IndexOf(end - 1);
            k = end;
        } else if (KeyCount(kk)) {
            // Every row has its key: the server counts the entries of an index without reading
            // the rows.
            out_ += std::string(tok.text) + "(*)";
            i = t_.IndexOf(kk + 3);
            k = kk + 4;
        } else if (auto like = Like(kk)) {
            if (kk == searchK_) searchSpan_ = {out_.size(), out_.size() + like->first.size()};
            out_ += like->first;
            i = t_.IndexOf(like->second - 1);
            k = like->second;
        } else if (EqualsNoCase(tok.text, "true") && !t_.Sym(kk - 1, ".")) {
            out_ += '1';
        } else if (EqualsNoCase(tok.text, "false") && !t_.Sym(kk - 1, ".")) {
            out_ += '0';
        } else if (IsColumnWord(tok) && t_.Sym(kk + 1, "-") && t_.At(kk + 2) &&
                   IsColumnWord(*t_.At(kk + 2)) && !t_.Sym(kk + 3, "(") && !t_.Sym(kk + 3, ".") &&
                   !(t_.At(kk + 3) && IsArithmetic(*t_.At(kk + 3))) &&
                   !(kk > 0 && IsArithmetic(*t_.At(kk - 1)))) {
            const std::string minus =
                "jetminus(" + std::string(tok.text) + ", " + std::string(t_.At(kk + 2)->text) + ")";
            if (AggregateArgument(kk, kk + 3)) aggregatedMinus_.push_back({kk, out_.size(), minus});
            out_ += minus;
            i = t_.IndexOf(kk + 2);
            k = kk + 3;
        } else if (EqualsNoCase(tok.text, "distinct") && t_.Sym(kk + 1, "(") && t_.At(kk + 2) &&
                   IsColumnWord(*t_.At(kk + 2)) && t_.Sym(kk + 3, ")")) {
            out_ += std::string(tok.text) + " " + std::string(t_.At(kk + 2)->text);
            i = t_.IndexOf(kk + 3);
            k = kk + 4;
        } else {
            out_ += tok.text;
        }
        AliasSelectItem(kk);
    }

    // A column of the top-level select list, standing alone, of a UNION keeps its name as
    // written. Elsewhere the server gives the column's table with it, and the engine names it as
    // the schema writes it, as SQLite names a column by its declaration ("Toplam" reads as
    // toplam).
    void AliasSelectItem(std::size_t kk) {
        if (!union_ || levels_.size() != 1 || shape_.fromK == std::string::npos ||
            kk >= shape_.fromK || !IsColumnWord(*t_.At(kk)) || t_.At(kk)->kind != Tok::Word)
            return;
        const bool starts = t_.Word(kk - 1, "select") || t_.Sym(kk - 1, ",") ||
                            t_.Word(kk - 1, "distinct") || (kk >= 2 && shape_.skip[kk - 1]);
        const bool ends = t_.Sym(kk + 1, ",") || kk + 1 == shape_.fromK;
        if (starts && ends) out_ += " AS " + QuoteName(t_.At(kk)->text);
    }

    // YEAR(col) = y, or MONTH(col) = m AND YEAR(col) = y (ReadDatePart), on an indexed date
    // column compared byte for byte: the range of ISO texts those numbers stand for, which the
    // column's index reads, and the check that YEAR and MONTH make of the text (a date's digits
    // and dashes), written out as the server's indexes of the dates of the statistics hold it
    // (schema step 22), so that they count a year from the index alone. The same rows as the
    // functions give in a chain of AND.
    std::optional<std::string> DatePart(std::size_t kk, std::size_t& end) const {
        const auto part = ReadDatePart(t_, kk);
        if (!part) return std::nullopt;
        const ColumnFacts f = facts_(part->column);
        if (!f.indexed || f.collation != "C") return std::nullopt;
        const std::string c(part->column);
        end = part->end;
        return "(" + c + " >= '" + part->low + "' AND " + c + " < '" + part->high +
               "' AND translate(substr(" + c +
               ", 1, 10), '0123456789', '0000000000') = '0000-00-00')";
    }

    // The tokens from kk to `end` (exclusive) are the one argument of Sum(), Avg(), Min() or
    // Max() in the top-level select list.
    bool AggregateArgument(std::size_t kk, std::size_t end) const {
        if (levels_.size() != 2 || kk < 2 || shape_.fromK == std::string::npos ||
            kk > shape_.fromK || !t_.Sym(kk - 1, "(") || !t_.Sym(end, ")"))
            return false;
        for (const char* name : {"sum", "avg", "min", "max"})
            if (t_.Word(kk - 2, name) && !t_.Sym(kk - 3, ".")) return true;
        return false;
    }

    // Count(col) of the table's key column.
    bool KeyCount(std::size_t kk) const {
        const Token* col = t_.At(kk + 2);
        return EqualsNoCase(t_.At(kk)->text, "count") && !t_.Sym(kk - 1, ".") &&
               t_.Sym(kk + 1, "(") && col && col->kind == Tok::Word && IsColumnWord(*col) &&
               t_.Sym(kk + 3, ")") && facts_(col->text).rowKey;
    }

    // `col [NOT] LIKE 'pattern'` (col also written table.col): the folded comparison, and where
    // the tokens it takes end.
    std::optional<std::pair<std::string, std::size_t>> Like(std::size_t kk) {
        const Token& tok = *t_.At(kk);
        if (!IsColumnWord(tok) || t_.Sym(kk - 1, ".")) return std::nullopt;
        std::size_t at = kk + 1;
        std::string column(tok.kind == Tok::Bracket
                               ? QuoteName(AsciiLower(tok.text.substr(1, tok.text.size() - 2)))
                               : std::string(tok.text));
        if (t_.Sym(at, ".") && t_.At(at + 1) && IsColumnWord(*t_.At(at + 1))) {
            column += "." + std::string(t_.At(at + 1)->text);
            at += 2;
        }
        const bool negated = t_.Word(at, "not");
        if (negated) ++at;
        if (!t_.Word(at, "like")) return std::nullopt;
        const auto pattern = LiteralText(t_.At(at + 1));
        if (!pattern) return std::nullopt;
        const auto server = ToServerPattern(*pattern);
        std::string sql;
        if (!server) {
            sql = "(CASE WHEN " + column + " IS NULL THEN NULL ELSE false END)";
        } else {
            sql = "trfold(" + column + ") COLLATE \"C\" " + (server->regex ? "~ " : "LIKE ") +
                  Quoted(server->text);
            if (negated) sql = "NOT (" + sql + ")";
            // A starts-with pattern on a Turkish text column: the range of the collation too, so
            // the column's index finds the candidates.
            const auto range = JetLikePrefixRange(*pattern);
            if (!negated && range && tok.kind == Tok::Word && facts_(tok.text).turkishText)
                sql = "(" + sql + " AND " + column + " >= " + Quoted(range->low) +
                      (range->high.empty() ? "" : " AND " + column + " < " + Quoted(range->high)) +
                      ")";
        }
        return std::make_pair(sql, at + 2);
    }

    const Tokens& t_;
    const Shape& shape_;
    std::string& out_;
    JetTranslation& result_;
    const std::function<ColumnFacts(std::string_view)>& facts_;
    std::string key_;
    std::function<std::vector<PgLeadingIndex>(std::string_view)> indexes_;
    std::vector<Level> levels_;
    std::map<std::size_t, std::string> names_;  // NameExpressions()
    bool union_ = false;                        // the statement has a UNION
    std::size_t fromOut_ = std::string::npos;   // where the top-level FROM starts in the output
    std::size_t distinctOut_ = 0;               // where what follows DISTINCT starts
    // Each date minus a date that an aggregate of the select list takes: its first token, where
    // it starts in the output, and its text.
    struct AggregatedMinus {
        std::size_t k, at;
        std::string sql;
    };
    std::vector<AggregatedMinus> aggregatedMinus_;
    std::size_t searchK_ = std::string::npos;
    std::pair<std::size_t, std::size_t> searchSpan_{0, 0};
};

}  // namespace

JetTranslation TranslateJetPg(std::string_view jet, const ColumnLookup& columns,
                              const std::function<std::string(std::string_view)>& rowKey,
                              const PgIndexLookup& indexes) {
    const Tokens t(jet);
    JetTranslation result;
    result.sql.reserve(jet.size() + 64);
    Shape shape;
    ReadStatement(t, shape, result);
    const std::function<ColumnFacts(std::string_view)> facts = FactsOnce(shape, result, columns);
    const std::string key = shape.oneTable && rowKey ? rowKey(result.table) : std::string();
    const auto search = FindNameSearch(t, shape, facts);
    Writer writer(t, shape, result, facts, key, [&](std::string_view column) {
        return indexes && !result.table.empty() ? indexes(result.table, column)
                                                : std::vector<PgLeadingIndex>();
    });
    if (search) writer.SearchAt(search->likeK);
    writer.Write();
    if (!search) writer.MinusFromSubquery();
    result.limit = TopLimit(shape);
    if (!shape.plain) result.selectListEnd = std::string::npos;
    if (const auto [from, to] = writer.SearchSpan(); search && to > from)
        WriteNameSearch(t, shape, *search, from, to, key, facts, result);
    return result;
}

void ChoosePgNameSearch(JetTranslation& tr, const std::function<long(const std::string&)>& count) {
    if (!tr.ordered) return;
    const OrderedScan scan = std::move(*tr.ordered);
    tr.ordered.reset();
    tr.sql = count(scan.candidates) >= scan.limit ? scan.plainSql : scan.namesSql;
}

}  // namespace kavorin::db
