// How a screen's load and save end, and what the user is told of each.

#include <gtest/gtest.h>

#include "SampleScreens.h"
#include "platform/forms/ListCount.h"
#include "platform/forms/SaveEnd.h"
#include "support/ScreenTestKit.h"

namespace kavorin::forms::testing {
namespace {

// The code 5 given here is the same number the expected texts pass to ErrorText.
const db::DbError kLocked(5, "Veri tabanı başka bir işlem tarafından kullanılıyor.");
// A commit failure with this outcome is expected as ErrorText(3152, ...) with the library's
// outcome-unknown text.
const db::DbError kUnknown(db::DbErrorCode::OutcomeUnknown, std::string(db::kOutcomeUnknownText));

TEST(RunSave, EachEndIsToldOnceAndTheRefreshRunsOnlyAfterACommit) {
    // Refused means the write returns false. The other failures throw from the write or from the
    // refresh.
    enum class Fails { None, Write, Commit, Refresh, Refused };
    struct Case {
        Fails fails;
        SaveEnd end;
        std::string told;  // empty: nothing
        bool refreshed;
    };
    const Case cases[] = {
        {Fails::None, SaveEnd::Saved, "", true},
        {Fails::Refused, SaveEnd::Refused, "", false},
        {Fails::Write, SaveEnd::NotSaved, ErrorText(5, kLocked.Description()), false},
        {Fails::Commit, SaveEnd::NotKnown, ErrorText(3152, db::kOutcomeUnknownText), false},
        {Fails::Refresh, SaveEnd::SavedNotListed, SavedButNotListedText(5, kLocked.Description()),
         true},
    };
    for (const Case& c : cases) {
        ScreenTestKit kit;
        auto& f = kit.Open<SampleForm>();
        bool refreshed = false;
        // RunSave calls the write first, and calls the refresh only when the write returns true. A
        // throw from the write gives NotSaved, or NotKnown for the outcome-unknown error. A false
        // return gives Refused with no message. A throw from the refresh still counts as written,
        // giving SavedNotListed.
        const SaveEnd end = RunSave(
            f,
            [&] {
                if (c.fails == Fails::Write) throw kLocked;
                if (c.fails == Fails::Commit) throw kUnknown;
                return c.fails != Fails::Refused;
            },
            [&] {
                refreshed = true;
                if (c.fails == Fails::Refresh) throw kLocked;
            },
            "KAYDETME HATASI");
        EXPECT_EQ(end, c.end) << static_cast<int>(c.fails);
        EXPECT_EQ(refreshed, c.refreshed) << static_cast<int>(c.fails);
        // Written is true exactly for Saved and SavedNotListed, the two ends whose write went
        // through.
        EXPECT_EQ(Written(end), c.fails == Fails::None || c.fails == Fails::Refresh);
        if (c.told.empty()) {
            EXPECT_EQ(kit.PendingMessages(), 0u);
            continue;
        }
        const auto msg = kit.PopMessage();
        ASSERT_TRUE(msg);
        EXPECT_EQ(msg->text, c.told);
        EXPECT_EQ(msg->title, "KAYDETME HATASI");
        EXPECT_EQ(kit.PendingMessages(), 0u) << "told once";
    }
}

TEST(LoadRow, AFailedReadIsToldClosesTheScreenAndNeverLetsItWrite) {
    ScreenTestKit kit;
    auto& f = kit.Open<SampleForm>();
    LoadedRow row;
    // The thrown DbError does not escape. LoadRow returns false, marks the row ReadFailed, tells
    // the error and unloads the screen.
    EXPECT_FALSE(LoadRow(f, row, [&]() -> bool { throw kLocked; }));
    EXPECT_EQ(row.state(), LoadedRow::State::ReadFailed);
    EXPECT_EQ(kit.PopMessage()->text, ErrorText(5, kLocked.Description()));
    EXPECT_TRUE(f.IsUnloaded());

    // Whatever reaches the save before the screen is gone is refused, saying why.
    EXPECT_FALSE(MayWrite(f, row));
    const auto refusal = kit.PopMessage();
    ASSERT_TRUE(refusal);
    // The refusal repeats the original read error under kRowNotReadText, joined by a newline.
    EXPECT_EQ(refusal->text,
              std::string(kRowNotReadText) + "\n" + ErrorText(5, kLocked.Description()));
    // IsUnloaded was already true, but the app still lists the screen until its pending work is
    // processed.
    kit.app.ProcessPending();
    EXPECT_FALSE(kit.app.IsLoaded<SampleForm>());
}

TEST(LoadRow, ARowReadLetsTheScreenWriteAndAMissingOneDoesNot) {
    ScreenTestKit kit;
    auto& f = kit.Open<SampleForm>();
    LoadedRow row;
    EXPECT_TRUE(LoadRow(f, row, [] { return true; }));
    EXPECT_TRUE(MayWrite(f, row));
    // A read that finds no row resets the state to NotRead with no message and no unload. MayWrite
    // then refuses with kRowNotReadText alone.
    EXPECT_FALSE(LoadRow(f, row, [] { return false; }));
    EXPECT_EQ(row.state(), LoadedRow::State::NotRead);
    EXPECT_TRUE(kit.app.IsLoaded<SampleForm>()) << "a missing row is the screen's to tell";
    EXPECT_FALSE(MayWrite(f, row));
    EXPECT_EQ(kit.PopMessage()->text, kRowNotReadText);
}

TEST(AskToCloseUnsaved, NoIsTheDefault) {
    ScreenTestKit kit;
    auto& f = kit.Open<SampleForm>();
    // The answer is queued before the question, so AskToCloseUnsaved gets No and returns false.
    kit.Answer(vbNo);
    EXPECT_FALSE(AskToCloseUnsaved(f, "KAYDETMEDEN ÇIKACAKMISINIZ ?"));
    const auto q = kit.PopMessage();
    EXPECT_EQ(q->buttons, MsgButtons::YesNo);
    EXPECT_EQ(q->defaultButton, 1);
}

}  // namespace
}  // namespace kavorin::forms::testing
