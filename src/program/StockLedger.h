#pragma once
// The parts stock as every writer changes it: the parts master `Parca` (one row per part with its
// prices and its stock count) and the movement log `parcahar` (one row for every change of a
// count, for the definition and for the deletion of a part). Every screen that writes a part or a
// count goes through one StockLedger, which holds one transaction: the part row and its movement
// row are written together or not at all.
//
//   program::StockLedger ledger(db, program::StampOf(app));
//   const auto change = ledger.MoveCount(partId, +3);
//   if (!change) ...  // the part is gone
//   ledger.AddMovement(program::Movement(program::StockOperation::Entry, *change, "..."));
//   ledger.Commit();

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "program/RowChanges.h"

namespace kavorin::forms {
class App;
}

namespace kavorin::program {

// One row of the parts master. Counts are whole numbers of any size, negative ones included.
struct Part {
    std::int64_t id = 0;  // parcaid, given by the database
    std::string code;     // parcakodu
    std::string name;     // parcaadi
    double purchasePrice = 0;
    double dealerPrice = 0;
    double salePrice = 0;
    std::int64_t count = 0;  // paradet
    bool warnAtMinimum = false;
    std::int64_t minimum = 0;
    std::string drawer;            // parkutu
    std::int64_t changeCount = 0;  // degsay, as read (RowChanges.h)
};

// The operations that write the stock, each with its kind of movement, its party and its fixed
// description.
enum class StockOperation {
    Definition,        // a new part is defined
    Entry,             // a plain stock entry
    Exit,              // a plain stock exit, to a dealer, a technician or elsewhere
    Deletion,          // a part is deleted
    UseOnRecord,       // a part is used on a service record
    ReturnFromRecord,  // a used part is taken off a service record
    Purchase,          // one line of a parts purchase
    Sale,              // one line of a parts sale
    LineDeletion,      // a line is deleted from a purchase or sale invoice
};

// Who and when: the day of the movement (dd.MM.yyyy) and the signed-in user.
struct MovementStamp {
    std::string today;
    std::string user;
};
// The program's clock day and the signed-in user.
MovementStamp StampOf(const forms::App& app);

// One movement row. Fields left empty (nullopt) stay unset in the log.
struct StockMovement {
    std::string kind;  // "GIRIS" or "CIKIS"
    std::string code;
    std::string name;
    double before = 0;
    double quantity = 0;
    double after = 0;
    std::optional<std::string> invoiceNo;  // pharfatno
    std::optional<std::string> recordNo;   // pharcihazno
    bool warranted = false;                // phargarcihaz
    std::optional<std::string> party;      // pharkodu: "CIHAZ", "BAYI", "TEKNISYEN", "DIGER", ...
    std::string detail;                    // phardetay
    std::optional<double> price;           // pharfiyat
    std::optional<std::string> serialNo;   // pharserno
};

// A count before and after a change, with the part's code and name as stored.
struct CountChange {
    std::string code;
    std::string name;
    std::int64_t before = 0;
    std::int64_t quantity = 0;
    std::int64_t after = 0;
};

// The movement of an operation with its kind, party and fixed description filled in and the
// counts of the change; the caller adds what is its own (a typed description, the record number).
StockMovement Movement(StockOperation op, const CountChange& change);

// The fixed descriptions of the operations (some with Turkish letters, some without).
namespace StockText {
inline constexpr std::string_view Defined = "PARCA TANIMLAMASI YAPILDI";
inline constexpr std::string_view Entered = "PARÇA GİRİŞİ YAPILDI";
inline constexpr std::string_view Exited = "PARÇA ÇIKIŞI YAPILDI";
inline constexpr std::string_view Deleted = "PARCA STOKTAN SILINDI";
inline constexpr std::string_view Used = "CIHAZA PARCA KULLANILDI";
inline constexpr std::string_view Returned = "CIHAZDAN PARCA SILINDI";
}  // namespace StockText

class StockLedger {
  public:
    // Begins the transaction (throws db::DbError when the database is not open).
    StockLedger(const db::Database& db, MovementStamp stamp);
    StockLedger(const StockLedger&) = delete;
    StockLedger& operator=(const StockLedger&) = delete;

    // The part of that key or of exactly that code (the database's text equality, which ignores
    // letter case); nothing when none.
    std::optional<Part> FindPart(std::int64_t id) const;
    std::optional<Part> FindPartByCode(std::string_view code) const;

    // Adds a part row (its count included) and gives its key.
    std::int64_t AddPart(const Part& part);
    // Writes the part's master data: name, prices, the minimum-stock warning, the minimum stock
    // and the drawer, only while the part is as it was read (its change count); neither the code
    // nor the count changes. Nothing is written when the part changed since or is gone.
    RowSave UpdatePart(const Part& part);
    // Changes the stored count by `delta`; nothing when the part is gone.
    std::optional<CountChange> MoveCount(std::int64_t id, std::int64_t delta);
    // Deletes the part and gives the row as it was stored; nothing when it was gone already.
    std::optional<Part> DeletePart(std::int64_t id);
    // Adds one movement row with today's date and the user.
    void AddMovement(const StockMovement& movement);

    // Makes every write permanent; leaving without it writes nothing.
    void Commit() { transaction_.Commit(); }

    const db::Database& Db() const { return db_; }

  private:
    const db::Database& db_;
    MovementStamp stamp_;
    db::Transaction transaction_;
};

// The part of a recordset row on `Parca` (Null fields read as 0 and "").
Part PartOf(const db::Recordset& row);

}  // namespace kavorin::program
