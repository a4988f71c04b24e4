/*
 * Keeps the parts master `Parca` and its movement log `parcahar` in step. A fixed table turns each
 * StockOperation into a movement's kind, party and fixed description. The part methods read, add,
 * edit or delete `Parca` rows through `db_`, inside the transaction the constructor begins. A
 * caller changes the row first (AddPart, MoveCount or DeletePart), builds the movement from the
 * result with Movement, writes it with AddMovement and ends with Commit. Leaving without Commit
 * writes none of it.
 */
#include "program/StockLedger.h"

#include <array>

#include "common/Dates.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/forms/App.h"

namespace kavorin::program {

namespace {

// One operation's fixed movement data; kOperations has exactly one row for each of the nine
// StockOperation values.
struct OperationRow {
    StockOperation op;
    const char* kind;
    // A null party leaves StockMovement::party as nullopt, so AddMovement writes nothing to
    // pharkodu.
    const char* party;        // nullptr: unset
    std::string_view detail;  // the fixed description, or the one used when none is typed
    // True gives the movement an empty invoiceNo, so AddMovement writes "" to pharfatno; false
    // leaves it nullopt and the column is not written.
    bool emptyInvoiceNo;      // pharfatno written as an empty text
};

// clang-format off
constexpr std::array kOperations = {
    OperationRow{StockOperation::Definition,       "GIRIS", nullptr, StockText::Defined,  false},
    OperationRow{StockOperation::Entry,            "GIRIS", nullptr, StockText::Entered,  true},
    OperationRow{StockOperation::Exit,             "CIKIS", "DIGER", StockText::Exited,   true},
    OperationRow{StockOperation::Deletion,         "CIKIS", nullptr, StockText::Deleted,  false},
    OperationRow{StockOperation::UseOnRecord,      "CIKIS", "CIHAZ", StockText::Used,     true},
    OperationRow{StockOperation::ReturnFromRecord, "GIRIS", nullptr, StockText::Returned, true},
    OperationRow{StockOperation::Purchase,         "GIRIS", nullptr, "FATURALI GIRIS YAPILDI", false},
    OperationRow{StockOperation::Sale,             "CIKIS", "SATIS", "FATURALI SATIS YAPILDI", false},
    OperationRow{StockOperation::LineDeletion,     "CIKIS", nullptr, "", false},
};
// clang-format on

const OperationRow& RowOf(StockOperation op) {
    // Linear search over the nine rows; the first row whose op matches is returned.
    for (const OperationRow& row : kOperations)
        if (row.op == op) return row;
    // Reached only by a value outside the nine listed operations, which then gets the Definition
    // row ("GIRIS", no party).
    return kOperations.front();
}

std::string PartQuery(std::int64_t id) {
    // The key is an integer formatted by std::to_string, so only digits (and a leading minus)
    // enter the query text.
    return "SELECT * FROM Parca WHERE parcaid = " + std::to_string(id);
}

// Shared by FindPart, MoveCount and DeletePart, which all treat an Eof recordset as a part that is
// gone.
db::Recordset OpenPart(const db::Database& db, std::int64_t id) {
    return db.OpenRecordset(PartQuery(id));
}

// The part's master data, as the part card edits it: the name, the prices, the minimum-stock
// warning, the minimum stock and the drawer.
void SetMasterData(db::Recordset& rs, const Part& p) {
    // The code and the count are left out on purpose: AddPart sets them itself, and UpdatePart
    // must change neither.
    rs.Set("parcaadi", p.name);
    rs.Set("paralfiyat", p.purchasePrice);
    rs.Set("parsatfiyat", p.salePrice);
    rs.Set("parbayifiyat", p.dealerPrice);
    rs.Set("parminuyar", p.warnAtMinimum);
    rs.Set("parminstok", p.minimum);
    rs.Set("parkutu", p.drawer);
}

}  // namespace

MovementStamp StampOf(const forms::App& app) {
    // When the program's clock gives no date, the stamp's day is left as an empty text rather than
    // failing.
    const auto now = common::FromForms(app.Now());
    return {now ? common::DateText(now->date) : std::string(), app.Globals().gUserName};
}

StockMovement Movement(StockOperation op, const CountChange& change) {
    const OperationRow& row = RowOf(op);
    StockMovement m;
    m.kind = row.kind;
    m.code = change.code;
    m.name = change.name;
    // The counts become doubles because the movement row keeps before, quantity and after as
    // doubles.
    m.before = static_cast<double>(change.before);
    m.quantity = static_cast<double>(change.quantity);
    m.after = static_cast<double>(change.after);
    // Example: Exit with before 10, quantity 3, after 7 gives kind "CIKIS", party "DIGER", detail
    // StockText::Exited and an empty invoiceNo; recordNo, price and serialNo stay nullopt for the
    // caller to fill in.
    if (row.party) m.party = row.party;
    m.detail = std::string(row.detail);
    if (row.emptyInvoiceNo) m.invoiceNo = std::string();
    return m;
}

Part PartOf(const db::Recordset& row) {
    Part p;
    p.id = row.Integer("parcaid");
    p.code = row.Text("parcakodu");
    p.name = row.Text("parcaadi");
    p.purchasePrice = row.Number("paralfiyat");
    p.dealerPrice = row.Number("parbayifiyat");
    p.salePrice = row.Number("parsatfiyat");
    p.count = row.Integer("paradet");
    p.warnAtMinimum = row.Bool("parminuyar");
    p.minimum = row.Integer("parminstok");
    p.drawer = row.Text("parkutu");
    // The change count as read is kept so that UpdatePart can refuse to write once another save
    // has changed the row.
    p.changeCount = ChangeCountOf(row);
    return p;
}

// transaction_ is declared after db_ and stamp_, so it is built from a db_ that is already bound;
// reordering the members would change this.
StockLedger::StockLedger(const db::Database& db, MovementStamp stamp)
    : db_(db), stamp_(std::move(stamp)), transaction_(db) {}

std::optional<Part> StockLedger::FindPart(std::int64_t id) const {
    db::Recordset rs = OpenPart(db_, id);
    if (rs.Eof()) return std::nullopt;
    return PartOf(rs);
}

std::optional<Part> StockLedger::FindPartByCode(std::string_view code) const {
    db::Recordset rs =
        db_.OpenRecordset("SELECT * FROM Parca WHERE parcakodu ='" + db::SqlText(code) + "';");
    if (rs.Eof()) return std::nullopt;
    return PartOf(rs);
}

std::int64_t StockLedger::AddPart(const Part& p) {
    db::Recordset rs = db_.OpenRecordset("SELECT * FROM Parca WHERE parcaid = 0");
    rs.AddNew();
    rs.Set("parcakodu", p.code);
    rs.Set("paradet", p.count);
    SetMasterData(rs, p);
    rs.Update();
    return rs.LastKey();
}

RowSave StockLedger::UpdatePart(const Part& p) {
    // SaveLoadedRow gets the row's query and the change count as read; the lambda, which captures
    // p by reference, fills in the master data only for the row it writes.
    return SaveLoadedRow(db_, PartQuery(p.id), p.changeCount,
                         [&](db::Recordset& rs) { SetMasterData(rs, p); });
}

std::optional<CountChange> StockLedger::MoveCount(std::int64_t id, std::int64_t delta) {
    db::Recordset rs = OpenPart(db_, id);
    if (rs.Eof()) return std::nullopt;
    CountChange change;
    change.code = rs.Text("parcakodu");
    change.name = rs.Text("parcaadi");
    change.before = rs.Integer("paradet");
    // The quantity is always the absolute amount, and the direction lies in the operation's kind.
    // Example: delta -3 on a stored 10 gives before 10, quantity 3, after 7. No lower limit is
    // applied, so the count can go below zero.
    change.quantity = delta < 0 ? -delta : delta;
    change.after = change.before + delta;
    // Edit is called before Set so the new count is written to the stored row when Update runs.
    rs.Edit();
    rs.Set("paradet", change.after);
    rs.Update();
    return change;
}

std::optional<Part> StockLedger::DeletePart(std::int64_t id) {
    db::Recordset rs = OpenPart(db_, id);
    if (rs.Eof()) return std::nullopt;
    // The row is read before Delete so the caller still has the stored code, name and count for
    // the deletion's movement.
    Part stored = PartOf(rs);
    rs.Delete();
    return stored;
}

void StockLedger::AddMovement(const StockMovement& m) {
    db::Recordset rs = db_.OpenRecordset("SELECT * FROM parcahar WHERE pharid = 0 ;");
    rs.AddNew();
    // Every movement of one ledger gets the day and user of the stamp passed at construction, not
    // the time of each write.
    rs.SetDate("phartarih", stamp_.today);
    rs.Set("pharuser", stamp_.user);
    rs.Set("phartipi", m.kind);
    rs.Set("pharparkod", m.code);
    rs.Set("pharparad", m.name);
    rs.Set("pharstokadet", m.before);
    rs.Set("pharadet", m.quantity);
    rs.Set("pharkalan", m.after);
    // Each nullopt field is skipped, so its column stays unset in the log.
    if (m.invoiceNo) rs.Set("pharfatno", *m.invoiceNo);
    if (m.recordNo) rs.Set("pharcihazno", *m.recordNo);
    rs.Set("phargarcihaz", m.warranted);
    if (m.party) rs.Set("pharkodu", *m.party);
    rs.Set("phardetay", m.detail);
    if (m.price) rs.Set("pharfiyat", *m.price);
    if (m.serialNo) rs.Set("pharserno", *m.serialNo);
    rs.Update();
}

}  // namespace kavorin::program
