#include "platform/db/Transaction.h"

#include "platform/db/Database.h"
#include "platform/db/Internal.h"

namespace kavorin::db {

namespace {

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
    --conn_->transactionDepth;
    conn_->FinishStreams();  // a list read inside the transaction keeps the rows it saw
    if (level_ == 0)
        conn_->engine->Commit();
    else
        conn_->engine->Execute("RELEASE kv_sp" + std::to_string(level_));
}

void Transaction::Rollback() {
    if (!active_) return;
    active_ = false;
    --conn_->transactionDepth;
    conn_->FinishStreams();
    if (level_ == 0) {
        conn_->engine->Rollback();
    } else {
        const std::string sp = "kv_sp" + std::to_string(level_);
        conn_->engine->Execute("ROLLBACK TO " + sp + "; RELEASE " + sp);
    }
}

}  // namespace kavorin::db
