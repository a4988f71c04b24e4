#pragma once
// The automatic SMS ("Otomatik SMS Gönder"): after the intake or the record screen has saved a
// record whose status has an automatic message not yet logged for it, the window shows the
// status's template filled with the record's values, sends it (as edited) with one press and
// logs it under the status. Closing it, sent or not, hands control back to its opener.

#include "program/CommonHandOvers.h"
#include "sms/SmsSender.h"

namespace kavorin::sms {

class frm_oto_sms : public SmsSender, public program::TakesHandOver<program::CallerHandOver> {
  public:
    explicit frm_oto_sms(forms::App& app);

    void TakeHandOver(const program::CallerHandOver& handOver) override;
    void Form_Load() override;
    bool Form_Unload() override;
    void Timer1_Timer();    // the template, 250 ms after opening
    void Text1_Change();    // the template filled into the message
    void Command1_Click();  // "GÖNDER"

    forms::CommandButton Command1{*this, "Command1"};
    forms::CommandButton Command2{*this, "Command2"};
    forms::Timer Timer1{*this, "Timer1", 250, false};
    forms::Frame Frame1{*this, "Frame1"};  // hidden: the working fields
    forms::TextBox txtform{*this, "txtform"};
    forms::TextBox Text1{*this, "Text1"};  // the template text

  private:
    program::ScreenRef<> opener_;
};

}  // namespace kavorin::sms
