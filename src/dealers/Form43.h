#pragma once
// The dealer payments report: the dealer payments of one year, of all dealers or one, of all
// payment kinds or one, by payment date, with the sum of the listed amounts; exported to Excel or
// a CSV file.

#include <memory>
#include <string>

#include "platform/db/DataControl.h"
#include "platform/forms/Forms.h"

namespace kavorin::dealers {

class Form43 : public forms::Form {
  public:
    explicit Form43(forms::App& app);
    ~Form43() override;

    void Form_Load() override;
    bool Form_Unload() override;
    void MouseWheel(int keys, int rotation, int x, int y) override;

    void List_Click();  // a choice in any of the three lists
    void Timer1_Timer();
    void Command20_Click();  // " EXCEL DOSYA"
    void Command2_Click();   // "ÇIKIŞ"

    // The query of a year, a dealer and a payment kind ("HEPSİ": no condition).
    static std::string ReportQuery(const std::string& year, const std::string& dealer,
                                   const std::string& kind);

    forms::Frame Frame1{*this, "Frame1"};  // the red band
    forms::Label Label55{*this, "Label55"};
    forms::Label Label66{*this, "Label66"};  // the total
    forms::Frame Frame2{*this, "Frame2"};    // the white filter band
    forms::Label Label1{*this, "Label1"};
    forms::DropDownList Combo1{*this, "Combo1"};  // dealer
    forms::Label Label2{*this, "Label2"};
    forms::DropDownList Combo2{*this, "Combo2"};  // payment kind
    forms::Label Label6{*this, "Label6"};
    forms::DropDownList Combo6{*this, "Combo6"};  // year
    forms::CommandButton Command20{*this, "Command20"};
    forms::CommandButton Command2{*this, "Command2"};
    forms::FlexGrid Grid1{*this, "Grid1"};
    forms::Timer Timer1{*this, "Timer1", 250, false};
    db::DataControl Data5;

  private:
    std::shared_ptr<forms::GridSource> source_;
};

}  // namespace kavorin::dealers
