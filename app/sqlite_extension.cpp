// The database layer's collation TRNOCASE and its Jet SQL functions as a loadable SQLite
// extension, so that any SQLite program can read and change the data files (support work):
//   sqlite3 -cmd '.load <build folder>/kavorin_sqlite' Data/PRODATA.mdb
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include <exception>

#include "platform/db/JetFunctions.h"

// The entry point the shell derives from the file name "kavorin_sqlite".
extern "C" __attribute__((visibility("default"))) int sqlite3_kavorinsqlite_init(
    sqlite3* db, char** error, const sqlite3_api_routines* api) {
    SQLITE_EXTENSION_INIT2(api);
    try {
        return kavorin::db::RegisterJetFunctions(db);
    } catch (const std::exception& e) {
        *error = sqlite3_mprintf("%s", e.what());
        return SQLITE_ERROR;
    }
}
