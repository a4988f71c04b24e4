#pragma once
// The workshop's database server, as the file Data/sunucu.conf of the program folder names it.
// When the file is there, the program opens the schemas prodata and smsdata of that server in
// place of the files Data/PRODATA.mdb and Data/SMSDATA.MDB.
//
// The file is UTF-8 text, one "key=value" line each, blank lines and lines that begin with '#'
// skipped. Its keys are libpq's connection settings, of a fixed list (host, port, dbname, user,
// sslmode, ...). It never holds a password: that lives in a password file that only its user can
// read (libpq's ~/.pgpass, or the one `passfile=` names), or the server trusts the workstation's
// certificate.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/PgEngine.h"

namespace kavorin::program {

inline constexpr std::string_view kServerFileName = "sunucu.conf";
// The schemas of the server that stand for the two data files.
inline constexpr std::string_view kMainSchema = "prodata";
inline constexpr std::string_view kSmsSchema = "smsdata";

struct ServerConnection {
    std::string conninfo;  // libpq's key=value text, each value quoted
};

// Nothing when Data/sunucu.conf is absent; throws db::DbError (Turkish text naming the file and
// the line) when it is there but wrong: a line without '=', a key off the list, a password, a
// key given twice, an empty value.
std::optional<ServerConnection> ReadServerConnection(const std::filesystem::path& dataFolder);

// Writes Data/sunucu.conf with these settings in this order (mode 0640, written under a new name
// and renamed into place, so that a reader never meets half a file). The settings are held to the
// rules of the reader; throws db::DbError when one breaks them or the file cannot be written.
void WriteServerConnection(const std::filesystem::path& dataFolder,
                           const std::vector<std::pair<std::string, std::string>>& settings);

// The same file written whole under its new name (sunucu.conf.yeni), which no reader takes, and
// put in place apart: the step that switches a folder onto the server is then one rename. The
// draft is removed unless it was put in place. Both throw db::DbError as WriteServerConnection.
class ServerFileDraft {
  public:
    ServerFileDraft(const std::filesystem::path& dataFolder,
                    const std::vector<std::pair<std::string, std::string>>& settings);
    ~ServerFileDraft();
    ServerFileDraft(const ServerFileDraft&) = delete;
    ServerFileDraft& operator=(const ServerFileDraft&) = delete;
    void PutInPlace();

  private:
    [[noreturn]] void Failed() const;

    std::filesystem::path file_;
    std::filesystem::path draft_;
    bool placed_ = false;
};

// One schema of the server, as the database layer opens it.
db::PgConnectionFile ServerSchema(const ServerConnection& server, std::string_view schema);

}  // namespace kavorin::program
