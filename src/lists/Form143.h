#pragma once
// The approval lists: the records waiting for the customer's approval or granted it (the main
// screen chooses the status), narrowed by dealer, brand, technician, device type and the kind of
// approval, which the grid shows decoded from its one-character code.

#include <string>
#include <string_view>

#include "lists/StatusList.h"

namespace kavorin::lists {

// The text of an approval code: "" for "0", the kind's text for "1" to "6", any other content
// unchanged.
std::string ApprovalText(std::string_view code);

class Form143 : public StatusList {
  public:
    explicit Form143(forms::App& app);

    forms::DropDownList Combo2{*this, "Combo2"};  // dealer
    forms::DropDownList Combo3{*this, "Combo3"};  // brand
    forms::DropDownList Combo6{*this, "Combo6"};  // technician
    forms::DropDownList Combo4{*this, "Combo4"};  // device type
    forms::DropDownList Combo5{*this, "Combo5"};  // kind of approval

  protected:
    void AfterFill() override;
};

}  // namespace kavorin::lists
