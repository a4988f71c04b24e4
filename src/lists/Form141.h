#pragma once
// The devices at an outside service centre ("SERVİSİNE GÖNDERİLEN CİHAZLAR"), in the order they
// were sent, narrowed by dealer, brand, technician, device type and centre.

#include "lists/DeviceList.h"

namespace kavorin::lists {

class Form141 : public DeviceList {
  public:
    explicit Form141(forms::App& app);

    forms::DropDownList Combo2{*this, "Combo2"};  // dealer
    forms::DropDownList Combo3{*this, "Combo3"};  // brand
    forms::DropDownList Combo6{*this, "Combo6"};  // technician
    forms::DropDownList Combo4{*this, "Combo4"};  // device type
    forms::DropDownList Combo1{*this, "Combo1"};  // outside service centre
};

}  // namespace kavorin::lists
