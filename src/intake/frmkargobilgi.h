#pragma once
// The cargo dialog: the cargo company and the tracking number of a device that came by cargo.
// The opener hands over itself and its two cargo fields (CargoHandOver), then disables itself.
// 250 ms after loading the dialog copies the opener's two cargo fields into its boxes; closing,
// in any way, writes both boxes back as they stand and enables the opener.

#include "intake/PickHandOvers.h"
#include "platform/forms/Forms.h"

namespace kavorin::intake {

class frmkargobilgi : public forms::Form, public program::TakesHandOver<CargoHandOver> {
  public:
    explicit frmkargobilgi(forms::App& app);

    void TakeHandOver(const CargoHandOver& handOver) override { handOver_ = handOver; }
    void Form_Load() override;
    bool Form_Unload() override;
    void Timer1_Timer();
    // The six quick picks of a cargo company share one handler.
    void QuickPick_Click(forms::CommandButton& button);
    void Command2_Click();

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

  private:
    CargoHandOver handOver_;
};

}  // namespace kavorin::intake
