#include "program/RowChanges.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

namespace kavorin::program {

std::int64_t ChangeCountOf(const db::Recordset& rs) {
    if (!rs.HasField(kChangeCounter) || rs.IsNull(kChangeCounter)) return 0;
    return rs.Integer(kChangeCounter);
}

RowSave SaveLoadedRow(const db::Database& db, std::string_view select, std::int64_t loaded,
                      const std::function<void(db::Recordset&)>& write) {
    // The transaction holds the write lock from its start, so no other workstation can change
    // the row between the comparison and the update.
    db::Transaction tx(db);
    db::Recordset rs = db.OpenRecordset(select);
    if (rs.Eof()) return {RowSaveResult::Missing, 0};
    if (const std::int64_t now = ChangeCountOf(rs); now != loaded)
        return {RowSaveResult::ChangedElsewhere, now};
    rs.Edit();
    write(rs);
    rs.Update();
    // The trigger raised the counter in the file; read it back.
    const std::int64_t after = ChangeCountOf(db.OpenRecordset(select));
    tx.Commit();
    return {RowSaveResult::Saved, after};
}

}  // namespace kavorin::program
