#pragma once
// The devices to deliver ("TESLİM EDİLECEK CİHAZLAR"): the repaired records waiting to be handed
// back, narrowed by dealer, brand, technician, delivery method, device type and arrival by cargo.

#include "lists/DeviceList.h"

namespace kavorin::lists {

class Form140 : public DeviceList {
  public:
    explicit Form140(forms::App& app);

    forms::DropDownList Combo2{*this, "Combo2"};  // dealer
    forms::CheckBox C17{*this, "C17"};            // only devices that came by cargo
    forms::DropDownList Combo3{*this, "Combo3"};  // brand
    forms::DropDownList Combo6{*this, "Combo6"};  // technician
    forms::DropDownList Combo5{*this, "Combo5"};  // delivery method
    forms::DropDownList Combo4{*this, "Combo4"};  // device type

  protected:
    std::string Tail() const override;
};

}  // namespace kavorin::lists
