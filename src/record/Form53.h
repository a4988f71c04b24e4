#pragma once
// The earlier visits of the device on the record screen (same serial number and model), oldest
// first; a double click opens that visit in the record screen.

#include <string>

#include "platform/db/DataControl.h"
#include "platform/forms/Forms.h"
#include "record/RecordHandOvers.h"

namespace kavorin::record {

class Form53 : public forms::Form, public program::TakesHandOver<VisitsHandOver> {
  public:
    explicit Form53(forms::App& app);

    void TakeHandOver(const VisitsHandOver& handOver) override;
    void Form_Load() override;
    bool Form_Unload() override;

    void Grid1_DblClick();

    // The query of the visits of a serial number and model, as the record screen shows them.
    static std::string VisitsQuery(std::string_view serialNo, std::string_view model);

    db::DataControl Data1;
    forms::FlexGrid Grid1{*this, "Grid1"};

  private:
    void ListVisits();

    VisitsHandOver handOver_;
};

}  // namespace kavorin::record
