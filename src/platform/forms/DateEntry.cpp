#include "platform/forms/DateEntry.h"

#include "platform/regional/TypedDate.h"

namespace kavorin::forms {
namespace {

bool IsDigit(char32_t ch) {
    return ch >= U'0' && ch <= U'9';
}

bool IsSeparator(char32_t ch) {
    return ch == U'.' || ch == U'/' || ch == U'-';
}

// A part typed as far as it goes: two digits of a day or month, or one that no second digit
// can follow (a day of 4 to 9, a month of 2 to 9); four digits of a year.
bool Whole(int part, const std::string& digits) {
    if (part == 2) return digits.size() == 4;
    const char limit = part == 0 ? '4' : '2';
    return digits.size() == 2 || (digits.size() == 1 && digits[0] >= limit);
}

std::string Padded(int value, std::size_t width) {
    std::string s = std::to_string(value);
    while (s.size() < width) s.insert(s.begin(), '0');
    return s;
}

}  // namespace

DateEntry::DateEntry(const DateTime& shown, DatePart start)
    : shown_(shown), start_(static_cast<int>(start)) {}

DateEntry::Reading DateEntry::Read(const std::u32string& typed, int from) {
    Reading r;
    r.from = from;
    r.next = from;
    bool passed = false;  // the part before closed itself: a separator now is the one passed
    for (const char32_t ch : typed) {
        if (r.next > 2) {
            r.fits = false;
            break;
        }
        auto& digits = r.digits[static_cast<std::size_t>(r.next)];
        if (IsDigit(ch)) {
            digits += static_cast<char>(ch);
            passed = Whole(r.next, digits);
        } else if (digits.empty()) {
            if (!passed) {
                r.fits = false;
                break;
            }
            passed = false;
            continue;
        } else {
            passed = false;
            r.separated = true;
        }
        if (IsSeparator(ch) || passed) r.closed[static_cast<std::size_t>(r.next++)] = true;
    }
    return r;
}

DateEntry::Reading DateEntry::Current(const std::u32string& typed) const {
    if (start_ != 0) {
        Reading own = Read(typed, start_);
        bool alone = own.fits && !own.separated;
        for (int p = start_ + 1; p < 3; ++p)
            if (!own.digits[static_cast<std::size_t>(p)].empty()) alone = false;
        if (alone) return own;
    }
    return Read(typed, 0);
}

bool DateEntry::Type(char32_t ch) {
    if (!IsDigit(ch) && !IsSeparator(ch)) return false;
    std::u32string next = typed_ + ch;
    if (!Current(next).fits) return false;
    typed_ = std::move(next);
    return true;
}

bool DateEntry::Erase() {
    if (typed_.empty()) return false;
    typed_.pop_back();
    return true;
}

namespace {

// The three parts as shown: typed digits, or the shown value's.
std::array<std::string, 3> Parts(const std::array<std::string, 3>& digits, const DateTime& shown) {
    const std::array<std::string, 3> was{Padded(shown.day, 2), Padded(shown.month, 2),
                                         Padded(shown.year, 4)};
    std::array<std::string, 3> parts;
    for (std::size_t p = 0; p < 3; ++p) parts[p] = digits[p].empty() ? was[p] : digits[p];
    return parts;
}

}  // namespace

std::string DateEntry::Text() const {
    const auto parts = Parts(Current(typed_).digits, shown_);
    return parts[0] + "." + parts[1] + "." + parts[2];
}

int DateEntry::SelStart() const {
    const Reading r = Current(typed_);
    const auto parts = Parts(r.digits, shown_);
    int at = 0;
    for (int p = 0; p < r.next && p < 3; ++p)
        at += static_cast<int>(parts[static_cast<std::size_t>(p)].size()) + 1;
    if (r.next > 2) return at - 1;
    return at + static_cast<int>(r.digits[static_cast<std::size_t>(r.next)].size());
}

int DateEntry::SelLength() const {
    const Reading r = Current(typed_);
    if (r.next > 2 || !r.digits[static_cast<std::size_t>(r.next)].empty()) return 0;
    return static_cast<int>(Parts(r.digits, shown_)[static_cast<std::size_t>(r.next)].size());
}

bool DateEntry::Done() const {
    const Reading r = Current(typed_);
    return r.from == 0 && r.closed[2];
}

std::optional<DateTime> DateEntry::Date() const {
    // Read as a date typed as text is read, so that a picker and a date box take the same dates.
    const auto parts = Parts(Current(typed_).digits, shown_);
    const auto typed = regional::ReadTypedDate(parts[0] + "." + parts[1] + "." + parts[2]);
    if (!typed) return std::nullopt;
    DateTime v = shown_;
    v.year = typed->value.date.year;
    v.month = typed->value.date.month;
    v.day = typed->value.date.day;
    if (!v.IsRecordDate()) return std::nullopt;
    return v;
}

}  // namespace kavorin::forms
