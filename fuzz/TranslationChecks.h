#pragma once
// What holds of every translation of a Jet text, whichever dialect's writer made it: it is
// refused with DbError (SyntaxError) and nothing else, the same text always gives the same
// translation, and the translation is whole SQL that keeps what the statement compares with:
// its parentheses pair, no Jet date literal is left, and every quoted text, "text" and #date# of
// the statement stands in it as a quoted text (those a LIKE reads as a pattern aside, which a
// writer may spell in its engine's wildcards).

#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/DbError.h"
#include "platform/db/JetRead.h"
#include "platform/db/JetSql.h"

namespace kavorin::fuzz {

inline void Require(bool holds) {
    if (!holds) std::abort();
}

// Facts that vary with the column's name, so that every form a writer knows is tried: Turkish
// text, an index, the row key, a contains index and the list of names.
inline db::ColumnFacts FactsOf(std::string_view table, std::string_view column) {
    db::ColumnFacts f;
    const std::size_t h = std::hash<std::string_view>{}(column) ^ table.size();
    f.turkishText = (h & 1) != 0;
    f.indexed = (h & 2) != 0;
    f.rowKey = (h & 4) != 0 && !f.turkishText;
    if (h & 8) f.containsIndex = "ara_t_" + std::string(column);
    if ((h & 64) && f.turkishText) f.nameList = "adlar_t_" + std::string(column);
    f.collation = f.turkishText ? "TRNOCASE" : "BINARY";
    return f;
}

// The translation a writer gives, or nothing when it refuses the text as it must: with DbError
// of the syntax. Any other exception leaves the fuzzer's run as a failure.
template <class Write>
std::optional<db::JetTranslation> Translated(const Write& write) {
    try {
        return write();
    } catch (const db::DbError& e) {
        Require(e.Number() == static_cast<int>(db::DbErrorCode::SyntaxError));
        return std::nullopt;
    }
}

// The quoted texts that a translation of `jet` keeps as they are, each as the writer quotes it.
inline std::vector<std::string> KeptTexts(std::string_view jet) {
    using namespace db::jet;
    const Tokens t(jet);
    std::vector<std::string> kept;
    for (std::size_t k = 0; k < t.Count(); ++k) {
        const Token& tok = *t.At(k);
        // A pattern, or a piece of one joined by & or +.
        if (k > 0 && (t.Word(k - 1, "like") || t.Sym(k - 1, "&") || t.Sym(k - 1, "+") ||
                      t.Sym(k + 1, "&") || t.Sym(k + 1, "+")))
            continue;
        if (tok.kind == Tok::Text) {
            kept.emplace_back(tok.text);
        } else if (tok.kind == Tok::DoubleText) {
            std::string quoted;
            WriteDoubleQuoted(tok.text, quoted);
            kept.push_back(std::move(quoted));
        } else if (tok.kind == Tok::Date) {
            const auto iso = db::JetDateLiteralToIso(tok.text.substr(1, tok.text.size() - 2));
            Require(iso.has_value());
            kept.push_back("'" + *iso + "'");
        }
    }
    return kept;
}

// The SQL text that a writer gave for `jet`.
inline void CheckWritten(std::string_view jet, std::string_view sql) {
    using namespace db::jet;
    std::vector<Token> out;
    try {
        out = Tokenize(sql);
    } catch (const db::DbError&) {
        Require(false);  // an unterminated quoted text or name
    }
    int depth = 0;
    std::vector<std::string_view> texts;
    for (const Token& tok : out) {
        Require(tok.kind != Tok::Date);
        if (tok.kind == Tok::Symbol && tok.text == "(") ++depth;
        if (tok.kind == Tok::Symbol && tok.text == ")") Require(--depth >= 0);
        if (tok.kind == Tok::Text) texts.push_back(tok.text);
    }
    Require(depth == 0);
    for (const std::string& text : KeptTexts(jet)) {
        bool found = false;
        for (std::string_view& written : texts) {
            if (written.data() != nullptr && written == text) {
                written = {};  // each once
                found = true;
                break;
            }
        }
        Require(found);
    }
}

// The same text always gives the same translation.
inline void CheckSame(const db::JetTranslation& a, const db::JetTranslation& b) {
    Require(a.sql == b.sql && a.table == b.table && a.selectListEnd == b.selectListEnd &&
            a.limit == b.limit && a.oneRow == b.oneRow);
}

}  // namespace kavorin::fuzz
