#pragma once
// Runs the workshop's actions on one engine: each through the layer and, by turns with it, the
// same statements on the raw engine, so that both see the same load of the machine; medians of
// the runs, their ratio, the aim and the verdict, printed as each action ends.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Actions.h"

namespace kavorin::bench {

class WorkshopProgram;

// The raw engine of one engine: what the layer sent for a move, sent again without the layer.
class RawEngine {
  public:
    virtual ~RawEngine() = default;
    // Runs `move` through the layer, keeping what it sent.
    virtual void Capture(const std::function<void()>& move) = 0;
    // Sends it again (timed); then ends what that left open (untimed).
    virtual void Replay() = 0;
    virtual void Reset() {}
    virtual std::size_t Statements() const = 0;
    // Prints what was kept.
    virtual void Dump() const = 0;
};

// On the SQLite file: the engine's own trace (SqliteTrace.h).
std::unique_ptr<RawEngine> SqliteRawEngine();
// On the server: the layer's log of the program's two data connections, sent by the server's own
// client (ServerReplay.h) to the same schemas.
std::unique_ptr<RawEngine> ServerRawEngine(WorkshopProgram& program, const std::string& conninfo,
                                           const std::string& mainSchema,
                                           const std::string& smsSchema);

// One line of an engine's table.
struct Measured {
    std::string what;
    double layer = 0;
    double raw = -1;  // none
    std::size_t statements = 0;
    std::string aim;
    std::string verdict;
};

struct RunSettings {
    int runs = 5;
    long rows = 0;          // records of the data (the aims double at three million)
    bool onServer = false;  // the aims allow a millisecond a statement there
    bool dump = false;
    std::string only;  // the actions whose line holds one of its texts between "|" (all: "")
};

// The table's head, and one line of it.
void PrintTableHead(const char* engine);
void PrintLine(const Measured& m);

// Whether `only` (texts between "|") names the action `what`: it holds one of them, or is empty.
bool Named(std::string_view only, std::string_view what);

// Runs the actions (those `only` names) on the raw engine's engine; each line printed as it ends.
// An action that fails is told on its line and the next one runs.
std::vector<Measured> RunActions(const std::vector<Action>& actions, RawEngine& raw,
                                 const RunSettings& settings);

// The aim as the table writes it, and the verdict of a time against it.
std::string AimText(const Aim& aim, bool onServer);
std::string Verdict(const Aim& aim, const Measured& m, const RunSettings& settings);

}  // namespace kavorin::bench
