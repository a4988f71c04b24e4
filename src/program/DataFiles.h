#pragma once
// The two data files at start: each brought to the program's schema before anything reads it.

#include <optional>
#include <string>

namespace kavorin::forms {
class App;
}
namespace kavorin::db {
class UpgradeProgress;
}

namespace kavorin::program {

// Why the data files cannot be used, as a message box shows it.
struct DataFileProblem {
    std::string text;
    std::string title;
    int style = 0;  // the message box's icon
};

// Whether the Data folder holds the file sunucu.conf, which names the workshop's database server
// (ServerConnection.h): the data files are not needed then.
bool HasServerFile(const forms::App& app);

// The server Data/sunucu.conf names, in words ("sunucu HOST:PORT, veri tabanı DB, kullanıcı
// USER"); empty when there is no such file or it cannot be read (UpgradeDataFiles tells why).
std::string ServerFilePlace(const forms::App& app);

// When Data/sunucu.conf is there: reads it (a wrong file is refused naming its line), makes its
// server the program's data (MainDatabase.h: UseServer), and looks at the schemas prodata and
// smsdata there and brings them up to date as below (each backed up into the backups folder
// with pg_dump before its first step); a failure to connect is told with the server's reason.
// Otherwise refuses a Data folder on a network file system (NFS, SMB/CIFS, any FUSE mount, ...)
// before any file there is opened (a connection file to a server is not refused: it holds no data).
// Then looks at Data/PRODATA.mdb and (when it exists) Data/SMSDATA.MDB without writing to them (an
// empty, foreign, damaged, newer or read-only file is refused, changing nothing on disk), then
// brings each up to the program's schema on the program's connections (MainDatabase.h), each copied
// into the backups folder before its first step. Nothing when both are ready; else what went wrong,
// naming the file or the folder, for the start-up to show before it ends the program. `progress`
// hears of the work on a file that is older (of nothing when both are ready).
std::optional<DataFileProblem> UpgradeDataFiles(const forms::App& app,
                                                db::UpgradeProgress* progress = nullptr);

// The data files of a program folder, for the work on them outside the program's window.
struct DataFilePaths {
    std::string mainDb;      // Data/PRODATA.mdb
    std::string smsDb;       // Data/SMSDATA.MDB, left out when it does not exist
    std::string backupsDir;  // Yedekler
};

// The same for the files of `paths`, each on a connection of its own that is closed again.
std::optional<DataFileProblem> UpgradeDataFiles(const DataFilePaths& paths,
                                                db::UpgradeProgress* progress = nullptr);

}  // namespace kavorin::program
