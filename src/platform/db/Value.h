#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace kavorin::db {

// One field value as the database holds it: Null, a whole number, a real number or a text.
// Dates are texts in ISO form "YYYY-MM-DD" (with " HH:MM:SS" where a time is kept), booleans are
// whole numbers 1/0.
class Value {
  public:
    enum class Kind { Null, Integer, Real, Text };

    Value() = default;  // Null
    Value(std::nullptr_t) {}
    Value(bool b) : data_(std::int64_t{b ? 1 : 0}) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) Value(T n) : data_(static_cast<std::int64_t>(n)) {}
    Value(double d) : data_(d) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(std::string_view s) : data_(std::string(s)) {}
    Value(const char* s) : data_(std::string(s)) {}

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool IsNull() const { return kind() == Kind::Null; }

    // The display text: Null gives "", a number its plain regional text ("106,2", up to 15
    // significant digits), an ISO date its short date form ("15.03.2024", with the time when
    // one is stored), any other text as stored.
    std::string Text() const;
    // The value as a number: Null gives 0, a text its leading number ("." or "," as the decimal
    // point), 0 when it starts with none.
    double Number() const;
    // Number() rounded half to even to a whole number, as a whole-number field reads.
    std::int64_t Integer() const;
    // Non-zero numbers and the texts "True"/"-1"/"1" are true.
    bool Bool() const;
    // The text exactly as stored (ISO for dates); numbers in invariant form ("106.2").
    std::string StoredText() const;
    // True when the value is a text in ISO date form.
    bool IsDate() const;

    friend bool operator==(const Value&, const Value&) = default;

  private:
    std::variant<std::monostate, std::int64_t, double, std::string> data_;
};

}  // namespace kavorin::db
