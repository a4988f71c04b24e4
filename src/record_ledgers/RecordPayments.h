#pragma once
// The paid and remaining amounts of a service record (`Kayit.odenen`, `Kayit.kalan`) as the
// record's cash book rows give them. A screen that books money onto a record, or takes a payment
// off it, writes the cash book row and these two amounts in one transaction, so that no failure
// in between leaves the record's paid amount apart from its payments.
//
//   db::Transaction tx(db);
//   ... add or delete the record's Kasa row ...
//   SettleRecordPayments(db, record);
//   tx.Commit();

#include <optional>

#include "platform/db/Database.h"
#include "program/RecordNumber.h"

namespace kavorin::record_ledgers {

struct RecordPaid {
    double paid = 0;
    double remaining = 0;
};

// The sum of the record's cash book rows (0 when it has none). Throws db::DbError when the cash
// book cannot be read.
double CashBookSum(const db::Database& db, program::RecordNumber record);

// The payment computation's amounts for a record of total `total` whose cash book holds
// `booked`: the paid amount and the total less it (to the kuruş), each 0 when not above 0. Only
// the computation (after a payment, its deletion or a posting to the account) puts a remaining
// amount on a record; the record's save writes back what it left.
RecordPaid PaidAndRemaining(double total, double booked);

// Sums the record's cash book and writes the amounts against the record's total as it is stored
// then (never a total a screen shows, which another workstation may have changed since); gives
// them, or nothing when the record is gone. Throws db::DbError when the database refuses (in the
// caller's transaction: nothing stays).
std::optional<RecordPaid> SettleRecordPayments(const db::Database& db,
                                               program::RecordNumber record);

}  // namespace kavorin::record_ledgers
