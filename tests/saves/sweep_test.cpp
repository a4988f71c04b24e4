// The sweep over the write actions: each statement of each action fails once, and what the user
// is told must be what the data holds. The actions are in the *_actions.cpp files.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>

#include "SaveSweep.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "program/MainDatabase.h"
#include "record/OpenRecordScreen.h"
#include "record/record_support.h"
#include "support/StatementFaults.h"

namespace kavorin::saves {

SaveBench::SaveBench() {
    folder.Install(kit.app);
    record::testing::PrepareRecordScreen(kit);
    auto& main = kit.app.Screen<shell::Form8>();
    for (forms::Timer* t :
         {&main.Timer10, &main.Timer2, &main.Timer17, &main.Timer15, &main.Timer20})
        t->SetEnabled(false);
}

int SaveBench::AddRecord(const std::string& set) {
    return record::testing::AddIntakeRecord(folder, set);
}

long long SaveBench::AddPart(const std::string& code, const std::string& name, long long count) {
    folder.Exec(
        "INSERT INTO Parca (parcakodu, parcaadi, paralfiyat, parbayifiyat, parsatfiyat, paradet, "
        "parkutu) VALUES ('" +
        code + "', '" + name + "', 4, 8, 10, " + std::to_string(count) + ", 'A1');");
    return Number("SELECT MAX(parcaid) FROM Parca");
}

long long SaveBench::Number(const std::string& sql) const {
    return folder.Main().OpenRecordset(sql).Integer(0);
}

record::Form7& SaveBench::OpenRecord(int no) {
    record::OpenRecordScreen(kit.app, program::RecordNumber(no), "13");
    kit.app.ProcessPending();
    kit.Advance(5);
    return Loaded<record::Form7>();
}

namespace {

using kavorin::testing::SetStatementFault;
using kavorin::testing::StatementsSent;

// How long the clock runs after an action, so that the steps it starts (a list read again, the
// record screen's sums) run under the fault too.
constexpr std::int64_t kAfterAction = 3000;

// The rows of the tables, each table's rows sorted: what a save left.
std::string Digest(const db::Database& db, const std::vector<std::string>& tables) {
    std::ostringstream out;
    for (const std::string& table : tables) {
        std::vector<std::string> rows;
        for (db::Recordset rs = db.OpenRecordset("SELECT * FROM " + table); !rs.Eof();
             rs.MoveNext()) {
            std::string row;
            for (int i = 0; i < rs.FieldCount(); ++i)
                row += rs.FieldName(i) + "=" + (rs.IsNull(i) ? "<null>" : rs.Text(i)) + "|";
            rows.push_back(std::move(row));
        }
        std::sort(rows.begin(), rows.end());
        out << table << ": " << rows.size() << " rows\n";
        for (const std::string& r : rows) out << "  " << r << "\n";
    }
    return out.str();
}

enum class Told { Saved, NotSaved, NotKnown, SavedNotListed };

const char* Word(Told t) {
    switch (t) {
        case Told::Saved:
            return "saved";
        case Told::NotSaved:
            return "not saved";
        case Told::NotKnown:
            return "not known";
        case Told::SavedNotListed:
            return "saved, list not read again";
    }
    return "?";
}

struct Outcome {
    Told told = Told::Saved;
    int failures = 0;  // messages that tell a failure
    std::string messages;
    std::string before, after;
    std::int64_t statements = 0;
    bool met = false;
};

// Runs the action on a fresh program folder, with statement `failAt` failing when given.
Outcome RunAction(const WriteAction& action, std::optional<std::int64_t> failAt) {
    SaveBench b;
    action.prepare(b);
    while (b.kit.PopMessage()) {
    }
    Outcome o;
    o.before = Digest(b.folder.Main(), action.tables);
    const db::Database db = program::OpenMainDb(b.kit.app);
    const std::int64_t start = StatementsSent(db);
    SetStatementFault(db, [&](std::int64_t n, std::string_view sql) {
        if (!failAt || n != *failAt) return;
        o.met = true;
        if (sql.starts_with("COMMIT") || sql.starts_with("commit"))
            throw db::DbError(db::DbErrorCode::OutcomeUnknown,
                              std::string(db::kOutcomeUnknownText));
        throw db::DbError(5, "Veri tabanı başka bir işlem tarafından kullanılıyor.");
    });
    action.act(b);
    b.kit.Advance(kAfterAction);
    SetStatementFault(db, nullptr);
    o.statements = StatementsSent(db) - start;
    while (const auto m = b.kit.PopMessage()) {
        o.messages += "[" + m->text + "] ";
        if (m->text.find(db::kOutcomeUnknownText) != std::string::npos) {
            o.told = Told::NotKnown;
            ++o.failures;
        } else if (m->text.starts_with("Kayıt yapıldı; ancak liste yenilenemedi.")) {
            o.told = Told::SavedNotListed;
            ++o.failures;
        } else if (m->text.find("Hata No") != std::string::npos) {
            o.told = Told::NotSaved;
            ++o.failures;
        }
    }
    o.after = Digest(b.folder.Main(), action.tables);
    return o;
}

TEST_P(SaveSweep, WhatTheUserIsToldIsWhatIsStored) {
    const WriteAction& action = GetParam();
    const Outcome whole = RunAction(action, std::nullopt);
    ASSERT_EQ(whole.failures, 0) << whole.messages;
    ASSERT_NE(whole.before, whole.after) << "the action wrote nothing";
    ASSERT_GT(whole.statements, 0);
    for (std::int64_t k = 1; k <= whole.statements; ++k) {
        const Outcome o = RunAction(action, k);
        SCOPED_TRACE("statement " + std::to_string(k) + " of " + std::to_string(whole.statements) +
                     " failing; told " + Word(o.told) + ": " + o.messages);
        EXPECT_TRUE(o.met);
        EXPECT_LE(o.failures, 1) << "a failure is told once";
        switch (o.told) {
            case Told::Saved:
            case Told::SavedNotListed:
                EXPECT_EQ(o.after, whole.after);
                break;
            case Told::NotSaved:
                EXPECT_EQ(o.after, o.before);
                break;
            case Told::NotKnown:
                EXPECT_TRUE(o.after == o.before || o.after == whole.after) << o.after;
                break;
        }
    }
}

TEST_P(FailedLoadSweep, TheStoredRowStaysWhateverTheUserDoesNext) {
    const FailedLoad& load = GetParam();
    SaveBench b;
    load.prepare(b);
    while (b.kit.PopMessage()) {
    }
    const std::string before = Digest(b.folder.Main(), load.tables);
    const db::Database db = program::OpenMainDb(b.kit.app);
    SetStatementFault(db, [](std::int64_t, std::string_view) {
        throw db::DbError(5, "Veri tabanı başka bir işlem tarafından kullanılıyor.");
    });
    load.open(b);
    b.kit.Advance(kAfterAction);
    SetStatementFault(db, nullptr);
    const auto told = b.kit.PopMessage();
    ASSERT_TRUE(told) << "a failed load is told";
    EXPECT_NE(told->text.find("Hata No"), std::string::npos) << told->text;
    while (b.kit.PopMessage()) {
    }
    load.tryWrite(b);
    b.kit.Advance(kAfterAction);
    EXPECT_EQ(Digest(b.folder.Main(), load.tables), before);
}

}  // namespace
}  // namespace kavorin::saves
