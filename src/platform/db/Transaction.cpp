/*
 * Begins a database transaction, or a named save point when one is already open on the connection,
 * and ends it by Commit, Rollback or the destructor. The connection's depth counter and its list
 * of guarded writes are shared by every nested scope. An outermost Commit takes that list away,
 * and if the COMMIT's outcome is unknown it files the list under the engine's transaction mark, so
 * that WrittenUnanswered can later ask the engine whether that commit was stored.
 */
#include "platform/db/Transaction.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/db/AsciiText.h"
#include "platform/db/Database.h"
#include "platform/db/Internal.h"

namespace kavorin::db {

namespace {

// How many transactions whose COMMIT went unanswered a connection remembers.
constexpr std::size_t kUnansweredKept = 8;

// The connection of an open database; why it is not open otherwise.
std::shared_ptr<Connection> ConnectionOf(const Database& db) {
    db.RequireOpen();
    return db.connection();
}

}  // namespace

Transaction::Transaction(const Database& db) : Transaction(ConnectionOf(db)) {}

Transaction::Transaction(std::shared_ptr<Connection> conn) : conn_(std::move(conn)) {
    if (!conn_) throw DbError(DbErrorCode::NotOpen, "Veri tabanı açık değil");
    conn_->FinishStreams();
    level_ = conn_->transactionDepth;
    // Only the outermost begin clears writes left from an earlier transaction; nested scopes
    // record their starting count so Rollback can cut back to it.
    if (level_ == 0) conn_->guardedWrites.clear();
    guardedWrites_ = conn_->guardedWrites.size();
    if (level_ == 0)
        conn_->engine->Begin();
    else
        conn_->engine->Execute("SAVEPOINT kv_sp" + std::to_string(level_));
    ++conn_->transactionDepth;
    active_ = true;
}

Transaction::~Transaction() {
    if (!active_) return;
    try {
        Rollback();
    } catch (const DbError&) {
        // A failed rollback leaves nothing to do here; the engine rolls back on close.
    }
}

void Transaction::Commit() {
    if (!active_) return;
    active_ = false;
    // The depth drops before the engine call, so a failing RELEASE or COMMIT still leaves the
    // scope ended.
    --conn_->transactionDepth;
    conn_->FinishStreams();  // a list read inside the transaction keeps the rows it saw
    if (level_ != 0) {
        conn_->engine->Execute("RELEASE kv_sp" + std::to_string(level_));
        return;
    }
    // Taken out before the COMMIT, so the connection holds no guarded writes whether it succeeds
    // or throws.
    std::vector<Connection::GuardedWrite> written = std::move(conn_->guardedWrites);
    conn_->guardedWrites.clear();
    const std::string mark = conn_->engine->TransactionMark();
    try {
        conn_->engine->Commit();
    } catch (const DbError& e) {
        if (e.Number() == static_cast<int>(DbErrorCode::OutcomeUnknown) && !mark.empty() &&
            !written.empty()) {
            auto& unanswered = conn_->unanswered;
            // Only the last eight are kept; the oldest is dropped first.
            if (unanswered.size() == kUnansweredKept) unanswered.erase(unanswered.begin());
            unanswered.push_back({mark, std::move(written)});
        }
        throw;
    }
}

bool Connection::WrittenUnanswered(std::string_view table, std::int64_t key, const Value& now) {
    // Newest commit first; the first write matching the table, key and value decides, and an
    // engine that cannot tell counts as not stored.
    for (auto commit = unanswered.rbegin(); commit != unanswered.rend(); ++commit)
        for (const GuardedWrite& w : commit->writes)
            if (w.key == key && w.after == now && EqualsNoCase(w.table, table))
                return engine->Stored(commit->mark).value_or(false);
    return false;
}

void Transaction::Rollback() {
    if (!active_) return;
    active_ = false;
    --conn_->transactionDepth;
    // The min keeps resize from growing the list with empty entries.
    conn_->guardedWrites.resize(std::min(conn_->guardedWrites.size(), guardedWrites_));
    conn_->FinishStreams();
    if (level_ == 0) {
        conn_->engine->Rollback();
    } else {
        const std::string sp = "kv_sp" + std::to_string(level_);
        // Rolling back to the save point keeps it open, so it is released as well, leaving the
        // outer transaction running.
        conn_->engine->Execute("ROLLBACK TO " + sp + "; RELEASE " + sp);
    }
}

}  // namespace kavorin::db
