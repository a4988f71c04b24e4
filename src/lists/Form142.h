#pragma once
// The overdue devices ("TAMAMLANMAYAN CİHAZLAR"): the open records that arrived on or before a
// cut-off a chosen number of working days back, oldest first, with each record's working days
// since arrival in the last column. The day list opens on the warning period of the settings.

#include <string>
#include <string_view>
#include <vector>

#include "lists/DeviceList.h"

namespace kavorin::lists {

// The entries of the day list for a warning period: the whole numbers from 3 up to the period,
// then the period plus 5, 10, ... while at most 100.
std::vector<std::string> OverdueDayEntries(std::string_view warningDays);

class Form142 : public DeviceList {
  public:
    explicit Form142(forms::App& app);

    // Every typed key is dropped: the day count changes only by picking an entry.
    void Combo6_KeyPress(int& keyAscii);

    forms::DropDownList Combo2{*this, "Combo2"};  // dealer
    forms::DropDownList Combo3{*this, "Combo3"};  // brand
    forms::DropDownList Combo1{*this, "Combo1"};  // technician
    forms::DropDownList Combo4{*this, "Combo4"};  // device type
    forms::DropDownList Combo5{*this, "Combo5"};  // status
    forms::ComboBox Combo6{*this, "Combo6"};      // working days
    forms::Label Label6{*this, "Label6"};

  protected:
    void LoadExtras() override;
    std::string Head() const override;
    void AfterFill() override;
    void RewriteTitle() override;
};

}  // namespace kavorin::lists
