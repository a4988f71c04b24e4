#pragma once
// The bulk SMS recipients among the devices in service: the records of one status with a mobile
// number that have received exactly the chosen number (0 to 5) of messages for that status,
// narrowed by device type, repair result, warranty and brand.

#include "sms/RecipientList.h"

namespace kavorin::sms {

class Form147 : public RecipientList {
  public:
    explicit Form147(forms::App& app);

    void Form_Load() override;
    bool Form_Unload() override;
    std::string ListQuery() const override;
    // A completed bulk run empties the list.
    void BulkRunDone() override { Timer1.SetEnabled(true); }

    forms::Label Label6{*this, "Label6"};
    forms::DropDownList Combo6{*this, "Combo6"};  // how many messages were sent

  protected:
    // The records whose messages of the chosen status in the log number as chosen.
    std::optional<db::RowFilter> RunFilter() override;

  private:
    db::Database smsDb_;
};

}  // namespace kavorin::sms
