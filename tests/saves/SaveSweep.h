#pragma once
// The write actions of the screens put under a fault at each statement they send.
//
// A write action is one row of a table: the tables it writes, how the screen is brought up to the
// action (rows, screens opened, typing: not counted), and the action itself (the click, with the
// timers it starts: counted). The sweep runs the action once to count its statements n (on both
// databases, the main data and the SMS data) and to learn what a whole save leaves, then once for
// each k = 1..n and each way a connection fails (statement k refused as a locked table refuses
// it; statement k run and its answer lost with the connection, on a server; the connection lost
// before statement k and every statement after it failing), each on a fresh program folder, and
// checks that what the user was told matches what is stored:
//
//   saved, or saved with its list not read again   the tables hold what the whole save leaves
//   not saved                                      the tables are as before
//   not known                                      either of the two
//
// that the failure is told exactly once (a lost connection at least once; a transaction that only
// writes again what is stored, as the record screen's sums, may fail untold when nothing is
// lost), and that no connection stands inside a transaction afterwards. A subsystem adds its
// actions in a file of its own:
//
//     std::vector<WriteAction> CashActions() {
//         return {{"cash_entry", {"Kasa"},
//                  [](SaveBench& b) { ... open the screen, type ... },
//                  [](SaveBench& b) { b.kit.Click(b.Loaded<Form170>()->Command1); }}};
//     }
//     KAVORIN_SAVE_SWEEP(Cash, CashActions);
//
// The sweep knows its reach (reach_test.cpp): every write of a row the program's code asks for
// (each AddNew, Edit and Delete of a recordset), every save it runs (RunSave) and every row a
// screen loads to save (LoadRow), each known by its line in the sources, must be reached by a
// row, where the row's faults meet it: a write or a save by the action of a write action, a load
// by the opening of a failed load.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/db/DbError.h"
#include "platform/db/StatementWatch.h"
#include "platform/forms/Forms.h"
#include "program/ProgramValues.h"
#include "program/ScreenRegistry.h"
#include "record/Form7.h"
#include "support/ProgramFolder.h"
#include "support/ScreenTestKit.h"
#include "support/TestEngine.h"

namespace kavorin::saves {

using forms::testing::ScreenTestKit;
using kavorin::testing::ProgramFolder;

// A screen as the registry holds it at each use, never kept: a save closes its dialog and the
// dialog is freed, so a row that goes on after an action that may close its screen asks first
// whether it is still open. Using one that is gone fails the row.
template <class F>
class Live {
  public:
    Live(std::function<F*()> find, std::string name)
        : find_(std::move(find)), name_(std::move(name)) {}

    // Whether the screen is open now.
    bool Open() const { return find_() != nullptr; }
    explicit operator bool() const { return Open(); }
    F* operator->() const { return &Here(); }
    F& operator*() const { return Here(); }

  private:
    F& Here() const {
        if (F* f = find_()) return *f;
        ADD_FAILURE() << name_ << " is used while it is not open";
        throw std::logic_error(name_ + " is not open");
    }

    std::function<F*()> find_;
    std::string name_;
};

// A program folder with a signed-in manager, every screen registered, the main screen loaded
// and idle, and the lists of the main screen's cache filled.
class SaveBench {
  public:
    SaveBench();

    // A service record as intake leaves it, changed by `set` (an SQL SET list); its number.
    int AddRecord(const std::string& set = {});
    // A part of the stock; its key.
    long long AddPart(const std::string& code, const std::string& name, long long count);
    // The number a query gives.
    long long Number(const std::string& sql) const;

    // Opens the record screen as a list does and lets it load.
    Live<record::Form7> OpenRecord(int no);
    // The screen F.
    template <class F>
    Live<F> Loaded() {
        return {[this] { return kit.app.IfLoaded<F>(); }, typeid(F).name()};
    }
    // The screen of the name given, as F.
    template <class F>
    Live<F> Loaded(const char* name) {
        return {[this, name] {
                    return dynamic_cast<F*>(
                        program::ScreenRegistry::Of(kit.app).IfLoaded(kit.app, name));
                },
                name};
    }

    ScreenTestKit kit;
    // Its own sessions go on to the next run's folder; the program connects anew in each run.
    ProgramFolder folder{kavorin::testing::KeptSessions{}};
};

// The rows of the tables of the main data and of the SMS data, each table's rows sorted: what a
// save left.
std::string Digest(const SaveBench& b, const std::vector<std::string>& tables,
                   const std::vector<std::string>& smsTables = {});

// How an action tells the failures of its writes.
enum class Telling {
    EveryFailure,
    // Work of the program's own (a background run, the sums a screen writes back) that claims
    // nothing of its writes, because nothing is lost when one fails (the next run or save writes
    // it again): told at most once, and the tables as before or as the whole action leaves them.
    Quietly,
};

// One write action of a screen.
struct WriteAction {
    std::string name;                         // letters, digits and underscores
    std::vector<std::string> tables;          // every table the action may write
    std::function<void(SaveBench&)> prepare;  // up to the action: not counted
    std::function<void(SaveBench&)> act;      // the action and the steps it starts
    std::vector<std::string> smsTables = {};  // the tables of the SMS data it may write
    Telling telling = Telling::EveryFailure;
};

inline std::string ActionName(const ::testing::TestParamInfo<WriteAction>& info) {
    return info.param.name;
}
inline void PrintTo(const WriteAction& action, std::ostream* out) {
    *out << action.name;
}

class SaveSweep : public ::testing::TestWithParam<WriteAction> {};

// How statement k of a run of the sweep fails.
enum class FaultKind {
    Refused,     // it alone fails, as a table locked elsewhere fails it
    AnswerLost,  // it runs, and its connection is lost before the answer comes
    Lost,        // its connection is lost before it goes, and every statement after it fails
};

inline const char* Word(FaultKind k) {
    switch (k) {
        case FaultKind::Refused:
            return "refused";
        case FaultKind::AnswerLost:
            return "run, its answer lost";
        case FaultKind::Lost:
            return "the connection lost from it on";
    }
    return "?";
}

inline void PrintTo(FaultKind k, std::ostream* out) {
    *out << Word(k);
}

// The ways each engine fails: a file has no answer to lose apart from its statement.
inline std::vector<FaultKind> Kinds() {
    if (kavorin::testing::OnPostgres())
        return {FaultKind::Refused, FaultKind::AnswerLost, FaultKind::Lost};
    return {FaultKind::Refused, FaultKind::Lost};
}

struct Fault {
    FaultKind kind;
    std::int64_t at;  // counted from 1
};

// What becomes of statement `sent` (counted from 1) under the fault, from statement `at` on:
// the refusal is thrown.
inline db::StatementFate FateOf(const Fault& fault, std::int64_t sent) {
    if (sent < fault.at) return db::StatementFate::Sent;
    switch (fault.kind) {
        case FaultKind::Refused:
            if (sent == fault.at)
                throw db::DbError(5, "Veri tabanı başka bir işlem tarafından kullanılıyor.");
            return db::StatementFate::Sent;
        case FaultKind::AnswerLost:
            return sent == fault.at ? db::StatementFate::AnswerLost : db::StatementFate::Sent;
        case FaultKind::Lost:
            return db::StatementFate::LostBefore;
    }
    return db::StatementFate::Sent;
}

// A screen that loads a row it saves, with the load failing at each of its statements in each way
// a connection fails: whatever the user does next (while the failure is told, or after it), the
// stored row stays as it was (or as the load itself writes it), or is what the user's write of
// the row as read leaves.
struct FailedLoad {
    std::string name;
    std::vector<std::string> tables;
    std::function<void(SaveBench&)> prepare;   // rows, and the screens before the one loading
    std::function<void(SaveBench&)> open;      // opens the screen (its load fails)
    std::function<void(SaveBench&)> tryWrite;  // what the user does next, when the screen stays
};

inline std::string LoadName(const ::testing::TestParamInfo<FailedLoad>& info) {
    return info.param.name;
}
inline void PrintTo(const FailedLoad& load, std::ostream* out) {
    *out << load.name;
}

class FailedLoadSweep : public ::testing::TestWithParam<FailedLoad> {};

// The tables of rows of every subsystem's file, for the reach check, as the files instantiate
// them: a table the sweep runs is one the reach check counts.
struct SweepTables {
    std::vector<std::vector<WriteAction> (*)()> actions;
    std::vector<std::vector<FailedLoad> (*)()> loads;
};
inline SweepTables& Tables() {
    static SweepTables tables;
    return tables;
}
inline bool AddTable(std::vector<WriteAction> (*rows)()) {
    Tables().actions.push_back(rows);
    return true;
}
inline bool AddTable(std::vector<FailedLoad> (*rows)()) {
    Tables().loads.push_back(rows);
    return true;
}

}  // namespace kavorin::saves

// A subsystem's write actions and failed loads, run by the sweep and counted by its reach check.
#define KAVORIN_SAVE_SWEEP(Group, Rows)                                                  \
    INSTANTIATE_TEST_SUITE_P(Group, SaveSweep, ::testing::ValuesIn(Rows()), ActionName); \
    [[maybe_unused]] const bool Group##SweepCounted = ::kavorin::saves::AddTable(Rows)
#define KAVORIN_LOAD_SWEEP(Group, Rows)                                                      \
    INSTANTIATE_TEST_SUITE_P(Group, FailedLoadSweep, ::testing::ValuesIn(Rows()), LoadName); \
    [[maybe_unused]] const bool Group##LoadSweepCounted = ::kavorin::saves::AddTable(Rows)
