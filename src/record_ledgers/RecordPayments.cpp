/*
 * Works out a record's paid and remaining amounts from its Kasa rows and writes them into its
 * Kayit row. SettleRecordPayments reads the stored total, sums the cash book with CashBookSum, and
 * splits the result with PaidAndRemaining.
 */
#include "record_ledgers/RecordPayments.h"

#include "common/Numbers.h"
#include "platform/db/Recordset.h"

namespace kavorin::record_ledgers {

double CashBookSum(const db::Database& db, program::RecordNumber record) {
    const db::Recordset sum =
        db.OpenRecordset("SELECT SUM(kasatutar) FROM Kasa WHERE kasakayno =" + record.Text() + ";");
    return sum.Eof() ? 0.0 : sum.Number(0);
}

RecordPaid PaidAndRemaining(double total, double booked) {
    const double rest = total - booked;
    // Example: total 150.50 and booked 50.25 give paid 50.25 and remaining 100.25. Total 100 and
    // booked 120 give paid 120 and remaining 0. A rest that cannot be rounded is kept as it is.
    const double remaining = rest > 0 ? common::RoundToKurus(rest).value_or(rest) : 0;
    return {booked > 0 ? booked : 0, remaining};
}

std::optional<RecordPaid> SettleRecordPayments(const db::Database& db,
                                               program::RecordNumber record) {
    db::Recordset rs = db.OpenRecordset(
        "SELECT Kayitno,toplam,odenen,kalan FROM Kayit WHERE Kayitno=" + record.Text() + ";");
    if (rs.Eof()) return std::nullopt;
    const RecordPaid amounts = PaidAndRemaining(rs.Number("toplam"), CashBookSum(db, record));
    rs.Edit();
    rs.Set("odenen", amounts.paid);
    rs.Set("kalan", amounts.remaining);
    rs.Update();
    return amounts;
}

}  // namespace kavorin::record_ledgers
