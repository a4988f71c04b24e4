#include "dealers/DealerPayment.h"

#include <cstdint>

#include "common/Numbers.h"
#include "common/Utf8.h"
#include "dealers/DealerData.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"

namespace kavorin::dealers {

namespace {

// How the cash book books a payment on a record: normal service or on-site service, as the
// record's own payments dialog books it.
struct Booking {
    const char* islem;
    const char* turu;
    const char* note;
};
constexpr Booking kNormalBooking{"NSG", "NORMAL SERVIS",
                                 "NORMAL SERVİS ÖDEME GİRİŞİ (C.H.Ö) - KN : "};
constexpr Booking kOnSiteBooking{"DSG", "DIS SERVIS", "DIŞ SERVİS ÖDEME GİRİŞİ (C.H.Ö) - KN : "};

double Amount(std::int64_t kurus) {
    return static_cast<double>(kurus) / 100.0;
}

// The note with one more record: its number and the amount it received.
void AppendEntry(std::string& note, std::int64_t record, std::int64_t kurus) {
    note = common::Trimmed(note) + " " + std::to_string(record) + " ( " +
           InvariantNumber(Amount(kurus)) + " ) - ";
}

}  // namespace

double DealerRemaining(const db::Database& database, const std::string& dealer) {
    db::Recordset sum(database,
                      "SELECT SUM(kalan) FROM Kayit WHERE Gelyer='" + db::SqlText(dealer) + "';");
    return sum.Eof() ? 0 : sum.Number(0);
}

std::optional<std::string> RecordDealerPayment(const db::Database& database,
                                               const DealerPayment& payment) {
    // The screen refuses an amount that does not fit; nothing is booked for one.
    const std::int64_t amount = common::ToKurus(payment.amount).value_or(0);
    db::Transaction transaction(database);
    std::string note = kNotSpreadNote;
    if (payment.spread) {
        note = kSpreadNoteHead;
        // Read again inside the transaction: the records the user saw may be paid by now.
        if (!(DealerRemaining(database, payment.dealer) > 0)) return std::nullopt;
        db::Recordset cash(database, "SELECT * FROM Kasa WHERE kasaid = 0;");
        db::Recordset records(
            database,
            "SELECT Gelyer,Kayitno,adsoy,SeriNo,Marka,Model,Geltar,toplam,odenen,kalan,"
            "Onarbittar,Teslimtar,gseveservis FROM Kayit Where kalan > 0 AND Gelyer='" +
                db::SqlText(payment.dealer) + "' ORDER BY Kayitno;");
        std::int64_t rest = amount;
        for (; !records.Eof() && rest > 0; records.MoveNext()) {
            // What the record owes is its stored remaining amount, what was put on the account;
            // its total is never looked at.
            const auto owed = common::ToKurus(records.Number("kalan"));
            const auto before = common::ToKurus(records.Number("odenen"));
            // A record whose amounts the program cannot keep to the kuruş is left alone.
            if (!owed || !before) continue;
            const std::int64_t remaining = *owed;
            const std::int64_t paid = *before;
            const std::int64_t received = rest >= remaining ? remaining : rest;
            const std::int64_t record = records.Integer("Kayitno");
            records.Edit();
            records.Set("odenen", Amount(paid + received));
            records.Set("kalan",
                        received == remaining ? db::Value() : Amount(remaining - received));
            records.Update();
            rest -= received;
            if (received == 0) continue;  // a remainder below half a kuruş: closed, nothing paid
            const Booking& booking = records.Bool("gseveservis") ? kOnSiteBooking : kNormalBooking;
            cash.AddNew();
            cash.Set("kasakayno", record);
            cash.SetDate("kasatarih", payment.date);
            cash.Set("kasatutar", Amount(received));
            cash.Set("kasauser", payment.user);
            cash.Set("kasaodeme", payment.kindLetter);
            cash.Set("kasaislem", std::string(booking.islem));
            cash.Set("kasaturu", std::string(booking.turu));
            cash.Set("kasabilgi", std::string(booking.note) + std::to_string(record));
            cash.Update();
            AppendEntry(note, record, received);
        }
    }
    db::Recordset payments(database, "SELECT * FROM carihesap WHERE chkn = 0;");
    payments.AddNew();
    payments.Set("chgelyer", payment.dealer);
    payments.SetDate("chtarih", payment.date);
    payments.Set("chodenen", Amount(amount));
    payments.Set("chuser", payment.user);
    payments.Set("chodesek", payment.kind);
    payments.Set("chack", note);
    payments.Update();
    transaction.Commit();
    return note;
}

}  // namespace kavorin::dealers
