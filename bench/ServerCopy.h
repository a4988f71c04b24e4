#pragma once
// The benchmark's data on a PostgreSQL server: the rows of a generated SQLite file copied once into
// a schema of a server database, and reused.

#include <filesystem>
#include <string>

namespace kavorin::bench {

// Makes `schema` in the server database that `conninfo` names (libpq's "key=value ..."; the
// database holds data/schema/pg/common.sql) as the program's set-up and schema steps make it,
// with every row of the tables of the SQLite file `file` (which must be at the last version),
// keys kept and key sequences set past them, then the planner's statistics; and writes a
// connection file naming it at `connectionFile`. When the schema is there already, writes the
// connection file and adds the schema steps the schema lacks. The copy is made under another name
// and renamed when complete, so a copy cut short is made again. The SQLite file is only read.
// Prints what it does.
void CopyToServer(const std::filesystem::path& file, const std::string& conninfo,
                  const std::string& schema, const std::filesystem::path& connectionFile);

}  // namespace kavorin::bench
