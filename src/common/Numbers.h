#pragma once
// Number readers and writers of the program. The regional forms are the Turkish ones, whatever the
// host's locale: "," decimal separator, "." grouping.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kavorin::common {

// Leading-number reader: blanks, tabs and line feeds are skipped, then an optional sign, digits,
// an optional "." and decimal digits; reading stops at the first character that cannot continue
// the number. No number reads as 0.
double Val(std::string_view text);

// The text is one or more decimal digits and nothing else (a key that may be joined into SQL).
bool AllDigits(std::string_view text);

// Regional reader: blanks around the number, an optional sign, digits with "." grouping and an
// optional "," with decimals. Grouping stands only between groups of three digits of the whole
// part ("1.234.567,5"). nullopt when the text is no number (empty, letters, two ",", a "." out
// of place such as in "31.02.2024", or too many digits for a double).
std::optional<double> ReadRegional(std::string_view text);
bool IsRegionalNumber(std::string_view text);

// Regional format "0.00", half away from zero: 1234.5 -> "1234,50".
std::string FormatFixed2(double value);
// Regional format "#,##0.00", half away from zero: 1234.5 -> "1.234,50".
std::string FormatGrouped2(double value);
// The display of a masked money box: its raw text in the format "0.00" or "#,##0.00"; a text
// that is no number or no amount that fits (AmountFits), or another format, is shown as it
// stands.
std::string FormatForDisplay(std::string_view text, std::string_view format);

// Plain number text: up to 15 significant digits, regional separator, exponent form for very
// large or small values: 106.2 -> "106,2", 0.5 -> "0,5", 1e20 -> "1E+20".
std::string NumberText(double value);

// Invariant number text with a leading blank for values not below 0, "." as decimal point and no
// zero before it: 12 -> " 12", 0.5 -> " .5", -3.25 -> "-3.25".
std::string Str(double value);

// Rounding to a whole number where a value is converted to one: a half goes to the even number
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfEven(double value);

// The largest amount of money the program keeps exact to the kurus: 15 significant digits, all
// that a double holds exactly and that the number texts show.
inline constexpr double kMaxAmount = 9'999'999'999'999.99;
// The amount is a finite number no larger than kMaxAmount either way.
bool AmountFits(double amount);
// The refusal of an amount beyond kMaxAmount, naming what was typed ("Alış Fiyatı").
std::string AmountTooLargeText(std::string_view what);

// An amount in whole kurus, rounded as the "0.00" format rounds it; nullopt when it does not fit.
std::optional<std::int64_t> ToKurus(double amount);
// The amount rounded to whole kurus; nullopt when it does not fit.
std::optional<double> RoundToKurus(double amount);
// How a text typed into a box of a number reads: blank (nothing but blanks), a value, a text
// the reader cannot take exactly (letters, "50.75", "1,250.75", a grouping out of place), or a
// number beyond the largest the box keeps. Never a value read as far as it is a number.
enum class Typed { Blank, Value, NotRead, TooLarge };
struct TypedValue {
    Typed read = Typed::Blank;
    double value = 0;  // the value when read is Typed::Value, else 0
    bool operator==(const TypedValue&) const = default;
};

// An amount of money as a person types it: the regional reader's number ("1.250,75",
// "1250,75", "1250", ",5") rounded to whole kurus as the money format shows it ("12,345" is
// 12,35); too large beyond kMaxAmount.
TypedValue ReadAmount(std::string_view text);
// The refusal of an amount box's text that reads as no amount, naming the box ("İşçilik").
std::string AmountNotReadText(std::string_view what);

// The most pieces a quantity counts.
inline constexpr double kMaxQuantity = 999'999'999;
// A quantity of whole pieces as a person types it: digits, blanks around them ("12"); "2,5",
// "1.000" and letters read as none; too large beyond kMaxQuantity.
TypedValue ReadQuantity(std::string_view text);
std::string QuantityNotReadText(std::string_view what);
std::string QuantityTooLargeText(std::string_view what);

// Amounts compared in whole kurus: -1, 0 or 1. Amounts that do not fit compare as they stand.
int CompareAmounts(double a, double b);
inline bool SameAmount(double a, double b) {
    return CompareAmounts(a, b) == 0;
}

}  // namespace kavorin::common
