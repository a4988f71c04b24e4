#pragma once
// The data files as every screen reaches them: the paths the start-up set in the program-wide
// values (read without blanks at either end), each opened once for the whole program; or, when
// the start-up found Data/sunucu.conf, the schemas prodata and smsdata of that server.

#include <string>

#include "platform/db/Database.h"
#include "program/ServerConnection.h"

namespace kavorin::forms {
class App;
}

namespace kavorin::program {

// The main database path (`gMainDbPath` without blanks at either end).
std::string MainDbPath(const forms::App& app);

// The program's connection to the main database (throws db::DbError when it cannot be opened).
// The first call opens it; every later call, from any screen, hands out the same connection
// (one page cache, warm for the next query), which stays open until the program ends.
db::Database OpenMainDb(const forms::App& app);

// The same for the SMS database (`gSmsDbPath`).
db::Database OpenSmsDb(const forms::App& app);

// The same for a screen's load, which tells a failure at its first use: the database, or, when
// it cannot be opened, a handle that throws why at every use (db::Database::NotOpened).
db::Database MainDbOrFailure(const forms::App& app);
db::Database SmsDbOrFailure(const forms::App& app);

// From now on the two data files are the schemas prodata and smsdata of this server (the
// start-up, when Data/sunucu.conf is there); connections opened before are let go.
void UseServer(const forms::App& app, ServerConnection server);

// The server chosen by UseServer, or nullptr while the program works on the files.
const ServerConnection* DataServer(const forms::App& app);

}  // namespace kavorin::program
