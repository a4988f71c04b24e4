#pragma once
// The deleted-records report: the entries of the operation log that record the deletion of a
// service record, newest first, for every user or one, with their count and an export.

#include <string>

#include "reports/ReportScreen.h"

namespace kavorin::reports {

class Form150 : public ReportScreen {
  public:
    explicit Form150(forms::App& app);

    void Form_Load() override;
    bool Form_Unload() override;

    // The query of the user list as it stands.
    std::string DeletedQuery() const;

    void Combo9_Click();
    void Timer1_Timer();  // the query
    void Command2_Click();

    forms::Frame Frame1{*this, "Frame1"};  // the red title band
    forms::Label Label55{*this, "Label55"};
    forms::Label Label66{*this, "Label66"};
    forms::Frame Frame2{*this, "Frame2"};  // the white panel
    forms::Label Label4{*this, "Label4"};
    forms::DropDownList Combo9{*this, "Combo9"};
    forms::CommandButton Command20{*this, "Command20"};
    forms::CommandButton Command2{*this, "Command2"};
    forms::FlexGrid Grid1{*this, "Grid1"};
    forms::Timer Timer1{*this, "Timer1", 250, false};
    db::DataControl Data5;
};

}  // namespace kavorin::reports
