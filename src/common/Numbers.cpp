/*
 * Reads and writes numbers in the program's own forms without locale functions. ToDecimal takes a
 * double to 15 significant decimal digits through std::to_chars, and all rounding and formatting
 * then work on that digit text, so results follow the shown digits rather than binary fractions.
 * GeneralText builds the plain and Str forms, and ToFixed builds the two-decimal money forms. The
 * money helpers all go through ToKurus, which refuses amounts beyond kMaxAmount, so reading,
 * rounding and comparing amounts agree with the "0.00" display.
 */
#include "common/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace kavorin::common {
namespace {

// The decimal digits of |value| to 15 significant digits: value = 0.d1d2...d15 x 10^(pointPos).
struct Decimal {
    bool negative = false;
    std::string digits;  // 15 digits, first not 0 (or all "0" for zero)
    int pointPos = 0;    // digits before the decimal point
};

// Scientific form with 14 decimals gives exactly 15 significant digits: 106.2 prints as
// "1.06200000000000e+02", giving digits "106200000000000" and pointPos 3.
Decimal ToDecimal(double value) {
    Decimal d;
    // -0.0 counts as not negative, so it never prints a minus.
    d.negative = std::signbit(value) && value != 0.0;
    const double mag = std::fabs(value);
    // Zero, infinities and NaN all come back as fifteen zeros with pointPos 1.
    if (mag == 0.0 || !std::isfinite(mag)) {
        d.digits = std::string(15, '0');
        d.pointPos = 1;
        return d;
    }
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, mag, std::chars_format::scientific, 14);
    const std::string s(buf, res.ptr);  // d.ddddddddddddddde[+-]xx
    const auto e = s.find('e');
    d.digits = s.substr(0, 1) + s.substr(2, e - 2);
    d.pointPos = std::stoi(s.substr(e + 1)) + 1;
    return d;
}

// Keeps at least one digit, so all zeros become "0".
std::string StripTrailingZeros(std::string digits) {
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return digits;
}

// Shortest text of up to 15 significant digits with the given decimal separator.
// withLeadingZero false drops the 0 before the separator of a value below 1 (as Str does).
std::string GeneralText(double value, char sep, bool withLeadingZero) {
    // Zero and non-finite values print "0"; Str turns that into " 0".
    if (value == 0.0 || !std::isfinite(value)) return "0";
    const Decimal d = ToDecimal(value);
    const std::string digits = StripTrailingZeros(d.digits);
    const int exp10 = d.pointPos - 1;  // exponent of the first digit
    std::string out = d.negative ? "-" : "";
    // Exponent form is used when the first digit's power is 15 or more, or below -4: 1e20 gives
    // "1E+20" and 0.00001 gives "1E-05", while 0.0001 stays "0,0001".
    if (exp10 >= 15 || exp10 < -4) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) {
            out += sep;
            out += digits.substr(1);
        }
        const int a = std::abs(exp10);
        out += exp10 < 0 ? "E-" : "E+";
        if (a < 10) out += '0';
        out += std::to_string(a);
        return out;
    }
    // Below 1, -pointPos zeros follow the separator: 0.05 has pointPos -1 and gives "0,05".
    if (d.pointPos <= 0) {
        if (withLeadingZero) out += '0';
        out += sep;
        out += std::string(static_cast<std::size_t>(-d.pointPos), '0');
        out += digits;
        return out;
    }
    const auto whole = static_cast<std::size_t>(d.pointPos);
    // For a whole number, the digits are padded with zeros up to pointPos: 1200 has digits "12"
    // and pointPos 4 and gives "1200".
    if (digits.size() <= whole) {
        out += digits + std::string(whole - digits.size(), '0');
    } else {
        out += digits.substr(0, whole);
        out += sep;
        out += digits.substr(whole);
    }
    return out;
}

// |value| rounded half away from zero to `decimals` places: the whole part and the decimals as
// digit texts. The rounding works on the 15 significant digits, so 1.005 gives 1.01.
struct Fixed {
    bool negative = false;
    std::string whole;
    std::string frac;
};

Fixed ToFixed(double value, int decimals) {
    Fixed f;
    if (!std::isfinite(value)) value = 0.0;
    const Decimal d = ToDecimal(value);
    // Digits placed on a grid: position 0 is the first digit before the point.
    std::string intPart;
    std::string fracPart;
    if (d.pointPos > 0) {
        const auto whole = static_cast<std::size_t>(d.pointPos);
        if (d.digits.size() <= whole) {
            intPart = d.digits + std::string(whole - d.digits.size(), '0');
        } else {
            intPart = d.digits.substr(0, whole);
            fracPart = d.digits.substr(whole);
        }
    } else {
        intPart = "0";
        fracPart = std::string(static_cast<std::size_t>(-d.pointPos), '0') + d.digits;
    }
    // Pads the fraction so that the first dropped digit, at index decimals, always exists.
    fracPart.resize(std::max<std::size_t>(fracPart.size(), static_cast<std::size_t>(decimals) + 1),
                    '0');
    // The decision uses the magnitude's digits and the sign is applied afterwards, so halves round
    // away from zero.
    const bool roundUp = fracPart[decimals] >= '5';
    std::string kept = intPart + fracPart.substr(0, decimals);
    // The carry runs through the fraction into the whole part. For 9.995 to two places, the digits
    // "999" become "000" and a leading 1 is inserted, giving 10,00.
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0) {
            if (kept[i] == '9') {
                kept[i] = '0';
                --i;
            } else {
                ++kept[i];
                break;
            }
        }
        if (i < 0) kept.insert(kept.begin(), '1');
    }
    f.whole = kept.substr(0, kept.size() - decimals);
    f.frac = kept.substr(kept.size() - decimals);
    const auto nz = f.whole.find_first_not_of('0');
    // Leading zeros go, but the whole part keeps a single "0" when nothing else is left.
    f.whole = nz == std::string::npos ? "0" : f.whole.substr(nz);
    const bool zero = f.whole == "0" && f.frac.find_first_not_of('0') == std::string::npos;
    // A negative value that rounds to 0,00, such as -0.004, loses its minus sign.
    f.negative = d.negative && !zero;
    return f;
}

std::string Grouped(const std::string& whole) {
    std::string out;
    const std::size_t n = whole.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Puts a dot before each digit whose distance from the end is a multiple of three:
        // "1234567" becomes "1.234.567".
        if (i > 0 && (n - i) % 3 == 0) out += '.';
        out += whole[i];
    }
    return out;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The text without the blanks around it.
std::string_view TrimmedBlanks(std::string_view t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
}

double ParseInvariant(const std::string& s) {
    double v = 0.0;
    if (s.empty()) return 0.0;
    // from_chars leaves v at 0 when it reads nothing.
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

}  // namespace

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

double Val(std::string_view text) {
    std::string number;
    bool sign = false;
    bool digits = false;
    bool point = false;
    for (const char c : text) {
        // Blanks, tabs and line feeds are skipped anywhere, even between digits, so "1 2" reads as
        // 12.
        if (c == ' ' || c == '\t' || c == '\n') continue;
        // A sign counts only before any digit or point; a "+" adds nothing to the text.
        if ((c == '-' || c == '+') && !sign && !digits && !point) {
            sign = true;
            if (c == '-') number += '-';
        } else if (IsDigit(c)) {
            digits = true;
            number += c;
        } else if (c == '.' && !point) {
            point = true;
            number += '.';
        } else {
            // Reading stops at the first character that cannot continue the number: "12abc" reads
            // as 12 and "1.2.3" as 1.2.
            break;
        }
    }
    // A lone sign or point reads as 0.
    if (!digits) return 0.0;
    if (!number.empty() && number[0] == '-') return -ParseInvariant(number.substr(1));
    return ParseInvariant(number);
}

namespace {

// The regional reader's work: nullopt when the text is no number; an infinite value when it is
// one with too many digits for a double.
std::optional<double> RegionalNumber(std::string_view text) {
    std::string_view t = TrimmedBlanks(text);
    bool negative = false;
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    std::string number;
    bool decimal = false;
    bool grouped = false;  // a "." stood in the whole part
    std::size_t run = 0;   // digits since the start, the last "." or the ","
    for (const char c : t) {
        if (IsDigit(c)) {
            number += c;
            ++run;
        } else if (c == '.' && !decimal) {
            // Grouping: the first group holds 1 to 3 digits, every later one exactly 3.
            if (run == 0 || run > 3 || (grouped && run != 3)) return std::nullopt;
            grouped = true;
            run = 0;
        } else if (c == ',' && !decimal) {
            // A "," after grouping needs a full last group, so "1.23,5" is refused.
            if (grouped && run != 3) return std::nullopt;
            decimal = true;
            run = 0;
            number += '.';
        } else {
            return std::nullopt;
        }
    }
    if (!decimal && grouped && run != 3) return std::nullopt;
    // Empty text, a lone sign or a lone "," has no digit; this check also keeps the front() call
    // below from running on an empty text.
    if (number.find_first_of("0123456789") == std::string::npos) return std::nullopt;
    if (number.front() == '.') number.insert(number.begin(), '0');
    double v = 0.0;
    const auto res = std::from_chars(number.data(), number.data() + number.size(), v);
    // A nonzero digit before the point (or a number with no point) means too large, giving
    // HUGE_VAL; only leading zeros before the point means too small, giving 0.
    if (res.ec == std::errc::result_out_of_range) {
        // Too large, or so small that it is 0.
        const bool large = number.find_first_not_of('0') < number.find('.');
        v = large ? HUGE_VAL : 0.0;
    } else if (res.ec != std::errc()) {
        return std::nullopt;
    }
    return negative ? -v : v;
}

}  // namespace

std::optional<double> ReadRegional(std::string_view text) {
    const auto v = RegionalNumber(text);
    // The infinity that RegionalNumber gives for too many digits is refused here, so this reader
    // never yields an infinite value.
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

bool IsRegionalNumber(std::string_view text) {
    return ReadRegional(text).has_value();
}

std::string FormatFixed2(double value) {
    const Fixed f = ToFixed(value, 2);
    return (f.negative ? "-" : "") + f.whole + "," + f.frac;
}

std::string FormatGrouped2(double value) {
    const Fixed f = ToFixed(value, 2);
    return (f.negative ? "-" : "") + Grouped(f.whole) + "," + f.frac;
}

std::string NumberText(double value) {
    return GeneralText(value, ',', true);
}

std::string Str(double value) {
    const std::string text = GeneralText(value, '.', false);
    // Values that are not negative get a leading blank, zero included.
    return text.front() == '-' ? text : " " + text;
}

double RoundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    const double lower = std::floor(value);
    const double diff = value - lower;
    if (diff > 0.5) return lower + 1.0;
    if (diff < 0.5) return lower;
    // An exact half goes to the even neighbour. For -2.5, floor is -3, and fmod(-3, 2) is -1, so
    // the result is -2.
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

bool AmountFits(double amount) {
    // NaN and infinities never fit.
    return std::isfinite(amount) && std::fabs(amount) <= kMaxAmount;
}

std::string AmountTooLargeText(std::string_view what) {
    return std::string(what) + " Çok Büyük. En Fazla " + FormatGrouped2(kMaxAmount) +
           " Olabilir...";
}

std::optional<std::int64_t> ToKurus(double amount) {
    if (!AmountFits(amount)) return std::nullopt;
    const Fixed f = ToFixed(amount, 2);
    std::int64_t v = 0;
    // The whole and fraction digits are joined into one integer: 12.345 rounds to "12" and "35"
    // and gives 1235. kMaxAmount in kuruş stays far below the int64 range.
    for (const char c : f.whole + f.frac) v = v * 10 + (c - '0');
    return f.negative ? -v : v;
}

std::optional<double> RoundToKurus(double amount) {
    const auto kurus = ToKurus(amount);
    if (!kurus) return std::nullopt;
    return static_cast<double>(*kurus) / 100.0;
}

TypedValue ReadAmount(std::string_view text) {
    // Text of nothing but blanks is Blank, not NotRead.
    if (TrimmedBlanks(text).empty()) return {};
    const auto value = RegionalNumber(text);
    if (!value) return {Typed::NotRead};
    const auto kurus = RoundToKurus(*value);
    // Both the reader's infinity and finite values beyond kMaxAmount end up as TooLarge.
    if (!kurus) return {Typed::TooLarge};
    return {Typed::Value, *kurus};
}

std::string AmountNotReadText(std::string_view what) {
    return std::string(what) + " Yanlış Girildi. Tutarı 1.250,75 Biçiminde Yazmalısınız...";
}

TypedValue ReadQuantity(std::string_view text) {
    const std::string_view digits = TrimmedBlanks(text);
    if (digits.empty()) return {};
    if (!AllDigits(digits)) return {Typed::NotRead};
    const auto first = digits.find_first_not_of('0');
    // Any number of zeros reads as 0.
    if (first == std::string_view::npos) return {Typed::Value, 0};
    // More digits than the largest quantity has are too many, however many there are.
    if (digits.size() - first > 9) return {Typed::TooLarge};
    double value = 0;
    for (const char c : digits.substr(first)) value = value * 10 + (c - '0');
    return {Typed::Value, value};
}

std::string QuantityNotReadText(std::string_view what) {
    return std::string(what) + " Yanlış Girildi. Adedi Tam Sayı Olarak Yazmalısınız...";
}

std::string QuantityTooLargeText(std::string_view what) {
    // The limit is shown grouped, as "999.999.999".
    return std::string(what) + " Çok Büyük. En Fazla " +
           Grouped(std::to_string(static_cast<long long>(kMaxQuantity))) + " Olabilir...";
}

int CompareAmounts(double a, double b) {
    const auto ka = ToKurus(a);
    const auto kb = ToKurus(b);
    // When both amounts fit, they compare in kuruş, so 1.004 and 1.0 are the same amount.
    if (ka && kb) return *ka < *kb ? -1 : (*ka > *kb ? 1 : 0);
    return a < b ? -1 : (a > b ? 1 : 0);
}

std::string FormatForDisplay(std::string_view text, std::string_view format) {
    const auto value = ReadRegional(text);
    // An amount the program does not keep to the kuruş is shown as typed, not rounded to another.
    if (!value || !AmountFits(*value)) return std::string(text);
    if (format == "0.00") return FormatFixed2(*value);
    if (format == "#,##0.00") return FormatGrouped2(*value);
    // Any format other than the two money formats leaves the text untouched.
    return std::string(text);
}

}  // namespace kavorin::common
