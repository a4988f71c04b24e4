#pragma once
// The dealer payment entry ("Cari Hesap Ödeme Girişi"): records a payment of a dealer (a
// `Kayit.Gelyer` name, "MÜŞTERİ" included) and, unless the user clears the check box, spreads it
// over the dealer's open service records, lowest record number first. Below the entry it lists
// the dealer's open records and its payments of the payment date's year.

#include <memory>
#include <optional>
#include <string>

#include "platform/db/DataControl.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/forms/DataGridSource.h"
#include "platform/forms/Forms.h"

namespace kavorin::dealers {

class Form23 : public forms::Form {
  public:
    explicit Form23(forms::App& app);
    ~Form23() override;

    void Form_Load() override;
    bool Form_Unload() override;
    void MouseWheel(int keys, int rotation, int x, int y) override;

    void Combo1_Click();  // a dealer chosen: the dealer refresh
    void Combo2_Click();  // a payment kind chosen
    void Combo2_KeyPress(int& keyAscii);
    void M2_KeyPress(int& keyAscii);
    void DT1_Change();
    void Command1_Click();  // "ÖDEMEYİ KAYDET"
    void Command2_Click();  // "KAPAT"

    // Lists the chosen dealer's payments and open records, its remaining total and the state of
    // the check box; empties the amount. (After a save the save reads them again itself.)
    void DealerRefresh();

    forms::Frame Frame1{*this, "Frame1"};
    forms::Label Label1{*this, "Label1"};
    forms::DropDownList Combo1{*this, "Combo1"};  // dealer
    forms::Label Label2{*this, "Label2"};
    forms::DatePicker DT1{*this, "DT1"};
    forms::Label Label4{*this, "Label4"};
    forms::DropDownList Combo2{*this, "Combo2"};  // payment kind
    forms::Label Label5{*this, "Label5"};
    forms::MaskedBox M2{*this, "M2"};  // amount
    forms::CheckBox C1{*this, "C1"};
    forms::Label Label3{*this, "Label3"};  // the dealer's remaining total
    forms::CommandButton Command1{*this, "Command1"};
    forms::CommandButton Command2{*this, "Command2"};
    forms::Frame Frame4{*this, "Frame4"};
    forms::FlexGrid Grid2{*this, "Grid2"};  // open records
    forms::Frame Frame3{*this, "Frame3"};
    forms::FlexGrid Grid1{*this, "Grid1"};  // payments
    forms::TextBox Text3{*this, "Text3"};   // hidden: the year of the payment date
    forms::TextBox Text5{*this, "Text5"};   // hidden: the letter of the payment kind

    db::Database Data2;     // the dealer list, the remaining total and the save
    db::DataControl Data3;  // open records (Grid2)
    db::DataControl Data5;  // payments (Grid1)

  private:
    void SetYear();
    // Lists the chosen dealer's payments and open records and reads its remaining total (see
    // ReadRemaining); the first failure among them.
    std::optional<db::DbError> ReadDealer();
    // Reads the dealer's remaining total and shows it with the state of the check box; the
    // failure when it cannot be read (the total then stands unknown).
    std::optional<db::DbError> ReadRemaining();

    // The dealer's remaining total; unknown while it could not be read, and a payment is then
    // not saved: its spreading depends on it.
    std::optional<double> remaining_ = 0.0;
    bool loading_ = false;
    std::shared_ptr<forms::GridSource> paymentsSource_;
    std::shared_ptr<forms::GridSource> recordsSource_;
};

}  // namespace kavorin::dealers
