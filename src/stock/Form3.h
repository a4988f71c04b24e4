#pragma once
// "Parça Hareketleri": the stock movement log in a grid, filtered by kind, period, part and, for
// exits, exit place and warranty; a part is picked in the stock part picker; the grid exports to
// Excel or CSV.

#include <memory>

#include "platform/db/DataControl.h"
#include "platform/forms/Forms.h"
#include "stock/MovementQuery.h"
#include "stock/StockHandOvers.h"

namespace kavorin::stock {

class Form3 : public forms::Form, public PartPickOpener {
  public:
    explicit Form3(forms::App& app);
    ~Form3() override;

    void Form_Load() override;
    bool Form_Unload() override;
    // The picker writes the part's code, then its name.
    void PartPicked(const PickedPart& part) override;

    // The report runs again 250 ms later.
    void Requery() { Timer1.SetEnabled(true); }
    void Timer1_Timer();
    // The query step of the kind (Timer2 all, Timer3 entries, Timer4 exits).
    void RunReport(MovementKind kind, forms::Timer& timer);
    void Command12_Click();  // "PARÇA SEÇ"
    void Command11_Click();  // "HEPSİ"
    void Command22_Click();  // " EXCEL DOSYA"
    // The filters as they stand.
    MovementFilter Filter() const;

    forms::Frame Frame2{*this, "Frame2"};
    forms::Frame Frame4{*this, "Frame4"};
    forms::OptionButton Option1{*this, "Option1"};
    forms::OptionButton Option2{*this, "Option2"};
    forms::OptionButton Option3{*this, "Option3"};
    forms::Frame Frame5{*this, "Frame5"};
    forms::OptionButton Op3{*this, "Op3"};
    forms::DatePicker DT2{*this, "DT2"};
    forms::DatePicker DT3{*this, "DT3"};
    forms::OptionButton Op2{*this, "Op2"};
    forms::DropDownList Combo4{*this, "Combo4"};
    forms::DropDownList Combo3{*this, "Combo3"};
    forms::OptionButton Op4{*this, "Op4"};
    forms::DropDownList Combo6{*this, "Combo6"};
    forms::Frame Frame7{*this, "Frame7"};
    forms::TextBox Text5{*this, "Text5"};
    forms::TextBox Text1{*this, "Text1"};
    forms::CommandButton Command12{*this, "Command12"};
    forms::CommandButton Command11{*this, "Command11"};
    forms::Label lblCombo1{*this, "lblCombo1"};
    forms::DropDownList Combo1{*this, "Combo1"};
    forms::Label lblCombo2{*this, "lblCombo2"};
    forms::DropDownList Combo2{*this, "Combo2"};
    forms::CommandButton Command22{*this, "Command22"};
    forms::CommandButton Command2{*this, "Command2"};
    forms::Frame Frame3{*this, "Frame3"};
    forms::FlexGrid Grid1{*this, "Grid1"};
    forms::Timer Timer1{*this, "Timer1", 250};
    forms::Timer Timer2{*this, "Timer2", 10};
    forms::Timer Timer3{*this, "Timer3", 10};
    forms::Timer Timer4{*this, "Timer4", 10};

    db::DataControl Data1;

  private:
    std::shared_ptr<forms::GridSource> source_;
    bool loading_ = false;
};

}  // namespace kavorin::stock
