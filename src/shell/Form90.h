#pragma once
// The start-up window: the program's paths and folders, the check of the main database and the
// sign-in. While the user table holds no user at all it asks for the first manager instead.

#include <memory>
#include <optional>

#include "platform/db/Schema.h"
#include "platform/forms/Forms.h"
#include "program/UserStore.h"

namespace kavorin::files {
class FileSystem;
}

namespace kavorin::shell {

class Form90 : public forms::Form {
  public:
    explicit Form90(forms::App& app);
    ~Form90() override;

    void Form_Load() override;
    void Form_Activate() override;

    void Combo1_Click();
    void Text1_KeyPress(int& keyAscii);
    void Timer9_Timer();
    void cmdyonkaydet_Click();
    // Enter in a box of the first manager's panel: on to the next box, from the last one save.
    void ManagerBox_KeyPress(forms::TextBox& box, int& keyAscii);

    // The user of the last right sign-in; the main screen takes the name and rights when it loads.
    const std::optional<program::SignedInUser>& SignedIn() const { return signedIn_; }

    // The sign-in panel.
    forms::PictureBox Frame1{*this, "Frame1"};
    forms::Label lblbaslik{*this, "lblbaslik"};
    forms::Label lblkullanici{*this, "lblkullanici"};
    forms::DropDownList Combo1{*this, "Combo1"};
    forms::Label lblsifre{*this, "lblsifre"};
    forms::TextBox Text1{*this, "Text1"};
    forms::Label Label9{*this, "Label9"};
    forms::Timer Timer9{*this, "Timer9", 1000};

    // The first manager's panel, shown instead of the sign-in when no active user exists.
    forms::PictureBox Frame2{*this, "Frame2"};
    forms::Label lblyonbaslik{*this, "lblyonbaslik"};
    forms::Label lblyonbilgi{*this, "lblyonbilgi"};
    forms::Label lblyonad{*this, "lblyonad"};
    forms::TextBox txtyonad{*this, "txtyonad"};
    forms::Label lblyonsifre{*this, "lblyonsifre"};
    forms::TextBox txtyonsifre{*this, "txtyonsifre"};
    forms::Label lblyonsifre2{*this, "lblyonsifre2"};
    forms::TextBox txtyonsifre2{*this, "txtyonsifre2"};
    forms::CommandButton cmdyonkaydet{*this, "cmdyonkaydet"};

  private:
    // The window of the first start after an update, loaded when the data files need work.
    class UpgradeWindow : public db::UpgradeProgress {
      public:
        explicit UpgradeWindow(Form90& form) : form_(form) {}
        void Report(std::string_view what, double done) override;
        void Close();

      private:
        Form90& form_;
    };

    void LayOut();
    void ShowSignIn();
    void SignInAs(program::SignedInUser user);

    std::unique_ptr<files::FileSystem> fso_;
    std::optional<program::SignedInUser> signedIn_;
    UpgradeWindow upgradeWindow_{*this};
};

}  // namespace kavorin::shell
