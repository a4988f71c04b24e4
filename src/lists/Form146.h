#pragma once
// The on-site service list ("DIŞ SERVİS"): the on-site records still to be done (waiting mode) or
// completed (finished mode), by all dates or a range of on-site dates, narrowed by device type,
// technician and region; or the on-site records found by the beginning of the customer's name.
// In the waiting mode it writes the work sheet of the jobs it shows.

#include <string>
#include <string_view>

#include "lists/DeviceList.h"
#include "platform/db/NameSearch.h"

namespace kavorin::lists {

// The name search of the list: at most 250 on-site records whose customer name begins with
// `name`, newest first.
db::NameSearch OnSiteNameSearch(std::string_view name);

class Form146 : public DeviceList {
  public:
    explicit Form146(forms::App& app);

    void Option1_Click();  // "Bekleyen Servisler"
    void Option2_Click();  // "Biten Servisler"
    void DT1_Change();
    void DT2_Change();
    void Text1_KeyPress(int& keyAscii);
    void Text1_Change();
    void Timer2_Timer();     // the name search
    void Command21_Click();  // " SERVİS LİSTESİ": the work sheet

    // The finished mode is on.
    bool Finished() const { return Option2.Value(); }

    forms::Frame Frame1{*this, "Frame1"};
    forms::OptionButton Option1{*this, "Option1"};
    forms::OptionButton Option2{*this, "Option2"};
    forms::Frame Frame2{*this, "Frame2"};
    forms::OptionButton Option3{*this, "Option3"};
    forms::OptionButton Option4{*this, "Option4"};
    forms::DatePicker DT1{*this, "DT1"};
    forms::DatePicker DT2{*this, "DT2"};
    forms::DropDownList Combo4{*this, "Combo4"};  // device type
    forms::DropDownList Combo6{*this, "Combo6"};  // technician
    forms::DropDownList Combo5{*this, "Combo5"};  // on-site region
    forms::Label Label7{*this, "Label7"};
    forms::TextBox Text1{*this, "Text1"};  // customer name search
    forms::CommandButton Command21{*this, "Command21"};
    forms::TextBox txtexcel{*this, "txtexcel"};
    forms::Timer Timer2{*this, "Timer2", 1000, false};

  protected:
    void LoadExtras() override;
    std::string Head() const override;
    void RewriteTitle() override;

  private:
    void SetMode(bool finished);
    forms::DateTime TodayDate() const;
};

}  // namespace kavorin::lists
