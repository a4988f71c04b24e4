#pragma once
// The logo screen: previews a JPG file as the main screen would show it, stores it as the
// main screen's picture (Logo.res) or returns to the maker's logo.

#include <memory>
#include <string>

#include "platform/forms/Forms.h"

namespace kavorin::files {
class FileSystem;
}

namespace kavorin::shell {

class frmlogosec : public forms::Form {
  public:
    explicit frmlogosec(forms::App& app);
    ~frmlogosec() override;

    void Form_Load() override;
    bool Form_Unload() override;

    void mnlgbld_Click();
    void mnlgykl_Click();
    void mnlgkydt_Click();
    void Text1_Change();
    void Timer1_Timer();

    // Makes the preview look like the main screen.
    forms::StatusBar StatusBar1{*this, "StatusBar1"};
    // The blinking hint under the preview.
    forms::Label Label1{*this, "Label1"};
    // The hint's text.
    forms::TextBox Text2{*this, "Text2"};
    // The path of the chosen picture.
    forms::TextBox Text1{*this, "Text1"};
    forms::Timer Timer1{*this, "Timer1", 750};
    // The maker's logo, built into the screen.
    forms::Image logoresim1{*this, "logoresim1"};

    forms::Menu mnlgbld{*this, "mnlgbld", "BELDARO Logosunu Kullan"};
    forms::Menu mnlgykl{*this, "mnlgykl", "Firma Logosu Yükle"};
    forms::Menu mnlgkydt{*this, "mnlgkydt", "Yüklenen Logoyu Kaydet"};

  private:
    void ShowPictureError(int number, const std::string& description);

    std::unique_ptr<files::FileSystem> fso_;
};

// The maker's logo that the logo screen offers (a PNG image).
forms::Picture MakerLogoPicture();

}  // namespace kavorin::shell
