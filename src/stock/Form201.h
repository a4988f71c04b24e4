#pragma once
// "Yeni Parça Tanımla": defines new parts, each with its code (typed, or formed as "OPK-" and a
// number), name, prices, opening stock, minimum stock and drawer, and its opening movement row.
// The dialog stays open, emptied, for the next part.

#include <string>

#include "platform/db/Database.h"
#include "platform/forms/Forms.h"
#include "stock/StockHandOvers.h"

namespace kavorin::stock {

// "OPK-" and the number, padded with zeros to four digits (never cut).
std::string AutomaticPartCode(std::int64_t number);

class Form201 : public forms::Form, public program::TakesHandOver<NewPartHandOver> {
  public:
    explicit Form201(forms::App& app);

    void TakeHandOver(const NewPartHandOver& handOver) override { handOver_ = handOver; }
    void Form_Load() override;
    bool Form_Unload() override;
    void Check1_Click();
    void Command12_Click();  // " PARÇAYI TANIMLA"

    forms::Frame Frm3{*this, "Frm3"};
    forms::Label lblText12{*this, "lblText12"};
    forms::TextBox Text12{*this, "Text12"};
    forms::CheckBox Check1{*this, "Check1"};
    forms::CommandButton Command2{*this, "Command2"};
    forms::Label lblText5{*this, "lblText5"};
    forms::TextBox Text5{*this, "Text5"};
    forms::CheckBox C1{*this, "C1"};
    forms::Label lblText3{*this, "lblText3"};
    forms::TextBox Text3{*this, "Text3"};
    forms::Label lblM1{*this, "lblM1"};
    forms::MaskedBox M1{*this, "M1"};
    forms::Label lblM3{*this, "lblM3"};
    forms::MaskedBox M3{*this, "M3"};
    forms::Label lblM2{*this, "lblM2"};
    forms::MaskedBox M2{*this, "M2"};
    forms::Label lblText8{*this, "lblText8"};
    forms::TextBox Text8{*this, "Text8"};
    forms::Label lblText2{*this, "lblText2"};
    forms::TextBox Text2{*this, "Text2"};
    forms::CommandButton Command12{*this, "Command12"};
    forms::TextBox Text10{*this, "Text10"};  // hidden: the number of the automatic code

    db::Database Data1;

  private:
    // Forms the automatic code into the code box; false when the database cannot tell.
    bool FormAutomaticCode();
    // Empties the boxes for the next part.
    void Reset();

    NewPartHandOver handOver_;
};

}  // namespace kavorin::stock
