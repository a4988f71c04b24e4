#pragma once
// A look at a data file before anything is written to it: its header, its schema version and one
// of its tables, read on a read-only connection. Nothing on disk changes: no journal mode is
// switched and no write-ahead log is begun. The look is cheap on a file of any size: it reads the
// file's first page, its schema and the table asked for, never the whole file.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace kavorin::db {

class Database;

enum class FileState {
    Ours,     // the program can work on it
    Empty,    // zero bytes long
    Foreign,  // no database of this program (another kind of file, or a database without the table)
    Damaged,  // its header, its schema or the table cannot be read
    Newer,    // its schema version is above the program's
    ReadOnly,  // the file or its folder cannot be written (told before the engine opens it)
    Failed,    // the look failed otherwise (the file is busy, a disk error); see `code` and `text`
};

struct FileCheck {
    FileState state = FileState::Ours;
    int version = 0;   // the schema version found (Ours, Newer)
    int code = 0;      // the engine's code (Damaged, Failed)
    std::string text;  // what the engine's failure means (Damaged, Failed), as DbError words it
};

// Looks at the existing file `path`: the program's files hold the table `table`; with
// `readRows` every row of it is read too (for a small table that must be readable, such as the
// users). A version above `lastVersion` is Newer.
FileCheck CheckDataFile(const std::filesystem::path& path, int lastVersion, std::string_view table,
                        bool readRows);

// The same look at the schema of a server, on the connection `open` gives (its failure to connect
// is a Failed look): its version and the table.
FileCheck CheckServerSchema(const std::function<Database()>& open, int lastVersion,
                            std::string_view table, bool readRows);

}  // namespace kavorin::db
