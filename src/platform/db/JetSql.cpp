#include "platform/db/JetSql.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/db/AsciiText.h"
#include "platform/db/ContainsSearch.h"
#include "platform/db/DbError.h"
#include "platform/db/Internal.h"
#include "platform/db/JetRead.h"
#include "platform/db/NameSearch.h"
#include "platform/db/TurkishText.h"

namespace kavorin::db {
namespace {

using namespace jet;

// Digits only: no date or time part carries a sign.
int ParseInt(std::string_view s, bool& ok) {
    int v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    ok = ok && !s.empty() && s.front() >= '0' && s.front() <= '9' && r.ec == std::errc() &&
         r.ptr == s.data() + s.size();
    return v;
}

std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const auto p = s.find(sep, start);
        parts.push_back(s.substr(start, p == std::string_view::npos ? p : p - start));
        if (p == std::string_view::npos) break;
        start = p + 1;
    }
    return parts;
}

std::string_view TrimWhitespace(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool ValidDate(int y, int m, int d) {
    static constexpr std::array<int, 12> kDays = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= (m == 2 && !leap ? 28 : kDays[static_cast<std::size_t>(m - 1)]);
}

std::string FormatIso(int y, int m, int d) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
    return buf;
}

// "h:mm[:ss]" with an optional AM/PM, appended to an ISO date as " HH:MM:SS".
bool AppendTime(std::string_view t, std::string& iso) {
    t = TrimWhitespace(t);
    bool pm = false, am = false;
    if (t.size() > 2 && (EqualsNoCase(t.substr(t.size() - 2), "PM") ||
                         EqualsNoCase(t.substr(t.size() - 2), "AM"))) {
        pm = EqualsNoCase(t.substr(t.size() - 2), "PM");
        am = !pm;
        t = TrimWhitespace(t.substr(0, t.size() - 2));
    }
    const auto parts = Split(t, ':');
    if (parts.size() < 2 || parts.size() > 3) return false;
    bool ok = true;
    int h = ParseInt(parts[0], ok);
    const int mi = ParseInt(parts[1], ok);
    const int se = parts.size() == 3 ? ParseInt(parts[2], ok) : 0;
    if (!ok) return false;
    if (am || pm) {
        if (h < 1 || h > 12) return false;
        h = h % 12 + (pm ? 12 : 0);
    }
    if (h > 23 || mi > 59 || se > 59) return false;
    char buf[40];
    std::snprintf(buf, sizeof buf, " %02d:%02d:%02d", h, mi, se);
    iso += buf;
    return true;
}

int TwoDigitYear(int y, std::size_t digits) {
    if (digits > 2) return y;
    return y < 30 ? 2000 + y : 1900 + y;
}

// Splits "date[ time]" at the first blank.
std::pair<std::string_view, std::string_view> DateAndTime(std::string_view s) {
    s = TrimWhitespace(s);
    const auto sp = s.find(' ');
    if (sp == std::string_view::npos) return {s, {}};
    return {s.substr(0, sp), s.substr(sp + 1)};
}

std::optional<std::string> IsoFromParts(std::string_view datePart, std::string_view timePart) {
    if (datePart.size() == 10 && datePart[4] == '-' && datePart[7] == '-') {
        bool ok = true;
        const int y = ParseInt(datePart.substr(0, 4), ok);
        const int m = ParseInt(datePart.substr(5, 2), ok);
        const int d = ParseInt(datePart.substr(8, 2), ok);
        if (!ok || !ValidDate(y, m, d)) return std::nullopt;
        std::string iso = FormatIso(y, m, d);
        if (!timePart.empty() && !AppendTime(timePart, iso)) return std::nullopt;
        return iso;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> JetDateLiteralToIso(std::string_view inner) {
    const auto [datePart, timePart] = DateAndTime(inner);
    if (auto iso = IsoFromParts(datePart, timePart)) return iso;
    const auto parts = Split(datePart, '/');
    if (parts.size() != 3) return std::nullopt;
    bool ok = true;
    const int m = ParseInt(parts[0], ok);
    const int d = ParseInt(parts[1], ok);
    const int y = TwoDigitYear(ParseInt(parts[2], ok), parts[2].size());
    if (!ok || !ValidDate(y, m, d)) return std::nullopt;
    std::string iso = FormatIso(y, m, d);
    if (!timePart.empty() && !AppendTime(timePart, iso)) return std::nullopt;
    return iso;
}

std::size_t WriteShortDate(std::string_view iso, char* out) {
    const std::size_t n = iso.size();
    // "YYYY-MM-DD", with " HH:MM" or " HH:MM:SS".
    if (n != 10 && n != 16 && n != 19) return 0;
    const char* s = iso.data();
    const auto digits = [s](std::size_t from, std::size_t count) {
        for (std::size_t i = from; i < from + count; ++i)
            if (static_cast<unsigned char>(s[i] - '0') > 9) return false;
        return true;
    };
    if (!digits(0, 4) || s[4] != '-' || !digits(5, 2) || s[7] != '-' || !digits(8, 2)) return 0;
    if (n > 10 && (s[10] != ' ' || !digits(11, 2) || s[13] != ':' || !digits(14, 2) ||
                   (n == 19 && (s[16] != ':' || !digits(17, 2)))))
        return 0;
    out[0] = s[8];
    out[1] = s[9];
    out[2] = '.';
    out[3] = s[5];
    out[4] = s[6];
    out[5] = '.';
    std::memcpy(out + 6, s, 4);
    // Midnight is a date alone.
    if (n == 10 || iso.substr(10) == " 00:00:00" || iso.substr(10) == " 00:00") return 10;
    std::memcpy(out + 10, s + 10, n - 10);
    return n;
}

std::optional<std::string> IsoToShortDate(std::string_view iso) {
    char out[kShortDateRoom];
    const std::size_t n = WriteShortDate(iso, out);
    if (n == 0) return std::nullopt;
    return std::string(out, n);
}

std::size_t WritePlainNumber(double value, char* out) {
    if (value == 0) {
        out[0] = '0';
        return 1;
    }
    const char* end =
        std::to_chars(out, out + kPlainNumberRoom, value, std::chars_format::general, 15).ptr;
    for (char* c = out; c != end; ++c) {
        if (*c == '.') *c = ',';
        if (*c == 'e') *c = 'E';
    }
    return static_cast<std::size_t>(end - out);
}

std::string PlainNumberText(double value) {
    char out[kPlainNumberRoom];
    return std::string(out, WritePlainNumber(value, out));
}

namespace {

// SELECT Count(col) FROM t WHERE col <> 'x' (or = 'x'), the counts of a status, in a form that
// runs on the index; nothing for any other statement.
std::optional<std::string> StatusCount(const Tokens& t, const Shape& shape,
                                       const std::function<ColumnFacts(std::string_view)>& facts) {
    if (!(shape.oneTable && shape.fromK == 5 && t.Count() == 11 && t.Word(1, "count") &&
          t.Sym(2, "(") && t.Sym(4, ")") && t.Word(7, "where") && t.At(8)->kind == Tok::Word &&
          IsColumnWord(*t.At(8)) && (t.Sym(9, "<>") || t.Sym(9, "=")) && LiteralText(t.At(10)) &&
          (t.Sym(3, "*") ||
           (t.At(3)->kind == Tok::Word && EqualsNoCase(t.At(3)->text, t.At(8)->text)))))
        return std::nullopt;
    const std::string_view name(
        t.At(1)->text.data(),
        static_cast<std::size_t>(t.At(4)->text.data() + 1 - t.At(1)->text.data()));
    const std::string table(t.At(6)->text), column(t.At(8)->text);
    const std::string value = Quoted(*LiteralText(t.At(10)));
    const std::string alias = " AS " + QuoteName(name);
    if (t.Sym(9, "=")) {
        // Only rows with a value pass the condition: Count(col) is Count(*).
        return "SELECT COUNT(*)" + alias + " FROM " + table + " WHERE " + column + " = " + value;
    }
    const ColumnFacts known = facts(column);
    if (!known.indexed) return std::nullopt;
    // A partial index of these very rows answers the plain form from its own entries.
    const std::string literal = *LiteralText(t.At(10));
    for (const ColumnFacts::NotEqualIndex& index : known.notEqualIndexed)
        if (index.value == literal) return std::nullopt;
    // A value either equals 'x' or differs from it: the rows less the Null ones less the equal
    // ones, each counted on the index instead of comparing every entry.
    const std::string count = "(SELECT COUNT(*) FROM " + table;
    return "SELECT " + count + ") - " + count + " WHERE " + column + " IS NULL) - " + count +
           " WHERE " + column + " = " + value + ")" + alias;
}

// A NOT that negates a condition (not the NOT of IS NOT, NOT IN, NOT LIKE, NOT BETWEEN). Under
// it the contains form would differ from the LIKE for a Null text: the LIKE gives Null (and NOT
// Null stays Null), while a look-up in the index gives false (and NOT false is true).
bool HasBooleanNot(const Tokens& t) {
    for (std::size_t k = 0; k < t.Count(); ++k)
        if (t.Word(k, "not") && (k == 0 || t.Word(k - 1, "where") || t.Word(k - 1, "and") ||
                                 t.Word(k - 1, "or") || t.Word(k - 1, "not") || t.Sym(k - 1, "(")))
            return true;
    return false;
}

// col LIKE 'AB*' standing alone as a condition, on a TRNOCASE column: the LIKE and a range.
std::optional<std::string> LikeWithRange(const Tokens& t, std::size_t kk,
                                         const std::function<ColumnFacts(std::string_view)>& facts,
                                         bool containsPlain = false) {
    const Token& col = *t.At(kk);
    if (col.kind != Tok::Word || !IsColumnWord(col) || !t.Word(kk + 1, "like") || kk == 0)
        return std::nullopt;
    const auto pattern = LiteralText(t.At(kk + 2));
    if (!pattern) return std::nullopt;
    const bool alone = (t.Word(kk - 1, "where") || t.Word(kk - 1, "and") || t.Word(kk - 1, "or") ||
                        t.Word(kk - 1, "not") || t.Sym(kk - 1, "(")) &&
                       (!t.At(kk + 3) || t.Word(kk + 3, "and") || t.Word(kk + 3, "or") ||
                        t.Word(kk + 3, "order") || t.Word(kk + 3, "group") || t.Sym(kk + 3, ")"));
    if (!alone) return std::nullopt;
    const std::string c(col.text);
    const auto range = JetLikePrefixRange(*pattern);
    if (!range) {
        const auto term = ContainsTerm(*pattern);
        if (!term || containsPlain || HasBooleanNot(t)) return std::nullopt;
        const std::string index = facts(col.text).containsIndex;
        if (index.empty()) return std::nullopt;
        return "(" + c + " LIKE " + Quoted(*pattern) + " AND " + ContainsCandidates(index, *term) +
               ")";
    }
    if (!facts(col.text).turkishText) return std::nullopt;
    return "(" + c + " LIKE " + Quoted(*pattern) + " AND " + c + " >= " + Quoted(range->low) +
           (range->high.empty() ? "" : " AND " + c + " < " + Quoted(range->high)) + ")";
}

// YEAR(col) = y, or MONTH(col) = m AND YEAR(col) = y (ReadDatePart), on an indexed date column:
// the condition and the range of ISO texts it reads, so that an index finds the rows. The
// position after the condition goes to `end`.
std::optional<std::string> DatePartWithRange(
    const Tokens& t, std::size_t kk, std::size_t& end,
    const std::function<ColumnFacts(std::string_view)>& facts) {
    const auto part = ReadDatePart(t, kk);
    if (!part) return std::nullopt;
    const ColumnFacts f = facts(part->column);
    if (!f.indexed || f.turkishText) return std::nullopt;
    const std::string c(part->column);
    std::string out = "(";
    if (part->month >= 0) out += "MONTH(" + c + ") = " + std::to_string(part->month) + " AND ";
    out += "YEAR(" + c + ") = " + std::to_string(part->year) + " AND " + c + " >= '" + part->low +
           "' AND " + c + " < '" + part->high + "')";
    end = part->end;
    return out;
}

// Writes the translation of the word at significant position kk (token index i); moves i and k
// past the tokens it takes along.
void WriteWord(const Tokens& t, const Shape& shape, std::size_t kk, std::size_t& i, std::size_t& k,
               const std::function<ColumnFacts(std::string_view)>& facts, std::string& out) {
    const Token& tok = *t.At(kk);
    std::size_t end = 0;
    for (const auto& [at, condition] : shape.implied) {
        if (at != kk) continue;
        out += '(';
        out += tok.text;
        out += " = ";
        out += Quoted(*LiteralText(t.At(kk + 2)));
        out += condition;
        out += ')';
        i = t.IndexOf(kk + 2);
        k = kk + 3;
        return;
    }
    if (auto datePart = DatePartWithRange(t, kk, end, facts)) {
        out += *datePart;
        i = t.IndexOf(end - 1);
        k = end;
    } else if (auto like = LikeWithRange(t, kk, facts, kk == shape.drivingK)) {
        out += *like;
        i = t.IndexOf(kk + 2);
        k = kk + 3;
    } else if (EqualsNoCase(tok.text, "true") && !t.Sym(kk - 1, ".")) {
        out += '1';
    } else if (EqualsNoCase(tok.text, "false") && !t.Sym(kk - 1, ".")) {
        out += '0';
    } else if (IsColumnWord(tok) && t.Sym(kk + 1, "-") && t.At(kk + 2) &&
               IsColumnWord(*t.At(kk + 2)) && !t.Sym(kk + 3, "(") && !t.Sym(kk + 3, ".") &&
               !(t.At(kk + 3) && IsArithmetic(*t.At(kk + 3))) &&
               !(kk > 0 && IsArithmetic(*t.At(kk - 1)))) {
        // A column minus a column: days between two dates, else the difference.
        out += "JETMINUS(";
        out += tok.text;
        out += ',';
        out += t.At(kk + 2)->text;
        out += ')';
        // Skip up to and including the second operand.
        i = t.IndexOf(kk + 2);
        k = kk + 3;
    } else if (EqualsNoCase(tok.text, "distinct") && t.Sym(kk + 1, "(") && t.At(kk + 2) &&
               IsColumnWord(*t.At(kk + 2)) && t.Sym(kk + 3, ")")) {
        out += tok.text;
        out += ' ';
        out += t.At(kk + 2)->text;
        i = t.IndexOf(kk + 3);
        k = kk + 4;
    } else {
        out += tok.text;
    }
}

// Writes every token of the statement in its SQLite form.
void WriteStatement(const Tokens& t, Shape& shape,
                    const std::function<ColumnFacts(std::string_view)>& facts,
                    JetTranslation& result) {
    std::string& out = result.sql;
    const std::vector<Token>& toks = t.All();
    for (std::size_t i = 0, k = 0; i < toks.size(); ++i) {
        const Token& tok = toks[i];
        if (tok.kind == Tok::Space) {
            out += tok.text;
            continue;
        }
        const std::size_t kk = k++;
        if (shape.skip[kk]) {
            // Also drop the blank after a dropped token.
            if (i + 1 < toks.size() && toks[i + 1].kind == Tok::Space) ++i;
            continue;
        }
        if (kk == shape.fromK && shape.plain) result.selectListEnd = out.size();
        if (kk == shape.fromK) shape.fromOut = out.size();
        if (kk == shape.whereK) shape.whereOut = out.size();
        if (kk == shape.orderK) shape.orderOut = out.size();
        if (shape.orderK != std::string::npos && kk == shape.orderK + 2)
            shape.orderListOut = out.size();
        switch (tok.kind) {
            case Tok::Date: {
                const auto iso = JetDateLiteralToIso(tok.text.substr(1, tok.text.size() - 2));
                if (!iso) Fail("geçersiz tarih " + std::string(tok.text));
                out += '\'';
                out += *iso;
                out += '\'';
                break;
            }
            case Tok::DoubleText:
                WriteDoubleQuoted(tok.text, out);
                break;
            case Tok::Word:
                WriteWord(t, shape, kk, i, k, facts, out);
                break;
            case Tok::Symbol:
                out += tok.text == "&" ? std::string_view("||") : tok.text;
                break;
            default:
                out += tok.text;
        }
    }
    while (!out.empty() && std::isspace(static_cast<unsigned char>(out.back()))) out.pop_back();
    if (!shape.limit.empty()) {
        out += " LIMIT ";
        out += shape.limit;
    }
}

// Calls `visit(k)` for each condition `col <op> 'text'` standing as one link of a chain of AND
// between whereK and endK (col at k, op `op`, the literal at k + 2), until it returns true;
// gives that k, or npos.
std::size_t FindLink(const Tokens& t, std::size_t whereK, std::size_t endK, std::string_view op,
                     const std::function<bool(std::size_t k)>& visit) {
    int depth = 0;
    for (std::size_t k = whereK + 1; k + 2 < endK; ++k) {
        if (t.Sym(k, "(")) ++depth;
        if (t.Sym(k, ")")) --depth;
        if (depth != 0 || !(t.Word(k - 1, "where") || t.Word(k - 1, "and")) ||
            !IsColumnWord(*t.At(k)) || t.At(k)->kind != Tok::Word ||
            !(op == "like" ? t.Word(k + 1, op) : t.Sym(k + 1, op)) || !LiteralText(t.At(k + 2)) ||
            !(t.Word(k + 3, "and") || k + 3 == endK))
            continue;
        if (visit(k)) return k;
    }
    return std::string::npos;
}

// The first `col LIKE 'pattern'` link of a chain of AND for which `accept(col, pattern)` holds
// (not a starts-with pattern); npos when there is none.
std::size_t ContainsLink(
    const Tokens& t, std::size_t whereK, std::size_t endK,
    const std::function<bool(std::string_view column, const std::string& pattern)>& accept) {
    return FindLink(t, whereK, endK, "like", [&](std::size_t k) {
        const std::string pattern = *LiteralText(t.At(k + 2));
        return !JetLikePrefixRange(pattern) && accept(t.At(k)->text, pattern);
    });
}

// The first `col LIKE '*term*'` link of a chain of AND on a column with a contains index, the
// term long enough for it: the condition that can drive a search; npos when there is none.
std::size_t DrivingContains(const Tokens& t, std::size_t whereK, std::size_t endK,
                            const std::function<ColumnFacts(std::string_view)>& facts) {
    return ContainsLink(t, whereK, endK, [&](std::string_view column, const std::string& pattern) {
        return ContainsTerm(pattern) && !facts(column).containsIndex.empty();
    });
}

// The first `col LIKE '*...*'` link of a chain of AND on a column with a list of names (any
// term, wildcards too); npos when there is none.
std::size_t NamedContains(const Tokens& t, std::size_t whereK, std::size_t endK,
                          const std::function<ColumnFacts(std::string_view)>& facts) {
    return ContainsLink(t, whereK, endK, [&](std::string_view column, const std::string& pattern) {
        return NameListMatch("", pattern) && !facts(column).nameList.empty();
    });
}

// A link `col <> 'x'` of the chain of AND between whereK and endK written as the condition of a
// partial index that leads with `first`: that index; empty when there is none.
std::string PartialIndexOf(const Tokens& t, std::size_t whereK, std::size_t endK,
                           std::string_view first,
                           const std::function<ColumnFacts(std::string_view)>& facts) {
    std::string name;
    FindLink(t, whereK, endK, "<>", [&](std::size_t k) {
        const std::string value = *LiteralText(t.At(k + 2));
        for (const ColumnFacts::NotEqualIndex& index : facts(t.At(k)->text).notEqualIndexed)
            if (index.value == value && EqualsNoCase(index.firstColumn, first)) name = index.name;
        return !name.empty();
    });
    return name;
}

// Every `col = 'v'` link of a WHERE that joins its conditions with AND alone whose column has a
// partial index of the rows `col <> 'x'`, v surely not x: the condition `col <> 'x'` follows from
// the link, and written beside it lets the engine read the few rows of that index (the open
// records of one status) instead of walking every row in the order asked for.
void FindImpliedConditions(const Tokens& t, Shape& shape,
                           const std::function<ColumnFacts(std::string_view)>& facts) {
    if (!shape.oneTable || !t.Word(shape.fromK + 2, "where")) return;
    static const TurkishCollator collator;
    const std::size_t whereK = shape.fromK + 2;
    std::size_t endK = t.Count();
    int depth = 0;
    for (std::size_t k = whereK + 1; k < t.Count(); ++k) {
        if (t.Sym(k, "(")) ++depth;
        if (t.Sym(k, ")")) --depth;
        if (depth != 0) continue;
        if (t.Word(k, "or") || t.Word(k, "between") || t.Word(k, "case") || t.Word(k, "not"))
            return;
        if ((t.Word(k, "order") || t.Word(k, "group")) && t.Word(k + 1, "by")) {
            endK = k;
            break;
        }
    }
    FindLink(t, whereK, endK, "=", [&](std::size_t k) {
        const std::string value = *LiteralText(t.At(k + 2));
        for (const ColumnFacts::NotEqualIndex& index : facts(t.At(k)->text).notEqualIndexed) {
            if (!TextsSurelyDiffer(collator, value, index.value)) continue;
            shape.implied.emplace_back(
                k, " AND " + std::string(t.At(k)->text) + " <> " + Quoted(index.value));
            break;
        }
        return false;
    });
}

// SELECT TOP n ... FROM t WHERE ... ORDER BY key [ASC|DESC], key the row key of the one table:
// notes the WHERE and ORDER BY in the shape and gives the direction (" DESC" or ""); when the
// WHERE is a chain of AND with a contains condition of an indexed column in it, notes that
// condition as the one that drives the search. Nothing for any other statement.
std::optional<std::string> ReadKeyedTop(const Tokens& t, Shape& shape,
                                        const std::function<ColumnFacts(std::string_view)>& facts) {
    if (!shape.oneTable || !shape.plain || shape.limit.empty() || !t.Word(shape.fromK + 2, "where"))
        return std::nullopt;
    const std::size_t whereK = shape.fromK + 2;
    std::size_t orderK = std::string::npos;
    bool chainOfAnd = true;
    int depth = 0;
    for (std::size_t k = whereK + 1; k < t.Count(); ++k) {
        if (t.Sym(k, "(")) ++depth;
        if (t.Sym(k, ")")) --depth;
        if (depth != 0) continue;
        // OR, and an AND that belongs to BETWEEN or CASE, make the WHERE more than a chain.
        if (t.Word(k, "or") || t.Word(k, "between") || t.Word(k, "case")) chainOfAnd = false;
        if (t.Word(k, "order") && t.Word(k + 1, "by")) {
            orderK = k;
            break;
        }
    }
    if (orderK == std::string::npos || !t.At(orderK + 2) || !IsColumnWord(*t.At(orderK + 2)))
        return std::nullopt;
    std::string direction;
    std::size_t end = orderK + 3;
    if (t.Word(end, "desc") || t.Word(end, "asc")) {
        if (t.Word(end, "desc")) direction = " DESC";
        ++end;
    }
    if (end != t.Count() || t.At(orderK + 2)->kind != Tok::Word ||
        !facts(t.At(orderK + 2)->text).rowKey)
        return std::nullopt;
    shape.whereK = whereK;
    shape.orderK = orderK;
    if (chainOfAnd) {
        shape.drivingK = DrivingContains(t, whereK, orderK, facts);
        shape.namedK = NamedContains(t, whereK, orderK, facts);
    }
    return direction;
}

// The forms of a TOP n with a contains condition (OrderedScan), and where their parts stand
// among the tokens.
struct OrderedTop {
    OrderedScan scan;
    std::size_t whereK = std::string::npos, tailK = std::string::npos;
    std::size_t drivingK = std::string::npos;  // the contains condition the index can drive
    std::size_t namedK = std::string::npos;    // the contains condition of a list of names
    std::vector<std::string_view> columns;     // after ORDER BY or GROUP BY
};

// The count of a TOP as a number of rows; nothing for one beyond any count (the plain form
// reads them all).
std::optional<long> TopCount(std::string_view text) {
    long count = 0;
    const char* end = text.data() + text.size();
    const auto read = std::from_chars(text.data(), end, count);
    if (read.ec != std::errc() || read.ptr != end || count < 0) return std::nullopt;
    return count;
}

// SELECT TOP n ... FROM t WHERE <a chain of AND with a contains condition in it> followed by
// ORDER BY col [ASC|DESC], col an indexed column other than the row key, or by GROUP BY the
// columns of the select list (as written there) when they are Turkish texts of which an index
// leads with the first two. Nothing for any other statement.
std::optional<OrderedTop> ReadOrderedTop(
    const Tokens& t, const Shape& shape,
    const std::function<ColumnFacts(std::string_view)>& facts) {
    if (!shape.oneTable || shape.limit.empty() || !t.Word(shape.fromK + 2, "where") ||
        HasBooleanNot(t))
        return std::nullopt;
    OrderedTop top;
    top.whereK = shape.fromK + 2;
    int depth = 0;
    for (std::size_t k = top.whereK + 1; k < t.Count(); ++k) {
        if (t.Sym(k, "(")) ++depth;
        if (t.Sym(k, ")")) --depth;
        if (depth != 0) continue;
        if (t.Word(k, "or") || t.Word(k, "between") || t.Word(k, "case") || t.Word(k, "having"))
            return std::nullopt;
        if ((t.Word(k, "order") || t.Word(k, "group")) && t.Word(k + 1, "by")) {
            top.tailK = k;
            break;
        }
    }
    if (top.tailK == std::string::npos) return std::nullopt;
    top.drivingK = DrivingContains(t, top.whereK, top.tailK, facts);
    top.namedK = NamedContains(t, top.whereK, top.tailK, facts);
    if (top.drivingK == std::string::npos && top.namedK == std::string::npos) return std::nullopt;
    std::size_t k = top.tailK + 2;
    for (;;) {
        const Token* col = t.At(k);
        if (!col || col->kind != Tok::Word || !IsColumnWord(*col)) return std::nullopt;
        top.columns.push_back(col->text);
        if (!t.Sym(++k, ",")) break;
        ++k;
    }
    if (t.Word(top.tailK, "order")) {
        if (t.Word(k, "asc") || t.Word(k, "desc")) ++k;
        const ColumnFacts f = facts(top.columns[0]);
        if (k != t.Count() || top.columns.size() != 1 || !shape.plain || !f.indexed || f.rowKey)
            return std::nullopt;
    } else {
        if (k != t.Count() || top.columns.size() < 2) return std::nullopt;
        // The select list: the same columns, in the same order, and nothing else.
        std::size_t c = 0;
        for (std::size_t s = 1; s < shape.fromK; ++s) {
            if (shape.skip[s]) continue;
            const bool comma = c % 2 == 1;
            if (comma ? !t.Sym(s, ",")
                      : (c / 2 >= top.columns.size() || !t.Word(s, top.columns[c / 2])))
                return std::nullopt;
            ++c;
        }
        if (c != 2 * top.columns.size() - 1) return std::nullopt;
        const ColumnFacts first = facts(top.columns[0]), second = facts(top.columns[1]);
        bool led = false;
        for (const std::string& next : first.nextIndexColumns)
            led = led || EqualsNoCase(next, top.columns[1]);
        if (!led || !first.turkishText || !second.turkishText) return std::nullopt;
        // The rows of different groups are told apart under these collations (OrderedScan.h).
        for (const std::string_view c : top.columns) {
            const std::string collation = facts(c).collation;
            if (!EqualsNoCase(collation, "BINARY") && !EqualsNoCase(collation, "NOCASE") &&
                !EqualsNoCase(collation, "TRNOCASE"))
                return std::nullopt;
        }
    }
    // A TOP beyond any count of rows reads them all: the plain form does that.
    const std::optional<long> limit = TopCount(shape.limit);
    if (!limit) return std::nullopt;
    top.scan.limit = *limit;
    if (top.drivingK != std::string::npos) {
        const std::string index = facts(t.At(top.drivingK)->text).containsIndex;
        top.scan.candidates =
            "SELECT rowid FROM " + index + " WHERE " +
            ContainsMatch(index, *ContainsTerm(*LiteralText(t.At(top.drivingK + 2))));
    }
    return top;
}

// The statement written again with the contains condition at `containsK` plain: its text and
// the parts the other forms are made of (NameSearch.h).
std::pair<std::string, SearchParts> PlainParts(
    const Tokens& t, const Shape& shape, std::size_t whereK, std::size_t tailK,
    std::size_t containsK, const std::string& table,
    const std::function<ColumnFacts(std::string_view)>& facts) {
    Shape plainShape = shape;
    plainShape.whereK = whereK;
    plainShape.orderK = tailK;
    plainShape.drivingK = containsK;
    JetTranslation plain;
    WriteStatement(t, plainShape, facts, plain);
    const std::string_view sql = plain.sql;
    SearchParts parts;
    parts.select = std::string(sql.substr(0, plainShape.fromOut));
    parts.table = QuoteName(table);
    const std::size_t condStart = plainShape.whereOut + t.At(whereK)->text.size();
    parts.condition =
        std::string(TrimWhitespace(sql.substr(condStart, plainShape.orderOut - condStart)));
    parts.grouped = t.Word(tailK, "group");
    const std::size_t limitAt = sql.rfind(" LIMIT ");
    parts.order = std::string(
        TrimWhitespace(sql.substr(plainShape.orderListOut, limitAt - plainShape.orderListOut)));
    parts.limit = shape.limit;
    if (containsK != std::string::npos) {
        parts.column = std::string(t.At(containsK)->text);
        parts.pattern = *LiteralText(t.At(containsK + 2));
    }
    return {std::move(plain.sql), std::move(parts)};
}

// The forms of the list of names and of a partial index (OrderedScan) of a TOP n whose
// contains condition stands at namedK (npos: none), in the order of `orderColumn` (empty for
// GROUP BY).
void WriteNameForms(const Tokens& t, std::size_t whereK, std::size_t tailK, std::size_t namedK,
                    std::string_view orderColumn, const SearchParts& parts,
                    const std::function<ColumnFacts(std::string_view)>& facts, OrderedScan& scan) {
    if (!parts.grouped) {
        const std::string index = PartialIndexOf(t, whereK, tailK, parts.column, facts);
        if (!index.empty()) scan.indexedSql = KeysFirstForm(parts, index);
    }
    if (namedK == std::string::npos) return;
    const std::string list = facts(parts.column).nameList;
    if (auto names = NamesForm(parts, list)) scan.namesSql = std::move(*names);
    // The names walked in order: ORDER BY the name column, the WHERE the contains condition
    // alone, and no column of the table named as a column of the list.
    const bool alone = namedK == whereK + 1 && namedK + 3 == tailK;
    bool clash = false;
    for (const char* c : {"ad", "katla", "sayi"}) clash = clash || !facts(c).collation.empty();
    bool star = false;
    for (std::size_t k = 1; k < t.Count() && !t.Word(k, "from"); ++k) star = star || t.Sym(k, "*");
    if (alone && !clash && !star && EqualsNoCase(orderColumn, parts.column)) {
        if (auto walk = NamesOrderForm(parts, list, t.Word(tailK + 3, "desc")))
            scan.namesOrderSql = std::move(*walk);
    }
}

// Writes the statements of the ordered form: the statement again with the contains condition
// plain, and for GROUP BY the matching rows in the order of the first two group columns and the
// grouping of the first rows of that order.
void WriteOrderedTop(const Tokens& t, const Shape& shape,
                     const std::function<ColumnFacts(std::string_view)>& facts, OrderedTop& top,
                     const std::string& table) {
    const std::size_t containsK = top.drivingK != std::string::npos ? top.drivingK : top.namedK;
    const SearchParts parts =
        PlainParts(t, shape, top.whereK, top.tailK, containsK, table, facts).second;
    const bool ordered = t.Word(top.tailK, "order");
    WriteNameForms(t, top.whereK, top.tailK, top.namedK, ordered ? top.columns[0] : "", parts,
                   facts, top.scan);
    if (ordered) {
        // The walk reads the keys in the order first: an index of the order that holds the name
        // too answers the condition without reading the rows that do not match.
        top.scan.plainSql = KeysFirstForm(parts);
        return;
    }
    const std::string& cond = parts.condition;
    std::string list;
    for (const std::string_view c : top.columns) {
        if (!list.empty()) list += ',';
        list += c;
    }
    const std::string rows = "SELECT " + list + " FROM " + QuoteName(table) + " WHERE " + cond +
                             " ORDER BY " + std::string(top.columns[0]) + ", " +
                             std::string(top.columns[1]);
    top.scan.groupScan = rows;
    top.scan.groupedHead = "SELECT " + list + " FROM (" + rows + " LIMIT ";
    top.scan.groupedTail = ") GROUP BY " + list + " LIMIT " + shape.limit;
}

// The keyed top-n form (ReadKeyedTop) of a statement translated in full: the rows whose keys
// the inner query finds, in the same order.
std::string KeyedTopSql(const Tokens& t, const Shape& shape, const std::string& table,
                        const std::string& direction,
                        const std::function<ColumnFacts(std::string_view)>& facts,
                        const std::string& sql) {
    const std::string head = sql.substr(0, shape.whereOut);
    const std::size_t condStart = shape.whereOut + t.At(shape.whereK)->text.size();
    const std::string cond(
        TrimWhitespace(std::string_view(sql).substr(condStart, shape.orderOut - condStart)));
    const std::size_t limitAt = sql.rfind(" LIMIT ");
    const std::string order = sql.substr(shape.orderOut, limitAt - shape.orderOut);
    const std::string limit = sql.substr(limitAt);
    const std::string quoted = QuoteName(table);
    if (shape.drivingK == std::string::npos)
        return head + "WHERE rowid IN (SELECT rowid FROM " + quoted + " WHERE " + cond + " " +
               order + limit + ") " + order;
    // The contains index in key order (its rowid is the row key); each candidate's row is read
    // and the whole condition, the LIKE with it, decides.
    const std::string index = facts(t.At(shape.drivingK)->text).containsIndex;
    const std::string match =
        ContainsMatch(index, *ContainsTerm(*LiteralText(t.At(shape.drivingK + 2))));
    return head + "WHERE rowid IN (SELECT rowid FROM " + index + " WHERE " + match +
           " AND EXISTS (SELECT 1 FROM " + quoted + " WHERE " + quoted + ".rowid = " + index +
           ".rowid AND (" + cond + ")) ORDER BY rowid" + direction + limit + ") " + order;
}

// The other forms of a keyed top-n (OrderedScan): its translation as the walk, and the forms
// of the list of names (for a term the contains index cannot look up) and of a partial index;
// nothing when it has none of them.
std::optional<OrderedScan> KeyedTopForms(const Tokens& t, const Shape& shape,
                                         const std::string& table,
                                         const std::function<ColumnFacts(std::string_view)>& facts,
                                         const std::string& sql) {
    const bool driven = shape.drivingK != std::string::npos;
    const std::size_t containsK = driven ? shape.drivingK : shape.namedK;
    if (containsK == std::string::npos) return std::nullopt;
    const SearchParts parts =
        PlainParts(t, shape, shape.whereK, shape.orderK, containsK, table, facts).second;
    const std::optional<long> limit = TopCount(shape.limit);
    if (!limit) return std::nullopt;
    OrderedScan scan;
    scan.limit = *limit;
    WriteNameForms(t, shape.whereK, shape.orderK, driven ? std::string::npos : shape.namedK,
                   t.At(shape.orderK + 2)->text, parts, facts, scan);
    if (scan.indexedSql.empty() && scan.namesSql.empty()) return std::nullopt;
    scan.plainSql = sql;
    return scan;
}

}  // namespace

JetTranslation TranslateJet(std::string_view jet, const ColumnLookup& columns) {
    const Tokens t(jet);
    JetTranslation result;
    result.sql.reserve(jet.size() + 32);

    Shape shape;
    ReadStatement(t, shape, result);
    const std::function<ColumnFacts(std::string_view)> facts = FactsOnce(shape, result, columns);

    std::optional<std::string> keyedTop;
    std::optional<OrderedTop> orderedTop;
    if (columns) {
        if (auto count = StatusCount(t, shape, facts)) {
            result.sql = std::move(*count);
            return result;
        }
        FindImpliedConditions(t, shape, facts);
        keyedTop = ReadKeyedTop(t, shape, facts);
        if (!keyedTop) orderedTop = ReadOrderedTop(t, shape, facts);
    }
    WriteStatement(t, shape, facts, result);
    result.limit = TopLimit(shape);
    if (keyedTop) {
        result.sql = KeyedTopSql(t, shape, result.table, *keyedTop, facts, result.sql);
        result.ordered = KeyedTopForms(t, shape, result.table, facts, result.sql);
    }
    if (orderedTop) {
        WriteOrderedTop(t, shape, facts, *orderedTop, result.table);
        result.ordered = std::move(orderedTop->scan);
    }
    if (!shape.plain) result.selectListEnd = std::string::npos;
    return result;
}

}  // namespace kavorin::db
