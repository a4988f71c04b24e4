// Every Jet text the test suite sends through the layer (tests/db_corpus/recorded.txt, made by
// record-corpus.sh) run on SQLite files and on the server over the same data, compared row by
// row and in order: every list has a total order. A group's texts are compared as the Turkish
// order compares them: of texts equal without case, each engine shows the one it meets first,
// which its plan decides (the name lists, which ask for a spelling, are compared as they stand
// by corpus_test.cpp). The data: every table of the schema with a few rows of awkward values
// (Turkish letters in both cases, ties, Nulls), and for each statement that names values of its
// table's columns (`col = 'x'`, `col > 5`, `col LIKE '*ALİ*'`) a row holding them, so that the
// statements give rows. A text that cannot run on its own (a table a test made, a test of a
// failure) is counted by the reason SQLite gives, and listed when KAVORIN_CORPUS_LIST is set.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "db_corpus/CorpusFixture.h"
#include "platform/db/DbError.h"
#include "platform/db/JetLog.h"
#include "platform/db/JetSql.h"
#include "platform/db/SqliteEngine.h"

namespace kavorin::db {
namespace {

using corpus::Fixture;
using corpus::SourceDir;

std::vector<std::string> LoadRecorded() {
    std::vector<std::string> texts;
    std::ifstream in(SourceDir() / "tests/db_corpus/recorded.txt");
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) texts.push_back(UnescapeJetLogLine(line));
    return texts;
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

struct Column {
    std::string name;
    enum class Kind { Integer, Real, Text, Date } kind;
    bool key = false;  // the table's counter key: the database numbers it
    bool notNull = false;
};
struct Table {
    std::string name;
    bool sms = false;  // in SMSDATA
    std::vector<Column> columns;
    const Column* Find(const std::string& lowerName) const {
        for (const auto& c : columns)
            if (Lower(c.name) == lowerName) return &c;
        return nullptr;
    }
};

// The tables the screens read, as the SQLite file declares them (the layer's own tables of
// names and contains indexes, which triggers keep, left out).
std::vector<Table> ReadTables(const Database& db, bool sms) {
    std::vector<Table> tables;
    sqlite3* h = kavorin::db::SqliteHandleOf(db);
    std::vector<std::string> names;
    for (auto rs = db.OpenRecordset("SELECT name FROM sqlite_master WHERE type='table'"); !rs.Eof();
         rs.MoveNext())
        names.push_back(rs.Text(0));
    for (const auto& name : names) {
        if (name.find('_') != std::string::npos) continue;
        Table t{name, sms, {}};
        for (auto rs = db.OpenRecordset("SELECT * FROM " + name + " WHERE 1=0");
             rs.FieldCount() > static_cast<int>(t.columns.size());) {
            const std::string col = rs.FieldName(static_cast<int>(t.columns.size()));
            const char *type = nullptr, *coll = nullptr;
            int notNull = 0, pk = 0, autoinc = 0;
            sqlite3_table_column_metadata(h, nullptr, name.c_str(), col.c_str(), &type, &coll,
                                          &notNull, &pk, &autoinc);
            const std::string ty = Lower(type ? type : "");
            const std::string co = Lower(coll ? coll : "");
            Column::Kind kind = ty.find("int") != std::string::npos    ? Column::Kind::Integer
                                : ty.find("real") != std::string::npos ? Column::Kind::Real
                                : co == "binary"                       ? Column::Kind::Date
                                                                       : Column::Kind::Text;
            t.columns.push_back({col, kind, pk && kind == Column::Kind::Integer, notNull != 0});
        }
        tables.push_back(std::move(t));
    }
    return tables;
}

// A generated value of a column in row `row` (column `col` of its table): texts with Turkish
// letters in both cases, ties and Nulls; small numbers with ties; dates around a year's end.
Value Generated(const Column& c, int row, int col) {
    static const char* const texts[] = {
        "ALİ VELİ", "ayşe kaya", "MEHMET ALİOĞLU", "İBRAHİM IŞIK", "ışık", "ali veli",
        "Çağrı",    "",          "DEMİR TİCARET",  "MÜŞTERİ",      "E",    "H",
        "1",        "a_b%c",     "Ilık",           "ÖZGÜR ŞEN"};
    static const char* const dates[] = {"2024-01-05", "2023-12-30", "2024-02-01",
                                        "2024-01-20", "2024-01-05", "2022-06-15"};
    const int n = row * 7 + col * 3;
    if ((row + col) % 9 == 4 && !c.notNull) return Value();
    switch (c.kind) {
        case Column::Kind::Integer:
            return Value((row + col) % 4);
        case Column::Kind::Real:
            return Value(static_cast<double>((n % 5) * 12.5 - 10));
        case Column::Kind::Date:
            return Value(dates[n % std::size(dates)]);
        case Column::Kind::Text:
            break;
    }
    return Value(texts[n % std::size(texts)]);
}

// A literal of the statement as a value of the column (nothing when it cannot be one).
std::optional<Value> AsValue(const Column& c, const std::string& literal) {
    if (literal.starts_with("#")) {
        const auto iso = JetDateLiteralToIso(literal.substr(1, literal.size() - 2));
        if (!iso) return std::nullopt;
        return Value(*iso);
    }
    std::string text = literal;
    if (text.starts_with("'")) {
        text = text.substr(1, text.size() - 2);
        for (std::size_t p; (p = text.find("''")) != std::string::npos;) text.erase(p, 1);
    }
    if (c.kind == Column::Kind::Integer || c.kind == Column::Kind::Real) {
        char* end = nullptr;
        const double d = std::strtod(text.c_str(), &end);
        if (text.empty() || *end) return std::nullopt;
        if (c.kind == Column::Kind::Integer) return Value(static_cast<std::int64_t>(d));
        return Value(d);
    }
    return Value(text);
}

// The values that the statements name for the columns of their table: one row of them per
// statement (a statement's conditions together), at most `cap` rows a table.
std::map<std::string, std::vector<std::map<std::string, Value>>> NamedValues(
    const std::vector<std::string>& texts, const std::vector<Table>& tables, std::size_t cap) {
    static const std::regex cond(
        R"(\[?(\w+)\]?\s*(?:=|<>|>=|<=|>|<|\bLIKE\b)\s*('(?:[^']|'')*'|#[^#]*#|-?\d+(?:\.\d+)?))",
        std::regex::icase);
    std::map<std::string, std::vector<std::map<std::string, Value>>> rows;
    std::set<std::string> seen;
    for (const auto& text : texts) {
        JetTranslation t;
        try {
            t = TranslateJet(text);
        } catch (const DbError&) {
            continue;
        }
        const auto table = std::find_if(tables.begin(), tables.end(), [&](const Table& x) {
            return Lower(x.name) == Lower(t.table);
        });
        if (table == tables.end()) continue;
        auto& list = rows[table->name];
        if (list.size() >= cap) continue;
        std::map<std::string, Value> row;
        std::string signature = table->name;
        for (std::sregex_iterator m(text.begin(), text.end(), cond), e; m != e; ++m) {
            const Column* c = table->Find(Lower((*m)[1]));
            if (!c || c->key) continue;
            std::string literal = (*m)[2];
            // A LIKE pattern: a text it matches (the wildcards left out).
            if (Lower(m->str()).find("like") != std::string::npos && literal.starts_with("'")) {
                std::string plain;
                for (const char ch : literal)
                    if (ch != '*' && ch != '?' && ch != '#' && ch != '[' && ch != ']') plain += ch;
                literal = plain;
            }
            if (auto v = AsValue(*c, literal)) {
                row[c->name] = *v;
                signature += "|" + c->name + "=" + v->Text();
            }
        }
        if (!row.empty() && seen.insert(signature).second) list.push_back(std::move(row));
    }
    return rows;
}

// The rows of a table: the generated ones, then those the statements name.
std::vector<std::map<std::string, Value>> TableRows(
    const Table& table, const std::vector<std::map<std::string, Value>>& named) {
    constexpr int kGenerated = 12;
    std::vector<std::map<std::string, Value>> rows;
    for (int r = 0; r < kGenerated + static_cast<int>(named.size()); ++r) {
        std::map<std::string, Value> row;
        for (std::size_t c = 0; c < table.columns.size(); ++c) {
            const Column& col = table.columns[c];
            if (!col.key) row[col.name] = Generated(col, r, static_cast<int>(c));
        }
        if (r >= kGenerated)
            for (const auto& [name, v] : named[static_cast<std::size_t>(r - kGenerated)])
                row[name] = v;
        rows.push_back(std::move(row));
    }
    return rows;
}

// Adds the rows to the table; gives those it refused (a unique column's value again, say).
std::set<std::size_t> Fill(const Database& db, const Table& table,
                           const std::vector<std::map<std::string, Value>>& rows,
                           const std::set<std::size_t>& leaveOut) {
    std::set<std::size_t> refused;
    auto rs = db.OpenRecordset("SELECT * FROM " + table.name + " WHERE 1=0");
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (leaveOut.count(r)) continue;
        rs.AddNew();
        for (const auto& [name, v] : rows[r]) rs.Set(name, v);
        try {
            rs.Update();
        } catch (const DbError&) {
            rs.CancelUpdate();
            refused.insert(r);
        }
    }
    return refused;
}

// The data of the comparison on both engines, filled alike.
struct Pair {
    Fixture lite{false, false}, server{true, false};
    std::vector<Table> tables;

    explicit Pair(const std::vector<std::string>& texts) {
        tables = ReadTables(lite.main, false);
        for (auto& t : ReadTables(lite.sms, true)) tables.push_back(std::move(t));
        const auto named = NamedValues(texts, tables, 150);
        for (const auto& t : tables) {
            const auto it = named.find(t.name);
            const auto rows = TableRows(t, it == named.end() ? decltype(it->second){} : it->second);
            const auto refused = Fill(t.sms ? lite.sms : lite.main, t, rows, {});
            const auto alsoRefused = Fill(t.sms ? server.sms : server.main, t, rows, refused);
            if (!alsoRefused.empty())
                ADD_FAILURE() << t.name << ": the server refuses rows that SQLite takes";
            ChangeFirstRow(t);
        }
    }
    // The first row changed as a screen changes a row: the server moves it behind the others, so
    // that a statement that gives whichever row of equal ones the engine meets first shows it.
    void ChangeFirstRow(const Table& t) const {
        const auto key =
            std::find_if(t.columns.begin(), t.columns.end(), [](const Column& c) { return c.key; });
        const auto other = std::find_if(t.columns.begin(), t.columns.end(),
                                        [](const Column& c) { return !c.key; });
        if (key == t.columns.end() || other == t.columns.end()) return;
        const std::string sql = "UPDATE " + t.name + " SET " + other->name + " = " + other->name +
                                " WHERE " + key->name + " = 1";
        (t.sms ? lite.sms : lite.main).RunSqliteScript(sql);
        (t.sms ? server.sms : server.main).RunServerScript(sql);
    }
};

// The column names, then every row's texts, in the order the engine gives them. An
// expression's name is the engine's own (SQLite: its text): left empty.
struct Result {
    std::vector<std::string> names, rows;
    bool operator==(const Result&) const = default;
};
Result Rows(const Database& db, const std::string& sql) {
    Result r;
    auto rs = db.OpenRecordset(sql);
    for (int c = 0; c < rs.FieldCount(); ++c) r.names.push_back(rs.FieldName(c));
    for (; !rs.Eof(); rs.MoveNext()) {
        std::string row;
        for (int c = 0; c < rs.FieldCount(); ++c) row += rs.Text(c) + "|";
        r.rows.push_back(row);
    }
    return r;
}
// Where two results part: the names, the counts and the first row that differs.
std::string Difference(const Result& a, const Result& b) {
    std::string out;
    if (a.names != b.names) out += "names differ\n";
    out += std::to_string(a.rows.size()) + " rows on SQLite, " + std::to_string(b.rows.size()) +
           " on the server\n";
    for (std::size_t i = 0; i < std::max(a.rows.size(), b.rows.size()); ++i) {
        const std::string x = i < a.rows.size() ? a.rows[i] : "-";
        const std::string y = i < b.rows.size() ? b.rows[i] : "-";
        if (x != y) return out + "row " + std::to_string(i) + ":\n  " + x + "\n  " + y;
    }
    return out;
}

void LeaveOutExpressionNames(const Result& lite, Result& server) {
    for (std::size_t c = 0; c < lite.names.size() && c < server.names.size(); ++c)
        if (lite.names[c].find_first_not_of(
                "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") !=
            std::string::npos)
            server.names[c] = lite.names[c];
}

// Why SQLite cannot run a text on its own.
std::string Reason(const std::string& message) {
    for (const char* known : {"no such table", "no such column", "no such function"})
        if (message.find(known) != std::string::npos) return known;
    return "a failure a test asks for";
}

bool Names(const std::string& text, const char* word) {
    return Lower(text).find(word) != std::string::npos;
}

TEST(RecordedCorpus, GivesTheSameRowsOnBothEngines) {
    if (!testing::OnPostgres()) GTEST_SKIP() << "the PostgreSQL pass compares the engines";
    const auto texts = LoadRecorded();
    ASSERT_GT(texts.size(), 1000u);
    const Pair data(texts);
    std::map<std::string, std::vector<std::string>> skipped;
    int compared = 0, differ = 0;
    for (const auto& text : texts) {
        const bool sms = Names(text, "tblsmsdata");
        const Database& lite = sms ? data.lite.sms : data.lite.main;
        const Database& server = sms ? data.server.sms : data.server.main;
        Result expected, got;
        if (Names(text, "sqlite_") || Names(text, "pragma ")) {
            skipped["reads SQLite's own catalog"].push_back(text);
            continue;
        }
        try {
            expected = Rows(lite, text);
        } catch (const DbError& e) {
            skipped[Reason(e.Description())].push_back(text);
            continue;
        }
        ++compared;
        try {
            got = Rows(server, text);
            LeaveOutExpressionNames(expected, got);
        } catch (const DbError& e) {
            ++differ;
            ADD_FAILURE() << text << "\n -> " << e.Number() << " " << e.Description();
            continue;
        }
        const bool same = corpus::Groups(text)
                              ? got.names == expected.names &&
                                    corpus::Folded(got.rows) == corpus::Folded(expected.rows)
                              : got == expected;
        if (!same) {
            ++differ;
            std::string sql;
            try {
                sql = Recordset(server, text).TranslatedSql();
            } catch (const DbError&) {
            }
            ADD_FAILURE() << text << "\n -> " << sql << "\n" << Difference(expected, got);
        }
    }
    std::size_t skippedCount = 0;
    for (const auto& [reason, list] : skipped) skippedCount += list.size();
    std::cout << texts.size() << " texts: " << compared << " compared (" << differ << " differ), "
              << skippedCount << " not run on their own:";
    for (const auto& [reason, list] : skipped)
        std::cout << " " << reason << " " << list.size() << ";";
    std::cout << "\n";
    if (std::getenv("KAVORIN_CORPUS_LIST"))
        for (const auto& [reason, list] : skipped)
            for (const auto& text : list) std::cout << reason << "\t" << text << "\n";
}

}  // namespace
}  // namespace kavorin::db
