#pragma once
// The manual SMS ("Manuel SMS Gönder") about the record open on the record screen: a typed or
// template message to the record's mobile number, logged as "MANUEL_SMS" with the record
// number, and the record's SMS history below, newest first; a double click on a listed message
// asks the SMS service for its delivery state.

#include "platform/db/DataControl.h"
#include "program/CommonHandOvers.h"
#include "sms/SmsSender.h"

namespace kavorin::sms {

class frm_man_sms : public SmsSender, public program::TakesHandOver<program::CallerHandOver> {
  public:
    explicit frm_man_sms(forms::App& app);

    void TakeHandOver(const program::CallerHandOver& handOver) override;
    void Form_Load() override;
    bool Form_Unload() override;
    void MouseWheel(int keys, int rotation, int x, int y) override;

    // The history query of the record.
    std::string HistoryQuery() const;
    void Timer1_Timer();    // the history refresh
    void Combo1_Click();    // a template chosen
    void Text1_Change();    // the template filled into the message
    void Command1_Click();  // "SMS GÖNDER"
    void Grid1_DblClick();  // the delivery state of a listed message

    forms::Label Label11{*this, "Label11"};
    forms::Label Label33{*this, "Label33"};
    forms::Label Label22{*this, "Label22"};
    forms::DropDownList Combo1{*this, "Combo1"};
    forms::CommandButton Command1{*this, "Command1"};
    forms::CommandButton Command2{*this, "Command2"};
    forms::FlexGrid Grid1{*this, "Grid1"};
    forms::Frame Frame1{*this, "Frame1"};  // hidden: the working fields
    forms::TextBox Text1{*this, "Text1"};  // the chosen template's text
    forms::Timer Timer1{*this, "Timer1", 250, false};
    db::DataControl Data2;

  private:
    program::ScreenRef<> opener_;
    // The next history refresh follows a send: its failure is told as a list not read again,
    // never as a message not sent, which a second press would send twice.
    bool afterSend_ = false;
};

}  // namespace kavorin::sms
