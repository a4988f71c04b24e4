#pragma once
// Opening a connection to the database server, and why it failed or broke in words a workshop
// reads. Part of the database layer (PgEngine.cpp, ServerLoad.cpp).
//
// What a user is told is chosen from what the connection tells without words: how far it got,
// the server's SQLSTATE, the system's error code for its address. The words of libpq and the
// server (translated by the host's or the server's language) go to the program's log only.

#include <libpq-fe.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "platform/db/DbError.h"

namespace kavorin::db {

// The settings of each of the program's sessions, after its search_path. A writer waits for
// another one 5 s (the busy time-out of the SQLite files). The server compiles no query to
// machine code (JIT): the program's queries read a screenful or an index's range, and the
// compile, which the server starts for a statement it costs high enough (at three million
// records the statistics' statement of a year), would cost them more than they take
// (docs/ARCHITECTURE.md lists it with its times).
inline constexpr std::string_view kSessionSettings =
    "SET lock_timeout = '5s'; SET client_encoding = 'UTF8'; SET DateStyle = 'ISO'; "
    "SET jit = off";

// How long the server lets a save's transaction stand without a word from its workstation (set
// for each transaction of the one writer, PgEngine's Begin): a workstation stopped, switched off
// or cut off inside a save holds the program's write lock no longer than this, then the server
// ends its session and rolls the save back. Far longer than a save waits between its statements.
// The read-only snapshot of a list, which holds no lock and waits while its reader scrolls, is not
// bound by it.
inline constexpr std::string_view kSaveSilenceLimit = "30s";

// Where a connection goes, in words: "sunucu HOST:PORT, veri tabanı DB, kullanıcı USER" (a
// server on this computer's socket is "bu bilgisayar"; a part not given is left out).
std::string PlaceText(std::string host, std::string_view port, std::string_view dbname,
                      std::string_view user);

// What lets the system tell within about 30 s that the server's computer or the network went
// silent under a connection: TCP's keepalive probes after 10 s without a word (every 5 s, 4 of
// them) and at most 30 s for what was sent to be taken. Set before the connection's own settings,
// which win where they give the same.
inline constexpr std::string_view kWatchSettings =
    "keepalives=1 keepalives_idle=10 keepalives_interval=5 keepalives_count=4 "
    "tcp_user_timeout=30000";
std::string WithWatch(const std::string& conninfo);

// A statement waits kQuietBeforeAsking for a word of the server, then asks whether the server
// still answers (ServerAnswers, waiting up to kAskLimit), and again after each answer: a long
// statement of a server that answers waits as long as it runs, one of a server that stopped (its
// processes, its computer, the network) is given up within some 20 s. The system's TCP probes
// cannot tell a stopped server: its computer answers them for it.
inline constexpr std::chrono::seconds kQuietBeforeAsking{10};
inline constexpr std::chrono::seconds kAskLimit{10};

// Whether the server answers a new connection of `conninfo` within `limit`: it takes it, or
// refuses it in its own words (a password, the number of connections).
bool ServerAnswers(const std::string& conninfo, std::chrono::milliseconds limit);

// Why a server was given up, in words: silent for `quiet`, and no answer to a new connection.
std::string SilentServerText(std::chrono::seconds quiet);

// Waits for what was sent on `conn` (PQsendQuery, PQsendQueryParams) and gives its last result,
// as PQexec does (nullptr when there is none). A server that no longer answers is given up
// (kQuietBeforeAsking): the connection is shut, what waited fails as on a lost connection, and
// `gaveUp` says why for the log.
PGresult* AwaitResult(PGconn* conn, const std::string& conninfo, std::string& gaveUp);

// Waits until what was queued on `conn`, a connection in libpq's nonblocking mode (a COPY's
// data), has gone to the server, giving up on a server that no longer answers as AwaitResult does.
// False when it did not all go: the connection failed or was given up (`gaveUp` says why).
bool AwaitSent(PGconn* conn, const std::string& conninfo, std::string& gaveUp);

// What a test's watch makes of a statement on a connection to the server (StatementWatch.h), as
// a real connection meets it; the program sets no watch.
//
// Ends the connection under the program, as a network that went does: the server ends the
// session and rolls back its transaction, and libpq finds the connection closed.
void CutConnection(PGconn* conn);
// Fails a statement the watch failed on the server too, when the connection stands inside a
// transaction: the server aborts the transaction, as it does for a statement that waited out a
// lock.
void RefuseOnServer(PGconn* conn, const std::string& conninfo, std::string& gaveUp);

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
// program's log (LogEngineText).
inline void LogServerText(std::string_view told, std::string_view serverText) {
    LogEngineText(told, serverText);
}

// A message of libpq or the server without the line break and blanks that end it.
std::string Trimmed(std::string s);

}  // namespace kavorin::db
