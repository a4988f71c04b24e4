#pragma once
// The outside-service dialog: the service centre a device was sent on to, the dates it went and
// came back and the centre's fee. It copies the record screen's fields in when it opens and back
// when it closes, however it is closed (OutsideServiceHandOver). Its date buttons open the
// calendar pop-up.

#include <string>

#include "platform/forms/Forms.h"
#include "record/RecordHandOvers.h"

namespace kavorin::record {

class Form79 : public forms::Form, public program::TakesHandOver<OutsideServiceHandOver> {
  public:
    explicit Form79(forms::App& app);

    void TakeHandOver(const OutsideServiceHandOver& handOver) override;
    void Form_Load() override;
    bool Form_Unload() override;

    void Combo10_Click();
    void Combo10_KeyPress(int& keyAscii);
    void DateBox_Click(forms::TextBox& box);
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
    void OpenCalendar(forms::TextBox Form79::*field, int top, int left);
    std::string TodayText() const;

    OutsideServiceHandOver handOver_;
};

}  // namespace kavorin::record
