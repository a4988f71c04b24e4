#pragma once
// The collation TRNOCASE and the SQL functions that give SQLite the text and date rules of the
// Jet dialect. The database layer registers them on every connection; the loadable extension
// (app/sqlite_extension.cpp) on a connection of any SQLite program, such as the sqlite3 shell.

#include <unicode/umachine.h>

#include <memory>
#include <string_view>
#include <vector>

struct sqlite3;

namespace kavorin::db {

// Registers TRNOCASE, like() with Jet's wildcards, YEAR(), MONTH(), DAY(), JETMINUS(), round(x, n)
// (half away from zero on the 15 significant digits, as the server rounds), TRFOLD()
// (the text as LIKE compares it, which the contains indexes hold) and TRNOCASE_VERSION() (the
// version of ICU's rules TRNOCASE orders by). Each
// keeps what it needs and frees it with the connection. Returns SQLite's result code.
int RegisterJetFunctions(sqlite3* db);

// Jet LIKE with a pattern compiled once per statement.
std::shared_ptr<const void> CompileJetLike(std::string_view pattern);
bool MatchJetLike(const void* compiled, std::string_view text, std::vector<UChar32>& scratch);

}  // namespace kavorin::db
