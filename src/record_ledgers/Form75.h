#pragma once
// The record screen's spare-device information ("Yedek Cihaz Bilgisi"): the device lent with the
// record, and the cancellation of the lending, which the record screen carries out
// (SpareInfoHandOver).

#include "platform/forms/Forms.h"
#include "record_ledgers/LedgerHandOvers.h"

namespace kavorin::record_ledgers {

class Form75 : public forms::Form, public program::TakesHandOver<SpareInfoHandOver> {
  public:
    explicit Form75(forms::App& app);

    void TakeHandOver(const SpareInfoHandOver& handOver) override;
    void Form_Load() override;
    bool Form_Unload() override;
    void Command14_Click();  // "  YEDEK CİHAZI İPTAL ET"
    void Command3_Click();   // "KAPAT"

    forms::Frame Frame5{*this, "Frame5"};  // display only
    forms::Frame Frame1{*this, "Frame1"};
    forms::TextBox Text4{*this, "Text4"};  // brand
    forms::Frame Frame2{*this, "Frame2"};
    forms::TextBox Text5{*this, "Text5"};  // model
    forms::Frame Frame3{*this, "Frame3"};
    forms::TextBox Text6{*this, "Text6"};  // serial number
    forms::Frame Frame4{*this, "Frame4"};
    forms::Label Label1{*this, "Label1"};  // state
    forms::CommandButton Command14{*this, "Command14"};
    forms::CommandButton Command3{*this, "Command3"};

  private:
    SpareInfoHandOver handOver_;
};

}  // namespace kavorin::record_ledgers
