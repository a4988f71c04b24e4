#pragma once
// The general options ("Genel Ayarlar - Seçenekler"): the VAT mode, the option flags, the CSV
// separator, the warning period, the default device type and the VAT rate (settings "91" to
// "96"). The values are loaded shortly after the screen opens, adding the rows of missing keys
// with their defaults, and saved when it closes; the main screen then reloads its cache. The
// save writes what the user changed on this screen over the values stored then: a setting (an
// option of the flag string) changed at another workstation meanwhile is kept.

#include <string>

#include "platform/forms/Forms.h"
#include "platform/forms/SaveEnd.h"

namespace kavorin::settings {

class Form241 : public forms::Form {
  public:
    explicit Form241(forms::App& app);

    void Form_Load() override;
    bool Form_Unload() override;
    void Timer1_Timer();  // the load
    void C1_Click();

    // VAT.
    forms::Frame Frame1{*this, "Frame1"};
    forms::OptionButton Op1{*this, "Op1"};
    forms::OptionButton Op2{*this, "Op2"};
    forms::Label Label1{*this, "Label1"};
    forms::TextBox txtkdv{*this, "txtkdv"};
    // Grid exports.
    forms::Frame Frame2{*this, "Frame2"};
    forms::OptionButton Op3{*this, "Op3"};
    forms::OptionButton Op4{*this, "Op4"};
    forms::Label Label2{*this, "Label2"};
    forms::TextBox txtayrac{*this, "txtayrac"};
    // General preferences.
    forms::Frame Frame3{*this, "Frame3"};
    forms::CheckBox C1{*this, "C1"};
    forms::CheckBox C2{*this, "C2"};
    forms::CheckBox C3{*this, "C3"};
    forms::CheckBox C4{*this, "C4"};
    forms::CheckBox C6{*this, "C6"};
    forms::CheckBox C7{*this, "C7"};
    forms::Label Label3{*this, "Label3"};
    forms::TextBox txtisgunu{*this, "txtisgunu"};
    forms::Label Label4{*this, "Label4"};
    forms::TextBox txtvarkateg{*this, "txtvarkateg"};
    // Options the user does not see; their characters are kept.
    forms::Frame Frame4{*this, "Frame4"};
    forms::CheckBox C5{*this, "C5"};
    forms::CheckBox C8{*this, "C8"};
    forms::Frame Frame5{*this, "Frame5"};
    forms::OptionButton Op5{*this, "Op5"};
    forms::OptionButton Op6{*this, "Op6"};
    forms::TextBox txtkontrol{*this, "txtkontrol"};  // the flag string while open

    forms::Timer Timer1{*this, "Timer1", 100, false};

  private:
    // What the screen shows of the six settings: the VAT mode, the ten flag characters, the
    // separator, the period, the device type and the VAT rate, as the boxes hold them.
    struct Shown {
        bool vatIncluded = true;
        std::string flags, separator, period, deviceType, rate;
        bool operator==(const Shown&) const = default;
    };
    Shown Showing() const;
    // Writes the six settings in one transaction; false (with the message shown) on a failure.
    bool Save();

    Shown loadedValues_;  // as the load showed them

    forms::LoadedRow loaded_;  // the values were loaded: closing may save
    bool saveFailed_ = false;  // a save failed once: the next close closes without saving
};

}  // namespace kavorin::settings
