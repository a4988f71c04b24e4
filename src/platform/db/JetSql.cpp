#include "platform/db/JetSql.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/db/AsciiText.h"
#include "platform/db/DbError.h"
#include "platform/db/JetRead.h"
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
    // A whole number of up to 15 digits (most amounts of money) reads as its digits, which the
    // general form gives too; writing it as a whole number is several times quicker.
    if (std::fabs(value) < 1e15 && std::trunc(value) == value)
        return static_cast<std::size_t>(
            std::to_chars(out, out + kPlainNumberRoom, static_cast<std::int64_t>(value)).ptr - out);
    // So does an amount with kuruş: a number of hundredths under 10^15 is a decimal of 15 digits
    // at most, which the double nearest to it gives back in the general form of 15 digits.
    if (std::fabs(value) < 1e13) {
        const double hundredths = std::round(value * 100);
        if (hundredths / 100 == value) {
            auto h = static_cast<std::int64_t>(hundredths);
            char* p = out;
            if (h < 0) {
                *p++ = '-';
                h = -h;
            }
            p = std::to_chars(p, out + kPlainNumberRoom, h / 100).ptr;
            *p++ = ',';
            *p++ = static_cast<char>('0' + h % 100 / 10);
            if (h % 10 != 0) *p++ = static_cast<char>('0' + h % 10);
            return static_cast<std::size_t>(p - out);
        }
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

// col LIKE 'AB*' standing alone as a condition, on a Turkish text column: the LIKE and the range
// of the collation that holds every text it matches.
std::optional<std::string> LikeWithRange(
    const Tokens& t, std::size_t kk, const std::function<ColumnFacts(std::string_view)>& facts) {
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
    const auto range = JetLikePrefixRange(*pattern);
    if (!range || !facts(col.text).turkishText) return std::nullopt;
    const std::string c(col.text);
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
    end = part->end;
    return DatePartText(*part);
}

// Writes the translation of the word at significant position kk (token index i); moves i and k
// past the tokens it takes along.
void WriteWord(const Tokens& t, std::size_t kk, std::size_t& i, std::size_t& k,
               const std::function<ColumnFacts(std::string_view)>& facts, std::string& out) {
    const Token& tok = *t.At(kk);
    std::size_t end = 0;
    if (auto datePart = DatePartWithRange(t, kk, end, facts)) {
        out += *datePart;
        i = t.IndexOf(end - 1);
        k = end;
    } else if (auto like = LikeWithRange(t, kk, facts)) {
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

// The order that makes the list's order total (OrderCompletion), in SQLite's words: the key is
// the rowid.
void WriteOrderCompletion(const OrderCompletion& order, std::string& out) {
    if (!order.byKey && order.columns.empty()) return;
    out += order.afterOrder ? ", " : " ORDER BY ";
    if (order.byKey) {
        out += "rowid";
        return;
    }
    for (std::size_t c = 0; c < order.columns.size(); ++c) {
        if (c) out += ", ";
        out += order.columns[c]->text;
    }
}

// Writes every token of the statement in its SQLite form.
void WriteStatement(const Tokens& t, const Shape& shape,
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
        WriteLimitBefore(shape, kk, out);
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
                WriteWord(t, kk, i, k, facts, out);
                break;
            case Tok::Symbol:
                out += tok.text == "&" ? std::string_view("||") : tok.text;
                break;
            default:
                out += tok.text;
        }
    }
    TrimEnd(out);
    WriteOrderCompletion(CompleteOrder(t, shape, facts), out);
    if (!shape.limit.empty()) {
        out += " LIMIT ";
        out += shape.limit;
    }
}

}  // namespace

JetTranslation TranslateJet(std::string_view jet, const ColumnLookup& columns) {
    const Tokens t(jet);
    JetTranslation result;
    result.sql.reserve(jet.size() + 32);

    Shape shape;
    ReadStatement(t, shape, result);
    const std::function<ColumnFacts(std::string_view)> facts = FactsOnce(shape, result, columns);
    WriteStatement(t, shape, facts, result);
    result.limit = TopLimit(shape);
    if (!shape.plain) result.selectListEnd = std::string::npos;
    return result;
}

}  // namespace kavorin::db
