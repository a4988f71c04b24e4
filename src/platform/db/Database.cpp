#include "platform/db/Database.h"

#include <string>
#include <system_error>

#include "platform/db/Internal.h"
#include "platform/db/Recordset.h"
#include "platform/files/SafeCopy.h"

namespace kavorin::db {
namespace {

constexpr int kBusyTimeoutMs = 5000;
// The page cache of a connection, in KiB (it grows only as pages are read): enough to keep the
// indexes of a large Kayit in memory between the main screen's counts; the default 2 MiB has
// every count read its index from the file again.
constexpr int kCacheKiB = 65536;

std::shared_ptr<Connection> OpenConnection(const std::filesystem::path& path, bool create) {
    std::error_code ec;
    if (!create && !std::filesystem::is_regular_file(path, ec))
        throw DbError(DbErrorCode::NotOpen, "Veri tabanı dosyası bulunamadı: " + path.string());
    // A new file is readable by its owner and group only; the engine gives its logs the file's
    // mode.
    if (create && !std::filesystem::exists(path, ec)) {
        try {
            files::CreateGroupFile(path);
        } catch (const files::FileError& e) {
            throw DbError(e.Number(), e.Description());
        }
    }
    auto conn = std::make_shared<Connection>();
    conn->path = path;
    // One thread uses a connection: no engine mutex on every call.
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(path.c_str(), &conn->db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const int code = conn->db ? sqlite3_extended_errcode(conn->db) : rc;
        throw DbError(
            code, EngineErrorText(code, conn->db ? sqlite3_errmsg(conn->db) : sqlite3_errstr(rc),
                                  path.filename().string()));
    }
    sqlite3_extended_result_codes(conn->db, 1);
    sqlite3_busy_timeout(conn->db, kBusyTimeoutMs);
    RegisterJetFunctions(*conn);
    Exec(conn->db, ("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA cache_size=-" +
                    std::to_string(kCacheKiB) + ";")
                       .c_str());
    return conn;
}

}  // namespace

Database::Database(const std::filesystem::path& path) : conn_(OpenConnection(path, false)) {}

Database Database::Create(const std::filesystem::path& path) {
    Database db;
    db.conn_ = OpenConnection(path, true);
    return db;
}

const std::filesystem::path& Database::Path() const {
    static const std::filesystem::path kNone;
    return conn_ ? conn_->path : kNone;
}

const std::shared_ptr<Connection>& Database::connection() const {
    if (conn_) conn_->FinishStreams();
    return conn_;
}

Recordset Database::OpenRecordset(std::string_view jetSelect) const {
    return Recordset(*this, jetSelect);
}

void Database::ExecuteScript(std::string_view sqliteSql) const {
    if (!conn_) throw DbError(DbErrorCode::NotOpen, "Veri tabanı açık değil");
    conn_->FinishStreams();
    Exec(conn_->db, std::string(sqliteSql).c_str());
}

sqlite3* Database::Handle() const {
    if (!conn_) return nullptr;
    conn_->FinishStreams();
    return conn_->db;
}

}  // namespace kavorin::db
