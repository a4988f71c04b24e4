#pragma once
// What the firm invoice add screen (firmacarifrm2) and the correction screen (firmacarifrm3)
// share: the invoice's fields (firm, type, number, date, total, note), their keys, the checks of a
// save and the row's fields in the order they are written. Whenever one of them closes, the firm
// account list is enabled again; after a save or a deletion it runs its query again.

#include <string>

#include "cash/CashHandOvers.h"
#include "platform/forms/Forms.h"
#include "program/RowChanges.h"

namespace kavorin::db {
class Database;
class Recordset;
}  // namespace kavorin::db

namespace kavorin::cash {

class FirmInvoiceScreen : public forms::Form, public program::TakesHandOver<FirmInvoiceHandOver> {
  public:
    FirmInvoiceScreen(forms::App& app, std::string name, std::string_view caption);
    ~FirmInvoiceScreen() override;

    void TakeHandOver(const FirmInvoiceHandOver& handOver) override;
    bool Form_Unload() override;

    void Command1_Click();  // " FATURAYI KAYDET"
    void Command2_Click();  // "KAPAT"
    void Option1_Click();
    void Option2_Click();
    void Combo1_KeyPress(int& keyAscii);
    void M1_KeyPress(int& keyAscii);

    forms::Label Label1{*this, "Label1"};
    forms::ComboBox Combo1{*this, "Combo1"};
    forms::OptionButton Option1{*this, "Option1"};
    forms::OptionButton Option2{*this, "Option2"};
    forms::Label Label2{*this, "Label2"};
    forms::TextBox Text1{*this, "Text1"};
    forms::Label Label3{*this, "Label3"};
    forms::DatePicker DT1{*this, "DT1"};
    forms::Label Label4{*this, "Label4"};
    forms::MaskedBox M1{*this, "M1"};
    forms::Label Label5{*this, "Label5"};
    forms::TextBox Text2{*this, "Text2"};
    forms::CommandButton Command1{*this, "Command1"};
    forms::CommandButton Command2{*this, "Command2"};

  protected:
    // Empties the fields, sets today's date and the money format, fills the firm list.
    void Prepare(const db::Database& db);
    // Writes the invoice's fields into a row being added or edited (the order of the fields is
    // the order of their writing).
    void WriteFields(db::Recordset& row) const;
    // Stores the invoice (throws db::DbError when the database refuses it): Saved, or Missing
    // when the row it corrects is gone (nothing written).
    virtual program::RowSaveResult Store() = 0;
    // Whether the screen may write at all (the correction screen: its invoice was read); a
    // refusal says why.
    virtual bool MayStore() { return true; }
    // Tells the list to run its query again a moment later.
    void RefreshList() const;
    const FirmInvoiceHandOver& HandOver() const { return handOver_; }

    // Where the focus goes when a type is chosen.
    forms::Control* afterOption_ = &Text1;

  private:
    // Enter moves on as Tab does.
    void EnterMovesOn(int& keyAscii);
    void PaintChosen(forms::OptionButton& chosen, forms::OptionButton& other);

    FirmInvoiceHandOver handOver_;
    double total_ = 0;
    std::string type_;
};

}  // namespace kavorin::cash
