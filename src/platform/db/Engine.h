#pragma once

// The database engine below the recordsets, lists and transactions: SQLite (the files of one
// computer) or PostgreSQL (a server that several computers share). Part of the database layer,
// not for use outside it: screens write Jet SQL and never learn which engine runs it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/EngineScript.h"
#include "platform/db/JetSql.h"
#include "platform/db/NameSearch.h"
#include "platform/db/RowBlocks.h"
#include "platform/db/StatementWatch.h"
#include "platform/db/Value.h"

namespace kavorin::db {

struct Connection;

// One statement running on an engine: parameters bound, then its rows read one after another.
class EngineQuery {
  public:
    virtual ~EngineQuery() = default;

    virtual int ColumnCount() const = 0;
    virtual std::string ColumnName(int col) const = 0;
    // The table column a result column reads as it stands: "" for an expression, or when it
    // reads a column of another table than `table`.
    virtual std::string ColumnOrigin(int col, std::string_view table) const = 0;

    // Binds parameter `index` (1-based); before the first row is read.
    virtual void Bind(int index, const Value& value) = 0;
    // Reads the next row: false when there is none. Throws DbError on a failure.
    virtual bool Next() = 0;
    // Stores the columns of the current row as the next cells of `rows`.
    virtual void StoreRow(RowStore& rows) = 0;
    // Stores one column of the current row into a cell that `rows` holds.
    virtual void StoreColumn(int col, Cell& cell, RowStore& rows) = 0;
    // A whole number of the current row (0 for Null).
    virtual std::int64_t Integer(int col) const = 0;
    // The rows the statement (an UPDATE or DELETE) changed, once it ran.
    virtual std::int64_t Changes() const = 0;
    // Prepares another statement on the connection this one runs on (it sees the same data
    // while this one's read stands open).
    virtual std::unique_ptr<EngineQuery> Beside(std::string_view sql) = 0;
    // The same for a statement that is read in pieces as this one is (a list's rows after its
    // first ones, RowStream): on a server through a cursor of its own in the same read, which a
    // lost connection ends (`shown`: the list shows rows already, and is then cut short).
    virtual std::unique_ptr<EngineQuery> BesideInPieces(std::string_view sql, bool /*shown*/) {
        return Beside(sql);
    }
};

// One connection to a database, of either engine.
class Engine {
  public:
    virtual ~Engine() = default;

    // The watch on the statements this connection sends (StatementWatch.h): none unless a test
    // or the benchmark sets one.
    void Watch(std::unique_ptr<StatementWatch> watch) { watch_ = std::move(watch); }
    StatementWatch* Watching() const { return watch_.get(); }

    virtual Dialect Kind() const = 0;
    // Prepares one statement of the engine's own dialect.
    virtual std::unique_ptr<EngineQuery> Prepare(std::string_view sql) = 0;
    // Prepares the query of a list that is read in pieces (RowStream): its rows are those of the
    // moment it runs, and any statement run on the connection meanwhile sees the same data.
    virtual std::unique_ptr<EngineQuery> PrepareList(std::string_view sql) { return Prepare(sql); }
    // Prepares the query of a list whose rows are all read at once (a count, a TOP of a few
    // hundred rows): as any list, unless the engine reads such a result more cheaply whole.
    virtual std::unique_ptr<EngineQuery> PrepareWholeList(std::string_view sql) {
        return PrepareList(sql);
    }
    // Prepares such a query (`whole`: one of those read whole at once) on a connection of its
    // own when the engine has one free (SQLite: a reader of the file; a server: a second
    // connection, for a list read in pieces), outside a transaction, so that what runs next on
    // this connection never waits for the list; nullptr when there is none.
    virtual std::unique_ptr<EngineQuery> PrepareListApart(std::string_view, bool /*whole*/) {
        return nullptr;
    }
    // Runs a script of the engine's own SQL as it stands; one of the other engine's SQL is
    // refused (DbError) and nothing of it sent.
    void RunScript(const EngineScript& script) {
        RequireOwn(script);
        Execute(script.sql);
    }
    // Runs statements that both engines read alike, as they stand: the layer's own transaction
    // statements (COMMIT, ROLLBACK, save points).
    virtual void Execute(std::string_view statements) = 0;
    // What names a row of a table in an UPDATE or DELETE: "rowid", or the key column.
    virtual std::string RowKey(std::string_view table) = 0;
    // A table or column name quoted as the engine finds it.
    virtual std::string Name(std::string_view name) const = 0;

    // Translates a Jet SELECT into the engine's dialect, with what the schema says of the
    // table's columns (kept in conn.facts).
    virtual JetTranslation Translate(Connection& conn, std::string_view jet) = 0;
    // The statement that gives the rows of a search (NameSearch.h), with its parameters, read
    // with the engine's own structures for it.
    virtual JetTranslation Search(Connection& conn, const NameSearch& search) = 0;
    // The (lower-case) name, declared type of each column of a table, in order.
    virtual std::vector<std::pair<std::string, std::string>> TableColumns(
        std::string_view table) = 0;
    // Whether a declared column type holds numbers.
    virtual bool NumericType(std::string_view type) const = 0;

    // Transactions: one writer at a time from BEGIN on (save points are plain SQL).
    virtual void Begin() = 0;
    virtual void Commit() { Execute("COMMIT"); }
    virtual void Rollback() { Execute("ROLLBACK"); }
    // What names the transaction now open beyond this connection (a server's transaction id),
    // so that one whose COMMIT went unanswered (DbErrorCode::OutcomeUnknown) can be asked about
    // later; empty where no answer can be lost (a file).
    virtual std::string TransactionMark() const { return {}; }
    // Whether the transaction of that mark was stored; nullopt when the engine cannot tell.
    virtual std::optional<bool> Stored(const std::string& /*mark*/) { return std::nullopt; }
    // Whether the connection stands inside a transaction as far as it knows: one begun and not
    // ended, or that its engine holds open (a server's session inside a transaction, aborted or
    // not; one that went with a lost connection until it is rolled back). Outside every action a
    // connection stands outside; the tests look after each failure.
    virtual bool InsideTransaction() const = 0;

    // The schema version of the data, and a step of the schema (statements of the engine's own
    // dialect) run with its version number in one transaction (skipped when another program ran
    // it meanwhile). `working` (when given) is called now and then from within a long step; a
    // failure it throws stops the step.
    // A step of the other engine's SQL is refused as RunScript refuses it.
    virtual int SchemaVersion() = 0;
    void RunSchemaStep(const EngineScript& step, int version,
                       const std::function<void()>& working) {
        RequireOwn(step);
        RunOwnSchemaStep(step.sql, version, working);
    }
    // The engine's own statistics of the data, which its planner reads, made anew after the
    // schema steps (`working` as above).
    virtual void RefreshStatistics(const std::function<void()>& working) = 0;
    // A consistent copy of the data at schema version `version`, made before the schema steps
    // run, into `target` (made empty with the mode it is to keep), telling `progress` (when
    // given) the share of it done: true. False, and nothing copied, when another program's step
    // took the data past `version` meanwhile (its own copy of that version was made before its
    // step). No step runs while the copy is made: a step of another program meanwhile, or a copy
    // of another program when a step is to run, is waited for up to the busy time-out, and then
    // a busy failure. And the file name ending such a copy of `data` has.
    virtual bool Backup(const std::filesystem::path& target, int version,
                        const std::function<void(double share)>& progress) = 0;
    virtual std::string BackupExtension(const std::filesystem::path& data) const {
        return data.extension().string();
    }

    // The text indexes in Turkish order (the collation TRNOCASE) hold their keys in the order of
    // the ICU version they were built with, which the data records. Whether that is the version
    // the program runs with: true also where the data has no place for the record yet (a file
    // before the schema step that makes it, which records the running version).
    virtual bool CollationCurrent() = 0;
    // Rebuilds those indexes in the running order and records its version, in one transaction,
    // unless they are current by then (another program rebuilt them meanwhile): whether it
    // rebuilt them. A busy failure when another program holds the data longer than the busy
    // time-out. `working` as above.
    virtual bool RebuildCollation(const std::function<void()>& working) = 0;

  protected:
    // Called by the engine just before it sends a statement over `connection` (itself, or a
    // connection of its own that a list is read apart on), with its parameters as text (nullptr
    // for a text of statements): tells the watch, when one is set, and gives what becomes of the
    // statement (StatementWatch.h), which the engine then makes happen.
    StatementFate Sending(const void* connection, std::string_view sql,
                          const std::vector<std::optional<std::string>>* params) {
        return watch_ ? watch_->Sending(connection, sql, params) : StatementFate::Sent;
    }
    StatementFate Sending(std::string_view sql) { return Sending(this, sql, nullptr); }

    // A step of the schema in the engine's own SQL (RunSchemaStep).
    virtual void RunOwnSchemaStep(std::string_view step, int version,
                                  const std::function<void()>& working) = 0;

  private:
    // Refuses a script of the other engine's SQL.
    void RequireOwn(const EngineScript& script) const;

    std::unique_ptr<StatementWatch> watch_;
};

}  // namespace kavorin::db
