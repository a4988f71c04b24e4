#pragma once

// What sees the statements a connection sends, set on its engine by the tests and the speed
// benchmark (StatementTraffic.h); the program sets none, and an engine without one only tests a
// pointer as it sends.
//
// An engine tells it of a statement at the point where the statement goes (on a server, each a
// round trip), which lies below the engine's interface as often as on it: a list's cursor asks
// for its next rows as they are read, a COMMIT follows the engine's own look at the session.

#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace kavorin::db {

// What becomes of a statement the watch was told of. Each engine makes it happen as its own
// connection meets it.
enum class StatementFate {
    Sent,  // it goes, and its answer comes
    // The connection is lost before the statement reaches the engine: it does not run. A server's
    // session ends (the server rolls its transaction back); a file can no longer be read or
    // written, and SQLite ends the transaction itself, as after an I/O error.
    LostBefore,
    // The statement runs, and the connection is lost before its answer comes: a server's COMMIT
    // is then stored while the program hears nothing. A file has no answer of its own to lose:
    // it meets this as LostBefore.
    AnswerLost,
};

class StatementWatch {
  public:
    virtual ~StatementWatch() = default;

    // Called before a statement is sent over `connection` (the engine's own, or one of its own
    // that a list is read apart on): its text as the engine runs it, and its parameters as text
    // (Null as none), or nullptr for a text of statements. Gives what becomes of it. It may also
    // throw the DbError the statement would meet, which the engine then meets in its place as a
    // statement that failed (on a server, the transaction it stood in is aborted).
    virtual StatementFate Sending(const void* connection, std::string_view sql,
                                  const std::vector<std::optional<std::string>>* params) = 0;

    // Called before a recordset of the connection writes a row, with where the program asked for
    // the write: its AddNew or Edit for a row added or changed, its Delete for a row deleted. A
    // sweep learns from it which of the program's writes it reached.
    virtual void Writing(const std::source_location& /*where*/) {}
};

}  // namespace kavorin::db
