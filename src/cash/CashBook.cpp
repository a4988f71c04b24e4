/*
 * Holds the plain helpers the cash screens call: payment code and list text lookups over
 * kPaymentKinds, the one-row insert into Kasa, the month list query and its caption, and the
 * conversions of list amount cells. None of these helpers keeps state. Each reads only its
 * arguments, the table of kinds or the database handed in.
 */
#include "cash/CashBook.h"

#include <cstdio>

#include "common/Numbers.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/ListFigure.h"

namespace kavorin::cash {

// Searches the three kinds by exact, case-sensitive text, so an unmatched text gives an empty
// code, including the empty text of a list with nothing chosen.
std::string PaymentCode(std::string_view listText) {
    for (const PaymentKind& k : kPaymentKinds)
        if (k.listText == listText) return std::string(k.code);
    return {};
}

// An unknown code comes back unchanged, so a list cell holding an unexpected code still shows that
// code.
std::string PaymentText(std::string_view code) {
    for (const PaymentKind& k : kPaymentKinds)
        if (k.code == code) return std::string(k.listText);
    return std::string(code);
}

void AddPaymentKinds(forms::ComboBox& list) {
    for (const PaymentKind& k : kPaymentKinds) list.AddItem(k.listText);
}

void AddCashEntry(const db::Database& db, const CashEntry& entry) {
    // A query that finds no row: the recordset only adds.
    db::Recordset rows(db, "SELECT * FROM Kasa WHERE kasaid = 0");
    // AddNew opens the new row, the seven Set calls fill its columns from the entry, and Update
    // writes it.
    rows.AddNew();
    rows.Set("kasauser", entry.user);
    rows.SetDate("kasatarih", entry.date);
    rows.Set("kasatutar", entry.amount);
    rows.Set("kasabilgi", entry.note);
    rows.Set("kasaislem", entry.kind);
    rows.Set("kasaturu", entry.type);
    rows.Set("kasaodeme", entry.payment);
    rows.Update();
}

std::string DayText(const forms::DateTime& value) {
    char text[16];
    // The 16-byte buffer holds dd.MM.yyyy and its terminator (11 bytes) for four-digit years; for
    // example, day 3, month 7, year 2024 gives 03.07.2024.
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", value.day, value.month, value.year);
    return text;
}

// For example, kind GELIR, month 3, year 2024 filters on kasaislem ='GELIR' AND MONTH(kasatarih)=3
// AND YEAR(kasatarih)=2024.
std::string MonthListQuery(std::string_view kind, int month, int year) {
    return "SELECT kasaid,kasaislem,kasatarih,kasauser,kasaturu,kasatutar,kasaodeme,kasabilgi "
           "FROM Kasa WHERE kasaislem ='" +
           std::string(kind) + "' AND MONTH(kasatarih)=" + std::to_string(month) +
           " AND YEAR(kasatarih)=" + std::to_string(year) + " ORDER BY kasaid Desc";
}

std::string MonthCaption(int year, int month, std::string_view entries,
                         std::optional<double> total) {
    // With no total, the text after "Toplam :" is a space followed by kUnreadFigure.
    return std::to_string(year) + " Yılı " + std::to_string(month) + ". Ay " +
           std::string(entries) + " - Toplam :" +
           forms::FigureText(
               total, [](double v) { return common::Str(v) + " TL"; },
               " " + std::string(forms::kUnreadFigure));
}

std::string GroupedAmountText(std::string_view cell) {
    return common::FormatForDisplay(cell, "#,##0.00");
}

// Reads the grouped text back with the regional separators and rounds it to kuruş, so a list total
// adds what the cells show. A text that cannot be read counts as 0, and a value RoundToKurus
// cannot round is kept as read.
double ShownAmount(std::string_view formatted) {
    const auto value = common::ReadRegional(formatted);
    return value ? common::RoundToKurus(*value).value_or(*value) : 0;
}

// The role is the character at index 59. A rights string shorter than 60 characters never makes a
// manager, and nothing past its end is read.
bool IsManager(const forms::ProgramGlobals& globals) {
    return globals.gUserRights.size() >= 60 &&
           (globals.gUserRights[59] == '1' || globals.gUserRights[59] == '3');
}

}  // namespace kavorin::cash
