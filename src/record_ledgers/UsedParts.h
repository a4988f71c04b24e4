#pragma once
// Parts used on a service record: taking a part out of stock for the record and putting a used
// part back. Each is one transaction over the part's stock count (`Parca.paradet`), its movement
// row (`parcahar`) and the used-part row (`raporlar`): either all three are written or none.

#include <cstdint>
#include <string>
#include <string_view>

#include "program/StockLedger.h"

namespace kavorin::db {
class Database;
class Recordset;
}  // namespace kavorin::db

namespace kavorin::record_ledgers {

// The unit price charged for a part: the sale price for a walk-in customer (the dealer box reads
// "MUSTERI" once Turkish letters are made plain), the dealer price for anything else, an empty
// dealer box included.
double ChargedPrice(std::string_view dealerText, double salePrice, double dealerPrice);

struct PartUse {
    std::int64_t partId = 0;  // Parca.parcaid
    std::string code;         // as listed
    std::string name;
    int quantity = 1;
    double price = 0;          // charged
    double purchasePrice = 0;  // paralfiyat as listed
    std::string recordNo;      // the record number as text, trimmed
    bool warranted = false;
    std::string user;
    std::string today;  // dd.MM.yyyy
};

enum class UseResult { Written, PartMissing };

// Lowers the part's count by the quantity (no shortage check), adds the "CIKIS" movement row and
// the used-part row. PartMissing writes nothing. A database failure throws db::DbError after the
// transaction has been rolled back.
UseResult UsePartOnRecord(const db::Database& db, const PartUse& use);

struct PartReturn {
    std::int64_t usedPartId = 0;  // raporlar.raporid
    std::string recordNo;         // trimmed
    bool warranted = false;
    std::string user;
    std::string today;
};

enum class ReturnResult { Written, AlreadyGone };

// Puts a used part back: raises the part's count by the used quantity (a part no longer in
// stock keeps no count and the movement row records 0 and 0), adds the "GIRIS" movement row and
// deletes the used-part row. A used-part row that is gone already (removed at another
// workstation) writes nothing, so stock is never returned twice. Throws db::DbError after a
// rollback.
ReturnResult ReturnUsedPart(const db::Database& db, const PartReturn& back);

// The return of one used-part row inside the ledger's transaction: the part's count raised by
// the used quantity (kept when the part was deleted from stock), and the "GIRIS" movement row
// to add. The invoice number stays empty: the used-part row holds none.
program::StockMovement ReturnMovement(program::StockLedger& ledger, const db::Recordset& used,
                                      const std::string& recordNo, bool warranted);

}  // namespace kavorin::record_ledgers
