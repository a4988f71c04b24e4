#include "platform/db/PgEngine.h"

#include <poll.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <utility>

#include "platform/db/AsciiText.h"
#include "platform/db/ContainsSearch.h"
#include "platform/db/DbError.h"
#include "platform/db/InTransaction.h"
#include "platform/db/Internal.h"
#include "platform/db/JetLog.h"
#include "platform/db/JetRead.h"
#include "platform/db/LibPq.h"
#include "platform/db/PgConnect.h"
#include "platform/db/PgDialect.h"
#include "platform/db/PgDump.h"
#include "platform/db/PgSearch.h"
#include "platform/db/ResultModel.h"

namespace kavorin::db {
namespace {

using jet::Quoted;

// The identity column that keys the rows of a table SQLite keyed by its rowid
// (data/schema/pg/prodata.sql): never a column of a result where it is read as the table's own
// (SELECT *); an expression of it (kv_anahtar::text) is shown.
constexpr std::string_view kHiddenKey = "kv_anahtar";
// The beginning of the name of a column that holds a column's folded text as stored
// (ContainsSearch.h: StoredFoldName): the server's own, hidden as the key is, so that SELECT *
// shows the columns of the file alone.
constexpr std::string_view kStoredFold = "katla_";

// Rows a list's cursor reads at a time; at first only a little more than the first rows a list
// shows (ResultModel::kFirstRows), so that its first screenful waits for no more; then batches
// that double up to a bound, so that a long list read whole takes a few round trips, not one per
// thousand rows.
constexpr int kFetchRows = 1000;
constexpr int kMostFetchRows = 64000;
constexpr int kFirstFetchRows = 128;
// Each batch after the first is asked for before it is needed (while the rows of the one before
// are stored); the second once the reader passes the first screenful, which is read and counted
// before anything more is sent.
static_assert(kFirstFetchRows > ResultModel::kFirstRows);

// A number the server sent as text, read as the "C" locale writes it. A magnitude past a double's
// reads as the infinity (or zero) that strtod gives it.
double ServerReal(const char* p, std::size_t len) {
    double d = 0;
    if (std::from_chars(p, p + len, d).ec == std::errc::result_out_of_range)
        return std::strtod(p, nullptr);
    return d;
}

// The parameters of the layer's statements are written ?1, ?2, ... (as SQLite reads them); the
// server reads $1, $2, ...
std::string WithDollarParams(std::string_view sql) {
    std::string out;
    out.reserve(sql.size());
    char quote = 0;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '?' && i + 1 < sql.size() &&
                   std::isdigit(static_cast<unsigned char>(sql[i + 1]))) {
            out += '$';
            continue;
        }
        out += c;
    }
    return out;
}

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

enum class ColumnKind { Integer, Real, Numeric, Bool, Text };

ColumnKind KindOf(Oid type) {
    switch (type) {
        case 20:  // int8
        case 21:  // int2
        case 23:  // int4
        case 26:  // oid
            return ColumnKind::Integer;
        case 700:  // float4
        case 701:  // float8
            return ColumnKind::Real;
        case 1700:
            return ColumnKind::Numeric;
        case 16:
            return ColumnKind::Bool;
        default:
            return ColumnKind::Text;
    }
}

std::string ValueText(const Value& v) {
    if (v.kind() == Value::Kind::Real) {
        // A whole number is written out in digits ("100000", never "1e+05"): a whole-number
        // column reads no exponent, as SQLite's takes such a real number as its whole number.
        const double d = v.Number();
        char buf[40];
        const auto r = std::trunc(d) == d && std::fabs(d) < 1e18
                           ? std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed)
                           : std::to_chars(buf, buf + sizeof buf, d);
        return std::string(buf, r.ptr);
    }
    return v.StoredText();
}

class PgEngine;

// What a statement that met a lost connection is told as: not done, or (a COMMIT) not known; the
// FETCH of a list's rest past those it shows is logged as the list cut short that it tells.
enum class WhenLost { NotDone, NotKnown, ListRest };

// A statement's whole result, or (a list's) rows read through a cursor a thousand at a time.
class PgQuery final : public EngineQuery {
  public:
    PgQuery(PgEngine& engine, std::string sql, bool cursor)
        : engine_(engine), sql_(WithDollarParams(sql)), cursor_(cursor) {}
    ~PgQuery() override;

    int ColumnCount() const override {
        Run();
        return static_cast<int>(shown_.size());
    }
    std::string ColumnName(int col) const override;
    std::string ColumnOrigin(int col, std::string_view table) const override;
    void Bind(int index, const Value& v) override {
        const auto i = static_cast<std::size_t>(index - 1);
        if (params_.size() <= i) params_.resize(i + 1);
        params_[i] = v.IsNull() ? std::nullopt : std::optional<std::string>(ValueText(v));
    }
    bool Next() override;
    void StoreRow(RowStore& rows) override {
        for (std::size_t c = 0; c < shown_.size(); ++c)
            StoreColumn(static_cast<int>(c), rows.NextCell(), rows);
    }
    void StoreColumn(int col, Cell& c, RowStore& rows) override;
    std::int64_t Integer(int col) const override {
        std::int64_t v = 0;
        col = Field(col);
        const char* p = Pq().PQgetvalue(res_.get(), row_, col);
        std::from_chars(p, p + Pq().PQgetlength(res_.get(), row_, col), v);
        return v;
    }
    std::int64_t Changes() const override {
        Run();
        return std::atoll(Pq().PQcmdTuples(res_.get()));
    }
    std::unique_ptr<EngineQuery> Beside(std::string_view sql) override;
    std::unique_ptr<EngineQuery> BesideInPieces(std::string_view sql, bool shown) override;

    // The result of the FETCH it sent ahead, read off the connection (PgEngine::Settle).
    void Collected(Result r) const { ahead_ = std::move(r); }

  private:
    void Run() const;
    std::string FetchText(int rows) const;
    // The rows of the batch after `batches_` ones.
    int BatchRows() const {
        return batches_ == 0 ? kFirstFetchRows
                             : std::min(kFetchRows << std::min(batches_ - 1, 6), kMostFetchRows);
    }
    // Takes the next batch: the one asked for ahead, or asked for now.
    void Fetch() const;
    // Asks for the next batch without waiting for it, when the cursor may have one.
    void AskAhead() const;
    // The field of the server's result that result column `col` reads.
    int Field(int col) const { return shown_[static_cast<std::size_t>(col)]; }

    PgEngine& engine_;
    std::string sql_;
    bool cursor_;
    std::vector<std::optional<std::string>> params_;
    // The batch being read; the rows' store keeps it along once a text of it is stored.
    mutable std::shared_ptr<PGresult> res_;
    mutable std::vector<ColumnKind> kinds_;
    // The fields of the result that the statement shows: all but the hidden key kv_anahtar that a
    // table has where SQLite had a rowid, and a stored fold (kStoredFold) (SELECT * shows the
    // table's own columns alone, as SQLite's does).
    mutable std::vector<int> shown_;
    mutable int row_ = -1;
    mutable bool ran_ = false;
    mutable std::string cursorName_;
    mutable int cursorConnection_ = 0;  // the connection the cursor lives on (PgEngine::Opened)
    mutable bool beganRead_ = false;    // the cursor's read-only transaction is its own
    mutable bool more_ = false;         // the cursor may have rows after this batch
    mutable int batches_ = 0;           // batches taken so far
    mutable int asked_ = 0;             // the rows of the FETCH sent ahead (0: none)
    mutable Result ahead_{nullptr, Pq().PQclear};  // its result, read before it was needed
    // A cursor that goes on with a list another one began (BesideInPieces): the connection
    // that list's read stands on (0: none), and what its loss means.
    int continues_ = 0;
    WhenLost lostThen_ = WhenLost::NotDone;
};

class PgEngine final : public Engine {
  public:
    // `owner`: the connection a list connection reads for (ListConnection).
    explicit PgEngine(PgConnectionFile file, PgEngine* owner = nullptr)
        : file_(std::move(file)), owner_(owner) {
        Connect();
    }
    ~PgEngine() override = default;
    PgEngine(const PgEngine&) = delete;
    PgEngine& operator=(const PgEngine&) = delete;

    Dialect Kind() const override { return Dialect::Postgres; }
    std::unique_ptr<EngineQuery> Prepare(std::string_view sql) override {
        return std::make_unique<PgQuery>(*this, std::string(sql), false);
    }
    std::unique_ptr<EngineQuery> PrepareList(std::string_view sql) override {
        return std::make_unique<PgQuery>(*this, std::string(sql), true);
    }
    // A result read whole at once needs no cursor: one statement (one snapshot) gives it, in
    // one round trip instead of the cursor's opening and closing.
    std::unique_ptr<EngineQuery> PrepareWholeList(std::string_view sql) override {
        return Prepare(sql);
    }
    // A list read in pieces outside a transaction reads through its cursor on a connection of
    // its own: the next statement here neither waits for the list's rest nor sees the data of
    // the list's moment. A result read whole stays here (it holds nothing open).
    std::unique_ptr<EngineQuery> PrepareListApart(std::string_view sql, bool whole) override {
        if (whole || owner_ || !Idle()) return nullptr;
        PgEngine* lists = ListConnection();
        return lists ? lists->PrepareList(sql) : nullptr;
    }
    void Execute(std::string_view script) override { Exec(std::string(script)); }
    std::string RowKey(std::string_view table) override {
        const std::string t = AsciiLower(table);
        auto known = keys_.find(t);
        if (known == keys_.end()) {
            // The one column of the primary key (an identity where SQLite had a rowid).
            const Result r = Run(
                "SELECT a.attname FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid"
                " AND a.attnum = i.indkey[0] WHERE i.indisprimary AND i.indrelid = to_regclass($1)",
                {QuoteName(t)});
            known =
                keys_
                    .emplace(t, Pq().PQntuples(r.get()) ? QuoteName(Pq().PQgetvalue(r.get(), 0, 0))
                                                        : std::string("ctid"))
                    .first;
        }
        return known->second;
    }

    std::string Name(std::string_view name) const override { return QuoteName(AsciiLower(name)); }

    JetTranslation Translate(Connection& conn, std::string_view jet) override {
        LogJet(jet);
        return TranslateJetPg(jet, Facts(conn), [&](std::string_view table) { return Key(table); });
    }
    JetTranslation Search(Connection& conn, const NameSearch& search) override {
        const ColumnLookup facts = Facts(conn);
        return SearchOnServer(
            search, [&](std::string_view column) { return facts(search.table, column); },
            Key(search.table),
            [&](const std::string& sql, const std::vector<Value>& params) {
                std::vector<std::optional<std::string>> values;
                for (const Value& v : params) values.emplace_back(ValueText(v));
                const Result r = Run(WithDollarParams(sql), values);
                std::vector<long> row;
                if (Pq().PQntuples(r.get()))
                    for (int c = 0; c < Pq().PQnfields(r.get()); ++c)
                        row.push_back(std::atol(Pq().PQgetvalue(r.get(), 0, c)));
                return row;
            });
    }
    std::vector<std::pair<std::string, std::string>> TableColumns(std::string_view table) override {
        std::vector<std::pair<std::string, std::string>> columns;
        const Result r = Run(
            "SELECT attname, format_type(atttypid, atttypmod) FROM pg_attribute WHERE attrelid ="
            " to_regclass($1) AND attnum > 0 AND NOT attisdropped ORDER BY attnum",
            {QuoteName(AsciiLower(table))});
        for (int i = 0; i < Pq().PQntuples(r.get()); ++i)
            columns.emplace_back(Pq().PQgetvalue(r.get(), i, 0), Pq().PQgetvalue(r.get(), i, 1));
        return columns;
    }
    bool NumericType(std::string_view type) const override {
        for (const std::string_view t :
             {"integer", "bigint", "smallint", "double precision", "real", "numeric"})
            if (type.substr(0, t.size()) == t) return true;
        return false;
    }

    void Begin() override {
        Usable();  // a server out of reach is told before the transaction begins
        inTransaction_ = true;
        // One writer at a time, as SQLite's BEGIN IMMEDIATE: the lock of the schema, waited for
        // up to the lock time-out (a busy failure, as SQLite's, told as another computer's
        // save). The transaction is bound by kSaveSilenceLimit, so that a workstation lost
        // inside it frees the lock. Sent with the BEGIN, in one round trip, which also gives the
        // transaction's id (TransactionMark).
        xact_.clear();
        try {
            const Result r =
                Send("BEGIN; SET LOCAL idle_in_transaction_session_timeout = '" +
                     std::string(kSaveSilenceLimit) + "'; SELECT pg_advisory_xact_lock(" +
                     std::to_string(kLockClass) + ", hashtext(" + Quoted(file_.schema) +
                     ")), pg_current_xact_id()");
            if (const char* state =
                    r ? Pq().PQresultErrorField(r.get(), PG_DIAG_SQLSTATE) : nullptr;
                state && std::string_view(state) == kLockNotAvailable)
                throw WriteLockBusy(Trimmed(Pq().PQresultErrorMessage(r.get())));
            Check(r.get());
            if (Pq().PQntuples(r.get()) == 1) xact_ = Pq().PQgetvalue(r.get(), 0, 1);
        } catch (const DbError&) {
            try {
                Rollback();
            } catch (const DbError&) {
            }
            throw;
        }
    }
    void Commit() override {
        if (lostInTransaction_) {
            lostInTransaction_ = false;
            inTransaction_ = false;
            ThrowLost();
        }
        try {
            Settle();
            // A transaction that a failed statement left aborted is not committed: the server
            // would roll it back and answer as if it had saved.
            if (Pq().PQtransactionStatus(conn_) == PQTRANS_INERROR)
                throw DbError(1, std::string(kAbortedText));
            // A session the server ended while the transaction stood open (a restart, a killed
            // connection) took the transaction with it: nothing was written, and that is known.
            if (!SessionStands()) {
                MarkLost(nullptr, LostConnection());
                ThrowLost();
            }
            // Lost while the COMMIT was on its way or its answer was: the server may have
            // written the transaction or not.
            RunScript("COMMIT", WhenLost::NotKnown);
        } catch (const DbError&) {
            // A commit that fails ends the transaction too, and no rollback follows it: the
            // server rolled back one whose COMMIT it refused, and one whose session went with
            // the connection; one the session still stands in (aborted by a statement that
            // failed, or never committed) is rolled back here, so that the next transaction
            // begins alone and the next COMMIT commits nothing of this one.
            inTransaction_ = false;
            lostInTransaction_ = false;
            if (!broken_ && Pq().PQstatus(conn_) == CONNECTION_OK &&
                Pq().PQtransactionStatus(conn_) != PQTRANS_IDLE) {
                try {
                    Exec("ROLLBACK");
                } catch (const DbError&) {
                }
            }
            throw;
        }
        inTransaction_ = false;
    }
    std::string TransactionMark() const override { return xact_; }
    // The server keeps the state of its recent transactions: a COMMIT that went unanswered was
    // stored when the server counts it committed.
    std::optional<bool> Stored(const std::string& mark) override {
        const Result r = Run("SELECT pg_xact_status($1::xid8)", {mark});
        if (Pq().PQntuples(r.get()) != 1 || Pq().PQgetisnull(r.get(), 0, 0)) return std::nullopt;
        const std::string_view status = Pq().PQgetvalue(r.get(), 0, 0);
        if (status == "committed") return true;
        if (status == "aborted") return false;
        return std::nullopt;
    }
    // A list connection stands inside the read of the list it reads; one whose read a failure
    // left aborted counts.
    bool InsideTransaction() const override {
        return inTransaction_ || lostInTransaction_ || Standing(PQTRANS_INTRANS) ||
               Standing(PQTRANS_INERROR) ||
               std::any_of(lists_.begin(), lists_.end(),
                           [](const auto& c) { return c->Standing(PQTRANS_INERROR); });
    }
    void Rollback() override {
        try {
            Settle();  // a list's FETCH sent ahead: its loss or failure ends the transaction too
        } catch (const DbError&) {
        }
        inTransaction_ = false;
        if (lostInTransaction_) {
            lostInTransaction_ = false;  // the server rolled it back when the connection went
            return;
        }
        Exec("ROLLBACK");
    }

    int SchemaVersion() override {
        const Result r = Run("SELECT surum FROM kv_surum", {});
        return Pq().PQntuples(r.get()) ? std::atoi(Pq().PQgetvalue(r.get(), 0, 0)) : 0;
    }
    // The steps run one at a time under the write lock (Begin); a step that is still to run
    // takes the lock of the schema's steps too, which a copy of the schema (Backup) holds shared
    // while pg_dump reads it: a copy that another program makes now is waited for.
    void RunOwnSchemaStep(std::string_view step, int version,
                          const std::function<void()>&) override {
        InTransaction(*this, [&] {
            if (SchemaVersion() >= version) return;
            Exec("SELECT pg_advisory_xact_lock(" + StepLock() + ")");
            if (!step.empty()) Exec(std::string(step));
            Exec("UPDATE kv_surum SET surum = " + std::to_string(version));
        });
    }
    // VACUUM (ANALYZE) of each table of the schema (the database's other schemas are left
    // alone), in the order of their names, each a statement of its own, as VACUUM runs in no
    // transaction: another program's refresh waits for one table at a time. A step that wrote a
    // table again (a stored column added) left none of its pages marked all-visible, and every
    // read from an index alone visited each row's page as well, for as long as the server's own
    // vacuum had not come round, which a table written again does not call.
    void RefreshStatistics(const std::function<void()>&) override {
        const Result r =
            Run("SELECT format('VACUUM (ANALYZE) %I.%I', schemaname, tablename) FROM pg_tables"
                " WHERE schemaname = current_schema() ORDER BY tablename",
                {});
        for (int i = 0; i < Pq().PQntuples(r.get()); ++i) Exec(Pq().PQgetvalue(r.get(), i, 0));
    }
    // The collation records the version of ICU's rules its indexes were built with (made by
    // data/schema/pg/common.sql), and the server gives the running one.
    bool CollationCurrent() override {
        const Result r =
            Run("SELECT collversion IS NOT DISTINCT FROM pg_collation_actual_version(oid)"
                " FROM pg_collation WHERE oid = to_regcollation('public.trnocase')",
                {});
        return Pq().PQntuples(r.get()) == 0 || *Pq().PQgetvalue(r.get(), 0, 0) == 't';
    }
    // Every index that depends on the collation, in each schema of the database (the schemas
    // share it), rebuilt; then the collation records the running version. One program at a time
    // (a lock of its own, waited for up to the lock time-out).
    bool RebuildCollation(const std::function<void()>&) override {
        bool rebuilt = false;
        InTransaction(*this, [&] {
            Exec("SELECT pg_advisory_xact_lock(" + std::to_string(kLockClass) +
                 ", hashtext('public.trnocase'))");
            if (CollationCurrent()) return;
            const Result r = Run(
                "SELECT DISTINCT format('REINDEX INDEX %s;', d.objid::regclass) FROM pg_depend d"
                " JOIN pg_class c ON c.oid = d.objid WHERE d.classid = 'pg_class'::regclass AND"
                " d.refclassid = 'pg_collation'::regclass AND"
                " d.refobjid = to_regcollation('public.trnocase') AND c.relkind IN ('i', 'I')",
                {});
            std::string script;
            for (int i = 0; i < Pq().PQntuples(r.get()); ++i)
                script += Pq().PQgetvalue(r.get(), i, 0);
            Exec(script + "ALTER COLLATION public.trnocase REFRESH VERSION");
            rebuilt = true;
        });
        return rebuilt;
    }
    // pg_dump reads the schema while this connection holds the lock of its steps shared: no
    // step of another program runs meanwhile (one that runs now is waited for up to the lock
    // time-out, a busy failure after it), and the version read under it is the copy's.
    bool Backup(const std::filesystem::path& target, int version,
                const std::function<void(double share)>& progress) override {
        if (progress) progress(0);
        Exec("SELECT pg_advisory_lock_shared(" + StepLock() + ")");
        const struct Release {
            PgEngine& engine;
            ~Release() {
                try {
                    engine.Exec("SELECT pg_advisory_unlock_shared(" + engine.StepLock() + ")");
                } catch (const DbError&) {
                    // The connection is lost: the server let the lock go with its session.
                }
            }
        } release{*this};
        if (SchemaVersion() != version) return false;
        DumpSchema(file_, target);
        if (progress) progress(1);
        return true;
    }
    std::string BackupExtension(const std::filesystem::path&) const override { return ".pgdump"; }

    // Runs a statement with text parameters; throws DbError on a failure.
    Result Run(const std::string& sql, const std::vector<std::optional<std::string>>& params,
               WhenLost lost = WhenLost::NotDone) {
        Settle();
        Usable();
        const StatementFate fate = Sending(sql, &params);
        std::vector<const char*> values;
        for (const auto& p : params) values.push_back(p ? p->c_str() : nullptr);
        Result r = Met(fate, [&] {
            return Pq().PQsendQueryParams(conn_, sql.c_str(), static_cast<int>(values.size()),
                                          nullptr, values.data(), nullptr, nullptr, 0);
        });
        Check(r.get(), lost);
        return r;
    }
    // Runs statements as one text, in one round trip: the result of the last one. What a lost
    // connection means for them is `lost`.
    Result RunScript(const std::string& sql, WhenLost lost = WhenLost::NotDone) {
        Result r = Send(sql);
        Check(r.get(), lost);
        return r;
    }
    // Sends statements as one text and gives the result of the last one, unchecked.
    Result Send(const std::string& sql) {
        Settle();
        Usable();
        const StatementFate fate = Sending(sql, nullptr);
        return Met(fate, [&] { return Pq().PQsendQuery(conn_, sql.c_str()); });
    }
    void Exec(const std::string& sql) { RunScript(sql); }

    // Sends a list's FETCH without waiting for its rows, which the server reads meanwhile; false
    // when it was not sent (the connection is lost: the list then tells so when it needs them).
    // Until its result is read off the connection nothing else is sent there.
    bool SendAhead(const PgQuery& query, const std::string& sql) {
        Settle();
        if (Opened() == 0) return false;
        // A connection lost before its answer came tells as much of a FETCH as one lost before
        // it went: its rows are not there.
        if (Sending(sql, nullptr) != StatementFate::Sent) {
            CutConnection(conn_);
            MarkLost(nullptr, LostConnection());
            return false;
        }
        if (!Pq().PQsendQuery(conn_, sql.c_str())) {
            if (Pq().PQstatus(conn_) != CONNECTION_OK) MarkLost(nullptr, LostConnection());
            return false;
        }
        pending_ = &query;
        return true;
    }
    // Reads the result of a FETCH sent ahead off the connection into its list, before anything
    // else is sent there. Its failure is told by the list when it needs those rows; but a
    // statement that needs the connection meanwhile is refused with it (the transaction the
    // FETCH failed in is aborted, and a COMMIT would end as a rollback), as it is with a lost
    // connection.
    void Settle(WhenLost lost = WhenLost::NotDone) {
        if (!pending_) return;
        const PgQuery* query = std::exchange(pending_, nullptr);
        Result r = Answer(true);
        const PGresult* got = r.get();
        query->Collected(std::move(r));
        Check(got, lost);
    }
    // Reads and drops the FETCH a list sent ahead, as the list ends.
    void Forget(const PgQuery& query) noexcept {
        if (pending_ != &query) return;
        try {
            Settle();
        } catch (const DbError&) {
            // Lost, or failed: the list's end tells nothing more.
        }
    }
    // Takes a list's result read off the connection: throws DbError on its failure.
    Result Took(Result r, WhenLost lost) {
        Check(r.get(), lost);
        return r;
    }
    // Outside any transaction (on a connection opened again if it was lost since).
    bool Idle() {
        Usable();
        return Pq().PQtransactionStatus(conn_) == PQTRANS_IDLE;
    }
    // Whether the connection stands and its session is in the state `status`.
    bool Standing(PGTransactionStatusType status) const {
        return conn_ && !broken_ && Pq().PQstatus(conn_) == CONNECTION_OK &&
               Pq().PQtransactionStatus(conn_) == status;
    }
    bool InTransactionBlock() const {
        const PGTransactionStatusType st = Pq().PQtransactionStatus(conn_);
        return st == PQTRANS_INTRANS || st == PQTRANS_INERROR;
    }
    std::string NextCursorName() { return "kv_c" + std::to_string(++cursors_); }
    // The number of the connection open now, counted from 1 (0 while none is usable: lost and not
    // yet opened again). A cursor lives on the connection that declared it and goes with it.
    int Opened() const {
        return broken_ || lostInTransaction_ || Pq().PQstatus(conn_) != CONNECTION_OK ? 0 : opened_;
    }
    // A cursor whose connection is gone is reported as the lost connection, as any other
    // statement of that connection would have been: never sent on the new one, where the server
    // knows no such cursor.
    [[noreturn]] static void CursorLost() { ThrowLost(); }

    // The table and column a result column reads, by the server's numbers (every column of a
    // table is learnt at once).
    std::pair<std::string, std::string> Origin(Oid table, int column) {
        if (owner_) return owner_->Origin(table, column);  // one schema: the owner's knowledge
        auto known = origins_.find({table, column});
        if (known == origins_.end()) {
            const Result r =
                Run("SELECT c.relname, a.attname, a.attnum FROM pg_class c JOIN pg_attribute a ON"
                    " a.attrelid = c.oid WHERE c.oid = $1::oid AND a.attnum > 0",
                    {std::to_string(table)});
            for (int i = 0; i < Pq().PQntuples(r.get()); ++i)
                origins_[{table, std::atoi(Pq().PQgetvalue(r.get(), i, 2))}] = {
                    Pq().PQgetvalue(r.get(), i, 0), Pq().PQgetvalue(r.get(), i, 1)};
            known =
                origins_
                    .emplace(std::make_pair(table, column), std::pair<std::string, std::string>())
                    .first;
        }
        return known->second;
    }
    // The name of a result column as the schema writes it ("Kayitno" where the server says
    // "kayitno", "kategori" where the statement writes "Kategori", as SQLite names a column it
    // reads), from the schema's list of names; the name as it stands when the list has none.
    const std::string& Written(const std::string& name) {
        if (owner_) return owner_->Written(name);
        if (!written_) {
            written_.emplace();
            const Result there = Run("SELECT to_regclass('kv_adlar') IS NOT NULL", {});
            if (*Pq().PQgetvalue(there.get(), 0, 0) != 't') return name;
            const Result r = Run("SELECT ad FROM kv_adlar", {});
            for (int i = 0; i < Pq().PQntuples(r.get()); ++i) {
                std::string n = Pq().PQgetvalue(r.get(), i, 0);
                written_->emplace(AsciiLower(n), std::move(n));
            }
        }
        const auto found = written_->find(AsciiLower(name));
        return found == written_->end() ? name : found->second;
    }

  private:
    static constexpr int kLockClass = 0x4B56;  // "KV": the advisory locks of the program
    // The arguments of the lock of the schema's steps.
    std::string StepLock() const {
        return std::to_string(kLockClass) + ", hashtext(" + Quoted("adimlar." + file_.schema) + ")";
    }
    // The SQLSTATE of a lock not had within the lock time-out.
    static constexpr std::string_view kLockNotAvailable = "55P03";
    // Connections of the lists read apart (each holds one list's snapshot while it is read).
    static constexpr std::size_t kMaxListConnections = 2;

    // A statement sent on a list connection counts as one of its owner's (and waits its delay).
    // One that the watch fails (a test's fault) fails on the server as well: the transaction it
    // stands in is aborted, as a statement the server refused leaves it.
    StatementFate Sending(std::string_view sql,
                          const std::vector<std::optional<std::string>>* params) {
        try {
            return (owner_ ? owner_ : this)->Engine::Sending(this, sql, params);
        } catch (const DbError&) {
            RefuseOnServer(conn_, file_.conninfo, gaveUp_);
            throw;
        }
    }
    // Sends a statement (`send` sends it, true when it went) as the watch's `fate` says, and
    // gives its answer: none when the connection was lost, before the statement went or after
    // it ran, which the connection's state then tells (Check).
    template <class Send>
    Result Met(StatementFate fate, const Send& send) {
        if (fate == StatementFate::LostBefore) {
            CutConnection(conn_);
            return Answer(false);
        }
        Result r = Answer(send());
        if (fate == StatementFate::AnswerLost) {
            CutConnection(conn_);
            return Answer(false);
        }
        return r;
    }

    // A loss found on one connection of the program (a server restarted) is told once: its
    // other connections that hold nothing open are opened again quietly on their next use.
    void LostTogether() {
        PgEngine& owner = owner_ ? *owner_ : *this;
        const auto quietly = [this](PgEngine& e) {
            if (&e != this && !e.inTransaction_ && e.conn_ &&
                Pq().PQtransactionStatus(e.conn_) == PQTRANS_IDLE)
                e.broken_ = true;
        };
        quietly(owner);
        for (const auto& c : owner.lists_) quietly(*c);
    }

    // A list connection with no list open, made when none is free (up to
    // kMaxListConnections); nullptr when none can be had (the list then runs here, which tells
    // a server out of reach itself).
    PgEngine* ListConnection() {
        try {
            for (const auto& c : lists_)
                if (c->Idle()) return c.get();
            if (lists_.size() >= kMaxListConnections) return nullptr;
            lists_.push_back(std::make_unique<PgEngine>(file_, this));
            return lists_.back().get();
        } catch (const DbError&) {
            return nullptr;
        }
    }
    static constexpr std::string_view kAbortedText =
        "İşlemin bir adımı başarısız oldu; işlem geri alındı, hiçbir değişiklik kaydedilmedi.";

    // Opens the connection, set up for the schema (kSessionSettings); a connection that cannot
    // be set up is closed (the next use opens another).
    void Connect() {
        Close();
        pending_ = nullptr;  // a FETCH sent ahead went with the connection
        serverEnded_ = false;
        owned_ = ConnectToServer(file_.conninfo);
        conn_ = owned_.get();
        ++opened_;
        ReceiveNotices(conn_, &serverEnded_);
        try {
            const Result r =
                Answer(Pq().PQsendQuery(conn_, ("SET search_path = " + QuoteName(file_.schema) +
                                                ", public; " + std::string(kSessionSettings))
                                                   .c_str()));
            Check(r.get());
            const Result found = Answer(Pq().PQsendQuery(
                conn_,
                ("SELECT 1 FROM pg_namespace WHERE nspname = " + Quoted(file_.schema)).c_str()));
            Check(found.get());
            if (Pq().PQntuples(found.get()) == 0) {
                const DbError missing(DbErrorCode::NotOpen,
                                      std::string("Sunucudaki ") + Pq().PQdb(conn_) +
                                          " veri tabanında " + file_.schema +
                                          " şeması yok: sunucu kurulumu yapılmamış ya da veriler "
                                          "sunucuya taşınmamış.");
                LogEngineText(missing.Description(), "pg_namespace: " + file_.schema);
                throw missing;
            }
        } catch (...) {
            Close();
            throw;
        }
    }
    void Close() {
        conn_ = nullptr;
        owned_.reset();
    }
    // A connection lost since the last action is opened again (the action that lost it
    // reported the loss); but while the transaction it took with it is not rolled back, every
    // statement of it fails: on a new connection it would run outside the transaction, written
    // while the rest of its save is not. An idle connection that the server ended meanwhile (a
    // restart) is opened again quietly: nothing of the statement to come has reached the server.
    void Usable() {
        if (lostInTransaction_) ThrowLost();
        PGconn* const conn = conn_;
        const bool idle = !pending_ && Pq().PQtransactionStatus(conn) == PQTRANS_IDLE;
        if (!broken_ &&
            (idle ? StillOpen(conn, serverEnded_) : Pq().PQstatus(conn) == CONNECTION_OK))
            return;
        keys_.clear();
        origins_.clear();
        broken_ = false;
        Connect();
    }
    // Whether the server still holds the session: what it sent meanwhile (the notice of a
    // session it ended, then the end of the connection) is read without waiting for more.
    bool SessionStands() {
        for (int i = 0; i < 4 && Pq().PQstatus(conn_) == CONNECTION_OK; ++i) {
            pollfd p{Pq().PQsocket(conn_), POLLIN, 0};
            if (p.fd < 0 || ::poll(&p, 1, 0) <= 0) break;
            if (!Pq().PQconsumeInput(conn_)) break;
        }
        return Pq().PQstatus(conn_) == CONNECTION_OK && !broken_;
    }
    // The answer to what was just sent (`sent`: it went), waited for as long as the server
    // answers (AwaitResult); none when it did not go.
    Result Answer(bool sent) {
        return Result(sent ? AwaitResult(conn_, file_.conninfo, gaveUp_) : nullptr, Pq().PQclear);
    }
    // The connection is lost: with the transaction it took (whose statements now fail until it
    // is rolled back) and a FETCH sent ahead on it; the program's other idle connections are
    // opened again on their next use. What the user is told (`told`) goes to the log, with what
    // libpq or the server said of the loss (`r`: the failed statement's result) or why the
    // program gave the server up.
    void MarkLost(const PGresult* r, const DbError& told, WhenLost lost = WhenLost::NotDone) {
        // The connection's message tells all that came of the last statement (the server's
        // word of its end, then libpq's of the closed connection).
        std::string why = std::exchange(gaveUp_, std::string());
        if (why.empty()) why = Trimmed(Pq().PQerrorMessage(conn_));
        if (why.empty() && r) why = Trimmed(Pq().PQresultErrorMessage(r));
        LogServerText(lost == WhenLost::ListRest ? std::string(kListCutHead) + told.Cause()
                                                 : told.Description(),
                      why);
        broken_ = true;
        pending_ = nullptr;
        if (inTransaction_) lostInTransaction_ = true;
        LostTogether();
    }
    [[noreturn]] static void ThrowLost() { throw LostConnection(); }
    // Throws the failure of a statement's result, if it failed: lost with the connection, as
    // `lost` says the statement was then; otherwise in the words of its SQLSTATE.
    void Check(const PGresult* r, WhenLost lost = WhenLost::NotDone) {
        const ExecStatusType st = r ? Pq().PQresultStatus(r) : PGRES_FATAL_ERROR;
        if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_EMPTY_QUERY) return;
        const char* state = r ? Pq().PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
        // The server's shut-down notice may come before the connection reads as broken.
        if (Pq().PQstatus(conn_) != CONNECTION_OK ||
            ServerFailureNumber(state ? state : "") ==
                static_cast<int>(DbErrorCode::ConnectionLost)) {
            const DbError told = lost == WhenLost::NotKnown ? OutcomeUnknown() : LostConnection();
            MarkLost(r, told, lost);
            throw told;
        }
        const char* message = r ? Pq().PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        throw ServerFailure(state ? state : "",
                            message ? message : Trimmed(Pq().PQerrorMessage(conn_)),
                            lost == WhenLost::ListRest);
    }

    ColumnFacts LookUpColumn(std::string_view table, std::string_view column);
    // What the schema says of the columns, as the connection keeps it.
    ColumnLookup Facts(Connection& conn) {
        return [this, &conn](std::string_view table, std::string_view column) {
            const std::string key = AsciiLower(table) + "." + AsciiLower(column);
            auto known = conn.facts.find(key);
            if (known == conn.facts.end())
                known = conn.facts.emplace(key, LookUpColumn(table, column)).first;
            return known->second;
        };
    }
    // The key column of a table (quoted), which ends the order of its lists; "" for none.
    std::string Key(std::string_view table) {
        const std::string key = RowKey(table);
        return key == "ctid" ? std::string() : key;
    }

    PgConnectionFile file_;
    PgEngine* owner_ = nullptr;
    std::vector<std::unique_ptr<PgEngine>> lists_;  // ListConnection()
    PgConn owned_;                                  // the connection, closed with the engine
    PGconn* conn_ = nullptr;                        // owned_, or none
    bool serverEnded_ = false;  // the server said it ends the session (ReceiveNotices)
    bool inTransaction_ = false;
    std::string xact_;  // the id of the transaction begun last (TransactionMark)
    bool lostInTransaction_ = false;
    bool broken_ = false;               // lost, whatever libpq says of the connection yet
    std::string gaveUp_;                // why the server was given up (AwaitResult), for the log
    const PgQuery* pending_ = nullptr;  // the list whose FETCH was sent ahead (SendAhead)
    int cursors_ = 0;
    int opened_ = 0;  // connections opened so far
    std::map<std::string, std::string> keys_;
    std::map<std::pair<Oid, int>, std::pair<std::string, std::string>> origins_;
    std::optional<std::map<std::string, std::string>> written_;
};

// What the schema says of a column, for the translator and the searches: its collation, whether
// an index leads with it, it is the key or it can hold no Null, its list of names, the index of
// its folded text, its contains (trigram) index and the index of its pieces.
ColumnFacts PgEngine::LookUpColumn(std::string_view table, std::string_view column) {
    ColumnFacts facts;
    const Result r =
        Run("SELECT coalesce(co.collname, ''),"
            " EXISTS (SELECT 1 FROM pg_index i WHERE i.indrelid = a.attrelid AND i.indkey[0] ="
            " a.attnum AND i.indpred IS NULL), EXISTS (SELECT 1 FROM pg_index i WHERE i.indrelid ="
            " a.attrelid AND i.indisprimary AND i.indkey[0] = a.attnum AND i.indnatts = 1),"
            " to_regclass($3) IS NOT NULL, a.attnotnull, to_regclass($4) IS NOT NULL,"
            " to_regclass($5) IS NOT NULL, to_regclass($6) IS NOT NULL"
            " FROM pg_attribute a LEFT JOIN pg_collation co ON co.oid = a.attcollation"
            " WHERE a.attrelid = to_regclass($1) AND a.attname = $2",
            {QuoteName(AsciiLower(table)), AsciiLower(column),
             QuoteName(AsciiLower(NameListName(table, column))),
             QuoteName(AsciiLower(FoldedIndexName(table, column))),
             QuoteName(AsciiLower(ContainsIndexName(table, column))),
             QuoteName(AsciiLower(PiecesIndexName(table, column)))});
    if (Pq().PQntuples(r.get()) == 0) return facts;
    facts.collation = Pq().PQgetvalue(r.get(), 0, 0);
    facts.turkishText = facts.collation == "trnocase";
    facts.indexed = *Pq().PQgetvalue(r.get(), 0, 1) == 't';
    facts.rowKey = *Pq().PQgetvalue(r.get(), 0, 2) == 't';
    facts.notNull = facts.rowKey || *Pq().PQgetvalue(r.get(), 0, 4) == 't';
    if (*Pq().PQgetvalue(r.get(), 0, 3) == 't')
        facts.nameList = AsciiLower(NameListName(table, column));
    if (*Pq().PQgetvalue(r.get(), 0, 5) == 't')
        facts.foldedIndex = AsciiLower(FoldedIndexName(table, column));
    if (*Pq().PQgetvalue(r.get(), 0, 6) == 't')
        facts.containsIndex = AsciiLower(ContainsIndexName(table, column));
    if (*Pq().PQgetvalue(r.get(), 0, 7) == 't')
        facts.piecesIndex = AsciiLower(PiecesIndexName(table, column));
    return facts;
}

std::unique_ptr<EngineQuery> PgQuery::Beside(std::string_view sql) {
    return engine_.Prepare(sql);
}

// A list's cursor of the same read-only snapshot (this one began it, or the transaction it reads
// in holds it). It never begins a read of its own: on a connection opened again since, its rows
// would be of another moment, so the list is lost with its connection.
std::unique_ptr<EngineQuery> PgQuery::BesideInPieces(std::string_view sql, bool shown) {
    if (!cursor_) return engine_.Prepare(sql);
    auto next = std::make_unique<PgQuery>(engine_, std::string(sql), true);
    next->continues_ = cursorConnection_;
    next->lostThen_ = shown ? WhenLost::ListRest : WhenLost::NotDone;
    return next;
}

void PgQuery::Run() const {
    if (ran_) return;
    ran_ = true;
    std::vector<std::optional<std::string>> params(params_.begin(), params_.end());
    if (!cursor_) {
        res_ = engine_.Run(sql_, params);
    } else {
        // A list reads its rows through a cursor in a read-only snapshot, so that the rows and
        // their count are those of one moment; inside a transaction, in that transaction.
        // Without parameters (and with no semicolon that could end the query) the snapshot, the
        // cursor and its first rows are asked for in one round trip.
        if (continues_ && engine_.Opened() != continues_) engine_.CursorLost();
        beganRead_ = !continues_ && engine_.Idle();
        cursorName_ = engine_.NextCursorName();
        const std::string begin = "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY";
        const std::string declare = "DECLARE " + cursorName_ + " NO SCROLL CURSOR FOR " + sql_;
        try {
            if (params.empty() && sql_.find(';') == std::string::npos) {
                res_ = engine_.RunScript((beganRead_ ? begin + "; " : std::string()) + declare +
                                             "; " + FetchText(BatchRows()),
                                         lostThen_);
                more_ = Pq().PQntuples(res_.get()) == BatchRows();
                ++batches_;
                row_ = -1;
                cursorConnection_ = engine_.Opened();
            } else {
                if (beganRead_) engine_.Exec(begin);
                engine_.Run(declare, params, lostThen_);
                cursorConnection_ = engine_.Opened();
                Fetch();
            }
        } catch (const DbError&) {
            cursorName_.clear();
            // The snapshot is ended when it began (a connection lost before it has none).
            if (std::exchange(beganRead_, false) && engine_.InTransactionBlock()) {
                try {
                    engine_.Exec("ROLLBACK");
                } catch (const DbError&) {
                }
            }
            throw;
        }
    }
    kinds_.clear();
    shown_.clear();
    for (int c = 0; c < Pq().PQnfields(res_.get()); ++c) {
        kinds_.push_back(KindOf(Pq().PQftype(res_.get(), c)));
        const std::string_view name = Pq().PQfname(res_.get(), c);
        if (Pq().PQftable(res_.get(), c) == InvalidOid ||
            (name != kHiddenKey && !name.starts_with(kStoredFold)))
            shown_.push_back(c);
    }
}

std::string PgQuery::FetchText(int rows) const {
    return "FETCH FORWARD " + std::to_string(rows) + " FROM " + cursorName_;
}

void PgQuery::Fetch() const {
    if (engine_.Opened() != cursorConnection_) engine_.CursorLost();
    const int rows = asked_ ? asked_ : BatchRows();
    // Past its first batch a list shows rows: a failure then cuts it short.
    const WhenLost lost = batches_ > 0 ? WhenLost::ListRest : WhenLost::NotDone;
    if (std::exchange(asked_, 0)) {
        engine_.Settle(lost);  // unless another statement read it off the connection already
        res_ = engine_.Took(std::move(ahead_), lost);
    } else {
        res_ = engine_.Run(FetchText(rows), {}, lost);
    }
    more_ = Pq().PQntuples(res_.get()) == rows;
    ++batches_;
    row_ = -1;
    if (batches_ > 1) AskAhead();
}

void PgQuery::AskAhead() const {
    if (!more_ || asked_) return;
    try {
        if (engine_.SendAhead(*this, FetchText(BatchRows()))) asked_ = BatchRows();
    } catch (const DbError&) {
        // Another list's FETCH on this connection was lost or failed: this one's next batch
        // tells so when it is asked for.
    }
}

PgQuery::~PgQuery() {
    engine_.Forget(*this);
    // A cursor of a lost connection went with it: nothing is sent on another one (its COMMIT
    // would end a transaction that is not the cursor's).
    if (cursorName_.empty() || engine_.Opened() != cursorConnection_) return;
    try {
        if (beganRead_)
            engine_.Exec("COMMIT");  // closes the cursor with the transaction
        else
            engine_.Exec("CLOSE " + cursorName_);
    } catch (const DbError&) {
        // A lost connection took the cursor with it; a read the server failed at its end is
        // rolled back, so that the connection is free for the next list. Nothing was written.
        if (beganRead_ && engine_.InTransactionBlock()) {
            try {
                engine_.Exec("ROLLBACK");
            } catch (const DbError&) {
            }
        }
    }
}

bool PgQuery::Next() {
    Run();
    if (++row_ < Pq().PQntuples(res_.get())) {
        if (batches_ == 1 && row_ == ResultModel::kFirstRows) AskAhead();
        return true;
    }
    if (!cursor_ || !more_) return false;
    Fetch();
    return ++row_ < Pq().PQntuples(res_.get());
}

std::string PgQuery::ColumnName(int col) const {
    Run();
    col = Field(col);
    const std::string name = Pq().PQfname(res_.get(), col);
    // A column of a table under its own name reads as the schema writes it (SELECT *).
    if (Pq().PQftable(res_.get(), col) != InvalidOid) return engine_.Written(name);
    return name;
}

std::string PgQuery::ColumnOrigin(int col, std::string_view table) const {
    Run();
    col = Field(col);
    const Oid t = Pq().PQftable(res_.get(), col);
    if (t == InvalidOid) return {};
    const auto [relname, attname] = engine_.Origin(t, Pq().PQftablecol(res_.get(), col));
    return EqualsNoCase(relname, table) ? attname : std::string();
}

void PgQuery::StoreColumn(int col, Cell& c, RowStore& rows) {
    const PGresult* r = res_.get();
    col = Field(col);
    if (Pq().PQgetisnull(r, row_, col)) {
        c.kind = Value::Kind::Null;
        return;
    }
    const char* p = Pq().PQgetvalue(r, row_, col);
    const auto len = static_cast<std::size_t>(Pq().PQgetlength(r, row_, col));
    ColumnKind kind = kinds_[static_cast<std::size_t>(col)];
    if (kind == ColumnKind::Numeric)  // a whole number when it has no fraction
        kind = std::string_view(p, len).find_first_of(".eEN") == std::string_view::npos
                   ? ColumnKind::Integer
                   : ColumnKind::Real;
    switch (kind) {
        case ColumnKind::Integer:
            c.kind = Value::Kind::Integer;
            if (std::from_chars(p, p + len, c.i).ec == std::errc()) return;
            c.kind = Value::Kind::Real;  // past 64 bits
            c.d = ServerReal(p, len);
            return;
        case ColumnKind::Real:
            c.kind = Value::Kind::Real;
            c.d = ServerReal(p, len);
            return;
        case ColumnKind::Bool:
            c.kind = Value::Kind::Integer;
            c.i = *p == 't' ? 1 : 0;
            return;
        default:
            rows.ViewText(c, p, len, res_);
    }
}

}  // namespace

void AppendConnSetting(std::string& conninfo, std::string_view key, std::string_view value) {
    if (!conninfo.empty()) conninfo += ' ';
    conninfo += key;
    conninfo += "='";
    for (const char c : value) {
        if (c == '\'' || c == '\\') conninfo += '\\';
        conninfo += c;
    }
    conninfo += '\'';
}

std::string ServerPlace(const std::string& conninfo) {
    char* error = nullptr;
    PQconninfoOption* options = Pq().PQconninfoParse(conninfo.c_str(), &error);
    Pq().PQfreemem(error);
    std::map<std::string, std::string, std::less<>> set;
    for (const PQconninfoOption* o = options; o && o->keyword; ++o)
        if (o->val) set.emplace(o->keyword, o->val);
    Pq().PQconninfoFree(options);
    const auto value = [&](std::string_view key) {
        const auto found = set.find(key);
        return found == set.end() ? std::string() : found->second;
    };
    return PlaceText(value("host"), value("port"), value("dbname"), value("user"));
}

std::optional<PgConnectionFile> ReadPgConnectionFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line) || Trimmed(line) != kPgConnectionMark) return std::nullopt;
    PgConnectionFile file;
    while (std::getline(in, line)) {
        line = Trimmed(line);
        const auto eq = line.find('=');
        if (line.empty() || line.front() == '#' || eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "schema") {
            file.schema = value;
            continue;
        }
        AppendConnSetting(file.conninfo, key, value);
    }
    if (file.schema.empty()) file.schema = "public";
    return file;
}

void WritePgConnectionFile(const std::filesystem::path& path, const PgConnectionFile& file) {
    // One "key=value" line a setting, the value as it stands (the reader quotes it again), so
    // that reading the file gives the connection back. A value the lines cannot hold as it is (a
    // line break, blanks at its end, which the reader trims) is refused rather than changed.
    const auto refuse = [&](const std::string& why) {
        throw DbError(DbErrorCode::NotOpen,
                      "Bağlantı dosyası yazılamadı (" + why + "): " + path.string());
    };
    const auto storable = [](std::string_view v) {
        return v.find_first_of("\r\n") == std::string_view::npos &&
               (v.empty() || !std::isspace(static_cast<unsigned char>(v.back())));
    };
    char* error = nullptr;
    PQconninfoOption* options = Pq().PQconninfoParse(file.conninfo.c_str(), &error);
    const std::string why = error ? Trimmed(error) : std::string();
    Pq().PQfreemem(error);
    if (!options) refuse("bağlantı ayarları okunamadı: " + why);
    std::string text = std::string(kPgConnectionMark) + "\n";
    std::string bad;
    for (const PQconninfoOption* o = options; o->keyword; ++o) {
        if (!o->val) continue;
        if (!storable(o->val)) bad = o->keyword;
        text += std::string(o->keyword) + "=" + o->val + "\n";
    }
    Pq().PQconninfoFree(options);
    if (!storable(file.schema)) bad = "schema";
    if (!bad.empty()) refuse("\"" + bad + "\" ayarının değeri satıra sığmıyor");
    text += "schema=" + file.schema + "\n";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) refuse("dosyaya yazılamadı");
}

std::unique_ptr<Engine> OpenPostgres(const PgConnectionFile& file) {
    return std::make_unique<PgEngine>(file);
}

}  // namespace kavorin::db
