/*
 * Converts a field value between its stored kinds and the forms readers ask for: display text, a
 * number, a whole number, a truth value and the exact stored text. Texts reach Number, Integer and
 * Bool through LeadingNumber, which reads only the number at the start of a text, so "12,5 kg"
 * gives 12.5 and "kg" gives 0.
 */
#include "platform/db/Value.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/db/AsciiText.h"
#include "platform/db/JetSql.h"

namespace kavorin::db {
namespace {

// The leading number of a text: blanks, a sign, digits, one '.' or ',' decimal point, digits.
double LeadingNumber(std::string_view s) {
    // The text is rebuilt as digits std::from_chars accepts: the sign and digits are copied, the
    // first '.' or ',' becomes '.', and anything else ends the number, so "  -1,5.2x" gives "-1.5"
    // and -1.5.
    std::string buf;
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) buf += s[i++];
    bool point = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            buf += c;
        } else if ((c == '.' || c == ',') && !point) {
            point = true;
            buf += '.';
        } else {
            break;
        }
    }
    // Read without the C library's locale, which may want a comma.
    if (!buf.empty() && buf.front() == '+') buf.erase(0, 1);
    // from_chars rejects a leading '+', hence its removal above; value stays 0 when no number is
    // found, as for an empty text, a lone sign or a text starting with a letter.
    double value = 0;
    std::from_chars(buf.data(), buf.data() + buf.size(), value);
    return value;
}

}  // namespace

std::string Value::Text() const {
    switch (kind()) {
        case Kind::Null:
            return {};
        case Kind::Integer:
            return std::to_string(std::get<std::int64_t>(data_));
        case Kind::Real:
            return PlainNumberText(std::get<double>(data_));
        case Kind::Text: {
            const auto& s = std::get<std::string>(data_);
            // Only texts of 10 to 19 characters with '-' fifth, such as "2024-03-15", are tried as
            // ISO dates; any text IsoToShortDate turns down is shown as stored.
            if (s.size() >= 10 && s.size() <= 19 && s[4] == '-')
                if (auto shortDate = IsoToShortDate(s)) return *shortDate;
            return s;
        }
    }
    return {};
}

double Value::Number() const {
    switch (kind()) {
        case Kind::Null:
            return 0;
        case Kind::Integer:
            return static_cast<double>(std::get<std::int64_t>(data_));
        case Kind::Real:
            return std::get<double>(data_);
        case Kind::Text:
            return LeadingNumber(std::get<std::string>(data_));
    }
    return 0;
}

std::int64_t Value::Integer() const {
    if (kind() == Kind::Integer) return std::get<std::int64_t>(data_);
    // std::nearbyint rounds in the current floating-point rounding mode, which by default is half
    // to even: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<std::int64_t>(std::nearbyint(Number()));
}

bool Value::Bool() const {
    if (kind() == Kind::Text) {
        const auto& s = std::get<std::string>(data_);
        return EqualsNoCase(s, "true") || LeadingNumber(s) != 0;
    }
    return Number() != 0;
}

std::string Value::StoredText() const {
    switch (kind()) {
        case Kind::Null:
            return {};
        case Kind::Integer:
            return std::to_string(std::get<std::int64_t>(data_));
        case Kind::Real: {
            // 15 significant digits with a point, whatever the C library's locale.
            char buf[40];
            const auto end = std::to_chars(buf, buf + sizeof buf, std::get<double>(data_),
                                           std::chars_format::general, 15)
                                 .ptr;
            return std::string(buf, end);
        }
        case Kind::Text:
            return std::get<std::string>(data_);
    }
    return {};
}

bool Value::IsDate() const {
    return kind() == Kind::Text && IsoToShortDate(std::get<std::string>(data_)).has_value();
}

}  // namespace kavorin::db
