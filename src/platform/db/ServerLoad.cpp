#include "platform/db/ServerLoad.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "platform/db/AsciiText.h"
#include "platform/db/Internal.h"
#include "platform/db/JetRead.h"
#include "platform/db/LibPq.h"
#include "platform/db/PgConnect.h"
#include "platform/db/SqliteEngine.h"

namespace kavorin::db {
namespace {

using jet::Quoted;

// The advisory lock class of the program's writers on a server (PgEngine.cpp): the load takes
// the lock of each schema as a writer does, so that no program writes there meanwhile.
constexpr int kLockClass = 0x4B56;
// How long the load waits for a lock on the server.
constexpr std::string_view kLockTimeout = "10s";
// The tables of a schema that are not data: its version and the names as the program writes them.
constexpr std::array<std::string_view, 2> kOwnTables = {"kv_surum", "kv_adlar"};
// The tables of a schema that its triggers keep from the rows of others (the lists of names):
// filled as those rows arrive, never copied.
constexpr std::string_view kKeptByServer = "adlar_";
// The table a new schema starts with rows in (the settings of the printed forms): a schema that
// holds rows there and nowhere else is still empty of a workshop's data, and takes the file's.
constexpr std::string_view kStartingRows = "tblgeneltan";
// The hidden key of a table that SQLite identifies by its rowid.
constexpr std::string_view kHiddenKey = "kv_anahtar";
// The tables of a file that the server has no need of: the engine's own, the search structures
// (the server searches through its own indexes) and the layer's own (kv_siralama: the version of
// the Turkish rules the file's indexes are ordered by; the server's collation records its own).
constexpr std::array<std::string_view, 4> kFilePrefixesNotCopied = {"sqlite_", "ara_", "adlar_",
                                                                    "kv_"};
// The most values that fail the check listed in its message.
constexpr std::size_t kBadValuesListed = 20;
// The bytes of COPY data sent at a time.
constexpr std::size_t kCopyChunk = std::size_t{1} << 20;

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// What a server column takes.
enum class Kind { Integer, Real, Text, DateText };

struct Column {
    std::string target;  // the server's name
    std::string source;  // the file's name; "rowid" for the hidden key
    Kind kind = Kind::Text;
    int bits = 64;  // of a whole number
    bool notNull = false;
};

// The totals of one column: the sum of a number column, the values and bytes of a text.
struct Total {
    __int128 whole = 0;
    double real = 0;
    double magnitude = 0;  // the sum of the absolute values, for the rounding of `real`
    std::int64_t values = 0;
    std::int64_t bytes = 0;
};

struct Table {
    std::string target;
    std::string source;
    std::string keyName;  // the file's key column, or "rowid"
    std::vector<Column> columns;
    std::int64_t rows = 0;      // counted by the check
    std::vector<Total> totals;  // of the file, by the check
};

struct Target {
    LoadFile file;
    std::vector<Table> tables;
};

std::string FileName(const Database& db) {
    return db.Path().filename().string();
}

// The number of days of a month.
int DaysOf(int year, int month) {
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

bool Digits(std::string_view s, std::size_t at, std::size_t n, int& value) {
    if (at + n > s.size()) return false;
    value = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        value = value * 10 + (s[i] - '0');
    }
    return true;
}

// Why a text of a date column breaks the server's date arithmetic (which reads a text that begins
// as an ISO date as a date, and one of 16 characters or more with its time); nothing when it does
// not.
std::optional<std::string> DateProblem(std::string_view t) {
    int y = 0, m = 0, d = 0;
    if (t.size() < 10 || !Digits(t, 0, 4, y) || t[4] != '-' || !Digits(t, 5, 2, m) || t[7] != '-' ||
        !Digits(t, 8, 2, d))
        return std::nullopt;  // no date: the server reads it as none, as the file does
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > DaysOf(y, m)) return "geçerli bir tarih değil";
    if (t.size() < 16) return std::nullopt;
    // [ T]HH:MM[:SS[.fraction]]
    int h = 0, mi = 0, s = 0;
    if ((t[10] != ' ' && t[10] != 'T') || !Digits(t, 11, 2, h) || t[13] != ':' ||
        !Digits(t, 14, 2, mi) || h > 23 || mi > 59)
        return "geçerli bir tarih ve saat değil";
    std::size_t at = 16;
    if (at < t.size()) {
        if (t[at] != ':' || !Digits(t, at + 1, 2, s) || s > 59)
            return "geçerli bir tarih ve saat değil";
        at += 3;
        if (at < t.size()) {
            if (t[at] != '.' || at + 1 == t.size()) return "geçerli bir tarih ve saat değil";
            for (++at; at < t.size(); ++at)
                if (t[at] < '0' || t[at] > '9') return "geçerli bir tarih ve saat değil";
        }
    }
    return std::nullopt;
}

bool ValidUtf8(const unsigned char* p, int n) {
    for (int i = 0; i < n;) {
        UChar32 c = 0;
        U8_NEXT(p, i, n, c);
        if (c <= 0) return false;  // a broken sequence, or a zero byte
    }
    return true;
}

// A value as a message shows it: quoted, shortened.
std::string Shown(std::string_view text) {
    constexpr std::size_t kLongest = 40;
    std::string shown(text.substr(0, kLongest));
    // Not in the middle of a character.
    while (shown.size() < text.size() && !shown.empty() &&
           (static_cast<unsigned char>(text[shown.size()]) & 0xC0) == 0x80)
        shown.pop_back();
    return "'" + shown + (shown.size() < text.size() ? "…'" : "'");
}

// Why the value of column `c` of the current row of `st` does not fit the server's column;
// nothing when it fits.
std::optional<std::string> ValueProblem(sqlite3_stmt* st, int c, const Column& col) {
    const int type = sqlite3_column_type(st, c);
    if (type == SQLITE_NULL)
        return col.notNull ? std::optional<std::string>("boş (Null) olamaz") : std::nullopt;
    if (type == SQLITE_BLOB)
        return "ikili veri (" + std::to_string(sqlite3_column_bytes(st, c)) +
               " bayt) bu sütuna yazılamaz";
    switch (col.kind) {
        case Kind::Integer: {
            if (type == SQLITE_TEXT)
                return Shown(reinterpret_cast<const char*>(sqlite3_column_text(st, c))) +
                       " bir sayı değil (sütun tam sayı bekliyor)";
            if (type == SQLITE_FLOAT)
                return std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, c))) +
                       " tam sayı değil ya da tam sayı aralığının dışında";
            const std::int64_t v = sqlite3_column_int64(st, c);
            if (col.bits < 64) {
                const std::int64_t limit = std::int64_t{1} << (col.bits - 1);
                if (v < -limit || v >= limit)
                    return std::to_string(v) + " sütunun sayı aralığının dışında";
            }
            return std::nullopt;
        }
        case Kind::Real: {
            if (type == SQLITE_TEXT)
                return Shown(reinterpret_cast<const char*>(sqlite3_column_text(st, c))) +
                       " bir sayı değil (sütun sayı bekliyor)";
            if (type == SQLITE_INTEGER) {
                const std::int64_t v = sqlite3_column_int64(st, c);
                constexpr std::int64_t kExact = std::int64_t{1} << 53;
                if (v > kExact || v < -kExact)
                    return std::to_string(v) + " sütunun sayı aralığının dışında";
                return std::nullopt;
            }
            if (!std::isfinite(sqlite3_column_double(st, c)))
                return "sonsuz bir sayı sütunun sayı aralığının dışında";
            return std::nullopt;
        }
        case Kind::Text:
        case Kind::DateText: {
            if (type != SQLITE_TEXT) return std::nullopt;  // a number, written as text
            const auto* p = sqlite3_column_text(st, c);
            const int n = sqlite3_column_bytes(st, c);
            if (!ValidUtf8(p, n)) return "metin bozuk (geçerli UTF-8 değil ya da sıfır baytı var)";
            if (col.kind == Kind::DateText) {
                const std::string_view t(reinterpret_cast<const char*>(p),
                                         static_cast<std::size_t>(n));
                if (auto why = DateProblem(t)) return Shown(t) + " " + *why;
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Adds a value to the totals of its column.
void Count(sqlite3_stmt* st, int c, const Column& col, Total& total) {
    const int type = sqlite3_column_type(st, c);
    if (type == SQLITE_NULL) return;
    ++total.values;
    switch (col.kind) {
        case Kind::Integer:
            total.whole += sqlite3_column_int64(st, c);
            return;
        case Kind::Real: {
            const double v = sqlite3_column_double(st, c);
            total.real += v;
            total.magnitude += std::fabs(v);
            return;
        }
        default:
            sqlite3_column_text(st, c);
            total.bytes += sqlite3_column_bytes(st, c);
    }
}

// Writes a value in COPY's text form.
void AppendCopyValue(sqlite3_stmt* st, int c, const Column& col, std::string& out) {
    const int type = sqlite3_column_type(st, c);
    if (type == SQLITE_NULL) {
        out += "\\N";
        return;
    }
    if (col.kind == Kind::Integer || (col.kind == Kind::Real && type == SQLITE_INTEGER)) {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf,
                                     static_cast<long long>(sqlite3_column_int64(st, c)));
        out.append(buf, r.ptr);
        return;
    }
    if (col.kind == Kind::Real) {
        char buf[40];
        const auto r = std::to_chars(buf, buf + sizeof buf, sqlite3_column_double(st, c));
        out.append(buf, r.ptr);
        return;
    }
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
    const auto n = static_cast<std::size_t>(sqlite3_column_bytes(st, c));
    for (std::size_t i = 0; i < n; ++i) {
        switch (p[i]) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += p[i];
        }
    }
}

__int128 ParseWhole(const char* text) {
    __int128 v = 0;
    bool negative = false;
    if (*text == '-') {
        negative = true;
        ++text;
    }
    for (; *text >= '0' && *text <= '9'; ++text) v = v * 10 + (*text - '0');
    return negative ? -v : v;
}

std::string WholeText(__int128 v) {
    if (v == 0) return "0";
    const bool negative = v < 0;
    std::string s;
    for (; v != 0; v /= 10) s.insert(s.begin(), static_cast<char>('0' + std::abs(int(v % 10))));
    return negative ? "-" + s : s;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

std::string SecondsText(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f sn", s);
    std::string text = buf;
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

}  // namespace

void HoldAlone(const Database& file) {
    sqlite3* db = kavorin::db::SqliteHandleOf(file);
    if (!db) throw DbError(DbErrorCode::NotOpen, "Veri dosyası açık değil");
    try {
        Exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;");
    } catch (const DbError& e) {
        sqlite3_exec(db, "ROLLBACK; PRAGMA locking_mode=NORMAL;", nullptr, nullptr, nullptr);
        if ((e.Number() & 0xFF) != SQLITE_BUSY && (e.Number() & 0xFF) != SQLITE_LOCKED) throw;
        throw DbError(e.Number(), FileName(file) +
                                      " dosyası başka bir programda açık. Bu bilgisayarda ve "
                                      "dosyayı açan diğer bilgisayarlarda programı kapatıp "
                                      "yeniden deneyin.");
    }
}

void EndWriteAheadLog(const Database& file) {
    sqlite3* db = kavorin::db::SqliteHandleOf(file);
    if (!db) throw DbError(DbErrorCode::NotOpen, "Veri dosyası açık değil");
    Exec(db, "PRAGMA journal_mode=DELETE");
}

struct ServerLoad::Impl {
    std::string conninfo;
    PgConn owned;
    PGconn* conn = nullptr;
    std::vector<Target> targets;
    LoadSay say;
    bool open = false;  // the transaction
    bool checked = false;
    StatementWatch* watch = nullptr;
    // Why the server was given up (AwaitResult, AwaitSent), for the log.
    mutable std::string gaveUp;

    ~Impl() {
        if (!conn || !open || Pq().PQstatus(conn) != CONNECTION_OK) return;
        try {
            Exec("ROLLBACK");
        } catch (const DbError&) {
            // Lost: the server rolls the transaction back with the connection.
        }
    }

    void Tell(const std::string& line) const {
        if (say) say(line);
    }

    // The connection broke (`r`: the failed statement's result): told in Turkish, with what
    // libpq and the server said of it (or why the server was given up) in the log; lost while a
    // COMMIT was answered (`committing`), the move's end is not known.
    void ThrowIfLost(const PGresult* r, bool committing = false) const {
        const char* state = r ? Pq().PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
        if (Pq().PQstatus(conn) == CONNECTION_OK &&
            ServerFailureNumber(state ? state : "") !=
                static_cast<int>(DbErrorCode::ConnectionLost))
            return;
        const DbError lost =
            committing ? DbError(DbErrorCode::OutcomeUnknown, std::string(kMoveEndNotKnownText))
                       : LostConnection();
        std::string why = std::exchange(gaveUp, std::string());
        LogServerText(lost.Description(), why.empty() ? Trimmed(Pq().PQerrorMessage(conn)) : why);
        throw lost;
    }
    // The failure of a statement in Turkish words; the server's own go to the log.
    DbError Why(const PGresult* r) const {
        const char* state = r ? Pq().PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
        const char* message = r ? Pq().PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        return ServerFailure(state ? state : "",
                             message ? message : Trimmed(Pq().PQerrorMessage(conn)));
    }
    [[noreturn]] void Fail(const PGresult* r, bool committing = false) const {
        ThrowIfLost(r, committing);
        throw Why(r);
    }
    // The answer to what was just sent (`sent`: it went), waited for as long as the server
    // answers (AwaitResult, the program's watch of every statement); none when it did not go.
    Result Answer(int sent) const {
        return Result(sent ? AwaitResult(conn, conninfo, gaveUp) : nullptr, Pq().PQclear);
    }
    // Sends a statement (`send` sends it, giving whether it went) and gives its answer; with a
    // watch, as the watch says (StatementWatch.h): failed on the server too, or none when the
    // connection was lost before it went or after it ran, which the connection's state then
    // tells (Fail).
    template <class Send>
    Result Sent(const std::string& sql, const std::vector<std::string>* params,
                const Send& send) const {
        StatementFate fate = StatementFate::Sent;
        if (watch) {
            std::vector<std::optional<std::string>> values;
            if (params) values.assign(params->begin(), params->end());
            try {
                fate = watch->Sending(conn, sql, params ? &values : nullptr);
            } catch (const DbError&) {
                RefuseOnServer(conn, conninfo, gaveUp);
                throw;
            }
        }
        if (fate == StatementFate::LostBefore) {
            CutConnection(conn);
            return Answer(0);
        }
        Result r = Answer(send());
        if (fate == StatementFate::AnswerLost) {
            CutConnection(conn);
            return Answer(0);
        }
        return r;
    }
    Result Run(const std::string& sql, const std::vector<std::string>& params = {}) const {
        std::vector<const char*> values;
        for (const auto& p : params) values.push_back(p.c_str());
        Result r = Sent(sql, &params, [&] {
            return Pq().PQsendQueryParams(conn, sql.c_str(), static_cast<int>(values.size()),
                                          nullptr, values.data(), nullptr, nullptr, 0);
        });
        const ExecStatusType st = Pq().PQresultStatus(r.get());
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) Fail(r.get());
        return r;
    }
    void Exec(const std::string& sql, bool committing = false) const {
        const Result r = Sent(sql, nullptr, [&] { return Pq().PQsendQuery(conn, sql.c_str()); });
        const ExecStatusType st = Pq().PQresultStatus(r.get());
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && st != PGRES_EMPTY_QUERY)
            Fail(r.get(), committing);
    }
    std::string Value(const std::string& sql, const std::vector<std::string>& params = {}) const {
        const Result r = Run(sql, params);
        return Pq().PQntuples(r.get()) ? Pq().PQgetvalue(r.get(), 0, 0) : std::string();
    }

    void Prepare(Target& t);
    void ClearStartingRows(const std::string& q) const;
    void Match(Target& t);
    void CheckTable(const Target& t, Table& table, std::vector<std::string>& bad,
                    std::size_t& badCount) const;
    void CopyTable(const Target& t, const Table& table) const;
    void CompareTable(const Target& t, const Table& table) const;
    void KeepCounters(const Target& t) const;
};

// Makes the schema of a file, or takes the empty one there, locked against the program's
// writers.
void ServerLoad::Impl::Prepare(Target& t) {
    const std::string& schema = t.file.schema;
    const std::string q = QuoteName(schema);
    Exec("SELECT pg_advisory_xact_lock(" + std::to_string(kLockClass) + ", hashtext(" +
         Quoted(schema) + "))");
    const int last = LastVersion(t.file.steps);
    if (Value("SELECT count(*) FROM pg_namespace WHERE nspname = $1", {schema}) == "0") {
        Tell("Sunucuda " + schema + " şeması kuruluyor.");
        auto start = std::chrono::steady_clock::now();
        Exec("CREATE SCHEMA " + q + "; SET LOCAL search_path = " + q + ", public");
        Exec(std::string(t.file.setUp));
        Tell(schema + " şemasının tabloları kuruldu (" + SecondsText(Seconds(start)) + ")");
        for (int v = 1; v <= last; ++v) {
            start = std::chrono::steady_clock::now();
            const SchemaStep step = t.file.steps[static_cast<std::size_t>(v - 1)];
            if (!step.empty()) Exec(std::string(step));
            Tell(schema + " şeması, adım " + std::to_string(v) + "/" + std::to_string(last) + " (" +
                 SecondsText(Seconds(start)) + ")");
        }
        Exec("UPDATE kv_surum SET surum = " + std::to_string(last));
        ClearStartingRows(q);
        return;
    }
    // An existing schema: every table locked (no program reads or writes it meanwhile), then
    // taken only when it is at the program's version and holds no workshop's rows.
    const Result tables =
        Run("SELECT c.relname FROM pg_class c WHERE c.relnamespace = $1::regnamespace AND"
            " c.relkind = 'r' ORDER BY 1",
            {q});
    std::string lock;
    for (int i = 0; i < Pq().PQntuples(tables.get()); ++i)
        lock +=
            (lock.empty() ? "" : ", ") + q + "." + QuoteName(Pq().PQgetvalue(tables.get(), i, 0));
    if (!lock.empty()) Exec("LOCK TABLE " + lock + " IN ACCESS EXCLUSIVE MODE");
    const std::string version =
        Value("SELECT CASE WHEN to_regclass($1) IS NULL THEN '' ELSE (SELECT surum::text FROM " +
                  q + ".kv_surum) END",
              {q + ".kv_surum"});
    if (version != std::to_string(last))
        throw DbError(DbErrorCode::UnknownFormat,
                      "Sunucudaki " + schema + " şeması bu programın sürümünde değil (sürüm " +
                          (version.empty() ? std::string("yok") : version) + ", program " +
                          std::to_string(last) + ").");
    for (int i = 0; i < Pq().PQntuples(tables.get()); ++i) {
        const std::string name = Pq().PQgetvalue(tables.get(), i, 0);
        if (std::find(kOwnTables.begin(), kOwnTables.end(), name) != kOwnTables.end() ||
            name == kStartingRows || name.starts_with(kKeptByServer))
            continue;
        if (Value("SELECT EXISTS (SELECT 1 FROM " + q + "." + QuoteName(name) + ")") == "t")
            throw DbError(DbErrorCode::NotUpdatable,
                          "Sunucudaki " + schema + " şemasında zaten veri var (" + name +
                              " tablosu dolu): veriler var olan verilerin üzerine taşınmaz.");
    }
    ClearStartingRows(q);
}

// The rows a new schema starts with give way to the file's.
void ServerLoad::Impl::ClearStartingRows(const std::string& q) const {
    const std::string table = q + "." + QuoteName(kStartingRows);
    if (Value("SELECT to_regclass($1) IS NOT NULL", {table}) == "t") Exec("DELETE FROM " + table);
}

// Pairs each table of the schema with the file's, column by column: all but the columns the
// server works out itself (generated, as the folded name), which the file has not.
void ServerLoad::Impl::Match(Target& t) {
    sqlite3* db = kavorin::db::SqliteHandleOf(t.file.file);
    const std::string fileName = FileName(t.file.file);
    // The file's tables, by their names in lower case.
    std::map<std::string, std::string> fileTables;
    {
        Stmt st(db, "SELECT name FROM sqlite_master WHERE type = 'table'");
        while (st.Step()) {
            const std::string name =
                reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
            fileTables.emplace(AsciiLower(name), name);
        }
    }
    const Result r = Run(
        "SELECT c.relname, a.attname, format_type(a.atttypid, a.atttypmod),"
        " coalesce(co.collname, ''), a.attnotnull AND a.attidentity = ''"
        " FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid LEFT JOIN pg_collation co ON"
        " co.oid = a.attcollation WHERE c.relnamespace = $1::regnamespace AND c.relkind = 'r' AND"
        " a.attnum > 0 AND NOT a.attisdropped AND a.attgenerated = '' ORDER BY c.relname,"
        " a.attnum",
        {QuoteName(t.file.schema)});
    for (int i = 0; i < Pq().PQntuples(r.get()); ++i) {
        const std::string table = Pq().PQgetvalue(r.get(), i, 0);
        if (std::find(kOwnTables.begin(), kOwnTables.end(), table) != kOwnTables.end() ||
            table.starts_with(kKeptByServer))
            continue;
        if (t.tables.empty() || t.tables.back().target != table) {
            Table added;
            added.target = table;
            t.tables.push_back(std::move(added));
        }
        Column col;
        col.target = Pq().PQgetvalue(r.get(), i, 1);
        const std::string type = Pq().PQgetvalue(r.get(), i, 2);
        const std::string collation = Pq().PQgetvalue(r.get(), i, 3);
        col.notNull = *Pq().PQgetvalue(r.get(), i, 4) == 't';
        if (type == "bigint" || type == "integer" || type == "smallint") {
            col.kind = Kind::Integer;
            col.bits = type == "bigint" ? 64 : type == "integer" ? 32 : 16;
        } else if (type == "double precision" || type == "real") {
            col.kind = Kind::Real;
        } else if (type == "text") {
            col.kind = collation == "C" ? Kind::DateText : Kind::Text;
        } else {
            throw DbError(DbErrorCode::ConversionError,
                          "Sunucudaki " + t.file.schema + "." + table + " tablosunun " +
                              col.target + " sütununun türü (" + type + ") taşınamaz.");
        }
        t.tables.back().columns.push_back(std::move(col));
    }
    for (Table& table : t.tables) {
        const auto found = fileTables.find(table.target);
        if (found == fileTables.end())
            throw DbError(DbErrorCode::FieldNotFound,
                          fileName + " dosyasında " + table.target +
                              " tablosu yok: dosya bu programın sürümünde değil.");
        table.source = found->second;
        fileTables.erase(found);
        // The file's columns, and its key (INTEGER PRIMARY KEY: the rowid).
        std::map<std::string, std::string> fileColumns;
        table.keyName = "rowid";
        Stmt st(db, "SELECT name, type, pk FROM pragma_table_info(?1)");
        sqlite3_bind_text(st.get(), 1, table.source.c_str(), -1, SQLITE_TRANSIENT);
        while (st.Step()) {
            const std::string name =
                reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
            const auto* type = sqlite3_column_text(st.get(), 1);
            if (sqlite3_column_int(st.get(), 2) == 1 && type &&
                EqualsNoCase(reinterpret_cast<const char*>(type), "INTEGER"))
                table.keyName = name;
            fileColumns.emplace(AsciiLower(name), name);
        }
        for (Column& col : table.columns) {
            if (col.target == kHiddenKey) {
                col.source = "rowid";
                continue;
            }
            const auto column = fileColumns.find(col.target);
            if (column == fileColumns.end())
                throw DbError(DbErrorCode::FieldNotFound, fileName + " dosyasının " + table.source +
                                                              " tablosunda " + col.target +
                                                              " sütunu yok.");
            col.source = column->second;
            fileColumns.erase(column);
        }
        if (!fileColumns.empty())
            throw DbError(DbErrorCode::FieldNotFound,
                          fileName + " dosyasının " + table.source + " tablosundaki " +
                              fileColumns.begin()->second +
                              " sütunu sunucuda yok: veri kaybolacağı için taşınmaz.");
        table.totals.assign(table.columns.size(), Total{});
    }
    for (const auto& [lower, name] : fileTables) {
        const std::string_view table = lower;
        const bool derived =
            std::any_of(kFilePrefixesNotCopied.begin(), kFilePrefixesNotCopied.end(),
                        [table](std::string_view p) { return table.substr(0, p.size()) == p; });
        if (!derived)
            throw DbError(DbErrorCode::FieldNotFound,
                          fileName + " dosyasındaki " + name +
                              " tablosu sunucuda yok: veri kaybolacağı için taşınmaz.");
    }
}

namespace {

// The file's rows of a table: the key first, then the columns in the server's order.
std::string FileSelect(const Table& table) {
    std::string sql = "SELECT rowid";
    for (const Column& c : table.columns)
        sql += ", " + (c.source == "rowid" ? std::string("rowid") : QuoteName(c.source));
    return sql + " FROM " + QuoteName(table.source) + " ORDER BY rowid";
}

}  // namespace

void ServerLoad::Impl::CheckTable(const Target& t, Table& table, std::vector<std::string>& bad,
                                  std::size_t& badCount) const {
    Stmt st(kavorin::db::SqliteHandleOf(t.file.file), FileSelect(table));
    table.rows = 0;
    std::fill(table.totals.begin(), table.totals.end(), Total{});
    const int n = static_cast<int>(table.columns.size());
    while (st.Step()) {
        ++table.rows;
        for (int c = 0; c < n; ++c) {
            const Column& col = table.columns[static_cast<std::size_t>(c)];
            if (auto why = ValueProblem(st.get(), c + 1, col)) {
                if (++badCount <= kBadValuesListed)
                    bad.push_back(table.source + " tablosu, " + table.keyName + " = " +
                                  std::to_string(sqlite3_column_int64(st.get(), 0)) + " satırı, " +
                                  col.source + " sütunu: " + *why);
                continue;
            }
            Count(st.get(), c + 1, col, table.totals[static_cast<std::size_t>(c)]);
        }
    }
}

void ServerLoad::Impl::CopyTable(const Target& t, const Table& table) const {
    std::string columns;
    for (const Column& c : table.columns)
        columns += (columns.empty() ? "" : ", ") + QuoteName(c.target);
    {
        const std::string copy = "COPY " + QuoteName(t.file.schema) + "." +
                                 QuoteName(table.target) + " (" + columns + ") FROM STDIN";
        const Result r = Sent(copy, nullptr, [&] { return Pq().PQsendQuery(conn, copy.c_str()); });
        if (Pq().PQresultStatus(r.get()) != PGRES_COPY_IN) Fail(r.get());
    }
    // The rows go without blocking, each piece waited for under the watch (a server that stops
    // taking them is given up as a statement's is).
    struct Nonblocking {
        PGconn* conn;
        explicit Nonblocking(PGconn* c) : conn(c) { Pq().PQsetnonblocking(conn, 1); }
        ~Nonblocking() { Pq().PQsetnonblocking(conn, 0); }
    } nonblocking(conn);
    const auto sent = [&](int queued) { return queued == 1 && AwaitSent(conn, conninfo, gaveUp); };
    const auto send = [&](const std::string& data) {
        if (!sent(Pq().PQputCopyData(conn, data.data(), static_cast<int>(data.size())))) {
            if (Pq().PQstatus(conn) == CONNECTION_OK) Pq().PQputCopyEnd(conn, "kesildi");
            Fail(nullptr);
        }
    };
    Stmt st(kavorin::db::SqliteHandleOf(t.file.file), FileSelect(table));
    const int n = static_cast<int>(table.columns.size());
    std::string buffer;
    buffer.reserve(kCopyChunk + 65536);
    while (st.Step()) {
        for (int c = 0; c < n; ++c) {
            if (c) buffer += '\t';
            AppendCopyValue(st.get(), c + 1, table.columns[static_cast<std::size_t>(c)], buffer);
        }
        buffer += '\n';
        if (buffer.size() >= kCopyChunk) {
            send(buffer);
            buffer.clear();
        }
    }
    if (!buffer.empty()) send(buffer);
    if (!sent(Pq().PQputCopyEnd(conn, nullptr))) Fail(nullptr);
    const Result r = Answer(1);
    if (Pq().PQresultStatus(r.get()) == PGRES_COMMAND_OK) return;
    ThrowIfLost(r.get());
    const DbError why = Why(r.get());
    throw DbError(why.Number(), "Veri tabanı sunucusu " + table.source +
                                    " tablosunun satırlarını almadı: " + why.Description());
}

void ServerLoad::Impl::KeepCounters(const Target& t) const {
    sqlite3* db = kavorin::db::SqliteHandleOf(t.file.file);
    if (!db) return;
    Stmt there(db, "SELECT 1 FROM sqlite_master WHERE name = 'sqlite_sequence'");
    if (!there.Step()) return;
    Stmt st(db, "SELECT name, seq FROM sqlite_sequence");
    while (st.Step()) {
        const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
        const auto table = std::find_if(t.tables.begin(), t.tables.end(), [&](const Table& x) {
            return EqualsNoCase(x.source, name);
        });
        if (table == t.tables.end() || table->keyName == "rowid") continue;
        const std::string qualified = QuoteName(t.file.schema) + "." + QuoteName(table->target);
        const std::string key = QuoteName(AsciiLower(table->keyName));
        Run("SELECT setval(pg_get_serial_sequence($1, $2), greatest($3::bigint, (SELECT"
            " coalesce(max(" +
                key + "), 0) FROM " + qualified + ")) + 1, false)",
            {qualified, AsciiLower(table->keyName),
             std::to_string(sqlite3_column_int64(st.get(), 1))});
    }
}

void ServerLoad::Impl::CompareTable(const Target& t, const Table& table) const {
    std::string sql = "SELECT count(*)";
    for (const Column& c : table.columns) {
        const std::string name = QuoteName(c.target);
        switch (c.kind) {
            case Kind::Integer:
                sql += ", count(" + name + "), coalesce(sum(" + name + "), 0)::text";
                break;
            case Kind::Real:
                sql += ", count(" + name + "), coalesce(sum(" + name + "), 0)";
                break;
            default:
                sql += ", count(" + name + "), coalesce(sum(octet_length(" + name + ")), 0)";
        }
    }
    sql += " FROM " + QuoteName(t.file.schema) + "." + QuoteName(table.target);
    const Result r = Run(sql);
    const auto differs = [&](const std::string& what, const std::string& file,
                             const std::string& server) {
        throw DbError(SQLITE_ERROR, "Taşınan veriler dosyadakilerle aynı değil: " + table.source +
                                        " tablosu, " + what + ": dosyada " + file + ", sunucuda " +
                                        server + ". Taşıma geri alındı.");
    };
    const std::string rows = Pq().PQgetvalue(r.get(), 0, 0);
    if (rows != std::to_string(table.rows))
        differs("satır sayısı", std::to_string(table.rows), rows);
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        const Column& col = table.columns[c];
        const Total& total = table.totals[c];
        const int at = 1 + 2 * static_cast<int>(c);
        const std::string values = Pq().PQgetvalue(r.get(), 0, at);
        const char* sum = Pq().PQgetvalue(r.get(), 0, at + 1);
        if (values != std::to_string(total.values))
            differs(col.source + " sütununun dolu değer sayısı", std::to_string(total.values),
                    values);
        switch (col.kind) {
            case Kind::Integer:
                if (ParseWhole(sum) != total.whole)
                    differs(col.source + " sütununun toplamı", WholeText(total.whole), sum);
                break;
            case Kind::Real: {
                const double server = std::strtod(sum, nullptr);
                if (std::fabs(server - total.real) > 1e-9 * std::max(1.0, total.magnitude))
                    differs(col.source + " sütununun toplamı", std::to_string(total.real), sum);
                break;
            }
            default:
                if (std::string_view(sum) != std::to_string(total.bytes))
                    differs(col.source + " sütunundaki metinlerin bayt sayısı",
                            std::to_string(total.bytes), sum);
        }
    }
}

ServerLoad::ServerLoad(const std::string& conninfo, std::string_view commonSetUp,
                       std::vector<LoadFile> files, LoadSay say, StatementWatch* watch)
    : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.say = std::move(say);
    m.watch = watch;
    m.conninfo = conninfo;
    m.owned = ConnectToServer(conninfo);
    m.conn = m.owned.get();
    Pq().PQsetNoticeProcessor(
        m.conn, [](void*, const char*) {}, nullptr);
    m.Exec("SET client_encoding = 'UTF8'; SET DateStyle = 'ISO'; SET lock_timeout = '" +
           std::string(kLockTimeout) + "'; SET maintenance_work_mem = '256MB'");
    m.Exec("BEGIN");
    m.open = true;
    if (m.Value("SELECT to_regprocedure('public.kv_sira_ileri()') IS NULL") == "t") {
        m.Tell("Sunucuda programın ortak tanımları kuruluyor.");
        m.Exec("SET LOCAL search_path = public");
        m.Exec(std::string(commonSetUp));
    }
    for (LoadFile& f : files) m.targets.push_back({std::move(f), {}});
    for (Target& t : m.targets) {
        m.Prepare(t);
        if (t.file.file.IsOpen()) m.Match(t);
    }
}

ServerLoad::~ServerLoad() = default;

void ServerLoad::Check() {
    Impl& m = *impl_;
    std::vector<std::string> bad;
    std::size_t badCount = 0;
    for (Target& t : m.targets) {
        for (Table& table : t.tables) {
            const auto start = std::chrono::steady_clock::now();
            m.CheckTable(t, table, bad, badCount);
            m.Tell("Denetlendi: " + table.source + " (" + std::to_string(table.rows) + " satır, " +
                   SecondsText(Seconds(start)) + ")");
        }
    }
    if (badCount) {
        std::string text = std::to_string(badCount) +
                           " değer sunucunun sütun türüne uymuyor; hiçbir şey taşınmadı, "
                           "dosyalara dokunulmadı. Bu değerleri programda düzeltip yeniden "
                           "deneyin:";
        for (const std::string& line : bad) text += "\n  " + line;
        if (badCount > bad.size())
            text += "\n  ... ve " + std::to_string(badCount - bad.size()) + " değer daha";
        throw DbError(DbErrorCode::ConversionError, text);
    }
    m.checked = true;
}

void ServerLoad::Copy() {
    Impl& m = *impl_;
    for (const Target& t : m.targets) {
        // The indexes of the schema (but those of its keys and unique columns) are built once
        // over the copied rows: kept up row by row, they would take many times longer. Each is
        // made again as it was, with the statistics its columns were given (the schema steps
        // set some), which its text leaves out.
        const std::string q = QuoteName(t.file.schema);
        const Result indexes = m.Run(
            "SELECT quote_ident(n.nspname) || '.' || quote_ident(x.relname),"
            " pg_get_indexdef(i.indexrelid) || coalesce((SELECT string_agg(format(';ALTER INDEX"
            " %I.%I ALTER COLUMN %s SET STATISTICS %s', n.nspname, x.relname, a.attnum,"
            " a.attstattarget), '' ORDER BY a.attnum) FROM pg_attribute a WHERE a.attrelid ="
            " i.indexrelid AND a.attstattarget >= 0), ''), x.relname FROM pg_index i JOIN"
            " pg_class x ON x.oid ="
            " i.indexrelid JOIN pg_namespace n ON n.oid = x.relnamespace WHERE n.nspname = $1"
            " AND NOT EXISTS (SELECT 1 FROM pg_constraint k WHERE k.conindid = i.indexrelid)",
            {t.file.schema});
        for (int i = 0; i < Pq().PQntuples(indexes.get()); ++i)
            m.Exec("DROP INDEX " + std::string(Pq().PQgetvalue(indexes.get(), i, 0)));
        for (const Table& table : t.tables) {
            const auto start = std::chrono::steady_clock::now();
            m.CopyTable(t, table);
            m.Tell("Taşındı: " + table.source + " (" + std::to_string(table.rows) + " satır, " +
                   SecondsText(Seconds(start)) + ")");
        }
        const auto start = std::chrono::steady_clock::now();
        const int count = Pq().PQntuples(indexes.get());
        for (int i = 0; i < count; ++i) {
            const auto one = std::chrono::steady_clock::now();
            m.Exec(Pq().PQgetvalue(indexes.get(), i, 1));
            m.Tell("Dizin kuruldu (" + std::to_string(i + 1) + "/" + std::to_string(count) + "): " +
                   Pq().PQgetvalue(indexes.get(), i, 2) + " (" + SecondsText(Seconds(one)) + ")");
        }
        m.Tell(t.file.schema + " şemasının dizinleri kuruldu (" + std::to_string(count) +
               " dizin, " + SecondsText(Seconds(start)) + ")");
        // The statistics the server plans the program's queries by.
        const auto analyzed = std::chrono::steady_clock::now();
        for (const Table& table : t.tables) m.Exec("ANALYZE " + q + "." + QuoteName(table.target));
        m.Tell(t.file.schema + " şemasının sorgu istatistikleri hazırlandı (" +
               SecondsText(Seconds(analyzed)) + ")");
        // Every identity sequence past the highest key its table holds, and past the highest
        // key the file ever gave (a counter key is never given again, even when its row was
        // deleted).
        m.Exec("SET LOCAL search_path = " + QuoteName(t.file.schema) +
               ", public; SELECT public.kv_sira_ileri()");
        m.KeepCounters(t);
    }
}

void ServerLoad::Compare() {
    Impl& m = *impl_;
    if (!m.checked)
        throw DbError(DbErrorCode::NotOpen, "Karşılaştırma için önce veriler denetlenmeli.");
    const auto start = std::chrono::steady_clock::now();
    for (const Target& t : m.targets)
        for (const Table& table : t.tables) m.CompareTable(t, table);
    m.Tell("Satır sayıları ve sütun toplamları iki yanda aynı (" + SecondsText(Seconds(start)) +
           ").");
}

void ServerLoad::Commit() {
    Impl& m = *impl_;
    m.open = false;  // a COMMIT that fails ends the transaction too
    m.Exec("COMMIT", true);
}

void ServerLoad::ReadyForReading() {
    // The tables' pages marked all-visible now (VACUUM cannot run in the transaction): until
    // then every read from an index alone (the finder's pairs of place and name, the counts)
    // visits each row's page as well, seconds a keystroke at a million records, for as long as
    // the server's own vacuum has not come round. The move is done; a failure here only waits
    // for that vacuum.
    Impl& m = *impl_;
    const auto start = std::chrono::steady_clock::now();
    try {
        for (const Target& t : m.targets)
            for (const Table& table : t.tables)
                m.Exec("VACUUM " + QuoteName(t.file.schema) + "." + QuoteName(table.target));
        m.Tell("Tablolar hızlı okumaya hazırlandı (" + SecondsText(Seconds(start)) + ").");
    } catch (const DbError& e) {
        m.Tell(std::string("Tablolar hızlı okumaya hazırlanamadı; sunucu bunu kendisi yapacak: ") +
               e.what());
    }
}

}  // namespace kavorin::db
