#include "platform/db/JetSql.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <vector>

#include "platform/db/DbError.h"
#include "platform/db/Internal.h"
#include "platform/db/TurkishText.h"

namespace kavorin::db {
namespace {

enum class Tok { Space, Word, Number, Text, DoubleText, Date, Bracket, Symbol };

struct Token {
    Tok kind;
    std::string_view text;
};

bool IsWordStart(unsigned char c) {
    return std::isalpha(c) || c == '_' || c >= 0x80;
}
bool IsWordChar(unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '$' || c >= 0x80;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

[[noreturn]] void Fail(std::string what) {
    throw DbError(DbErrorCode::SyntaxError, "SQL sözdizimi hatası: " + what);
}

// Splits a Jet SQL text into tokens; quoted texts, date literals and bracketed names stay whole.
std::vector<Token> Tokenize(std::string_view s) {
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

constexpr std::array kAggregates = {"count", "sum", "max", "min", "avg", "first", "last"};
constexpr std::array kKeywords = {
    "select", "from",  "where",  "and",  "or",   "not",     "like", "is",  "null",     "order",
    "by",     "group", "having", "as",   "in",   "between", "desc", "asc", "distinct", "top",
    "on",     "join",  "union",  "case", "when", "then",    "else", "end"};

template <std::size_t N>
bool IsOneOf(std::string_view w, const std::array<const char*, N>& list) {
    for (const char* k : list)
        if (EqualsNoCase(w, k)) return true;
    return false;
}

bool IsColumnWord(const Token& t) {
    return (t.kind == Tok::Word && !IsOneOf(t.text, kKeywords)) || t.kind == Tok::Bracket;
}

bool IsArithmetic(const Token& t) {
    return t.kind == Tok::Symbol &&
           (t.text == "*" || t.text == "/" || t.text == "-" || t.text == "+" || t.text == "&" ||
            t.text == "||" || t.text == "." || t.text == "\\");
}

int ParseInt(std::string_view s, bool& ok) {
    int v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    ok = ok && r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty();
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

// The text of a '...' or "..." literal.
std::optional<std::string> LiteralText(const Token* t) {
    if (!t || (t->kind != Tok::Text && t->kind != Tok::DoubleText)) return std::nullopt;
    const char q = t->text.front();
    std::string out;
    for (std::size_t j = 1; j + 1 < t->text.size(); ++j) {
        out += t->text[j];
        if (t->text[j] == q) ++j;  // a doubled quote
    }
    return out;
}

std::string Quoted(std::string_view text) {
    std::string out = "'";
    for (const char c : text) {
        out += c;
        if (c == '\'') out += '\'';
    }
    out += '\'';
    return out;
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

std::optional<std::string> TypedDateToIso(std::string_view text) {
    const auto [datePart, timePart] = DateAndTime(text);
    if (auto iso = IsoFromParts(datePart, timePart)) return iso;
    const auto parts = Split(datePart, '.');
    if (parts.size() != 3) return std::nullopt;
    bool ok = true;
    const int d = ParseInt(parts[0], ok);
    const int m = ParseInt(parts[1], ok);
    const int y = TwoDigitYear(ParseInt(parts[2], ok), parts[2].size());
    if (!ok || !ValidDate(y, m, d)) return std::nullopt;
    std::string iso = FormatIso(y, m, d);
    if (!timePart.empty() && !AppendTime(timePart, iso)) return std::nullopt;
    return iso;
}

std::optional<std::string> IsoToShortDate(std::string_view iso) {
    const auto digits = [&](std::size_t from, std::size_t n) {
        for (std::size_t i = from; i < from + n; ++i)
            if (!std::isdigit(static_cast<unsigned char>(iso[i]))) return false;
        return true;
    };
    if (iso.size() < 10 || !digits(0, 4) || iso[4] != '-' || !digits(5, 2) || iso[7] != '-' ||
        !digits(8, 2))
        return std::nullopt;
    std::string out;
    out.reserve(19);
    out.append(iso.substr(8, 2))
        .append(".")
        .append(iso.substr(5, 2))
        .append(".")
        .append(iso.substr(0, 4));
    if (iso.size() == 10) return out;
    const std::string_view time = iso.substr(10);
    const bool hm =
        time.size() == 6 && time[0] == ' ' && time[3] == ':' && digits(11, 2) && digits(14, 2);
    const bool hms = time.size() == 9 && time[0] == ' ' && time[3] == ':' && time[6] == ':' &&
                     digits(11, 2) && digits(14, 2) && digits(17, 2);
    if (!hm && !hms) return std::nullopt;
    if (time == " 00:00:00" || time == " 00:00") return out;
    out += time;
    return out;
}

std::string PlainNumberText(double value) {
    if (value == 0) return "0";
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    std::string out(buf, r.ptr);
    for (char& c : out) {
        if (c == '.') c = ',';
        if (c == 'e') c = 'E';
    }
    return out;
}

JetTranslation TranslateJet(std::string_view jet, const ColumnLookup& columns) {
    std::vector<Token> toks = Tokenize(jet);
    // Drop the trailing ';' and blanks around it.
    while (!toks.empty() && (toks.back().kind == Tok::Space ||
                             (toks.back().kind == Tok::Symbol && toks.back().text == ";")))
        toks.pop_back();

    // Indices of the significant tokens, for looking around a token.
    std::vector<std::size_t> sig;
    for (std::size_t i = 0; i < toks.size(); ++i)
        if (toks[i].kind != Tok::Space) sig.push_back(i);
    const auto at = [&](std::size_t k) -> const Token* {
        return k < sig.size() ? &toks[sig[k]] : nullptr;
    };
    const auto word = [&](std::size_t k, std::string_view w) {
        const Token* t = at(k);
        return t && t->kind == Tok::Word && EqualsNoCase(t->text, w);
    };
    const auto sym = [&](std::size_t k, std::string_view s) {
        const Token* t = at(k);
        return t && t->kind == Tok::Symbol && t->text == s;
    };

    JetTranslation result;
    std::string& out = result.sql;
    out.reserve(jet.size() + 32);

    std::vector<char> skip(sig.size(), 0);
    std::string limit;
    bool isSelect = word(0, "select");
    bool plain = isSelect;
    std::size_t k0 = 1;
    if (word(k0, "distinct") || word(k0, "distinctrow")) {
        plain = false;
        ++k0;
    }
    if (isSelect && word(k0, "top") && at(k0 + 1) && at(k0 + 1)->kind == Tok::Number) {
        limit = std::string(at(k0 + 1)->text);
        skip[k0] = skip[k0 + 1] = 1;
        if (word(k0 + 2, "percent")) Fail("TOP PERCENT desteklenmiyor");
    }

    // Find the top-level FROM and the shape of the statement.
    std::size_t fromK = std::string::npos;
    int depth = 0;
    for (std::size_t k = 0; k < sig.size(); ++k) {
        const Token& t = *at(k);
        if (t.kind == Tok::Symbol && t.text == "(") ++depth;
        if (t.kind == Tok::Symbol && t.text == ")") --depth;
        if (depth != 0 || t.kind != Tok::Word) continue;
        if (fromK == std::string::npos) {
            if (EqualsNoCase(t.text, "from"))
                fromK = k;
            else if (IsOneOf(t.text, kAggregates) && sym(k + 1, "("))
                plain = false;
        } else if (EqualsNoCase(t.text, "group") || EqualsNoCase(t.text, "union") ||
                   EqualsNoCase(t.text, "join") || EqualsNoCase(t.text, "having")) {
            plain = false;
        }
    }
    if (fromK == std::string::npos || !at(fromK + 1) || !IsColumnWord(*at(fromK + 1))) {
        plain = false;
    } else {
        const Token* after = at(fromK + 2);
        if (after && !(after->kind == Tok::Word &&
                       (EqualsNoCase(after->text, "where") || EqualsNoCase(after->text, "order"))))
            plain = false;
        std::string_view name = at(fromK + 1)->text;
        if (at(fromK + 1)->kind == Tok::Bracket) name = name.substr(1, name.size() - 2);
        result.table = std::string(name);
    }

    // One SELECT on one table: every plain column name is a column of that table.
    bool oneTable = isSelect && !result.table.empty() && at(fromK + 1)->kind == Tok::Word;
    if (oneTable) {
        const Token* after = at(fromK + 2);
        oneTable = !after || (after->kind == Tok::Word && (EqualsNoCase(after->text, "where") ||
                                                           EqualsNoCase(after->text, "order") ||
                                                           EqualsNoCase(after->text, "group")));
        for (std::size_t k = 1; oneTable && k < sig.size(); ++k)
            if (word(k, "select")) oneTable = false;
    }
    const auto facts = [&](std::string_view column) {
        return oneTable && columns ? columns(result.table, column) : ColumnFacts{};
    };

    // SELECT Count(col) FROM t WHERE col <> 'x' (or = 'x'), the counts of a status.
    if (columns && oneTable && fromK == 5 && sig.size() == 11 && word(1, "count") && sym(2, "(") &&
        sym(4, ")") && word(7, "where") && at(8)->kind == Tok::Word && IsColumnWord(*at(8)) &&
        (sym(9, "<>") || sym(9, "=")) && LiteralText(at(10)) &&
        (sym(3, "*") || (at(3)->kind == Tok::Word && EqualsNoCase(at(3)->text, at(8)->text)))) {
        const std::string_view name(
            at(1)->text.data(),
            static_cast<std::size_t>(at(4)->text.data() + 1 - at(1)->text.data()));
        const std::string table(at(6)->text), column(at(8)->text);
        const std::string value = Quoted(*LiteralText(at(10)));
        const std::string alias = " AS " + QuoteName(name);
        if (sym(9, "=")) {
            // Only rows with a value pass the condition: Count(col) is Count(*).
            result.sql =
                "SELECT COUNT(*)" + alias + " FROM " + table + " WHERE " + column + " = " + value;
            return result;
        }
        if (facts(column).indexed) {
            // A value either equals 'x' or differs from it: the rows less the Null ones less
            // the equal ones, each counted on the index instead of comparing every entry.
            const std::string count = "(SELECT COUNT(*) FROM " + table;
            result.sql = "SELECT " + count + ") - " + count + " WHERE " + column + " IS NULL) - " +
                         count + " WHERE " + column + " = " + value + ")" + alias;
            return result;
        }
    }

    // col LIKE 'AB*' standing alone as a condition, on a TRNOCASE column: the LIKE and a range.
    const auto likeWithRange = [&](std::size_t kk) -> std::optional<std::string> {
        const Token& col = *at(kk);
        if (col.kind != Tok::Word || !IsColumnWord(col) || !word(kk + 1, "like") || kk == 0)
            return std::nullopt;
        const auto pattern = LiteralText(at(kk + 2));
        if (!pattern) return std::nullopt;
        const bool alone = (word(kk - 1, "where") || word(kk - 1, "and") || word(kk - 1, "or") ||
                            word(kk - 1, "not") || sym(kk - 1, "(")) &&
                           (!at(kk + 3) || word(kk + 3, "and") || word(kk + 3, "or") ||
                            word(kk + 3, "order") || word(kk + 3, "group") || sym(kk + 3, ")"));
        if (!alone) return std::nullopt;
        const auto range = JetLikePrefixRange(*pattern);
        if (!range || !facts(col.text).turkishText) return std::nullopt;
        const std::string c(col.text);
        return "(" + c + " LIKE " + Quoted(*pattern) + " AND " + c + " >= " + Quoted(range->low) +
               " AND " + c + " < " + Quoted(range->high) + ")";
    };

    for (std::size_t i = 0, k = 0; i < toks.size(); ++i) {
        const Token& t = toks[i];
        if (t.kind == Tok::Space) {
            out += t.text;
            continue;
        }
        const std::size_t kk = k++;
        if (skip[kk]) {
            // Also drop the blank after a dropped token.
            if (i + 1 < toks.size() && toks[i + 1].kind == Tok::Space) ++i;
            continue;
        }
        if (kk == fromK && plain) result.selectListEnd = out.size();
        switch (t.kind) {
            case Tok::Date: {
                const auto iso = JetDateLiteralToIso(t.text.substr(1, t.text.size() - 2));
                if (!iso) Fail("geçersiz tarih " + std::string(t.text));
                out += '\'';
                out += *iso;
                out += '\'';
                break;
            }
            case Tok::DoubleText: {
                out += '\'';
                for (std::size_t j = 1; j + 1 < t.text.size(); ++j) {
                    const char c = t.text[j];
                    if (c == '"') ++j;  // "" inside the literal
                    out += c;
                    if (c == '\'') out += '\'';
                }
                out += '\'';
                break;
            }
            case Tok::Word: {
                if (auto like = likeWithRange(kk)) {
                    out += *like;
                    i = sig[kk + 2];
                    k = kk + 3;
                } else if (EqualsNoCase(t.text, "true") && !sym(kk - 1, ".")) {
                    out += '1';
                } else if (EqualsNoCase(t.text, "false") && !sym(kk - 1, ".")) {
                    out += '0';
                } else if (IsColumnWord(t) && sym(kk + 1, "-") && at(kk + 2) &&
                           IsColumnWord(*at(kk + 2)) && !sym(kk + 3, "(") && !sym(kk + 3, ".") &&
                           !(at(kk + 3) && IsArithmetic(*at(kk + 3))) &&
                           !(kk > 0 && IsArithmetic(*at(kk - 1)))) {
                    // A column minus a column: days between two dates, else the difference.
                    out += "JETMINUS(";
                    out += t.text;
                    out += ',';
                    out += at(kk + 2)->text;
                    out += ')';
                    // Skip up to and including the second operand.
                    const std::size_t target = sig[kk + 2];
                    while (i < target) ++i;
                    k = kk + 3;
                } else if (EqualsNoCase(t.text, "distinct") && sym(kk + 1, "(") && at(kk + 2) &&
                           IsColumnWord(*at(kk + 2)) && sym(kk + 3, ")")) {
                    out += t.text;
                    out += ' ';
                    out += at(kk + 2)->text;
                    i = sig[kk + 3];
                    k = kk + 4;
                } else {
                    out += t.text;
                }
                break;
            }
            case Tok::Symbol:
                out += t.text == "&" ? std::string_view("||") : t.text;
                break;
            default:
                out += t.text;
        }
    }
    while (!out.empty() && std::isspace(static_cast<unsigned char>(out.back()))) out.pop_back();
    if (!limit.empty()) {
        out += " LIMIT ";
        out += limit;
    }
    if (!plain) result.selectListEnd = std::string::npos;
    return result;
}

}  // namespace kavorin::db
