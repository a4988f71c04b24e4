#pragma once
// The user rights screen ("Kullanıcı Yetki Güncelle"): the users to choose from (and a new one),
// the user's name, a new sign-in password (the stored one is never shown), the active flag, the
// role and the 59 rights. "KAYDET" stores the user; the rights take effect at the user's next
// sign-in. No save may leave the program without an active user who can open this screen.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/forms/SaveEnd.h"
#include "program/UserStore.h"

namespace kavorin::settings {

class Form92 : public forms::Form {
  public:
    explicit Form92(forms::App& app);

    void Form_Load() override;
    bool Form_Unload() override;
    void Combo1_Click();
    void Command1_Click();  // " KAPAT"
    void Command2_Click();  // "KAYDET"
    void Text1_KeyPress(int& keyAscii);

    forms::Label Label1{*this, "Label1"};
    forms::ComboBox Combo1{*this, "Combo1"};
    forms::Label Label2{*this, "Label2"};
    forms::TextBox Text1{*this, "Text1"};
    forms::Label Label3{*this, "Label3"};
    forms::TextBox Text2{*this, "Text2"};
    forms::CheckBox Check1{*this, "Check1"};
    forms::Frame Frame7{*this, "Frame7"};  // the role
    forms::OptionButton Op1{*this, "Op1"};
    forms::OptionButton Op2{*this, "Op2"};
    forms::OptionButton Op3{*this, "Op3"};
    forms::CommandButton Command2{*this, "Command2"};
    forms::CommandButton Command1{*this, "Command1"};
    // The rights, in their groups.
    forms::Frame Frame8{*this, "Frame8"};
    forms::ControlArray<forms::Frame> Group{*this, "Group", 6, 1};
    forms::ControlArray<forms::CheckBox> C{*this, "C", 60, 1};

  private:
    // Fills the user list and chooses `name` ("" the new user).
    void FillUsers(const std::string& name);
    void ShowUserList(const std::vector<std::string>& names, const std::string& name);
    // Shows a user, or an empty new user.
    void ShowUser(const std::optional<program::UserAccount>& user);

    forms::LoadedRow loaded_;    // the user shown, as read
    bool showingSaved_ = false;  // the list after a save is being shown
    std::string shownName_;      // the stored name of the user shown; "" for a new user
    std::string shownRights_;
    std::int64_t shownChangeCount_ = 0;  // the change counter of the user shown
};

}  // namespace kavorin::settings
