#pragma once
// The payments of the service record open on the record screen: takes a payment into the cash
// book (`Kasa`), lists the record's cash-book rows and deletes one. After each change it asks
// the record screen to sum the payments again and closes.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/db/DataControl.h"
#include "platform/db/Database.h"
#include "platform/forms/Forms.h"
#include "record_ledgers/LedgerHandOvers.h"

namespace kavorin::record_ledgers {

class Form72 : public forms::Form, public program::TakesHandOver<RecordSideHandOver> {
  public:
    explicit Form72(forms::App& app);
    ~Form72() override;

    // The record whose payments are listed and taken.
    void TakeHandOver(const RecordSideHandOver& handOver) override;
    void Form_Load() override;
    bool Form_Unload() override;

    void Timer1_Timer();     // the figures and the proposed amount
    void Command21_Click();  // "ÖDEMEYİ KAYDET"
    void Command11_Click();  // "CARİ HESABA KAYDET"
    void Command2_Click();   // "KAPAT"
    void Grid1_DblClick();   // deletes the current payment
    void M2_KeyPress(int& keyAscii);

    forms::Frame Frame1{*this, "Frame1"};
    forms::DatePicker DT1{*this, "DT1"};
    forms::Frame Frame2{*this, "Frame2"};
    forms::OptionButton Option1{*this, "Option1"};
    forms::OptionButton Option2{*this, "Option2"};
    forms::OptionButton Option3{*this, "Option3"};
    forms::Frame Frame3{*this, "Frame3"};
    forms::MaskedBox M2{*this, "M2"};
    forms::CommandButton Command21{*this, "Command21"};
    forms::CommandButton Command11{*this, "Command11"};
    forms::Frame Frame4{*this, "Frame4"};
    forms::Label lblLabel1{*this, "lblLabel1"};
    forms::Label Label1{*this, "Label1"};
    forms::Label lblLabel2{*this, "lblLabel2"};
    forms::Label Label2{*this, "Label2"};
    forms::Label lblLabel3{*this, "lblLabel3"};
    forms::Label Label3{*this, "Label3"};
    forms::CommandButton Command2{*this, "Command2"};
    forms::FlexGrid Grid1{*this, "Grid1"};
    forms::Timer Timer1{*this, "Timer1", 100, false};

    db::DataControl Data1;

  private:
    void LayOut();
    // Lists the cash-book rows of the record.
    void ListPayments();
    // Asks the record screen to sum the payments again.
    void StartRecompute();
    // Writes a change of the record's cash book and the record's paid and remaining amounts in
    // one transaction; once written, the record screen sums its payments again and the dialog
    // closes. A change that fails is told (`title`) and the dialog stays as it was.
    void WriteCashBook(const std::function<void(const db::Database&)>& change,
                       std::string_view title);

    std::shared_ptr<forms::GridSource> source_;
    RecordSideHandOver handOver_;
};

}  // namespace kavorin::record_ledgers
