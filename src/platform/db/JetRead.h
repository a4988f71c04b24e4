#pragma once

// Reading a Jet SQL text into tokens: the part of the translation that both dialects' writers
// (JetSql.cpp for SQLite, PgDialect.cpp for PostgreSQL) share. Part of the database layer.

#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/AsciiText.h"
#include "platform/db/DbError.h"
#include "platform/db/JetSql.h"

namespace kavorin::db::jet {

enum class Tok { Space, Word, Number, Text, DoubleText, Date, Bracket, Symbol };

struct Token {
    Tok kind;
    std::string_view text;
};

inline bool IsWordStart(unsigned char c) {
    return std::isalpha(c) || c == '_' || c >= 0x80;
}
inline bool IsWordChar(unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '$' || c >= 0x80;
}

[[noreturn]] inline void Fail(std::string what) {
    throw DbError(DbErrorCode::SyntaxError, "SQL sözdizimi hatası: " + what);
}

// Splits a Jet SQL text into tokens; quoted texts, date literals and bracketed names stay whole.
inline std::vector<Token> Tokenize(std::string_view s) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t start = i;
        Tok kind;
        if (std::isspace(c)) {
            while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
            kind = Tok::Space;
        } else if (c == '\'' || c == '"') {
            ++i;
            for (;;) {
                if (i >= s.size()) Fail("kapanmamış metin");
                if (s[i] == static_cast<char>(c)) {
                    if (i + 1 < s.size() && s[i + 1] == static_cast<char>(c)) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            kind = c == '\'' ? Tok::Text : Tok::DoubleText;
        } else if (c == '#') {
            const auto end = s.find('#', i + 1);
            if (end == std::string_view::npos) Fail("kapanmamış tarih");
            i = end + 1;
            kind = Tok::Date;
        } else if (c == '[') {
            const auto end = s.find(']', i + 1);
            if (end == std::string_view::npos) Fail("kapanmamış ad");
            i = end + 1;
            kind = Tok::Bracket;
        } else if (std::isdigit(c) || (c == '.' && i + 1 < s.size() &&
                                       std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '.'))
                ++i;
            kind = Tok::Number;
        } else if (IsWordStart(c)) {
            while (i < s.size() && IsWordChar(static_cast<unsigned char>(s[i]))) ++i;
            kind = Tok::Word;
        } else {
            ++i;
            if (i < s.size() &&
                ((c == '<' && (s[i] == '>' || s[i] == '=')) || (c == '>' && s[i] == '=') ||
                 (c == '!' && s[i] == '=') || (c == '|' && s[i] == '|')))
                ++i;
            kind = Tok::Symbol;
        }
        out.push_back({kind, s.substr(start, i - start)});
    }
    return out;
}

inline constexpr std::array kAggregates = {"count", "sum", "max", "min", "avg", "first", "last"};
inline constexpr std::array kKeywords = {
    "select", "from",  "where",  "and",  "or",   "not",     "like", "is",  "null",     "order",
    "by",     "group", "having", "as",   "in",   "between", "desc", "asc", "distinct", "top",
    "on",     "join",  "union",  "case", "when", "then",    "else", "end"};

template <std::size_t N>
inline bool IsOneOf(std::string_view w, const std::array<const char*, N>& list) {
    for (const char* k : list)
        if (EqualsNoCase(w, k)) return true;
    return false;
}

inline bool IsColumnWord(const Token& t) {
    return (t.kind == Tok::Word && !IsOneOf(t.text, kKeywords)) || t.kind == Tok::Bracket;
}

inline bool IsArithmetic(const Token& t) {
    return t.kind == Tok::Symbol &&
           (t.text == "*" || t.text == "/" || t.text == "-" || t.text == "+" || t.text == "&" ||
            t.text == "||" || t.text == "." || t.text == "\\");
}

// The text of a '...' or "..." literal.
inline std::optional<std::string> LiteralText(const Token* t) {
    if (!t || (t->kind != Tok::Text && t->kind != Tok::DoubleText)) return std::nullopt;
    const char q = t->text.front();
    std::string out;
    for (std::size_t j = 1; j + 1 < t->text.size(); ++j) {
        out += t->text[j];
        if (t->text[j] == q) ++j;  // a doubled quote
    }
    return out;
}

inline std::string Quoted(std::string_view text) {
    std::string out = "'";
    for (const char c : text) {
        out += c;
        if (c == '\'') out += '\'';
    }
    out += '\'';
    return out;
}

// The tokens of a statement, the blanks left out, looked at by their position k among the
// significant ones.
class Tokens {
  public:
    explicit Tokens(std::string_view jet) : toks_(Tokenize(jet)) {
        // Drop the trailing ';' and blanks around it.
        while (!toks_.empty() && (toks_.back().kind == Tok::Space ||
                                  (toks_.back().kind == Tok::Symbol && toks_.back().text == ";")))
            toks_.pop_back();
        for (std::size_t i = 0; i < toks_.size(); ++i)
            if (toks_[i].kind != Tok::Space) sig_.push_back(i);
    }

    const std::vector<Token>& All() const { return toks_; }
    std::size_t Count() const { return sig_.size(); }
    // The index in All() of the significant token k.
    std::size_t IndexOf(std::size_t k) const { return sig_[k]; }
    const Token* At(std::size_t k) const { return k < sig_.size() ? &toks_[sig_[k]] : nullptr; }
    bool Word(std::size_t k, std::string_view w) const {
        const Token* t = At(k);
        return t && t->kind == Tok::Word && EqualsNoCase(t->text, w);
    }
    bool Sym(std::size_t k, std::string_view s) const {
        const Token* t = At(k);
        return t && t->kind == Tok::Symbol && t->text == s;
    }

  private:
    std::vector<Token> toks_;
    std::vector<std::size_t> sig_;
};

// A Jet "text" literal as an SQL 'text' literal.
inline void WriteDoubleQuoted(std::string_view text, std::string& out) {
    out += '\'';
    for (std::size_t j = 1; j + 1 < text.size(); ++j) {
        const char c = text[j];
        if (c == '"') ++j;  // "" inside the literal
        out += c;
        if (c == '\'') out += '\'';
    }
    out += '\'';
}

// YEAR(col) = y, or MONTH(col) = m AND YEAR(col) = y, at significant position kk as a condition
// of a WHERE that joins its conditions with AND alone (under OR or NOT a condition written in its
// place could decide a row on its own): the column, the numbers, the range of ISO texts that
// YEAR and MONTH read those numbers from ("2024-03-" to "2024-03."), and the position after it.
struct DatePartCondition {
    std::string_view column;
    int year = 0;
    int month = -1;  // none: YEAR alone
    std::string low, high;
    std::size_t end = 0;
};

inline std::optional<DatePartCondition> ReadDatePart(const Tokens& t, std::size_t kk) {
    // PART ( col ) = n, at k: the column and the number (digits only).
    const auto part = [&](std::size_t k, std::string_view name, std::string_view& col, int& n) {
        if (!t.Word(k, name) || !t.Sym(k + 1, "(") || !t.At(k + 2) || !t.Sym(k + 3, ")") ||
            !t.Sym(k + 4, "=") || !t.At(k + 5) || t.At(k + 5)->kind != Tok::Number)
            return false;
        const Token& c = *t.At(k + 2);
        if (c.kind != Tok::Word || !IsColumnWord(c)) return false;
        const std::string_view digits = t.At(k + 5)->text;
        const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        col = c.text;
        return digits.front() >= '0' && digits.front() <= '9' && r.ec == std::errc() &&
               r.ptr == digits.data() + digits.size();
    };
    if (kk == 0 || !(t.Word(kk - 1, "where") || t.Word(kk - 1, "and"))) return std::nullopt;
    DatePartCondition d;
    std::string_view yearCol;
    d.end = kk + 6;
    if (part(kk, "month", d.column, d.month)) {
        if (!t.Word(kk + 6, "and") || !part(kk + 7, "year", yearCol, d.year) ||
            !EqualsNoCase(d.column, yearCol))
            return std::nullopt;
        d.end = kk + 13;
    } else if (!part(kk, "year", d.column, d.year)) {
        return std::nullopt;
    }
    if (t.At(d.end) && !(t.Word(d.end, "and") || t.Word(d.end, "order") || t.Word(d.end, "group")))
        return std::nullopt;
    if (d.year < 0 || d.year > 9999 || d.month > 99) return std::nullopt;
    for (std::size_t k = 0; k < t.Count(); ++k)
        if (t.Word(k, "or") || t.Word(k, "not")) return std::nullopt;
    char low[16];
    char high[16];
    if (d.month >= 0) {
        std::snprintf(low, sizeof low, "%04d-%02d-", d.year, d.month);
        std::snprintf(high, sizeof high, "%04d-%02d.", d.year, d.month);
    } else {
        std::snprintf(low, sizeof low, "%04d-", d.year);
        std::snprintf(high, sizeof high, "%04d.", d.year);
    }
    d.low = low;
    d.high = high;
    return d;
}

// The condition as both writers give it: the functions, and the range of ISO texts that holds
// every text they accept, which the column's index reads.
inline std::string DatePartText(const DatePartCondition& d) {
    const std::string c(d.column);
    std::string out = "(";
    if (d.month >= 0) out += "MONTH(" + c + ") = " + std::to_string(d.month) + " AND ";
    return out + "YEAR(" + c + ") = " + std::to_string(d.year) + " AND " + c + " >= '" + d.low +
           "' AND " + c + " < '" + d.high + "')";
}

// What the translation needs to know of the statement as a whole.
struct Shape {
    bool isSelect = false;
    bool plain = false;  // rows can be written back
    bool oneTable = false;
    std::size_t fromK = std::string::npos;  // the top-level FROM
    std::string limit;                      // the n of TOP n
    std::vector<char> skip;                 // significant tokens left out (TOP n)
    // The n of a subquery's TOP n at the token that closes the subquery, where its LIMIT n is
    // written; empty elsewhere.
    std::vector<std::string> limitAtClose;
};

// The n of the statement's TOP n; 0 when it has none.
inline long TopLimit(const Shape& shape) {
    long n = 0;
    const auto [end, ec] =
        std::from_chars(shape.limit.data(), shape.limit.data() + shape.limit.size(), n);
    return !shape.limit.empty() && ec == std::errc() &&
                   end == shape.limit.data() + shape.limit.size()
               ? n
               : 0;
}

// The index of the TOP of `SELECT [DISTINCT] TOP n` whose SELECT stands at k; npos for none.
inline std::size_t TopAfterSelect(const Tokens& t, std::size_t k) {
    if (!t.Word(k, "select")) return std::string::npos;
    std::size_t top = k + 1;
    if (t.Word(top, "distinct") || t.Word(top, "distinctrow")) ++top;
    if (!t.Word(top, "top") || !t.At(top + 1) || t.At(top + 1)->kind != Tok::Number)
        return std::string::npos;
    if (t.Word(top + 2, "percent")) Fail("TOP PERCENT desteklenmiyor");
    return top;
}

// DISTINCT and TOP n after SELECT, the statement's own and each subquery's.
inline void ReadSelectHead(const Tokens& t, Shape& shape) {
    shape.skip.assign(t.Count(), 0);
    shape.isSelect = t.Word(0, "select");
    shape.plain = shape.isSelect;
    if (t.Word(1, "distinct") || t.Word(1, "distinctrow")) shape.plain = false;
    if (const std::size_t top = TopAfterSelect(t, 0); top != std::string::npos) {
        shape.limit = std::string(t.At(top + 1)->text);
        shape.skip[top] = shape.skip[top + 1] = 1;
    }
    for (std::size_t k = 0; k + 1 < t.Count(); ++k) {
        const std::size_t top = t.Sym(k, "(") ? TopAfterSelect(t, k + 1) : std::string::npos;
        if (top == std::string::npos) continue;
        int depth = 0;
        std::size_t close = k;
        for (; close < t.Count(); ++close) {
            if (t.Sym(close, "(")) ++depth;
            if (t.Sym(close, ")") && --depth == 0) break;
        }
        if (close == t.Count()) Fail("kapanmamış (");
        shape.limitAtClose.resize(t.Count());
        shape.limitAtClose[close] = std::string(t.At(top + 1)->text);
        shape.skip[top] = shape.skip[top + 1] = 1;
    }
}

// Drops the blanks at the end of what a writer has written.
inline void TrimEnd(std::string& out) {
    while (!out.empty() && std::isspace(static_cast<unsigned char>(out.back()))) out.pop_back();
}

// Writes the LIMIT n of a subquery's TOP n before the token at k when that token closes it.
inline void WriteLimitBefore(const Shape& shape, std::size_t k, std::string& out) {
    if (k >= shape.limitAtClose.size() || shape.limitAtClose[k].empty()) return;
    TrimEnd(out);
    out += " LIMIT " + shape.limitAtClose[k];
}

// The top-level FROM, the table after it, and whether the SELECT stays plain.
inline void ReadFromClause(const Tokens& t, Shape& shape, JetTranslation& result) {
    int depth = 0;
    bool aggregate = false, grouped = false;
    for (std::size_t k = 0; k < t.Count(); ++k) {
        const Token& tok = *t.At(k);
        if (tok.kind == Tok::Symbol && tok.text == "(") ++depth;
        if (tok.kind == Tok::Symbol && tok.text == ")") --depth;
        if (depth != 0 || tok.kind != Tok::Word) continue;
        if (shape.fromK == std::string::npos) {
            if (EqualsNoCase(tok.text, "from")) {
                shape.fromK = k;
            } else if (IsOneOf(tok.text, kAggregates) && t.Sym(k + 1, "(")) {
                shape.plain = false;
                aggregate = true;
            }
        } else if (EqualsNoCase(tok.text, "group") || EqualsNoCase(tok.text, "union") ||
                   EqualsNoCase(tok.text, "join") || EqualsNoCase(tok.text, "having")) {
            shape.plain = false;
            grouped = grouped || !EqualsNoCase(tok.text, "join");
        }
    }
    // An aggregate without GROUP BY, or a SELECT of values alone (no FROM): one row at most.
    result.oneRow = shape.isSelect && ((aggregate && !grouped) || shape.fromK == std::string::npos);
    const std::size_t fromK = shape.fromK;
    if (fromK == std::string::npos || !t.At(fromK + 1) || !IsColumnWord(*t.At(fromK + 1))) {
        shape.plain = false;
        return;
    }
    const Token* after = t.At(fromK + 2);
    if (after && !(after->kind == Tok::Word &&
                   (EqualsNoCase(after->text, "where") || EqualsNoCase(after->text, "order"))))
        shape.plain = false;
    std::string_view name = t.At(fromK + 1)->text;
    if (t.At(fromK + 1)->kind == Tok::Bracket) name = name.substr(1, name.size() - 2);
    result.table = std::string(name);
}

// One SELECT on one table: every plain column name is a column of that table.
inline bool IsOneTableSelect(const Tokens& t, const Shape& shape, const JetTranslation& result) {
    if (!shape.isSelect || result.table.empty() || t.At(shape.fromK + 1)->kind != Tok::Word)
        return false;
    const Token* after = t.At(shape.fromK + 2);
    if (after && !(after->kind == Tok::Word &&
                   (EqualsNoCase(after->text, "where") || EqualsNoCase(after->text, "order") ||
                    EqualsNoCase(after->text, "group"))))
        return false;
    for (std::size_t k = 1; k < t.Count(); ++k)
        if (t.Word(k, "select")) return false;
    return true;
}

// The words after which a statement or a part of it in parentheses cannot end.
inline constexpr std::array kWordsNeedingMore = {
    "select", "from",    "where", "and",   "or",     "not",  "like",     "is",
    "in",     "by",      "group", "order", "having", "as",   "on",       "join",
    "union",  "between", "case",  "when",  "then",   "else", "distinct", "top"};

// Refuses a statement that cannot be whole, before a writer reads its clauses: nothing but
// blanks, parentheses that do not pair, a word or sign that needs something after it (GROUP BY,
// WHERE, AND, =, a comma) at the end of the statement or before a closing parenthesis, or two
// quoted values in a row (written as SQL, 'a'#1/2/2024# would read as one text). The writers may
// then rely on every clause having its parts, every level its end and every value its bounds.
inline void RequireWhole(const Tokens& t) {
    if (t.Count() == 0) Fail("boş komut");
    const auto needsMore = [&t](std::size_t k) {
        const Token& tok = *t.At(k);
        return (tok.kind == Tok::Word && IsOneOf(tok.text, kWordsNeedingMore)) ||
               (tok.kind == Tok::Symbol && tok.text != ")" && tok.text != "(" && tok.text != "*");
    };
    const auto quoted = [&t](std::size_t k) {
        const Tok kind = t.At(k)->kind;
        return kind == Tok::Text || kind == Tok::DoubleText || kind == Tok::Date;
    };
    int depth = 0;
    for (std::size_t k = 0; k < t.Count(); ++k) {
        if (t.Sym(k, "(")) ++depth;
        if (t.Sym(k, ")") && --depth < 0) Fail("eşi olmayan )");
        if (needsMore(k) && (k + 1 == t.Count() || t.Sym(k + 1, ")")))
            Fail(std::string(t.At(k)->text) + " sonrası eksik");
        if (k > 0 && quoted(k - 1) && quoted(k))
            Fail("art arda iki değer: " + std::string(t.At(k)->text));
    }
    if (depth != 0) Fail("kapanmamış (");
}

// Reads what stands before the statement's conditions: SELECT [DISTINCT] [TOP n], the top-level
// FROM and its one table.
inline void ReadStatement(const Tokens& t, Shape& shape, JetTranslation& result) {
    RequireWhole(t);
    ReadSelectHead(t, shape);
    ReadFromClause(t, shape, result);
    shape.oneTable = IsOneTableSelect(t, shape, result);
}

// What the schema says of the columns of the statement's one table, each column looked up once
// (a look-up asks the schema several questions); nothing for a statement on more tables.
inline std::function<ColumnFacts(std::string_view)> FactsOnce(const Shape& shape,
                                                              const JetTranslation& result,
                                                              const ColumnLookup& columns) {
    auto known = std::make_shared<std::vector<std::pair<std::string, ColumnFacts>>>();
    return [&shape, &result, &columns, known](std::string_view column) {
        if (!shape.oneTable || !columns) return ColumnFacts{};
        for (const auto& [name, f] : *known)
            if (EqualsNoCase(name, column)) return f;
        known->emplace_back(std::string(column), columns(result.table, column));
        return known->back().second;
    };
}

// The order rule of every list, which each writer writes in its own dialect, so that both
// engines give the rows of a statement in one total order:
// - a plain SELECT of one table (Shape::plain) ends its ORDER BY with the table's key, ascending,
//   unless its last item is the key; without an ORDER BY it is ordered by the key;
// - a grouped or DISTINCT list is ordered by its columns: those its ORDER BY does not name follow
//   that ORDER BY (all of them when it has none);
// - anything else (an aggregate of one row, a UNION, several tables) stays as it is written.
struct OrderCompletion {
    bool byKey = false;
    bool afterOrder = false;  // the statement has an ORDER BY, which the completion continues
    std::vector<const Token*> columns;  // the grouped or distinct columns that follow
};

// The items of a comma-separated list of tokens [from, to) at one depth of parentheses: the
// position of each item's first token and one past its last.
inline std::vector<std::pair<std::size_t, std::size_t>> ListItems(const Tokens& t, std::size_t from,
                                                                  std::size_t to) {
    std::vector<std::pair<std::size_t, std::size_t>> items;
    int depth = 0;
    std::size_t start = from;
    for (std::size_t k = from; k < to; ++k) {
        if (t.Sym(k, "(")) ++depth;
        if (t.Sym(k, ")")) --depth;
        if (depth == 0 && t.Sym(k, ",")) {
            items.emplace_back(start, k);
            start = k + 1;
        }
    }
    if (start < to) items.emplace_back(start, to);
    return items;
}

// The column an item of a list names when it is a column alone (also written "(col)" or
// "table.col"), else nullptr.
inline const Token* ItemColumn(const Tokens& t, std::pair<std::size_t, std::size_t> item) {
    auto [from, to] = item;
    if (to - from == 3 && t.Sym(from, "(") && t.Sym(to - 1, ")")) ++from, --to;
    if (to - from == 3 && t.Sym(from + 1, ".")) from += 2;
    const Token* col = t.At(from);
    return to - from == 1 && col && IsColumnWord(*col) ? col : nullptr;
}

inline OrderCompletion CompleteOrder(const Tokens& t, const Shape& shape,
                                     const std::function<ColumnFacts(std::string_view)>& facts) {
    OrderCompletion out;
    if (!shape.isSelect || shape.fromK == std::string::npos) return out;
    std::size_t orderK = std::string::npos, groupK = std::string::npos,
                groupEnd = std::string::npos;
    int depth = 0;
    for (std::size_t k = shape.fromK; k < t.Count(); ++k) {
        if (t.Sym(k, "(")) ++depth;
        if (t.Sym(k, ")")) --depth;
        if (depth != 0) continue;
        if (t.Word(k, "union")) return out;
        if (t.Word(k, "group") && t.Word(k + 1, "by")) groupK = k;
        if (groupK != std::string::npos && groupEnd == std::string::npos &&
            (t.Word(k, "having") || t.Word(k, "order")))
            groupEnd = k;
        if (t.Word(k, "order") && t.Word(k + 1, "by")) orderK = k;
    }
    std::vector<std::pair<std::size_t, std::size_t>> order;
    if (orderK != std::string::npos) order = ListItems(t, orderK + 2, t.Count());
    out.afterOrder = !order.empty();
    const bool distinct = t.Word(1, "distinct") || t.Word(1, "distinctrow");
    if (shape.plain) {
        if (!order.empty()) {
            auto [from, to] = order.back();
            if (t.Word(to - 1, "desc") || t.Word(to - 1, "asc")) --to;
            const Token* last = ItemColumn(t, {from, to});
            if (last && (EqualsNoCase(last->text, "rowid") ||
                         (last->kind == Tok::Word && facts && facts(last->text).rowKey)))
                return {};
        }
        out.byKey = true;
        return out;
    }
    std::vector<std::pair<std::size_t, std::size_t>> listed;
    if (groupK != std::string::npos) {
        listed = ListItems(t, groupK + 2, groupEnd == std::string::npos ? t.Count() : groupEnd);
    } else if (distinct) {
        std::size_t from = 2;
        while (from < shape.fromK && shape.skip[from]) ++from;
        listed = ListItems(t, from, shape.fromK);
    } else {
        return out;
    }
    for (const auto& item : listed) {
        const Token* col = ItemColumn(t, item);
        if (!col) return {};
        bool named = false;
        for (auto [from, to] : order) {
            if (t.Word(to - 1, "desc") || t.Word(to - 1, "asc")) --to;
            const Token* ordered = ItemColumn(t, {from, to});
            named = named || (ordered && EqualsNoCase(ordered->text, col->text));
        }
        if (!named) out.columns.push_back(col);
    }
    return out;
}

}  // namespace kavorin::db::jet
