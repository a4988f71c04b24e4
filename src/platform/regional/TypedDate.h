#pragma once
// The reading of a date as people type it in the Turkish locale: the one grammar of typed dates.
// The screens read their date boxes through it (common/Dates.h) and the database layer stores a
// date field's text through it (Recordset::SetDate), so a text that one calls a date the other
// stores as that date.

#include <optional>
#include <string>
#include <string_view>

#include "platform/regional/Regional.h"

namespace kavorin::regional {

// What a typed date text holds.
struct TypedDate {
    DateTime value;          // a time alone stands on 30.12.1899, the day from which times count
    bool hasDate = false;    // a day, month and year were written (else a time alone)
    bool hasTime = false;    // a time was written
    bool shortYear = false;  // the year was written with one or two digits

    bool operator==(const TypedDate&) const = default;
};

// Reads a typed date; nullopt when the text is none. The grammar:
// - a date: day, month and year, separated by ".", "/" or "-" (the same sign both times); day
//   and month of one or two digits; the year of four digits (0100 to 9999) or of one or two
//   (00 to 29 are 2000 to 2029, 30 to 99 are 1930 to 1999); or a four-digit year first
//   (2024-03-05, 2024.3.5);
// - optionally followed, after one or more blanks, by a time H:MM or H:MM:SS (each part of one
//   or two digits, hours 0 to 23);
// - or a time alone.
// Blanks around the text are ignored. No part carries a sign; 29 February only in a leap year.
std::optional<TypedDate> ReadTypedDate(std::string_view text);

// The text a date is stored as: ISO "YYYY-MM-DD", followed by " HH:MM:SS" unless the time is
// midnight (a date and its midnight are one value, as a date box shows them).
std::string StoredDateText(const DateTime& value);

}  // namespace kavorin::regional
