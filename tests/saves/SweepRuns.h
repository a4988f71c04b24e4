#pragma once
// One run of a row of the sweep on a fresh program folder, under a fault or none, and what it
// left: what the user was told, the tables before and after, what the screens show, and what of
// the program's writes, saves and loads it reached.

#include <cstdint>
#include <optional>
#include <set>
#include <source_location>
#include <string>

#include "SaveSweep.h"

namespace kavorin::saves {

// Where the program's code asks for a write, a save or a load: its file below src/ and its line
// ("record/Form7_Save.cpp:305").
std::string SiteOf(const std::source_location& where);

// What a run reached, each known by its site.
struct Reach {
    std::set<std::string> writes;  // a row added, changed or deleted (AddNew, Edit, Delete)
    std::set<std::string> saves;   // a save (RunSave) that wrote
    std::set<std::string> loads;   // a row a screen loads to save (LoadRow)
    std::set<std::string> asked;   // the gate of a save asked (MayWrite)
    std::set<std::string> gated;   // the gate of a save asked with its row not read
};

enum class Told { Saved, NotSaved, NotKnown, SavedNotListed, SentNotLogged };
const char* Word(Told t);

struct Outcome {
    Told told = Told::Saved;  // what the first message that tells a failure says
    int failures = 0;         // messages that tell a failure
    std::string messages;
    std::string before, after;
    std::string smsBefore, smsAfter;  // the SMS data's tables alone
    std::int64_t sent = 0;            // the messages the SMS service took
    std::string loaded;  // a load's: what the tables hold once it has ended (it may write)
    std::string shown;   // what the screens show at the end
    std::int64_t statements = 0;
    std::int64_t smsStatements = 0;  // those of them sent the SMS data
    bool met = false;
    std::string failed;         // the text of the statement that failed
    bool inside = false;        // a connection stands inside a transaction after it
    // What the action (a load: its opening, and the write tried while its failure is told)
    // reached, where the fault meets it; the gates asked by the write tried after a load too.
    Reach reach;
    // The writes of a row asked for while the row a screen loaded to save stood not read.
    int writesOfUnreadRow = 0;
};

// The program's databases a run watches (faults, counts and hears the writes of): both, or the
// main data alone, the SMS data then opened only when the program needs it. A run whose whole
// run sent the SMS data nothing watches the main data alone: on a server, opening the SMS data
// for nothing costs every run a connection.
enum class Watched { Both, MainOnly };
inline Watched WatchedFor(const Outcome& whole) {
    return whole.smsStatements > 0 ? Watched::Both : Watched::MainOnly;
}

// Runs the action on a fresh program folder, under the fault when one is given.
Outcome RunAction(const WriteAction& action, std::optional<Fault> fault,
                  Watched watched = Watched::Both);
// Loads the screen on a fresh program folder, under the fault when one is given, and then does
// what the user does next: while the first failure is told (as a timer or a key typed ahead
// reaches the screen then), or else once the load has ended.
Outcome RunLoad(const FailedLoad& load, std::optional<Fault> fault,
                Watched watched = Watched::Both);

}  // namespace kavorin::saves
