#pragma once
// The approval-kind dialog: which approval a record waits for, picked with six option buttons
// and handed back to the record screen's approval kind when the dialog closes (ApprovalHandOver).

#include <string>

#include "platform/forms/Forms.h"
#include "record/RecordHandOvers.h"

namespace kavorin::record {

class Form78 : public forms::Form, public program::TakesHandOver<ApprovalHandOver> {
  public:
    explicit Form78(forms::App& app);

    void TakeHandOver(const ApprovalHandOver& handOver) override;
    void Form_Load() override;
    bool Form_Unload() override;

    void Option_Click();
    void Option_DblClick();
    void Command1_Click();
    void Timer1_Timer();

    // The code of the selected option ("1" to "6"), "" when none is selected.
    std::string SelectedCode() const;

    forms::Frame Frame1{*this, "Frame1"};
    forms::OptionButton Option2{*this, "Option2"};
    forms::OptionButton Option4{*this, "Option4"};
    forms::OptionButton Option3{*this, "Option3"};
    forms::OptionButton Option5{*this, "Option5"};
    forms::OptionButton Option1{*this, "Option1"};
    forms::OptionButton Option6{*this, "Option6"};
    forms::CommandButton Command1{*this, "Command1"};
    forms::Timer Timer1{*this, "Timer1", 200};

  private:
    // The option buttons by code: index 0 is code "1".
    forms::OptionButton* ByCode(int code);

    ApprovalHandOver handOver_;
};

}  // namespace kavorin::record
