#pragma once
// The cargo dialog: the cargo company and the tracking number of a device that came by cargo.
// The opener writes its caller code into the hidden `Text3` ("1" intake screen, "7" record
// screen; read by its numeric value), places the dialog, shows it and disables itself. 250 ms
// after loading the dialog copies the caller's two cargo fields into its boxes; closing, in any
// way, writes both boxes back as they stand and enables the caller (see PickerTargets.h).

#include <string>

#include "platform/forms/Forms.h"

namespace kavorin::intake {

class frmkargobilgi : public forms::Form {
  public:
    explicit frmkargobilgi(forms::App& app);

    void Form_Load() override;
    bool Form_Unload() override;
    void Timer1_Timer();
    // The six quick picks of a cargo company share one handler.
    void QuickPick_Click(forms::CommandButton& button);
    void Command2_Click();

    // The caller key of Text3: "1" or "7" by its numeric value, "" for any other.
    std::string CallerKey() const;

    forms::TextBox Text3{*this, "Text3"};  // the caller code
    forms::CommandButton Command21{*this, "Command21"};
    forms::CommandButton Command22{*this, "Command22"};
    forms::CommandButton Command26{*this, "Command26"};
    forms::CommandButton Command24{*this, "Command24"};
    forms::CommandButton Command25{*this, "Command25"};
    forms::CommandButton Command23{*this, "Command23"};
    forms::Label Label1{*this, "Label1"};
    forms::TextBox Text1{*this, "Text1"};  // cargo company
    forms::Label Label2{*this, "Label2"};
    forms::TextBox Text2{*this, "Text2"};  // tracking number
    forms::CommandButton Command2{*this, "Command2"};
    forms::Timer Timer1{*this, "Timer1", 250, true};
};

}  // namespace kavorin::intake
