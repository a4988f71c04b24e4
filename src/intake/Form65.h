#pragma once
// The calendar pop-up: a borderless month calendar that fills one date field of its opener. The
// opener places it and hands over itself, its date field and the day to open on
// (CalendarHandOver), then disables itself. A click on a day writes the day in the short date
// form into the field and closes; Escape closes without writing; closing, in any way, enables
// the opener.

#include "intake/PickHandOvers.h"
#include "platform/forms/Forms.h"

namespace kavorin::intake {

class Form65 : public forms::Form, public program::TakesHandOver<CalendarHandOver> {
  public:
    explicit Form65(forms::App& app);

    void TakeHandOver(const CalendarHandOver& handOver) override;
    void Form_Load() override;
    bool Form_Unload() override;
    void Calendar1_DateClick(const forms::DateTime& day);
    void Calendar1_KeyPress(int& keyAscii);

    forms::MonthView Calendar1{*this, "Calendar1"};

  private:
    CalendarHandOver handOver_;
};

}  // namespace kavorin::intake
