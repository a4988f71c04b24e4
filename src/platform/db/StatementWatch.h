#pragma once

// What sees the statements a connection sends, set on its engine by the tests and the speed
// benchmark (StatementTraffic.h); the program sets none, and an engine without one only tests a
// pointer as it sends.
//
// An engine tells it of a statement at the point where the statement goes (on a server, each a
// round trip), which lies below the engine's interface as often as on it: a list's cursor asks
// for its next rows as they are read, a COMMIT follows the engine's own look at the session.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavorin::db {

class StatementWatch {
  public:
    virtual ~StatementWatch() = default;

    // Called before a statement is sent over `connection` (the engine's own, or one of its own
    // that a list is read apart on): its text as the engine runs it, and its parameters as text
    // (Null as none), or nullptr for a text of statements. It may throw the DbError the statement
    // would meet, which the engine then meets in its place.
    virtual void Sending(const void* connection, std::string_view sql,
                         const std::vector<std::optional<std::string>>* params) = 0;
};

}  // namespace kavorin::db
