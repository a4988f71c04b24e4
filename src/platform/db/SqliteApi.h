#pragma once
// The SQLite interface of the sources that are built into the program and into the loadable
// extension as well: in the extension every call goes through the routines that the loading
// connection hands over (SQLITE_EXTENSION_INIT2 in the extension's entry).

#ifdef KAVORIN_SQLITE_EXTENSION
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3
#else
#include <sqlite3.h>
#endif
