// The sweep over the write actions: each statement of each action fails once in each way a
// connection fails, and what the user is told must be what the data holds. The actions are in
// the *_actions.cpp files.

#include <cstdint>
#include <optional>
#include <string>

#include "SweepRuns.h"

namespace kavorin::saves {
namespace {

std::string Trace(const Fault& f, std::int64_t n, const Outcome& o, const std::string& told) {
    return "statement " + std::to_string(f.at) + " of " + std::to_string(n) + " (" + o.failed +
           ") " + Word(f.kind) + "; told " + told;
}

TEST_P(SaveSweep, WhatTheUserIsToldIsWhatIsStored) {
    const WriteAction& action = GetParam();
    const Outcome whole = RunAction(action, std::nullopt);
    ASSERT_EQ(whole.failures, 0) << whole.messages;
    ASSERT_NE(whole.before, whole.after) << "the action wrote nothing";
    ASSERT_GT(whole.statements, 0);
    RecordProperty("statements", std::to_string(whole.statements));
    for (const FaultKind kind : Kinds()) {
        for (std::int64_t k = 1; k <= whole.statements; ++k) {
            const Fault fault{kind, k};
            const Outcome o = RunAction(action, fault, WatchedFor(whole));
            SCOPED_TRACE(
                Trace(fault, whole.statements, o, std::string(Word(o.told)) + ": " + o.messages));
            EXPECT_TRUE(o.met);
            EXPECT_FALSE(o.inside) << "a connection stands inside a transaction after the failure";
            if (kind != FaultKind::Lost) {
                EXPECT_LE(o.failures, 1) << "a failure is told once";
            }
            if (action.telling == Telling::Quietly) {
                // Work of the program's own claims nothing: what it writes is there or not.
                EXPECT_TRUE(o.after == o.before || o.after == whole.after) << o.after;
                continue;
            }
            if (o.failures == 0) {
                // A failure told to nobody loses nothing: the tables and the screens are as the
                // whole action leaves them (a transaction that only writes again what is stored,
                // the end of a list's read).
                EXPECT_EQ(o.after, whole.after) << "a failure is told";
                EXPECT_EQ(o.shown, whole.shown) << "a failure is told";
                EXPECT_EQ(o.sent, whole.sent) << "a failure is told";
                continue;
            }
            switch (o.told) {
                case Told::Saved:
                case Told::SavedNotListed:
                    EXPECT_EQ(o.after, whole.after);
                    EXPECT_EQ(o.sent, whole.sent);
                    break;
                case Told::NotSaved:
                    // Nothing stored, and no message out that a second press would send again.
                    EXPECT_EQ(o.after, o.before);
                    EXPECT_EQ(o.sent, 0) << "a message that went out is told as not sent";
                    break;
                case Told::NotKnown:
                    EXPECT_TRUE(o.after == o.before || o.after == whole.after) << o.after;
                    break;
                case Told::SentNotLogged:
                    // The message went out once; its log row is not there, or whether it is is
                    // not known.
                    EXPECT_EQ(o.sent, whole.sent);
                    if (o.messages.find("bilinmiyor") == std::string::npos)
                        EXPECT_EQ(o.smsAfter, o.smsBefore);
                    else
                        EXPECT_TRUE(o.smsAfter == o.smsBefore || o.smsAfter == whole.smsAfter);
                    break;
            }
        }
    }
}

TEST_P(FailedLoadSweep, AScreenWhoseRowWasNotReadNeverWritesIt) {
    const FailedLoad& load = GetParam();
    const Outcome read = RunLoad(load, std::nullopt);
    ASSERT_EQ(read.failures, 0) << read.messages;
    ASSERT_GT(read.statements, 0);
    RecordProperty("statements", std::to_string(read.statements));
    for (const FaultKind kind : Kinds()) {
        for (std::int64_t k = 1; k <= read.statements; ++k) {
            const Fault fault{kind, k};
            const Outcome o = RunLoad(load, fault, WatchedFor(read));
            SCOPED_TRACE(Trace(fault, read.statements, o, o.messages));
            // Whatever the screen then holds, it asks for no write while its row stands not read,
            // whether or not the write would change what is stored.
            EXPECT_EQ(o.writesOfUnreadRow, 0) << "a write asked for while the row was not read";
            EXPECT_TRUE(o.met);
            EXPECT_FALSE(o.inside) << "a connection stands inside a transaction after the failure";
            if (kind != FaultKind::Lost) {
                EXPECT_LE(o.failures, 1) << "a failure is told once";
            }
            if (o.failures == 0) {
                // A failure told to nobody loses nothing (the end of a list's read): the tables
                // and the screens are as the load and the write leave them.
                EXPECT_EQ(o.after, read.after) << "a failure is told";
                EXPECT_EQ(o.shown, read.shown) << "a failure is told";
                continue;
            }
            // Nothing written, what the load itself writes, or that and what the user's write of
            // the row as it was read writes.
            EXPECT_TRUE(o.after == o.before || o.after == read.loaded || o.after == read.after)
                << o.after;
        }
    }
}

}  // namespace
}  // namespace kavorin::saves
