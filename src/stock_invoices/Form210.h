#pragma once
// "Faturalı Parça Bilgisi Sil": one stored invoice line with its invoice, opened from the invoice
// report; with right 51 the line is deleted and its stock change reversed, with a movement row.

#include "platform/db/Database.h"
#include "platform/forms/Forms.h"
#include "platform/forms/SaveEnd.h"
#include "stock_invoices/InvoiceHandOvers.h"

namespace kavorin::stock_invoices {

class Form210 : public forms::Form, public program::TakesHandOver<LineDeletionHandOver> {
  public:
    explicit Form210(forms::App& app);

    // The line's key into Text7, then its invoice's key into Text1.
    void TakeHandOver(const LineDeletionHandOver& handOver) override;
    void Form_Load() override;
    bool Form_Unload() override;

    void Timer1_Timer();     // loads the invoice and the line
    void Command14_Click();  // deletes the line

    forms::Frame Frame2{*this, "Frame2"};
    forms::Label lblText8{*this, "lblText8"};
    forms::TextBox Text8{*this, "Text8"};
    forms::Label lblText4{*this, "lblText4"};
    forms::TextBox Text4{*this, "Text4"};
    forms::Label lblText6{*this, "lblText6"};
    forms::TextBox Text6{*this, "Text6"};
    forms::Frame Frame3{*this, "Frame3"};
    forms::Label lblText12{*this, "lblText12"};
    forms::TextBox Text12{*this, "Text12"};
    forms::Label lblText5{*this, "lblText5"};
    forms::TextBox Text5{*this, "Text5"};
    forms::Label lblText2{*this, "lblText2"};
    forms::TextBox Text2{*this, "Text2"};
    forms::Label lblText3{*this, "lblText3"};
    forms::TextBox Text3{*this, "Text3"};
    forms::Label lblM1{*this, "lblM1"};
    forms::MaskedBox M1{*this, "M1"};
    forms::Label lblM3{*this, "lblM3"};
    forms::MaskedBox M3{*this, "M3"};
    forms::Label lblM2{*this, "lblM2"};
    forms::MaskedBox M2{*this, "M2"};
    forms::CommandButton Command14{*this, "Command14"};
    forms::CommandButton Command2{*this, "Command2"};
    // Hidden: the keys, the line's kind and the stock before and after.
    forms::Frame Frame1{*this, "Frame1"};
    forms::TextBox Text7{*this, "Text7"};
    forms::TextBox Text1{*this, "Text1"};
    forms::TextBox Text9{*this, "Text9"};
    forms::TextBox Text10{*this, "Text10"};
    forms::TextBox Text11{*this, "Text11"};
    forms::Timer Timer1{*this, "Timer1", 250};

  private:
    db::Database db_;
    LineDeletionHandOver handOver_;
    forms::LoadedRow loaded_;  // the line as the load step read it
};

}  // namespace kavorin::stock_invoices
