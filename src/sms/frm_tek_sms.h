#pragma once
// The single SMS ("Tek SMS Gönder"): one typed message to any mobile number, outside any service
// record; an accepted message is logged as "TEK_SMS" without a record number.

#include "sms/SmsSender.h"

namespace kavorin::sms {

class frm_tek_sms : public SmsSender {
  public:
    explicit frm_tek_sms(forms::App& app);

    void Form_Load() override;
    bool Form_Unload() override;
    void Command1_Click();  // "GÖNDER"
    void EnterMovesOn(int& keyAscii);

    forms::Label Label1{*this, "Label1"};
    forms::CommandButton Command1{*this, "Command1"};
    forms::CommandButton Command2{*this, "Command2"};
    forms::Frame Frame5{*this, "Frame5"};  // hidden: the working fields
};

}  // namespace kavorin::sms
