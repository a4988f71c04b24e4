#pragma once
// Opening a connection to the database server, and why it failed in words a workshop reads.
// Part of the database layer (PgEngine.cpp).

#include <libpq-fe.h>

#include <string>
#include <string_view>

namespace kavorin::db {

// Opens a connection (libpq's "key=value" text). Throws DbError (DbErrorCode::ConnectionLost)
// when it fails, saying where it tried and why in a short Turkish sentence (see
// ConnectFailureReason); the password is never part of it.
PGconn* ConnectToServer(const std::string& conninfo);

// Why a connection failed: by the server's SQLSTATE when the text holds one (`libpqText` as
// libpq words the failure with verbose errors), else by libpq's own words; `needsPassword` when
// the server asked for a password that libpq did not find, `timedOut` when connect_timeout
// passed.
std::string ConnectFailureReason(std::string_view libpqText, bool needsPassword, bool timedOut);

// A message of libpq or the server without the line break and blanks that end it.
std::string Trimmed(std::string s);

}  // namespace kavorin::db
