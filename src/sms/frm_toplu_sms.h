#pragma once
// The bulk SMS sender ("Toplu SMS Gönder"): copies the recipients of the list that opened it,
// queries the remaining credit, and sends one message, filled with each recipient's values, to
// every recipient, counting the accepted and the refused ones. The run goes one recipient at a
// time, so the window shows its progress and the run can be stopped between two recipients; a
// refusal of the service is told once for its reason, asking whether to go on; a new press goes
// on after the last recipient served.

#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/sms/SmsService.h"
#include "program/HandOver.h"
#include "sms/BulkHandOver.h"
#include "sms/SmsSender.h"

namespace kavorin::sms {

class frm_toplu_sms : public forms::Form, public program::TakesHandOver<BulkHandOver> {
  public:
    explicit frm_toplu_sms(forms::App& app);

    void TakeHandOver(const BulkHandOver& handOver) override;
    void Form_Load() override;
    bool Form_Unload() override;
    void Timer1_Timer();    // the copy of the recipients and the credit query
    void Combo1_Click();    // a template chosen
    void Command1_Click();  // " TOPLU SMS GÖNDER"
    void Command3_Click();  // stops a run
    void Timer2_Timer();    // one recipient of a run

    // The row of Grid1 that a run sends to next.
    int NextRecipient() const { return next_; }
    bool Running() const { return Timer2.Enabled(); }

    forms::TextBox Text1{*this, "Text1"};  // the message
    forms::Label Label2{*this, "Label2"};
    forms::Label Label3{*this, "Label3"};
    forms::Label Label8{*this, "Label8"};
    forms::DropDownList Combo1{*this, "Combo1"};
    forms::Label Label9{*this, "Label9"};
    forms::Label Label4{*this, "Label4"};  // recipients
    forms::Label Label10{*this, "Label10"};
    forms::Label Label5{*this, "Label5"};  // credit
    forms::Label Label11{*this, "Label11"};
    forms::Label Label7{*this, "Label7"};  // refused
    forms::Label Label12{*this, "Label12"};
    forms::Label Label6{*this, "Label6"};  // accepted
    forms::CommandButton Command1{*this, "Command1"};
    forms::CommandButton Command3{*this, "Command3"};
    forms::Frame Frame1{*this, "Frame1"};  // hidden: the working controls
    forms::TextBox txtform{*this, "txtform"};
    forms::FlexGrid Grid1{*this, "Grid1"};
    forms::TextBox Text2{*this, "Text2"};  // the message as the run began
    forms::TextBox txtzaman{*this, "txtzaman"};
    forms::TextBox txtmesson{*this, "txtmesson"};
    forms::CommandButton Command2{*this, "Command2"};
    forms::Timer Timer1{*this, "Timer1", 250, false};
    forms::Timer Timer2{*this, "Timer2", 1, false};

  private:
    // The run ends (stopped or failed): the window takes input again with the template back in
    // the message box.
    void EndRun();
    static void AddOne(forms::Label& counter);
    // Whether the run goes on after a refusal: asked once for each reason in a run (Hayır by
    // default), while no recipient is served.
    bool GoesOnAfter(const SmsRefusal& refusal);

    program::ScreenRef<RecipientList> opener_;
    db::Database smsDb_;
    int next_ = 1;
    // The reasons of refusal that the user chose to go on after in this run.
    std::vector<SmsRefusal> goneOnAfter_;
};

}  // namespace kavorin::sms
