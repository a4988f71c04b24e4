#pragma once
// The detailed query report ("DETAYLI SORGU RAPORU"): service records chosen by any of thirteen
// filters, a month, a range of days or a year on one of five record dates, in one of eleven
// orders, over 33 columns. It queries only when "RAPORU GÖSTER" is pressed; every change of a
// choice empties the grid 50 ms later (`Timer1`), so a result never stands under other choices.

#include <memory>

#include "lists/DetailQuery.h"
#include "platform/db/DataControl.h"
#include "platform/forms/Forms.h"

namespace kavorin::lists {

class Form145 : public forms::Form {
  public:
    explicit Form145(forms::App& app);
    ~Form145() override;

    void Form_Load() override;
    bool Form_Unload() override;
    void MouseWheel(int keys, int rotation, int x, int y) override;

    void Choice_Changed();     // any filter, option, check box or sort choice
    void Combo3_Click();       // the brand: its models
    void MonthOrYear_Click();  // Combo9, Combo8: the monthly report
    void Combo10_Click();      // the yearly report
    void Day_Change();         // DT2, DT3: the range of days
    void Timer1_Timer();
    void Command3_Click();   // "RAPORU GÖSTER"
    void Command20_Click();  // " EXCEL DOSYA"
    void Command2_Click();   // "EKRANI KAPAT"
    void Grid1_DblClick();

    // The report's choices as the controls show them.
    DetailChoices Choices() const;

    forms::Frame Frame1{*this, "Frame1"};  // the upper frame
    forms::Label Label55{*this, "Label55"};
    forms::Label Label66{*this, "Label66"};
    // The date field.
    forms::Frame Frame4{*this, "Frame4"};
    forms::OptionButton Op5{*this, "Op5"};
    forms::OptionButton Op7{*this, "Op7"};
    forms::OptionButton Op6{*this, "Op6"};
    forms::OptionButton Op8{*this, "Op8"};
    forms::OptionButton Op9{*this, "Op9"};
    // The period.
    forms::Frame Frame13{*this, "Frame13"};
    forms::OptionButton Op2{*this, "Op2"};
    forms::DropDownList Combo9{*this, "Combo9"};
    forms::DropDownList Combo8{*this, "Combo8"};
    forms::OptionButton Op3{*this, "Op3"};
    forms::DatePicker DT2{*this, "DT2"};
    forms::DatePicker DT3{*this, "DT3"};
    forms::OptionButton Op4{*this, "Op4"};
    forms::DropDownList Combo10{*this, "Combo10"};
    // The filters and the sort order, each list under its label.
    forms::Frame Frame2{*this, "Frame2"};
    forms::Label Label2{*this, "Label2"};
    forms::DropDownList Combo2{*this, "Combo2"};
    forms::Label Label5{*this, "Label5"};
    forms::DropDownList Combo5{*this, "Combo5"};
    forms::CheckBox C17{*this, "C17"};
    forms::CheckBox C16{*this, "C16"};
    forms::Label Label3{*this, "Label3"};
    forms::DropDownList Combo3{*this, "Combo3"};
    forms::Label Label14{*this, "Label14"};
    forms::DropDownList Combo14{*this, "Combo14"};
    forms::Label Label7{*this, "Label7"};
    forms::DropDownList Combo7{*this, "Combo7"};
    forms::Label Label4{*this, "Label4"};
    forms::DropDownList Combo4{*this, "Combo4"};
    forms::Label Label16{*this, "Label16"};
    forms::DropDownList Combo16{*this, "Combo16"};
    forms::Label Label1{*this, "Label1"};
    forms::DropDownList Combo1{*this, "Combo1"};
    forms::Label Label6{*this, "Label6"};
    forms::DropDownList Combo6{*this, "Combo6"};
    forms::Label Label13{*this, "Label13"};
    forms::DropDownList Combo13{*this, "Combo13"};
    forms::Label Label11{*this, "Label11"};
    forms::DropDownList Combo11{*this, "Combo11"};
    forms::Label Label15{*this, "Label15"};
    forms::DropDownList Combo15{*this, "Combo15"};
    forms::CommandButton Command3{*this, "Command3"};
    forms::CommandButton Command20{*this, "Command20"};
    forms::CommandButton Command2{*this, "Command2"};
    // The lower frame with the grid.
    forms::Frame Frame3{*this, "Frame3"};
    forms::FlexGrid Grid1{*this, "Grid1"};

    forms::TextBox Text1{*this, "Text1"};  // hidden: the query last run
    forms::Timer Timer1{*this, "Timer1", 50, false};
    db::DataControl Data5;
    db::Database Data1;  // the model list

  private:
    void ClearGrid();
    void FillLists();
    void SetDefaults();

    std::shared_ptr<forms::GridSource> source_;
};

}  // namespace kavorin::lists
