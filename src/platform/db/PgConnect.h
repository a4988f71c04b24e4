#pragma once
// Opening a connection to the database server, and why it failed or broke in words a workshop
// reads. Part of the database layer (PgEngine.cpp, ServerLoad.cpp).
//
// What a user is told is chosen from what the connection tells without words: how far it got,
// the server's SQLSTATE, the system's error code for its address. The words of libpq and the
// server (translated by the host's or the server's language) go to the program's log only.

#include <libpq-fe.h>

#include <memory>
#include <string>
#include <string_view>

namespace kavorin::db {

// The settings of each of the program's sessions, after its search_path. A writer waits for
// another one 5 s (the busy time-out of the SQLite files). The server compiles no query to
// machine code (JIT): the program's queries read a screenful or an index's range, and the compile
// alone would cost them more than they take. For the same reason a query gets parallel workers
// only where they save it much: each worker is a process the server starts for the query (some
// 20 ms a worker where the speed tables were taken), and at the server's own cost of a start a
// count of an index's range ran twice as long in parallel as in one process.
inline constexpr std::string_view kSessionSettings =
    "SET lock_timeout = '5s'; SET client_encoding = 'UTF8'; SET DateStyle = 'ISO'; "
    "SET jit = off; SET parallel_setup_cost = 10000";

// What a statement that met a broken connection tells.
inline constexpr std::string_view kLostText =
    "Veri tabanı sunucusuyla bağlantı koptu; son işlem yapılmadı.";

// A connection of libpq, closed with its owner.
struct PgConnClose {
    void operator()(PGconn* conn) const noexcept;
};
using PgConn = std::unique_ptr<PGconn, PgConnClose>;

// Opens a connection (libpq's "key=value" text), waiting kDefaultConnectTimeout when the text
// sets no connect_timeout. Throws DbError (DbErrorCode::ConnectionLost) when it fails, saying
// where it tried and why in a short Turkish sentence (ConnectFailureReason); the password is
// never part of it.
PgConn ConnectToServer(const std::string& conninfo);

// Why a connection could not be made.
enum class ConnectFailure {
    Server,        // the server refused it: its SQLSTATE says why
    NoPassword,    // the server asked for a password that libpq did not find
    TimedOut,      // nothing answered within the time-out
    UnknownName,   // the server's name is not known
    Refused,       // the server's computer refused the connection
    NoServerHere,  // no server on this computer (its socket is missing)
    Unreachable,   // no route to the server's computer
    NotAServer,    // something answered, but not as a database server does
    Ssl,           // the secure connection that the settings ask for failed
    Other,
};

// The Turkish sentence of a failure; `sqlstate` is the server's code of a ConnectFailure::Server.
std::string ConnectFailureReason(ConnectFailure kind, std::string_view sqlstate = {});

// The SQLSTATE a failed connection's message carries (libpq's verbose form, "FATAL:  28P01:
// ..."), whatever language its words are in; empty when it holds none.
std::string_view SqlStateOf(std::string_view verboseMessage);

// Sends the server's notices on `conn` to the receiver of the program: the rest are dropped (a
// table that exists already, ...), but a server that ends the session (a restart, an
// administrator) says so first with a notice of severity FATAL or PANIC to an idle connection,
// which sets `*ended` and goes to the log.
void ReceiveNotices(PGconn* conn, bool* ended);

// Whether an idle connection still stands, read without waiting: a server that ended it
// meanwhile left its last word and the connection's end to be read on it (`ended`: the flag
// that ReceiveNotices sets).
bool StillOpen(PGconn* conn, const bool& ended);

// Writes what libpq or the server said, behind the Turkish text a user was told, into the
// program's log (its standard error), with the time.
void LogServerText(std::string_view told, std::string_view serverText);

// A message of libpq or the server without the line break and blanks that end it.
std::string Trimmed(std::string s);

}  // namespace kavorin::db
