#pragma once
// The cash report ("Servis Kasa Raporu"): the cash book summed for a range of days or a month by
// payment kind, by service kind and by income and expense type, with the totals and the cash
// balance (Grid1), and the entries behind a summary line (Grid2), from which a service payment
// opens its record. Without right 46 only one day can be reported.

#include <memory>

#include "platform/db/DataControl.h"
#include "platform/db/Database.h"
#include "platform/forms/Forms.h"

namespace kavorin::cash {

struct ReportPeriod;

class Form39 : public forms::Form {
  public:
    explicit Form39(forms::App& app);
    ~Form39() override;

    void Form_Load() override;
    bool Form_Unload() override;
    void MouseWheel(int keys, int rotation, int x, int y) override;

    void Op1_Click();
    void Op2_Click();
    void Combo3_Click();
    void Combo4_Click();
    void DT1_Change();
    void DT2_Change();
    void Timer4_Timer();     // empties both grids
    void Command3_Click();   // "RAPORU GÖSTER"
    void Timer1_Timer();     // the summary of the range of days
    void Timer2_Timer();     // the summary of the month
    void Grid1_DblClick();   // the entries of a summary line
    void Grid2_DblClick();   // the record of a service payment
    void Command20_Click();  // "KASA": export of the summary
    void Command21_Click();  // "SONUÇ": export of the entries
    void Command2_Click();   // "ÇIKIŞ"

    forms::Frame Frame1{*this, "Frame1"};
    forms::OptionButton Op1{*this, "Op1"};
    forms::DatePicker DT1{*this, "DT1"};
    forms::DatePicker DT2{*this, "DT2"};
    forms::OptionButton Op2{*this, "Op2"};
    forms::ComboBox Combo4{*this, "Combo4"};
    forms::ComboBox Combo3{*this, "Combo3"};
    forms::CommandButton Command3{*this, "Command3"};
    forms::CommandButton Command20{*this, "Command20"};
    forms::CommandButton Command21{*this, "Command21"};
    forms::CommandButton Command2{*this, "Command2"};
    forms::Frame Frame2{*this, "Frame2"};
    forms::FlexGrid Grid1{*this, "Grid1"};
    forms::FlexGrid Grid2{*this, "Grid2"};
    forms::TextBox Text1{*this, "Text1"};  // hidden
    forms::TextBox Text3{*this, "Text3"};  // hidden: the type of the opened summary line
    forms::Timer Timer1{*this, "Timer1", 100, false};
    forms::Timer Timer2{*this, "Timer2", 100, false};
    forms::Timer Timer4{*this, "Timer4", 100, false};

    db::Database Data2;     // the sums
    db::DataControl Data5;  // the entry list

  private:
    ReportPeriod Period() const;
    void EmptyGrids();
    void Summarise();

    std::shared_ptr<forms::GridSource> source_;
};

}  // namespace kavorin::cash
