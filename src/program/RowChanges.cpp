/*
 * Reads the change counter and writes a loaded row back only while the stored counter still equals
 * the loaded value. The select overload opens the one row within its own transaction and hands it
 * to the recordset overload, whose transaction nests in it.
 */
#include "program/RowChanges.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

namespace kavorin::program {

std::int64_t ChangeCountOf(const db::Recordset& rs) {
    // A null counter counts as 0, like a table without the column.
    if (!rs.HasField(kChangeCounter) || rs.IsNull(kChangeCounter)) return 0;
    return rs.Integer(kChangeCounter);
}

RowSave SaveLoadedRow(const db::Database& db, db::Recordset& row, std::int64_t loaded,
                      const std::function<void(db::Recordset&)>& write) {
    db::Transaction tx(db);
    row.Edit();
    write(row);
    // The comparison with the loaded counter is part of the update itself; the trigger raises
    // the counter, and the row read back after the write carries it.
    switch (row.UpdateWhile(kChangeCounter, db::Value(loaded))) {
        case db::Recordset::GuardedUpdate::Gone:
            return {RowSaveResult::Missing, 0};
        case db::Recordset::GuardedUpdate::Changed:
            return {RowSaveResult::ChangedElsewhere, ChangeCountOf(row)};
        case db::Recordset::GuardedUpdate::WrittenBefore:
            return {RowSaveResult::SavedBefore, ChangeCountOf(row)};
        case db::Recordset::GuardedUpdate::Written:
            break;
    }
    // Only a Written update reaches the commit; each earlier return leaves the transaction
    // uncommitted.
    tx.Commit();
    return {RowSaveResult::Saved, ChangeCountOf(row)};
}

RowSave SaveLoadedRow(const db::Database& db, std::string_view select, std::int64_t loaded,
                      const std::function<void(db::Recordset&)>& write) {
    db::Transaction tx(db);
    db::Recordset row = db.OpenRecordset(select);
    if (row.Eof()) return {RowSaveResult::Missing, 0};
    const RowSave saved = SaveLoadedRow(db, row, loaded, write);
    // The outer transaction commits only a Saved result; SavedBefore and the refusals return
    // uncommitted.
    if (saved.Saved()) tx.Commit();
    return saved;
}

}  // namespace kavorin::program
