#pragma once
// The main database as every screen reaches it: the path the main screen keeps in its hidden
// `Text1`, read trimmed.

#include <string>

#include "platform/db/Database.h"

namespace kavorin::forms {
class App;
}

namespace kavorin::shell {

// The main database path (`Form8.Text1` without blanks at either end); loads the main screen
// when it is not loaded yet.
std::string MainDbPath(forms::App& app);

// The main database opened on that path (throws db::DbError when it cannot be opened).
db::Database OpenMainDb(forms::App& app);

}  // namespace kavorin::shell
