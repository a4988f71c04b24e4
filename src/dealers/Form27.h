#pragma once
// The dealer card: adds a dealer, changes a dealer's details or deletes the dealer. Opened only by
// the dealer list with the dealer's key ("0" for a new dealer); after a save or a delete it asks
// the list to run its query again, and whenever it closes it enables the list.

#include <optional>

#include "dealers/DealerHandOvers.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Forms.h"
#include "platform/forms/SaveEnd.h"

namespace kavorin::dealers {

class Form27 : public forms::Form, public program::TakesHandOver<DealerCardHandOver> {
  public:
    explicit Form27(forms::App& app);
    ~Form27() override;

    void TakeHandOver(const DealerCardHandOver& handOver) override;
    void Form_Load() override;
    bool Form_Unload() override;

    void Timer2_Timer();     // loads the card
    void Command1_Click();   // save
    void Command14_Click();  // " BAYİ SİL"
    void Box_KeyPress(forms::TextBox& box, int& keyAscii);

    forms::Frame Frame1{*this, "Frame1"};
    forms::Label Label1{*this, "Label1"};
    forms::TextBox Text1{*this, "Text1"};  // name
    forms::Label Label3{*this, "Label3"};
    forms::TextBox Text3{*this, "Text3"};  // address
    forms::Label Label4{*this, "Label4"};
    forms::TextBox Text4{*this, "Text4"};  // telephone
    forms::Label Label5{*this, "Label5"};
    forms::TextBox Text5{*this, "Text5"};  // mobile
    forms::Label Label6{*this, "Label6"};
    forms::TextBox Text6{*this, "Text6"};  // fax
    forms::Label Label7{*this, "Label7"};
    forms::TextBox Text7{*this, "Text7"};  // e-mail
    forms::Label Label8{*this, "Label8"};
    forms::TextBox Text8{*this, "Text8"};  // tax office
    forms::Label Label9{*this, "Label9"};
    forms::TextBox Text9{*this, "Text9"};  // tax number
    forms::CommandButton Command14{*this, "Command14"};
    forms::CommandButton Command1{*this, "Command1"};
    forms::TextBox Text20{*this, "Text20"};  // hidden: the key, "0" for a new dealer
    forms::Timer Timer2{*this, "Timer2", 100, false};

    db::Database Data1;
    std::optional<db::Recordset> Data2;   // the dealer's row
    std::int64_t loadedChangeCount_ = 0;  // its change count as loaded
    forms::LoadedRow loaded_;             // the row as the load step read it

  private:
    bool IsNewDealer() const;
    // Asks the list to run its query again and closes.
    void Finish();

    DealerCardHandOver handOver_;
};

}  // namespace kavorin::dealers
