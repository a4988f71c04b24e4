#pragma once
// The one-status list: the records of the status the main screen chose (in the workshop, waiting
// for parts, fee to be told), narrowed by dealer, brand, model, technician and device type.

#include "lists/StatusList.h"

namespace kavorin::lists {

class Form14 : public StatusList {
  public:
    explicit Form14(forms::App& app);

    forms::DropDownList Combo2{*this, "Combo2"};  // dealer
    forms::DropDownList Combo3{*this, "Combo3"};  // brand
    forms::DropDownList Combo7{*this, "Combo7"};  // model
    forms::DropDownList Combo6{*this, "Combo6"};  // technician
    forms::DropDownList Combo4{*this, "Combo4"};  // device type
};

}  // namespace kavorin::lists
