/*
 * Opens the main database on the path that the main screen returns.
 */
#include "shell/MainDatabase.h"

#include "shell/Form8.h"

namespace kavorin::shell {

std::string MainDbPath(forms::App& app) {
    return app.Screen<Form8>().MainDatabasePath();
}

db::Database OpenMainDb(forms::App& app) {
    return db::Database(MainDbPath(app));
}

}  // namespace kavorin::shell
