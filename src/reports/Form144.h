#pragma once
// The end-of-day report: the service records that came in, whose repair ended or that were
// delivered on one day, narrowed by brand, technician and device type, with their count and fee
// total. A double click opens a record on the record screen; the list can be exported.

#include <string>

#include "reports/ReportScreen.h"

namespace kavorin::reports {

class Form144 : public ReportScreen {
  public:
    explicit Form144(forms::App& app);

    void Form_Load() override;
    bool Form_Unload() override;

    // The query of the option, the day and the lists as they stand.
    std::string DayQuery() const;

    void FilterChanged();
    void Timer1_Timer();  // the query
    void Grid1_DblClick();
    void Command2_Click();

    forms::Frame Frame1{*this, "Frame1"};  // the red title band
    forms::Label Label55{*this, "Label55"};
    forms::Label Label66{*this, "Label66"};
    forms::Frame Frame2{*this, "Frame2"};  // the white panel
    forms::OptionButton Op1{*this, "Op1"};
    forms::OptionButton Op2{*this, "Op2"};
    forms::OptionButton Op3{*this, "Op3"};
    forms::Label Label4{*this, "Label4"};
    forms::DropDownList Combo3{*this, "Combo3"};
    forms::Label Label3{*this, "Label3"};
    forms::DropDownList Combo6{*this, "Combo6"};
    forms::Label Label2{*this, "Label2"};
    forms::DropDownList Combo4{*this, "Combo4"};
    forms::Label Label5{*this, "Label5"};
    forms::DatePicker DT1{*this, "DT1"};
    forms::Label Label6{*this, "Label6"};
    forms::Label Label8{*this, "Label8"};
    forms::CommandButton Command20{*this, "Command20"};
    forms::CommandButton Command2{*this, "Command2"};
    forms::FlexGrid Grid1{*this, "Grid1"};
    forms::TextBox frmkont{*this, "frmkont"};  // busy mark: today's date while the query runs
    forms::MaskedBox M1{*this, "M1"};
    forms::Timer Timer1{*this, "Timer1", 250, false};
    db::DataControl Data5;
};

}  // namespace kavorin::reports
