// The PostgreSQL writer of the Jet translation: the text read as the SQLite writer reads it
// (JetRead.h), written so that the server gives the rows the SQLite translation gives, in the same
// order:
// - LIKE compares the Turkish-folded text (trfold, the same fold as the program's) byte for byte,
//   which a trigram index of the folded column can answer; a pattern with '#' or a set becomes a
//   regular expression on the folded text; a starts-with pattern on a Turkish text column also
//   gets the range of the collation, which the column's index answers;
// - Nulls sort first ascending and last descending, as in SQLite (nothing is written for a column
//   that holds none, of the statement's one table or named with its own table's name, so that
//   its index gives the order); the order of every list is made total by the one rule both
//   writers follow (OrderCompletion), the key being the table's primary key;
// - result columns keep the names the statement writes (the server gives names in lower case);
// - date literals, True/False, "text", [name], a date minus a date, TOP n (a subquery's too) as
//   the SQLite writer writes them;
// - COLLATE BINARY (a comparison letter for letter) as COLLATE "C";
// - YEAR() and MONTH() of an indexed date column with the range of its texts, as the SQLite
//   writer gives them (DatePart).

#include "platform/db/PgDialect.h"

#include <unicode/utf8.h>

#include <cstdio>
#include <map>
#include <vector>

#include "platform/db/Internal.h"
#include "platform/db/JetRead.h"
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

}  // namespace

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

namespace {

// Where the statement's parts stand in the output, per depth of parentheses.
struct Level {
    bool orderBy = false;   // inside ORDER BY
    bool lastDesc = false;  // the order item so far ends with DESC
    // The significant tokens of the order item so far (ASC and DESC left out), and its last.
    int itemTokens = 0;
    std::size_t itemLast = 0;
};

class Writer {
  public:
    Writer(const Tokens& t, const Shape& shape, JetTranslation& result,
           const std::function<ColumnFacts(std::string_view)>& facts, const ColumnLookup& columns,
           std::string key)
        : t_(t),
          shape_(shape),
          out_(result.sql),
          result_(result),
          facts_(facts),
          columns_(columns),
          key_(std::move(key)) {}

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
            if (kk == shape_.fromK && shape_.plain) result_.selectListEnd = out_.size();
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
        TrimEnd(out_);
        EndClauses(levels_.back());
        WriteOrderCompletion(CompleteOrder(t_, shape_, facts_));
        if (!shape_.limit.empty()) out_ += " LIMIT " + shape_.limit;
    }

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

    // The order that makes the list's order total (OrderCompletion), in the server's words: the
    // key is the table's primary key, and Nulls come first ascending as in SQLite (a column that
    // holds none is written plain).
    void WriteOrderCompletion(const OrderCompletion& order) {
        if (order.byKey && key_.empty()) return;
        if (!order.byKey && order.columns.empty()) return;
        out_ += order.afterOrder ? ", " : " ORDER BY ";
        if (order.byKey) {
            out_ += key_;
            return;
        }
        for (std::size_t c = 0; c < order.columns.size(); ++c) {
            const Token& col = *order.columns[c];
            out_ += c ? ", " : "";
            const std::string_view name =
                col.kind == Tok::Bracket ? col.text.substr(1, col.text.size() - 2) : col.text;
            out_ += col.kind == Tok::Bracket ? QuoteName(AsciiLower(name)) : std::string(col.text);
            if (!facts_ || !facts_(name).notNull) out_ += " NULLS FIRST";
        }
    }

    // Closes the clauses of a level that end where the statement or its parentheses end.
    void EndClauses(Level& level) {
        EndOrderItem(level);
        level.orderBy = false;
    }
    void EndOrderItem(Level& level) {
        if (!level.orderBy) return;
        TrimEnd(out_);
        // A column that is never Null (the key, a NOT NULL column) is written as its index orders
        // it, which the index can then give read either way.
        if (!NeverNullItem(level)) out_ += level.lastDesc ? " NULLS LAST" : " NULLS FIRST";
        level.lastDesc = false;
        level.itemTokens = 0;
    }
    // The order item is a column alone (`col` or `table.col`) that holds no Null: a column of
    // the statement's one table, or one named with its table's own name in a statement on
    // several (not a name the statement gives with AS).
    bool NeverNullItem(const Level& level) const {
        const std::size_t k = level.itemLast;
        const Token* col = t_.At(k);
        if (!col || col->kind != Tok::Word || !IsColumnWord(*col)) return false;
        if (level.itemTokens == 3 && k >= 2 && t_.Sym(k - 1, ".")) {
            const Token* table = t_.At(k - 2);
            if (!shape_.oneTable && columns_ && table->kind == Tok::Word && IsColumnWord(*table) &&
                !NamedWithAs(table->text))
                return columns_(table->text, col->text).notNull;
        } else if (level.itemTokens != 1) {
            return false;
        }
        return facts_ && facts_(col->text).notNull;
    }
    bool NamedWithAs(std::string_view name) const {
        for (std::size_t k = 1; k < t_.Count(); ++k)
            if (t_.Word(k - 1, "as") && t_.At(k)->kind == Tok::Word &&
                EqualsNoCase(t_.At(k)->text, name))
                return true;
        return false;
    }

    // What the token at kk ends or starts, before it is written.
    void Before(std::size_t kk) {
        Level& level = levels_.back();
        const bool word = t_.At(kk)->kind == Tok::Word;
        if (t_.Sym(kk, ",") && level.orderBy) EndOrderItem(level);
        if (t_.Sym(kk, ")")) {
            EndClauses(level);
            WriteLimitBefore(shape_, kk, out_);
            if (levels_.size() > 1) levels_.pop_back();
        }
        if (word && (t_.Word(kk, "limit") || t_.Word(kk, "union") || t_.Word(kk, "having")))
            EndClauses(level);
        Level& current = levels_.back();
        if (current.orderBy && !t_.Sym(kk, ",") && !t_.Word(kk, "asc") && !t_.Word(kk, "desc")) {
            ++current.itemTokens;
            current.itemLast = kk;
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
        if (level.orderBy && (t_.Word(kk, "desc") || t_.Word(kk, "asc"))) {
            out_ += tok.text;
            level.lastDesc = t_.Word(kk, "desc");
            return;
        }
        std::size_t end = 0;
        if (auto datePart = DatePart(kk, end)) {
            out_ += *datePart;
            i = t_.IndexOf(end - 1);
            k = end;
        } else if (auto like = Like(kk)) {
            out_ += like->first;
            i = t_.IndexOf(like->second - 1);
            k = like->second;
        } else if (t_.Word(kk, "binary") && t_.Word(kk - 1, "collate")) {
            // A comparison letter for letter, as SQLite's own collation BINARY makes it.
            out_ += "\"C\"";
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
    // column compared byte for byte: as the file's writer gives it (DatePartText).
    std::optional<std::string> DatePart(std::size_t kk, std::size_t& end) const {
        const auto part = ReadDatePart(t_, kk);
        if (!part) return std::nullopt;
        const ColumnFacts f = facts_(part->column);
        if (!f.indexed || f.collation != "C") return std::nullopt;
        end = part->end;
        return DatePartText(*part);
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
    const ColumnLookup& columns_;  // any table's columns
    std::string key_;
    std::vector<Level> levels_;
    std::map<std::size_t, std::string> names_;  // NameExpressions()
    bool union_ = false;                        // the statement has a UNION
};

}  // namespace

JetTranslation TranslateJetPg(std::string_view jet, const ColumnLookup& columns,
                              const std::function<std::string(std::string_view)>& rowKey) {
    const Tokens t(jet);
    JetTranslation result;
    result.sql.reserve(jet.size() + 64);
    Shape shape;
    ReadStatement(t, shape, result);
    const std::function<ColumnFacts(std::string_view)> facts = FactsOnce(shape, result, columns);
    const std::string key = shape.plain && rowKey ? rowKey(result.table) : std::string();
    Writer writer(t, shape, result, facts, columns, key);
    writer.Write();
    result.limit = TopLimit(shape);
    if (!shape.plain) result.selectListEnd = std::string::npos;
    return result;
}

}  // namespace kavorin::db
