#pragma once
// The parts invoices as the program writes and reads them: the headers `ASFATURA` (one per
// purchase or sale invoice) and their lines `ASPARCA`, with the stock change and the movement
// row of every line in `Parca` and `parcahar`.
//
// A save writes the header, the stock of every line, the movement rows and the lines in one
// transaction: all of it or nothing. The lines carry the key of the header the save wrote (or
// added to), never one looked up afterwards. A new header's open amount is its total until a
// payment is posted; lines added to a header raise its total and its open amount alike.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/db/Database.h"
#include "program/StockLedger.h"

namespace kavorin::stock_invoices {

enum class InvoiceKind { Purchase, Sale };

// "A" for a purchase, "S" for a sale: the stored type of headers and lines.
std::string_view KindCode(InvoiceKind kind);

// One line of an invoice as the screens collect it. The quantity is a whole number of at least 1
// (1 on a line with a serial number).
struct InvoiceLine {
    std::string code;
    std::string name;
    std::int64_t quantity = 1;
    double purchasePrice = 0;
    double dealerPrice = 0;
    double salePrice = 0;
    std::string serialNo;  // empty when the line was not entered piece by piece
};

// The amount a line adds to its invoice: quantity times the purchase price on a purchase, times
// the sale price on a sale, in whole kuruş.
double LineAmount(InvoiceKind kind, const InvoiceLine& line);

// The header fields of a save.
struct InvoiceHeader {
    InvoiceKind kind = InvoiceKind::Purchase;
    std::string firm;         // the supplier firm or the customer, trimmed, at most 50 characters
    std::string number;       // the invoice number, trimmed
    std::string invoiceDate;  // dd.MM.yyyy
    bool invoiced = false;    // false: a retail purchase or sale
};

// The retail defaults: the firm of an entry without a name, and the number of one without a
// number (DateStamp and TimeStamp of the moment: DDMMYYYYHHMMSS).
std::string_view RetailFirm(InvoiceKind kind);
std::string RetailNumber(int year, int month, int day, int hour, int minute, int second);

// A typed firm or customer name as it is stored: trimmed, and when that is longer than 50
// characters, its first 50 characters (counted on the typed text), trimmed.
std::string StoredFirm(std::string_view typed);

// The same-invoice lookup of the saves and the screens' warning, by type, number and firm (the
// database compares the texts without regard to case).
std::string SameInvoiceQuery(InvoiceKind kind, std::string_view number, std::string_view firm);
// The key of the first header found; nothing when there is none.
std::optional<std::int64_t> FindInvoice(const db::Database& db, InvoiceKind kind,
                                        std::string_view number, std::string_view firm);

// Writes the invoice: a new header with the total (open amount = total), or the lines added to
// the header `addTo` (its fields written again, its total and open amount raised by the total);
// then for every line, in order, its stock change, then every movement row, then every line.
// Gives the key of the header. Throws db::DbError on any failure; nothing is written then.
std::int64_t SaveInvoice(const db::Database& db, const program::MovementStamp& stamp,
                         const InvoiceHeader& header, std::span<const InvoiceLine> lines,
                         double total, std::optional<std::int64_t> addTo);

// The serial-number lookups of the screens: a line of that type, part code and serial number.
std::string SerialQuery(InvoiceKind kind, std::string_view code, std::string_view serialNo);
// The invoice number of the first such line; nothing when there is none.
std::optional<std::string> SerialInvoiceNo(const db::Database& db, InvoiceKind kind,
                                           std::string_view code, std::string_view serialNo);

// One stored line with the fields the deletion screen shows.
struct StoredLine {
    std::int64_t id = 0;
    std::string kind;  // aspartip as stored
    std::string code;
    std::string name;
    std::string serialNo;
    std::int64_t quantity = 0;
};

// The result of a line deletion: whether the line was there, and the stock change written.
struct LineDeletion {
    bool deleted = false;
    std::int64_t before = 0;
    std::int64_t quantity = 0;
    std::int64_t after = 0;
};

// Deletes the line `lineId` and reverses its stock change in one transaction: a purchase line
// lowers the part's count by its quantity, a sale line raises it; a line of any other type, or
// of a code the parts master does not hold, changes no count. Writes one "CIKIS" movement row
// with the description "PARCA GIRIS FATURASINDAN SILINDI" or "PARCA SATIS FATURASINDAN SILINDI"
// and the invoice number. Nothing is written when the line is gone. Throws db::DbError.
LineDeletion DeleteInvoiceLine(const db::Database& db, const program::MovementStamp& stamp,
                               std::int64_t lineId, std::string_view invoiceNo);

// "GIRIS" for a purchase line, "SATIS" for a sale line; other types as stored.
std::string LineKindText(std::string_view storedKind);

}  // namespace kavorin::stock_invoices
