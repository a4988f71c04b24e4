#pragma once
// A date being typed into a date picker (dd.MM.yyyy), key by key. The picker shows Text() while
// the typing goes on and takes Date() when it is done: what is typed is read here, never corrected
// by the widget into another date.
//
// Digits fill the parts in turn: a day takes a second digit unless its first is 4 or more, a
// month unless its first is 2 or more, a year up to four digits. A separator (".", "/", "-")
// closes the part being typed; one typed right after a part that closed itself is the one passed
// ("01.02.2025" as "01022025"). Typing that begins in the month or the year (where a click left
// the caret) changes that part alone while it is digits that part takes; anything more is a date
// typed from its day, wherever the typing began ("21.03.2025" or "21032025" after a click into
// the year is 21 March 2025).

#include <array>
#include <optional>
#include <string>

#include "platform/forms/DateTime.h"

namespace kavorin::forms {

enum class DatePart { Day, Month, Year };

class DateEntry {
  public:
    // `shown` is the picker's value when the typing begins; `start` the part it begins in.
    DateEntry(const DateTime& shown, DatePart start);

    // One typed character: false when it is not taken (no digit or separator, or nothing is left
    // to type).
    bool Type(char32_t ch);
    // Backspace: the last typed character goes; false when none is left.
    bool Erase();
    bool Empty() const { return typed_.empty(); }

    // The text the picker shows: each part as typed, the others as they were.
    std::string Text() const;
    // What the picker shows selected in Text (characters): the part the next digit goes into
    // while nothing of it is typed, else a bare caret after the last typed character.
    int SelStart() const;
    int SelLength() const;

    // A whole date is typed, from its day to its year's end: nothing more can be typed, and it
    // counts. A part typed alone counts when the picker is left (digits typed into a year may be
    // the start of a date typed without its dots).
    bool Done() const;
    // The date typed, the parts not typed kept from the shown value (and its time). A year of one
    // or two digits reads as in a typed date (00 to 29 are 2000 to 2029, 30 to 99 are 1930 to
    // 1999). nullopt when the date does not exist, its year has three digits or it lies outside
    // the records' years.
    std::optional<DateTime> Date() const;

    // The original value.
    const DateTime& Shown() const { return shown_; }

  private:
    // The typed characters read from a part on.
    struct Reading {
        std::array<std::string, 3> digits;
        std::array<bool, 3> closed{};
        int from = 0;            // the part the reading begins in
        int next = 0;            // the part the next digit goes into (3: none left)
        bool fits = true;        // every character found its place
        bool separated = false;  // a separator closed a part (not one passed)
    };
    static Reading Read(const std::u32string& typed, int from);
    // The reading shown: from the part the typing began in while it is digits of that part alone,
    // else from the day.
    Reading Current(const std::u32string& typed) const;

    DateTime shown_;
    int start_;
    std::u32string typed_;
};

}  // namespace kavorin::forms
