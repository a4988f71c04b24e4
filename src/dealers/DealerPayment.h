#pragma once
// A dealer's payment on its current account: one `carihesap` row and, when it is spread, the
// dealer's open service records paid in ascending record number, each record that receives money
// getting its paid and remaining amounts raised and lowered and one cash book row. All of it is one
// transaction: a failure writes nothing.

#include <optional>
#include <string>

namespace kavorin::db {
class Database;
}

namespace kavorin::dealers {

struct DealerPayment {
    std::string dealer;  // the `Kayit.Gelyer` text of the dealer, or "MÜŞTERİ"
    std::string date;    // the payment date, dd.MM.yyyy or ISO
    double amount = 0;   // above 0; taken in whole kuruş
    std::string user;
    std::string kind;        // "BANKA", "NAKIT ODEME" or "KREDI KARTI"
    std::string kindLetter;  // "B", "P" or "K", for the cash book
    bool spread = true;      // pay the dealer's open records from it
};

// The note of a spread that paid no record yet, and of a payment that is not spread.
inline constexpr const char* kSpreadNoteHead = "ÖDEMESİ DÜŞÜLEN CİHAZLAR : ";
inline constexpr const char* kNotSpreadNote = "CİHAZLARDAN ÖDEME DÜŞÜLMEMİŞTİR";

// Records the payment and returns its note. A payment to be spread when the dealer has no open
// record left (another computer paid them since the screen read them) is not recorded: nothing
// is written and nothing returned, for the screen to tell. Throws db::DbError when the database
// refuses a step; nothing is then written.
std::optional<std::string> RecordDealerPayment(const db::Database& database,
                                               const DealerPayment& payment);

// The dealer's remaining total: the sum of `kalan` over all of its records (0 for none).
double DealerRemaining(const db::Database& database, const std::string& dealer);

}  // namespace kavorin::dealers
