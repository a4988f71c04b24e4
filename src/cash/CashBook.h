#pragma once
// The cash book (`Kasa`) as the cash screens share it: the payment kinds with their codes and
// texts, the row a hand entry or a posting adds, the month list of one kind of entry and its
// caption, and the amount texts of the lists.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/forms/DateTime.h"
#include "platform/forms/Globals.h"

namespace kavorin::db {
class Database;
}
namespace kavorin::forms {
class ComboBox;
}

namespace kavorin::cash {

// A payment kind: the stored code, the text of the cash screens' lists and the caption of the
// invoice postings' option button.
struct PaymentKind {
    std::string_view code;
    std::string_view listText;
    std::string_view optionCaption;
};
inline constexpr std::array<PaymentKind, 3> kPaymentKinds{{
    {"P", "NAKIT ODEME", "Nakit Ödeme"},
    {"K", "KREDI KARTI", "Kredi Kartı"},
    {"B", "BANKA", "Banka Havale"},
}};

// The code of a list text ("BANKA" -> "B"); "" for any other text.
std::string PaymentCode(std::string_view listText);
// The list text of a code ("P" -> "NAKIT ODEME"); any other code as it stands.
std::string PaymentText(std::string_view code);
// Adds the three list texts to a payment kind list (the list sorts them).
void AddPaymentKinds(forms::ComboBox& list);

// One row of the cash book as a writer adds it; `kasakayno` stays empty.
struct CashEntry {
    std::string date;  // dd.MM.yyyy
    std::string user;
    double amount = 0;
    std::string note;
    std::string kind;  // "GELIR" or "GIDER"
    std::string type;
    std::string payment;  // "P", "K" or "B"
};

// Adds the row (throws db::DbError when the database refuses it).
void AddCashEntry(const db::Database& db, const CashEntry& entry);

// The short date text dd.MM.yyyy of a picker's value.
std::string DayText(const forms::DateTime& value);

// The entries of one kind ("GELIR" or "GIDER") of a month, newest first, with the eight columns
// of the entry screens' month lists.
std::string MonthListQuery(std::string_view kind, int month, int year);

// The list frame's caption: "2024 Yılı 3. Ay Gelir Girişleri - Toplam : 1234.5 TL"; without a
// total (the list could not be read) "... - Toplam : Okunamadı".
std::string MonthCaption(int year, int month, std::string_view entries,
                         std::optional<double> total);

// An amount of a list cell ("1234,5") in the list format "#,##0.00" ("1.234,50"), and the
// amount it shows (rounded to kuruş; a text that is no number is 0).
std::string GroupedAmountText(std::string_view cell);
double ShownAmount(std::string_view formatted);

// The signed-in user is a manager (role "1", or "3": technician and manager).
bool IsManager(const forms::ProgramGlobals& globals);

}  // namespace kavorin::cash
