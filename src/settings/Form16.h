#pragma once
// The password change ("Kullanıcı Şifresi Değiştir"): the signed-in user types the password in
// use and the new one twice; the user is found by name, the password in use checked against the
// stored hash and the new password stored as a new hash. The current sign-in stays as it is.

#include "platform/forms/Forms.h"

namespace kavorin::settings {

class Form16 : public forms::Form {
  public:
    explicit Form16(forms::App& app);

    void Form_Load() override;
    bool Form_Unload() override;
    void Command2_Click();  // "YENİ ŞİFREYİ KAYDET"
    void Timer2_Timer();    // the lookup and the change
    void PasswordBox_KeyPress(int& keyAscii);

    forms::Frame Frame1{*this, "Frame1"};
    forms::TextBox Text1{*this, "Text1"};  // the user name, not editable
    forms::Frame Frame2{*this, "Frame2"};
    forms::TextBox Text2{*this, "Text2"};  // the password in use
    forms::Frame Frame3{*this, "Frame3"};
    forms::TextBox Text3{*this, "Text3"};  // the new password
    forms::Frame Frame4{*this, "Frame4"};
    forms::TextBox Text4{*this, "Text4"};  // the new password again
    forms::CommandButton Command2{*this, "Command2"};
    forms::Timer Timer2{*this, "Timer2", 10, false};
};

}  // namespace kavorin::settings
