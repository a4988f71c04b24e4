#pragma once
// The firm account list: the invoices of the firm ledger (`tblfirmacari`) for a range of invoice
// dates, one firm or all and one type or both, with the purchase and sale totals and the balance.
// New invoices are added on firmacarifrm2, one is corrected or deleted on firmacarifrm3 (double
// click); the list is exported to Excel or a CSV file.

#include <memory>

#include "cash/CashHandOvers.h"
#include "platform/db/DataControl.h"
#include "platform/db/Database.h"
#include "platform/forms/Forms.h"

namespace kavorin::cash {

class firmacarifrm1 : public forms::Form, public FirmList {
  public:
    explicit firmacarifrm1(forms::App& app);
    ~firmacarifrm1() override;

    void Form_Load() override;
    bool Form_Unload() override;
    void MouseWheel(int keys, int rotation, int x, int y) override;
    void RefreshSoon() override;

    void Filter_Change();    // a firm, a type or a date chosen
    void Timer1_Timer();     // the list query
    void Grid1_DblClick();   // the correction screen
    void Command1_Click();   // "FATURA EKLE"
    void Command20_Click();  // " EXCEL DOSYA"
    void Command2_Click();   // "EKRANI KAPAT"

    forms::Frame Frame1{*this, "Frame1"};
    forms::DatePicker DT1{*this, "DT1"};
    forms::DatePicker DT2{*this, "DT2"};
    forms::Frame Frame3{*this, "Frame3"};
    forms::ComboBox Combo1{*this, "Combo1"};
    forms::Frame Frame4{*this, "Frame4"};
    forms::ComboBox Combo2{*this, "Combo2"};
    forms::CommandButton Command1{*this, "Command1"};
    forms::CommandButton Command20{*this, "Command20"};
    forms::CommandButton Command2{*this, "Command2"};
    forms::Label Label55{*this, "Label55"};
    forms::Label Label66{*this, "Label66"};
    forms::Label Label1{*this, "Label1"};
    forms::Label Label4{*this, "Label4"};
    forms::Label Label2{*this, "Label2"};
    forms::Label Label5{*this, "Label5"};
    forms::Label Label3{*this, "Label3"};
    forms::Label Label6{*this, "Label6"};
    forms::FlexGrid Grid1{*this, "Grid1"};
    forms::Timer Timer1{*this, "Timer1", 250, false};

    db::Database Data1;     // the firm box
    db::DataControl Data5;  // the list

  private:
    std::shared_ptr<forms::GridSource> source_;
};

}  // namespace kavorin::cash
