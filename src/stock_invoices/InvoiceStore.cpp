/*
 * Writes and reverses parts invoices on the database. SaveInvoice makes or extends the ASFATURA
 * header through WriteHeader, moves each line's part count through MoveStock, writes one movement
 * row per line from those counts, then writes the ASPARCA lines with the header key, and commits
 * the ledger last. DeleteInvoiceLine removes one ASPARCA row, moves the count back through the
 * same kind of ledger and writes a movement row for it. The query builders pass every typed text
 * through db::SqlText before it goes between quotes.
 */
#include "stock_invoices/InvoiceStore.h"

#include <cstdio>
#include <vector>

#include "common/Numbers.h"
#include "common/Utf8.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"

namespace kavorin::stock_invoices {

namespace {

// A limit in characters, not bytes: StoredFirm counts and cuts on decoded text, so a multi-byte
// letter counts as one.
constexpr std::size_t kFirmLength = 50;

// When RoundToKurus gives nothing, the amount is kept as it was. Every stored total, open amount
// and line amount passes through here.
double Rounded(double amount) {
    return common::RoundToKurus(amount).value_or(amount);
}

// The header: a new row, or the row `id` with its fields written again and its amounts raised.
std::int64_t WriteHeader(const db::Database& db, const program::MovementStamp& stamp,
                         const InvoiceHeader& h, double total, std::optional<std::int64_t> id) {
    // The recordset is opened even for a new header, because AddNew appends on it. Without an id,
    // key 0 is asked for.
    db::Recordset rs = db.OpenRecordset("SELECT * FROM ASFATURA WHERE asfatid = " +
                                        std::to_string(id.value_or(0)));
    // An id whose row is no longer there gives a new header that has this total as its own.
    const bool adding = id && !rs.Eof();
    if (adding) {
        rs.Edit();
    } else {
        rs.AddNew();
    }
    rs.Set("asfattip", std::string(KindCode(h.kind)));
    rs.SetDate("asfatkaytar", stamp.today);
    rs.Set("asfatuser", stamp.user);
    rs.Set("asfatfirma", h.firm);
    rs.Set("asfatfatno", h.number);
    rs.SetDate("asfatfattar", h.invoiceDate);
    if (adding) {
        // Example: a header with total 250 and 50 paid gets lines for 100, so its total becomes
        // 350 and its open amount 300. The paid amount stays as stored.
        const double sum = Rounded(rs.Number("asfattoplam") + total);
        rs.Set("asfattoplam", sum);
        rs.Set("asfatkalan", Rounded(sum - rs.Number("asfatodenen")));
    } else {
        // A new header starts with nothing paid, so its open amount equals its total.
        rs.Set("asfatkalan", Rounded(total));
        rs.Set("asfatodenen", 0.0);
        rs.Set("asfattoplam", Rounded(total));
    }
    rs.Update();
    // The key of a new row is read from LastKey, only after Update has written it.
    return adding ? *id : rs.LastKey();
}

// The stock change of one line: a purchase raises the count (creating a part the master does not
// hold), a sale lowers it (a part the master does not hold changes nothing).
program::CountChange MoveStock(program::StockLedger& ledger, InvoiceKind kind,
                               const InvoiceLine& line) {
    // Before and after start at 0 and change only when a part is created or a count is moved.
    program::CountChange change{line.code, line.name, 0, line.quantity, 0};
    const auto part = ledger.FindPartByCode(line.code);
    if (kind == InvoiceKind::Purchase) {
        // A purchase of an unknown code creates the part with the line's three prices and its
        // quantity as the count. For example, 4 pieces gives before 0 and after 4.
        if (!part) {
            program::Part created;
            created.code = line.code;
            created.name = line.name;
            created.count = line.quantity;
            created.purchasePrice = line.purchasePrice;
            created.salePrice = line.salePrice;
            created.dealerPrice = line.dealerPrice;
            ledger.AddPart(created);
            change.after = line.quantity;
            return change;
        }
        // When MoveCount gives nothing, before and after stay 0 in the change that is returned.
        if (const auto moved = ledger.MoveCount(part->id, line.quantity)) {
            change.before = moved->before;
            change.after = moved->after;
        }
        return change;
    }
    // A sale of a code the ledger does not find moves nothing and leaves before and after at 0.
    // The change is still returned, so its movement row is written.
    if (part) {
        if (const auto moved = ledger.MoveCount(part->id, -line.quantity)) {
            change.before = moved->before;
            change.after = moved->after;
        }
    }
    return change;
}

}  // namespace

std::string_view KindCode(InvoiceKind kind) {
    return kind == InvoiceKind::Purchase ? "A" : "S";
}

double LineAmount(InvoiceKind kind, const InvoiceLine& line) {
    // Example: 3 pieces at a price of 12.50 add 37.50. Only the price of the invoice's side
    // counts.
    const double price = kind == InvoiceKind::Purchase ? line.purchasePrice : line.salePrice;
    return Rounded(static_cast<double>(line.quantity) * price);
}

std::string_view RetailFirm(InvoiceKind kind) {
    return kind == InvoiceKind::Purchase ? "PERAKENDE_GIRIS" : "PERAKENDE_SATIS";
}

std::string RetailNumber(int year, int month, int day, int hour, int minute, int second) {
    char text[32];
    // Day comes first, then month, the four-digit year and the time, each zero-padded, so in-range
    // values give 14 digits.
    std::snprintf(text, sizeof text, "%02d%02d%04d%02d%02d%02d", day, month, year, hour, minute,
                  second);
    return text;
}

std::string StoredFirm(std::string_view typed) {
    // The length is checked on the trimmed text but cut on the typed text, so leading blanks use
    // up places. Typed as 2 blanks and 60 letters, the name is stored as its first 48 letters.
    std::string firm = common::Trimmed(typed);
    if (common::CharCount(firm) > kFirmLength) {
        const std::u32string chars = common::ToU32(typed);
        firm = common::Trimmed(common::ToUtf8(chars.substr(0, kFirmLength)));
    }
    return firm;
}

std::string SameInvoiceQuery(InvoiceKind kind, std::string_view number, std::string_view firm) {
    return "SELECT * FROM ASFATURA WHERE asfattip = '" + std::string(KindCode(kind)) +
           "' AND asfatfatno ='" + db::SqlText(number) + "' AND asfatfirma ='" + db::SqlText(firm) +
           "';";
}

std::optional<std::int64_t> FindInvoice(const db::Database& db, InvoiceKind kind,
                                        std::string_view number, std::string_view firm) {
    db::Recordset rs = db.OpenRecordset(SameInvoiceQuery(kind, number, firm));
    // Only the first matching header is used, even when several share the type, number and firm.
    if (rs.Eof()) return std::nullopt;
    return rs.Integer("asfatid");
}

std::int64_t SaveInvoice(const db::Database& db, const program::MovementStamp& stamp,
                         const InvoiceHeader& header, std::span<const InvoiceLine> lines,
                         double total, std::optional<std::int64_t> addTo) {
    program::StockLedger ledger(db, stamp);
    const std::int64_t id = WriteHeader(db, stamp, header, total, addTo);
    const bool purchase = header.kind == InvoiceKind::Purchase;

    std::vector<program::CountChange> changes;
    changes.reserve(lines.size());
    // Every count moves before any movement row is written. changes[i] belongs to lines[i], which
    // the next loop relies on.
    for (const InvoiceLine& line : lines) changes.push_back(MoveStock(ledger, header.kind, line));

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const InvoiceLine& line = lines[i];
        program::StockMovement move = program::Movement(
            purchase ? program::StockOperation::Purchase : program::StockOperation::Sale,
            changes[i]);
        move.code = line.code;
        move.name = line.name;
        // Only retail saves get a description here. Invoiced ones keep what Movement set.
        if (!header.invoiced)
            move.detail = purchase ? "PERAKENDE GIRIS YAPILDI" : "PERAKENDE SATIS YAPILDI";
        move.price = purchase ? line.purchasePrice : line.salePrice;
        move.invoiceNo = header.number;
        move.serialNo = line.serialNo;
        ledger.AddMovement(move);
    }

    // Opened only to append rows; each line row gets the key id from WriteHeader.
    db::Recordset rs = db.OpenRecordset("SELECT * FROM ASPARCA WHERE asparid = 0;");
    for (const InvoiceLine& line : lines) {
        rs.AddNew();
        rs.Set("aspartip", std::string(KindCode(header.kind)));
        rs.Set("asparfatno", header.number);
        rs.Set("asparfatid", id);
        rs.Set("asparkodu", line.code);
        rs.Set("asparadi", line.name);
        rs.Set("asparadet", line.quantity);
        // Only the price field of the invoice's side is set on the line row.
        if (purchase) {
            rs.Set("asparafiyat", line.purchasePrice);
        } else {
            rs.Set("asparsfiyat", line.salePrice);
        }
        rs.Set("asparserno", line.serialNo);
        rs.Update();
    }
    ledger.Commit();
    return id;
}

std::string SerialQuery(InvoiceKind kind, std::string_view code, std::string_view serialNo) {
    return "SELECT * FROM ASPARCA WHERE aspartip ='" + std::string(KindCode(kind)) +
           "' AND asparkodu ='" + db::SqlText(code) + "' AND asparserno ='" +
           db::SqlText(serialNo) + "';";
}

std::optional<std::string> SerialInvoiceNo(const db::Database& db, InvoiceKind kind,
                                           std::string_view code, std::string_view serialNo) {
    db::Recordset rs = db.OpenRecordset(SerialQuery(kind, code, serialNo));
    if (rs.Eof()) return std::nullopt;
    return rs.Text("asparfatno");
}

std::string LineKindText(std::string_view storedKind) {
    if (storedKind == "A") return "GIRIS";
    if (storedKind == "S") return "SATIS";
    return std::string(storedKind);
}

LineDeletion DeleteInvoiceLine(const db::Database& db, const program::MovementStamp& stamp,
                               std::int64_t lineId, std::string_view invoiceNo) {
    program::StockLedger ledger(db, stamp);
    db::Recordset rs =
        db.OpenRecordset("SELECT * FROM ASPARCA WHERE asparid = " + std::to_string(lineId));
    // A line that is not there gives deleted = false and writes nothing, not even a movement row.
    if (rs.Eof()) return {};
    const std::string kind = rs.Text("aspartip");
    program::CountChange change{common::Trimmed(rs.Text("asparkodu")),
                                common::Trimmed(rs.Text("asparadi")), 0, rs.Integer("asparadet"),
                                0};
    const std::string serialNo = common::Trimmed(rs.Text("asparserno"));
    // The type, code, name, quantity and serial are copied out before Delete, because everything
    // after works from those copies.
    rs.Delete();

    // A purchase line takes its pieces out of the stock again, a sale line puts them back.
    const std::int64_t delta = kind == "A" ? -change.quantity : kind == "S" ? change.quantity : 0;
    // Example: a purchase line of 3 with the part at 10 moves the part to 7. A sale line of 3
    // would move it to 13.
    if (const auto part = ledger.FindPartByCode(change.code); part && delta != 0) {
        if (const auto moved = ledger.MoveCount(part->id, delta)) {
            change.before = moved->before;
            change.after = moved->after;
        }
    } else if (part) {
        change.before = change.after = part->count;
    }
    program::StockMovement move = program::Movement(program::StockOperation::LineDeletion, change);
    move.detail = "PARCA " + LineKindText(kind) + " FATURASINDAN SILINDI";
    move.invoiceNo = common::Trimmed(invoiceNo);
    move.serialNo = serialNo;
    ledger.AddMovement(move);
    ledger.Commit();
    return {true, change.before, change.quantity, change.after};
}

}  // namespace kavorin::stock_invoices
