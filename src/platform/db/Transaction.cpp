#include "platform/db/Transaction.h"

#include "platform/db/Database.h"
#include "platform/db/Internal.h"

namespace kavorin::db {

Transaction::Transaction(const Database& db) : conn_(db.connection()) {
    if (!conn_) throw DbError(DbErrorCode::NotOpen, "Veri tabanı açık değil");
    level_ = conn_->transactionDepth;
    if (level_ == 0)
        Exec(conn_->db, "BEGIN IMMEDIATE");
    else
        Exec(conn_->db, ("SAVEPOINT kv_sp" + std::to_string(level_)).c_str());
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
        Exec(conn_->db, "COMMIT");
    else
        Exec(conn_->db, ("RELEASE kv_sp" + std::to_string(level_)).c_str());
}

void Transaction::Rollback() {
    if (!active_) return;
    active_ = false;
    --conn_->transactionDepth;
    conn_->FinishStreams();
    if (level_ == 0) {
        Exec(conn_->db, "ROLLBACK");
    } else {
        const std::string sp = "kv_sp" + std::to_string(level_);
        Exec(conn_->db, ("ROLLBACK TO " + sp + "; RELEASE " + sp).c_str());
    }
}

}  // namespace kavorin::db
