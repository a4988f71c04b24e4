#pragma once

#include <cstddef>
#include <memory>

namespace kavorin::db {

class Database;
struct Connection;

// One transaction on a database, as a scope: begins on construction, Commit() makes its writes
// permanent, and leaving the scope without Commit() (a failure, an exception) rolls every write
// back. Nested scopes on one database use save points.
//
// Commit() throws DbError when the engine refuses it: nothing is written then, unless the
// number is DbErrorCode::OutcomeUnknown (the server's answer to the COMMIT was lost). The rows
// that the guarded writes of such a transaction wrote are remembered, so that a later guarded
// write of one of them can tell the transaction's own write, stored, from another's change
// (Recordset::UpdateWhile).
//
//     Transaction tx(db);
//     ... recordset writes ...
//     tx.Commit();
class Transaction {
  public:
    explicit Transaction(const Database& db);
    // On a connection of the layer (a recordset's write that runs in a transaction of its own).
    explicit Transaction(std::shared_ptr<Connection> conn);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();
    void Rollback();
    bool Active() const { return active_; }

  private:
    std::shared_ptr<Connection> conn_;
    int level_ = 0;
    std::size_t guardedWrites_ = 0;  // the connection's guarded writes before this one began
    bool active_ = false;
};

}  // namespace kavorin::db
