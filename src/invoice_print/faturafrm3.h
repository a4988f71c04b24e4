#pragma once
// "Fatura Satırı Ekle - Düzenle - Sil": adds a typed line to the invoice being composed, or
// changes or deletes one of its lines. It stores nothing: "KAYDET" and "SİL" post the line into
// the invoice screen's line mailbox and close; "KAPAT" closes without a post.

#include "invoice_print/InvoiceHandOvers.h"
#include "platform/forms/Forms.h"

namespace kavorin::invoice_print {

class faturafrm3 : public forms::Form, public program::TakesHandOver<LineDialogHandOver> {
  public:
    explicit faturafrm3(forms::App& app);

    void TakeHandOver(const LineDialogHandOver& handOver) override;
    void Form_Load() override;
    bool Form_Unload() override;

    void Command1_Click();  // "KAYDET"
    void Command2_Click();  // "KAPAT"
    void Command3_Click();  // "SİL"
    void Text3_KeyPress(int& keyAscii);
    void M1_KeyPress(int& keyAscii);

    forms::Label lblText1{*this, "lblText1"};
    forms::TextBox Text1{*this, "Text1"};
    forms::Label lblText3{*this, "lblText3"};
    forms::TextBox Text3{*this, "Text3"};
    forms::Label lblM1{*this, "lblM1"};
    forms::MaskedBox M1{*this, "M1"};
    forms::TextBox Text2{*this, "Text2"};
    forms::CommandButton Command1{*this, "Command1"};
    forms::CommandButton Command3{*this, "Command3"};
    forms::CommandButton Command2{*this, "Command2"};

  private:
    // The row of the line: the number its text begins with, 0 for a new line.
    bool EditsARow() const;

    LineDialogHandOver handOver_;
};

}  // namespace kavorin::invoice_print
