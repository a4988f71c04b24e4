#pragma once
// The quick new dealer ("Yeni Bayi Kaydet"), opened by the dealer finder: adds one dealer, refuses
// an empty name and a name that a dealer already has, and puts the new name into the finder's
// search box, which then lists it.

#include <optional>

#include "dealers/DealerHandOvers.h"
#include "platform/db/Database.h"
#include "platform/forms/Forms.h"

namespace kavorin::dealers {

class Form541 : public forms::Form, public program::TakesHandOver<NewDealerHandOver> {
  public:
    explicit Form541(forms::App& app);
    ~Form541() override;

    void TakeHandOver(const NewDealerHandOver& handOver) override;
    void Form_Load() override;
    bool Form_Unload() override;

    void Command1_Click();  // "KAYDET"
    void UpperBox_KeyPress(forms::TextBox& box, int& keyAscii);
    void PlainBox_KeyPress(int& keyAscii);

    forms::Frame Frame1{*this, "Frame1"};
    forms::TextBox Text1{*this, "Text1"};  // name
    forms::Frame Frame2{*this, "Frame2"};
    forms::TextBox Text3{*this, "Text3"};  // address
    forms::Frame Frame3{*this, "Frame3"};
    forms::TextBox Text4{*this, "Text4"};  // telephone
    forms::Frame Frame4{*this, "Frame4"};
    forms::TextBox Text5{*this, "Text5"};  // mobile
    forms::Frame Frame5{*this, "Frame5"};
    forms::TextBox Text6{*this, "Text6"};  // fax
    forms::Frame Frame7{*this, "Frame7"};
    forms::TextBox Text7{*this, "Text7"};  // e-mail
    forms::Frame Frame8{*this, "Frame8"};
    forms::TextBox Text8{*this, "Text8"};  // tax office
    forms::Frame Frame9{*this, "Frame9"};
    forms::TextBox Text9{*this, "Text9"};  // tax number
    forms::CommandButton Command1{*this, "Command1"};

    db::Database Data1;

  private:
    NewDealerHandOver handOver_;
};

}  // namespace kavorin::dealers
