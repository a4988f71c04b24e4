#include "platform/db/FileCheck.h"

#include <unistd.h>

#include <array>
#include <fstream>
#include <functional>
#include <memory>
#include <system_error>

#include "platform/db/Database.h"
#include "platform/db/Internal.h"
#include "platform/db/PgEngine.h"
#include "platform/db/Schema.h"

namespace kavorin::db {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kHeaderSize = 100;
constexpr std::string_view kMagic{"SQLite format 3\0", 16};

// What the first 100 bytes of the file say.
struct Header {
    bool walMode = false;
    int version = 0;  // user_version as the file's first page holds it
};

unsigned Big(const std::array<unsigned char, kHeaderSize>& h, std::size_t at, std::size_t n) {
    unsigned v = 0;
    for (std::size_t i = 0; i < n; ++i) v = (v << 8) | h[at + i];
    return v;
}

// The header of the file, or the state that ends the look.
FileState ReadHeader(const fs::path& path, Header& header) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) return FileState::Failed;
    if (size == 0) return FileState::Empty;
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, kHeaderSize> h{};
    if (!in.read(reinterpret_cast<char*>(h.data()), kHeaderSize)) return FileState::Foreign;
    if (std::string_view(reinterpret_cast<const char*>(h.data()), kMagic.size()) != kMagic)
        return FileState::Foreign;
    // Page size (1 for 65536), the format's write and read versions, the fixed payload fractions.
    const unsigned pageSize = Big(h, 16, 2);
    const bool pageSizeOk =
        pageSize == 1 || (pageSize >= 512 && pageSize <= 32768 && (pageSize & (pageSize - 1)) == 0);
    if (!pageSizeOk || h[18] < 1 || h[18] > 2 || h[19] < 1 || h[19] > 2 || h[21] != 64 ||
        h[22] != 32 || h[23] != 32)
        return FileState::Damaged;
    header.walMode = h[18] == 2 && h[19] == 2;
    header.version = static_cast<int>(Big(h, 60, 4));
    return FileState::Ours;
}

// A read-only URI of the file; `immutable` reads the file alone, without a log or shared memory.
std::string ReadOnlyUri(const fs::path& path, bool immutable) {
    std::string uri = "file:";
    for (const char c : fs::absolute(path).string()) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[static_cast<unsigned char>(c) >> 4];
            uri += kHex[static_cast<unsigned char>(c) & 0x0F];
        } else {
            uri += c;
        }
    }
    uri += "?mode=ro";
    if (immutable) uri += "&immutable=1";
    return uri;
}

struct CloseHandle {
    void operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
};
using Handle = std::unique_ptr<sqlite3, CloseHandle>;

// Opens the file to look at it, read-only; `alone` reads the file without a log or shared memory.
Handle OpenToLook(const fs::path& path, bool alone) {
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(ReadOnlyUri(path, alone).c_str(), &db,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    Handle h(db);
    if (rc != SQLITE_OK) ThrowSqlite(h.get(), rc);
    sqlite3_extended_result_codes(h.get(), 1);
    sqlite3_busy_timeout(h.get(), 5000);
    return h;
}

// Whether the file holds a change half written, which its journal must undo (a program killed
// while it wrote): the engine refuses a read-only look at it for that alone.
bool HalfWritten(sqlite3* db) {
    return sqlite3_exec(db, "SELECT 1 FROM sqlite_schema LIMIT 1", nullptr, nullptr, nullptr) !=
               SQLITE_OK &&
           sqlite3_extended_errcode(db) == SQLITE_READONLY_ROLLBACK;
}

// Undoes the half-written change as the engine does when the file is opened to write: the pages
// its journal keeps are put back. Told in the log; a failure is told with the engine's words.
void UndoHalfWrite(const fs::path& path) {
    const std::string name = path.filename().string();
    try {
        sqlite3* db = nullptr;
        const int rc = sqlite3_open_v2(path.c_str(), &db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        const Handle h(db);
        if (rc != SQLITE_OK) ThrowSqlite(h.get(), rc);
        sqlite3_extended_result_codes(h.get(), 1);
        sqlite3_busy_timeout(h.get(), 5000);
        Stmt(h.get(), "SELECT count(*) FROM sqlite_schema").Step();
    } catch (const DbError& e) {
        throw DbError(e.Number(), name +
                                      " dosyasında yarım kalmış bir yazma var (bir program "
                                      "yazarken kapanmış) ve geri alınamadı: " +
                                      e.Description());
    }
    LogEngineText(name +
                      " dosyasında yarım kalmış bir yazma vardı (bir program yazarken "
                      "kapanmış); geri alındı, dosya son tamamlanan yazmadaki haliyle açıldı.",
                  {});
}

FileCheck Failure(FileState damagedOrFailed, const DbError& e) {
    FileCheck check;
    check.state = IsDamage(e.Number()) ? FileState::Damaged : damagedOrFailed;
    check.code = e.Number();
    check.text = e.Description();
    return check;
}

bool Writable(const fs::path& path) {
    const fs::path folder = fs::absolute(path).parent_path();
    return ::access(path.c_str(), W_OK) == 0 && ::access(folder.c_str(), W_OK) == 0;
}

// A schema of a server is looked at through its connection: the version and the table.
FileCheck CheckServerData(const std::function<Database()>& open, int lastVersion,
                          std::string_view table, bool readRows) {
    FileCheck check;
    try {
        const Database db = open();
        Engine& engine = *db.connection()->engine;
        check.version = SchemaVersion(db);
        if (check.version > lastVersion) {
            check.state = FileState::Newer;
            return check;
        }
        if (engine.TableColumns(table).empty()) {
            check.state = FileState::Foreign;
            return check;
        }
        if (readRows) {
            const auto q = engine.Prepare("SELECT * FROM " + engine.Name(table));
            while (q->Next()) {
            }
        }
    } catch (const DbError& e) {
        return Failure(FileState::Failed, e);
    }
    return check;
}

}  // namespace

FileCheck CheckDataFile(const fs::path& path, int lastVersion, std::string_view table,
                        bool readRows) {
    if (ReadPgConnectionFile(path))
        return CheckServerData([&] { return Database(path); }, lastVersion, table, readRows);
    FileCheck check;
    Header header;
    check.state = ReadHeader(path, header);
    if (check.state != FileState::Ours) return check;
    // Without a log beside it the first page is the file as it stands: a newer file is known
    // before the engine opens it.
    std::error_code ec;
    const bool logExists = fs::exists(path.string() + "-wal", ec);
    if (!logExists && header.version > lastVersion) {
        check.state = FileState::Newer;
        check.version = header.version;
        return check;
    }
    // A folder or file the program cannot write to is told before the engine touches it.
    if (!Writable(path)) {
        check.state = FileState::ReadOnly;
        return check;
    }
    try {
        // A file in WAL mode whose log is gone is read alone, so that no log is begun for it.
        const bool alone = header.walMode && !logExists;
        Handle h = OpenToLook(path, alone);
        // A change half written is undone first, only now that the file is known to be the
        // program's and its folder writable; then the file is looked at as it stands.
        if (HalfWritten(h.get())) {
            h.reset();
            UndoHalfWrite(path);
            h = OpenToLook(path, alone);
        }
        if (const int r = RegisterJetFunctions(h.get()); r != SQLITE_OK) ThrowSqlite(h.get(), r);
        {
            Stmt st(h.get(), "PRAGMA user_version");
            check.version = st.Step() ? sqlite3_column_int(st.get(), 0) : 0;
        }
        if (check.version > lastVersion) {
            check.state = FileState::Newer;
            return check;
        }
        {
            Stmt st(h.get(), "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1");
            sqlite3_bind_text(st.get(), 1, table.data(), static_cast<int>(table.size()),
                              SQLITE_TRANSIENT);
            if (!st.Step()) {
                check.state = FileState::Foreign;
                return check;
            }
        }
        if (readRows) {
            Stmt st(h.get(), "SELECT * FROM " + QuoteName(table));
            const int columns = sqlite3_column_count(st.get());
            while (st.Step())
                for (int c = 0; c < columns; ++c) (void)sqlite3_column_blob(st.get(), c);
        }
    } catch (const DbError& e) {
        return Failure(FileState::Failed, e);
    }
    return check;
}

FileCheck CheckServerSchema(const std::function<Database()>& open, int lastVersion,
                            std::string_view table, bool readRows) {
    return CheckServerData(open, lastVersion, table, readRows);
}

}  // namespace kavorin::db
