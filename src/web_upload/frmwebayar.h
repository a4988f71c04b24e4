#pragma once
// The web module settings ("Online Web Modülü İşlemleri"): the module switch, the fee switches,
// the server address and password and the update period, saved as web settings 1 to 20; a fixed
// test record is sent to check the address and password.

#include "platform/forms/Forms.h"
#include "platform/forms/SaveEnd.h"

namespace kavorin::web_upload {

class frmwebayar : public forms::Form {
  public:
    explicit frmwebayar(forms::App& app);

    void Form_Load() override;
    bool Form_Unload() override;
    void Command1_Click();  // "KAYDET"
    void Command2_Click();  // test upload
    void Check1_Click();
    void Text7_Change();

    forms::Frame Frame1{*this, "Frame1"};
    forms::CheckBox Check1{*this, "Check1"};
    forms::CheckBox Check2{*this, "Check2"};
    forms::CheckBox Check3{*this, "Check3"};
    forms::Label Label7{*this, "Label7"};
    forms::TextBox Text7{*this, "Text7"};
    forms::CommandButton Command3{*this, "Command3"};
    forms::Label Label8{*this, "Label8"};
    forms::TextBox Text8{*this, "Text8"};
    forms::Label Label9{*this, "Label9"};
    forms::TextBox Text9{*this, "Text9"};
    forms::Label Label10{*this, "Label10"};
    forms::CommandButton Command1{*this, "Command1"};
    forms::CommandButton Command2{*this, "Command2"};
    forms::Frame Frame2{*this, "Frame2"};
    forms::Label Label2{*this, "Label2"};
    forms::Label Label3{*this, "Label3"};
    forms::Label Label4{*this, "Label4"};
    forms::Label Label1{*this, "Label1"};
    // Never shown.
    forms::Frame Frame3{*this, "Frame3"};
    forms::TextBox Text10{*this, "Text10"};
    forms::CheckBox Check4{*this, "Check4"};
    forms::TextBox txtwebsonuc{*this, "txtwebsonuc"};
    forms::CommandButton Command20{*this, "Command20"};

  private:
    forms::LoadedRow loaded_;  // the web settings, as read
};

}  // namespace kavorin::web_upload
