#pragma once
// The bulk SMS recipients among all customers: every record with a mobile number, in any status
// (also completed), narrowed by status, device type, repair result, warranty, brand and a date
// range on one of five record dates; each mobile number is listed once.

#include "sms/RecipientList.h"

namespace kavorin::sms {

class Form148 : public RecipientList {
  public:
    explicit Form148(forms::App& app);

    void Form_Load() override;
    bool Form_Unload() override;
    std::string ListQuery() const override;
    void DT1_Change();
    void DT2_Change();

    forms::Label Label10{*this, "Label10"};
    forms::DropDownList Combo10{*this, "Combo10"};  // the date kind
    forms::Label Label11{*this, "Label11"};
    forms::DatePicker DT1{*this, "DT1"};
    forms::DatePicker DT2{*this, "DT2"};

  protected:
    // Each mobile number once, with the first of its rows.
    std::optional<db::RowFilter> RunFilter() override;
};

}  // namespace kavorin::sms
