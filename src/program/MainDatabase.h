#pragma once
// The main database as every screen reaches it: the path the start-up set in the program-wide
// values, read without blanks at either end.

#include <string>

#include "platform/db/Database.h"

namespace kavorin::forms {
class App;
}

namespace kavorin::program {

// The main database path (`gMainDbPath` without blanks at either end).
std::string MainDbPath(const forms::App& app);

// The main database opened on that path (throws db::DbError when it cannot be opened).
db::Database OpenMainDb(const forms::App& app);

}  // namespace kavorin::program
