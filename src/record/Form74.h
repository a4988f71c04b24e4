#pragma once
// The record screen's information pop-up: the awaited approval kind and the outside-service
// details of the record, read-only.

#include "platform/forms/Forms.h"
#include "record/RecordHandOvers.h"

namespace kavorin::record {

class Form74 : public forms::Form, public program::TakesHandOver<RecordInfoHandOver> {
  public:
    explicit Form74(forms::App& app);

    void TakeHandOver(const RecordInfoHandOver& handOver) override;
    bool Form_Unload() override;
    void Command1_Click();

    forms::Frame Frame1{*this, "Frame1"};
    // Approval kinds "1" to "6" in Option1 to Option6.
    forms::OptionButton Option1{*this, "Option1"};
    forms::OptionButton Option2{*this, "Option2"};
    forms::OptionButton Option3{*this, "Option3"};
    forms::OptionButton Option4{*this, "Option4"};
    forms::OptionButton Option5{*this, "Option5"};
    forms::OptionButton Option6{*this, "Option6"};
    forms::Frame Frame2{*this, "Frame2"};
    forms::Label Label1{*this, "Label1"};
    forms::ComboBox Combo10{*this, "Combo10"};
    forms::Label Label2{*this, "Label2"};
    forms::TextBox Text42{*this, "Text42"};
    forms::Label Label3{*this, "Label3"};
    forms::TextBox Text43{*this, "Text43"};
    forms::Label Label4{*this, "Label4"};
    forms::MaskedBox M10{*this, "M10"};
    forms::CommandButton Command1{*this, "Command1"};

    // The option button of an approval kind, nullptr for "0", an empty or an unknown kind.
    forms::OptionButton* OptionOf(std::string_view kind);

  private:
    RecordInfoHandOver handOver_;
};

}  // namespace kavorin::record
