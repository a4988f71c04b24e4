// A save told as not known that was in fact stored, pressed again on the screen still open: over
// every write action of the sweep that writes back a row it loaded through its change counter.

#include <cstdint>
#include <string>
#include <string_view>

#include "SaveSweep.h"
#include "platform/db/DbError.h"
#include "program/MainDatabase.h"
#include "program/RowChanges.h"
#include "support/StatementFaults.h"

namespace kavorin::saves {
namespace {

// The steps an action starts (a list read again, the record screen's sums) run meanwhile.
constexpr std::int64_t kStepsAfter = 3000;

// A write of a row through its change counter (Recordset::UpdateWhile), as the server is sent it.
bool GuardedWrite(std::string_view sql) {
    const auto where = sql.find(" WHERE ");
    return sql.starts_with("UPDATE ") && where != std::string_view::npos &&
           sql.find(program::kChangeCounter, where) != std::string_view::npos;
}

std::string Messages(SaveBench& b) {
    std::string all;
    while (const auto m = b.kit.PopMessage()) all += m->text + "\n";
    return all;
}

// The connection is lost while the COMMIT of the first save is answered: the server stored it,
// and the user was told that it is not known whether. Pressed again, the save finds the row as
// its own write left it: it is told as made, writes nothing more, and never blames another
// computer for a change that was its own.
TEST_P(SaveSweep, ASaveToldNotKnownIsRecognisedAsMadeWhenPressedAgain) {
    if (!kavorin::testing::OnPostgres()) GTEST_SKIP() << "a file has no answer to lose";
    const WriteAction& action = GetParam();
    SaveBench b;
    action.prepare(b);
    Messages(b);
    const db::Database db = program::OpenMainDb(b.kit.app);
    bool guarded = false;
    bool lost = false;
    kavorin::testing::SetStatementFault(db, [&](std::int64_t, std::string_view sql) {
        guarded = guarded || GuardedWrite(sql);
        if (!guarded || lost || sql != "COMMIT") return db::StatementFate::Sent;
        lost = true;
        return db::StatementFate::AnswerLost;
    });
    action.act(b);
    b.kit.Advance(kStepsAfter);
    kavorin::testing::SetStatementFault(db, nullptr);
    if (!guarded) GTEST_SKIP() << "writes back no row it loaded";
    ASSERT_TRUE(lost);
    const std::string first = Messages(b);
    ASSERT_NE(first.find(db::kOutcomeUnknownText), std::string::npos) << first;
    const std::string stored = Digest(b, action.tables, action.smsTables);

    action.act(b);
    b.kit.Advance(kStepsAfter);

    const std::string again = Messages(b);
    EXPECT_NE(again.find(program::kSavedBefore), std::string::npos) << again;
    EXPECT_EQ(again.find(program::kChangedElsewhere), std::string::npos) << again;
    EXPECT_EQ(Digest(b, action.tables, action.smsTables), stored);
}

}  // namespace
}  // namespace kavorin::saves
