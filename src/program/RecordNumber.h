#pragma once
// A service record's number (`Kayitno` of table Kayit), as every screen passes it on: the record
// screen holds the one it shows, the lists hand it over, the side tables join on it.

#include <compare>
#include <string>
#include <string_view>

namespace kavorin::program {

class RecordNumber {
  public:
    // No record.
    RecordNumber() = default;
    explicit RecordNumber(long long value) : value_(value > 0 ? value : 0) {}
    // The number a text shows: the number its text begins with after blanks (as a hidden field
    // holds it); no record when it begins with no number above 0.
    static RecordNumber FromText(std::string_view text);

    long long Value() const { return value_; }
    bool IsSet() const { return value_ > 0; }
    // The number in decimal digits, as SQL texts and captions join it; "0" for no record.
    std::string Text() const { return std::to_string(value_); }

    friend auto operator<=>(const RecordNumber&, const RecordNumber&) = default;

  private:
    long long value_ = 0;
};

}  // namespace kavorin::program
