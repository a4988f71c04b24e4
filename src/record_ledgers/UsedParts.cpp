/*
 * Takes parts out of stock for a service record and puts used parts back, through one
 * program::StockLedger per call. UsePartOnRecord lowers the count, adds the movement row and
 * appends a raporlar row. ReturnUsedPart finds the raporlar row by its id and lets ReturnMovement
 * raise the count and build the movement, then deletes the row. Each function commits the ledger
 * only after all of its writes, and an early return never reaches the commit.
 */
#include "record_ledgers/UsedParts.h"

#include <cmath>

#include "common/Text.h"
#include "common/Utf8.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "program/StockLedger.h"
#include "record_ledgers/LedgerSupport.h"

namespace kavorin::record_ledgers {

double ChargedPrice(std::string_view dealerText, double salePrice, double dealerPrice) {
    // Only the upper-cased text "MUSTERI" picks the sale price: "musteri" gives salePrice, while
    // "" or a dealer's name gives dealerPrice.
    return common::AsciiUpper(dealerText) == "MUSTERI" ? salePrice : dealerPrice;
}

UseResult UsePartOnRecord(const db::Database& db, const PartUse& use) {
    program::StockLedger ledger(db, {use.today, use.user});
    // The quantity is negated so that the count goes down. An empty result means the part is not
    // there, and the function returns before any row is added or committed.
    const auto change = ledger.MoveCount(use.partId, -use.quantity);
    if (!change) return UseResult::PartMissing;
    program::StockMovement move = program::Movement(program::StockOperation::UseOnRecord, *change);
    move.code = common::Trimmed(use.code);
    move.name = common::Trimmed(use.name);
    move.recordNo = use.recordNo;
    move.warranted = use.warranted;
    move.price = use.price;
    ledger.AddMovement(move);

    // The query only opens the table for adding. The new row takes all of its values from the Set
    // calls below.
    db::Recordset used = db.OpenRecordset("SELECT * FROM raporlar WHERE rapkn='ABC';");
    used.AddNew();
    used.Set("rapparkodu", common::Trimmed(use.code));
    used.Set("rapadet", use.quantity);
    used.Set("rapucret", use.price);
    used.Set("rapac", common::Trimmed(use.name));
    used.Set("rapkn", use.recordNo);
    used.Set("rapalfiyat", use.purchasePrice);
    used.Set("rapparno", use.partId);
    used.Update();
    // The commit comes after both rows are written, so the count change, the movement and the
    // used-part row are committed together.
    ledger.Commit();
    return UseResult::Written;
}

ReturnResult ReturnUsedPart(const db::Database& db, const PartReturn& back) {
    program::StockLedger ledger(db, {back.today, back.user});
    db::Recordset used = db.OpenRecordset(
        "SELECT * FROM raporlar WHERE raporid=" + std::to_string(back.usedPartId) + ";");
    // A row that is gone returns before any count is raised, so stock is not returned twice.
    if (used.Eof()) return ReturnResult::AlreadyGone;
    // The movement is built and the count raised before the row is deleted, because ReturnMovement
    // reads the row's fields.
    ledger.AddMovement(ReturnMovement(ledger, used, back.recordNo, back.warranted));
    used.Delete();
    ledger.Commit();
    return ReturnResult::Written;
}

program::StockMovement ReturnMovement(program::StockLedger& ledger, const db::Recordset& used,
                                      const std::string& recordNo, bool warranted) {
    const std::int64_t quantity = used.Integer("rapadet");
    // A part deleted from stock meanwhile keeps no count: the row records 0 before and after.
    program::CountChange change{{}, {}, 0, quantity, 0};
    // A null part id, or a part that MoveCount cannot find, keeps the zero change above. For
    // example, a row with rapadet 3 and no part still yields a movement carrying quantity 3, with
    // 0 before and after.
    if (!used.IsNull("rapparno")) {
        if (auto moved = ledger.MoveCount(used.Integer("rapparno"), quantity)) change = *moved;
    }
    program::StockMovement move =
        program::Movement(program::StockOperation::ReturnFromRecord, change);
    move.code = common::Trimmed(used.Text("rapparkodu"));
    move.name = common::Trimmed(used.Text("rapac"));
    move.recordNo = recordNo;
    move.warranted = warranted;
    // The price is the one charged when the part was used, as stored in the row.
    move.price = used.Number("rapucret");
    return move;
}

}  // namespace kavorin::record_ledgers
