#pragma once

// What a connection sent its database, for the tests and the speed benchmark (the program never
// includes this): the statements it ran (on a server, each one a round trip over the network), a
// wait before each one that stands for a slower network, the log of what it sent, which the
// benchmark sends again on the raw engine, and the fault a test puts a save under.
//
//     db::TrafficOf(db).log = &log;    // set on the connection at its first use
//
// Tests set a fault through tests/support/StatementFaults.h.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Internal.h"
#include "platform/db/StatementWatch.h"

namespace kavorin::db {

// A statement as a connection sent it: its text as the engine runs it and its parameters as
// text (Null as none).
struct SentStatement {
    const void* connection = nullptr;  // the connection it went over (a list has its own)
    std::string sql;
    std::vector<std::optional<std::string>> params;
    bool withParams = false;  // one statement with its parameters; else a text of statements
};

class StatementTraffic final : public StatementWatch {
  public:
    // Called before a statement is sent, with its number counted from 1 from the moment the
    // fault was set, and its text: it may end the connection, take a lock or throw the DbError
    // the statement would meet there, and gives what becomes of the statement (StatementFate:
    // its connection lost before it went or before its answer came).
    using Fault = std::function<StatementFate(std::int64_t statement, std::string_view sql)>;

    // The statements sent so far.
    std::int64_t statements = 0;
    // The wait before each one (none unless the benchmark sets it).
    std::chrono::microseconds delay{0};
    // With `log` set, every statement is added to it. A file's statements carry no parameters
    // here: SQLite's own trace tells the benchmark those (bench/SqliteTrace.h).
    std::vector<SentStatement>* log = nullptr;

    // With `writing` set, it hears where each write of a recordset was asked for
    // (StatementWatch::Writing).
    std::function<void(const std::source_location&)> writing;

    // Sets the fault (an empty one: none).
    void SetFault(Fault fault) {
        fault_ = std::move(fault);
        faultFrom_ = statements;
    }

    StatementFate Sending(const void* connection, std::string_view sql,
                          const std::vector<std::optional<std::string>>* params) override {
        if (log)
            log->push_back({connection, std::string(sql),
                            params ? *params : std::vector<std::optional<std::string>>{},
                            params != nullptr});
        ++statements;
        // Waited out on the clock: a sleep on a busy machine oversleeps by more than the delay.
        if (delay.count() > 0)
            for (const auto end = std::chrono::steady_clock::now() + delay;
                 std::chrono::steady_clock::now() < end;) {
            }
        if (!fault_) return StatementFate::Sent;
        const Fault fault = fault_;  // a copy: the fault may set another one
        return fault(statements - faultFrom_, sql);
    }

    void Writing(const std::source_location& where) override {
        if (writing) writing(where);
    }

  private:
    Fault fault_;
    std::int64_t faultFrom_ = 0;
};

// The traffic of an open database's connection, set on its engine at the first call; every
// handle of the connection shares it. Reaching it reads a list still being read on the
// connection itself to its end, as the next statement there would (Database::connection).
inline StatementTraffic& TrafficOf(const Database& db) {
    Engine& engine = *db.connection()->engine;
    if (auto* traffic = dynamic_cast<StatementTraffic*>(engine.Watching())) return *traffic;
    auto traffic = std::make_unique<StatementTraffic>();
    StatementTraffic& set = *traffic;
    engine.Watch(std::move(traffic));
    return set;
}

}  // namespace kavorin::db
