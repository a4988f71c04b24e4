#pragma once
// The devices in service ("SERVİSTEKİ CİHAZLAR"): every record that is not completed, or those of
// one chosen status, narrowed by dealer, device type, brand, model, warranty, technician and
// outside service centre.

#include "lists/DeviceList.h"

namespace kavorin::lists {

class Form13 : public DeviceList {
  public:
    explicit Form13(forms::App& app);

    forms::DropDownList Combo2{*this, "Combo2"};  // dealer
    forms::DropDownList Combo4{*this, "Combo4"};  // device type
    forms::DropDownList Combo5{*this, "Combo5"};  // status
    forms::DropDownList Combo3{*this, "Combo3"};  // brand
    forms::DropDownList Combo6{*this, "Combo6"};  // model
    forms::DropDownList Combo7{*this, "Combo7"};  // warranty
    forms::DropDownList Combo1{*this, "Combo1"};  // technician
    forms::DropDownList Combo8{*this, "Combo8"};  // outside service centre

  protected:
    std::string Head() const override;
    void RewriteTitle() override;
};

}  // namespace kavorin::lists
