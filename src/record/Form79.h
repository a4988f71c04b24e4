#pragma once
// The outside-service dialog: the service centre a device was sent on to, the dates it went and
// came back and the centre's fee. It copies the record screen's hidden fields Combo10, Text42,
// Text43 and M10 when it loads and copies them back when it closes, however it is closed.

#include <functional>
#include <string>

#include "platform/forms/Forms.h"

namespace kavorin::record {

// What the dialog asks of the calendar pop-up: where to stand (twips on the screen), the target
// code ("792" for Text42, "793" for Text43) and the day to start at.
struct CalendarRequest {
    int top = 0;
    int left = 0;
    std::string code;
    forms::DateTime date;
};

// How the dialog reaches the calendar pop-up, registered in the application object by the code
// that wires the screens together. The calendar writes the day picked into Form79.Text42 or
// Text43 (by the code) and enables Form79 when it closes. Without it a calendar button acts as
// if the calendar had opened and closed at once.
struct OutsideServiceCalendar {
    std::function<void(forms::App&, const CalendarRequest&)> open;
};

class Form79 : public forms::Form {
  public:
    explicit Form79(forms::App& app);

    void Form_Load() override;
    bool Form_Unload() override;

    void Combo10_Click();
    void Combo10_KeyPress(int& keyAscii);
    void DateBox_Click(forms::TextBox& box);
    void DateBox_KeyPress(forms::TextBox& box, int& keyAscii);
    void M10_KeyPress(int& keyAscii);
    void Command24_Click();
    void Command23_Click();
    void Command2_Click();

    forms::Frame Frame1{*this, "Frame1"};
    forms::Label lblCombo10{*this, "lblCombo10"};
    forms::ComboBox Combo10{*this, "Combo10"};
    forms::Label lblText42{*this, "lblText42"};
    forms::TextBox Text42{*this, "Text42"};
    forms::CommandButton Command24{*this, "Command24"};
    forms::Label lblText43{*this, "lblText43"};
    forms::TextBox Text43{*this, "Text43"};
    forms::CommandButton Command23{*this, "Command23"};
    forms::Label lblM10{*this, "lblM10"};
    forms::MaskedBox M10{*this, "M10"};
    forms::CommandButton Command2{*this, "Command2"};

  private:
    void OpenCalendar(const forms::TextBox& field, std::string code, int top, int left);
    std::string TodayText() const;
};

}  // namespace kavorin::record
