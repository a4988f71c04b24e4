#pragma once
// The service form settings ("Yazdırma Ayarları"): the company lines of the form, the paper size,
// the copies, the page tolerances, the barcode and the 18 lines of the service contract. The save
// writes the settings "101" to "140" and the program-wide array at once, so the next print uses
// them.

#include "platform/forms/Forms.h"
#include "platform/forms/SaveEnd.h"

namespace kavorin::service_print {

class frmsersoz : public forms::Form {
  public:
    explicit frmsersoz(forms::App& app);

    void Form_Load() override;
    void Form_Activate() override;
    bool Form_Unload() override;
    void Command1_Click();  // "AYARLARI KAYDET"
    void txtsoz_KeyPress(int index, int& keyAscii);

    // Company lines.
    forms::Frame Frame2{*this, "Frame2"};
    forms::Label Label1{*this, "Label1"};
    forms::Label Label2{*this, "Label2"};
    forms::Label Label3{*this, "Label3"};
    forms::Label Label4{*this, "Label4"};
    forms::ComboBox Combo3{*this, "Combo3"};  // company font size
    // Paper size.
    forms::Frame Frame9{*this, "Frame9"};
    forms::OptionButton Op3{*this, "Op3"};  // A5
    forms::OptionButton Op4{*this, "Op4"};  // A4
    // Copies.
    forms::Frame Frame7{*this, "Frame7"};
    forms::Label Label5{*this, "Label5"};
    forms::ComboBox Combo1{*this, "Combo1"};  // after an intake
    forms::Label Label6{*this, "Label6"};
    forms::ComboBox Combo2{*this, "Combo2"};  // at delivery
    // Page tolerances.
    forms::Frame Frame8{*this, "Frame8"};
    forms::Label Label7{*this, "Label7"};
    forms::Label Label8{*this, "Label8"};
    // Preferences.
    forms::Frame Frame10{*this, "Frame10"};
    forms::CheckBox Check1{*this, "Check1"};  // barcode
    forms::CheckBox Check2{*this, "Check2"};  // set the paper size
    forms::CommandButton Command1{*this, "Command1"};
    // The service contract.
    forms::Frame Frame1{*this, "Frame1"};
    // Settings 1 to 40; those without a place on the screen are never shown.
    forms::ControlArray<forms::TextBox> txtsoz{*this, "txtsoz", 40, 1};

  private:
    forms::LoadedRow loaded_;  // the settings, as read
    // The paper type (setting 29), which the screen keeps without showing it.
    bool letterheadPaper_ = false;
};

}  // namespace kavorin::service_print
