#pragma once
// The SMS log report: the messages logged in a date range, newest first, with their count and
// the total of their SMS parts; exported to Excel or a CSV file; a double click opens the record
// a message was about.

#include "platform/db/DataControl.h"
#include "platform/db/Database.h"
#include "platform/forms/Forms.h"

namespace kavorin::sms {

class frmsmsrapor : public forms::Form {
  public:
    explicit frmsmsrapor(forms::App& app);

    void Form_Load() override;
    bool Form_Unload() override;
    void MouseWheel(int keys, int rotation, int x, int y) override;

    // The report query of the range as it stands.
    std::string ReportQuery() const;
    void Timer1_Timer();  // empty the list
    void DT1_Change();
    void DT2_Change();
    void Command3_Click();   // "RAPORU GÖSTER"
    void Command20_Click();  // "EXCEL DOSYA"
    void Grid1_DblClick();   // the record of the message

    forms::Frame Frame1{*this, "Frame1"};  // the title band
    forms::Label Label55{*this, "Label55"};
    forms::Label Label66{*this, "Label66"};
    forms::Frame Frame2{*this, "Frame2"};  // " SMS RAPORU TARİH ARALIĞI"
    forms::DatePicker DT1{*this, "DT1"};
    forms::DatePicker DT2{*this, "DT2"};
    forms::Frame Frame3{*this, "Frame3"};  // "SMS ADET"
    forms::Label Label5{*this, "Label5"};
    forms::CommandButton Command3{*this, "Command3"};
    forms::CommandButton Command20{*this, "Command20"};
    forms::CommandButton Command2{*this, "Command2"};
    forms::FlexGrid Grid1{*this, "Grid1"};
    forms::Timer Timer1{*this, "Timer1", 250, false};
    db::DataControl Data1;

  private:
    db::Database smsDb_;
};

}  // namespace kavorin::sms
