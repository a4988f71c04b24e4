#pragma once
// Where the pick dialogs of the intake and record screens hand their results back.
//
// The finders, the cargo dialog, the calendar and the phrase pickers write straight into fields
// of the screen that opened them and enable that screen again when they close. They must not
// depend on the openers' headers, so each opener registers, under its caller code, how to reach
// its window and the fields the dialogs fill. The registry lives in the application object (one
// per App, created on first use); a dialog looks its target up at the moment it writes, so a
// target that is not loaded is simply skipped.
//
// Keys:
//   screens  "1" intake (Form1), "7" record (Form7), "79" outside-service pop-up (Form79)
//   fields   caller code + PickField, see the table below
//
//   code   field            control   written by
//   "1"    DeviceType       Combo4    device-type finder (text)
//   "1"    Brand            Combo3    brand finder (text, after Model is cleared)
//   "1"    Model            Combo2    brand finder (Clear), model finder (text)
//   "1"    SellerFirm       Combo6    seller-firm finder (text)
//   "1"    CargoCompany     Text26    cargo dialog (read on open, written on close)
//   "1"    CargoTrackingNo  Text22    cargo dialog (read on open, written on close)
//   "1"    Complaint        Text8     complaint picker (appends; MaxLength 200)
//   "1"    Accessories      Text20    accessory picker (appends; MaxLength 100)
//   "1"    Damage           Text25    damage picker (appends; MaxLength 100)
//   "7"    DeviceType       Combo4    device-type finder
//   "7"    Brand            Combo3    brand finder
//   "7"    Model            Combo2    brand finder (Clear), model finder
//   "7"    CargoCompany     Text26    cargo dialog
//   "7"    CargoTrackingNo  Text22    cargo dialog
//   "7"    WorkDone         Text10    work picker (appends; MaxLength 250)
//   calendar codes (field Date): "121" Form1.Text21, "124" Form1.Text24, "75" Form7.Text5,
//   "721" Form7.Text21, "724" Form7.Text24, "736" Form7.Text36, "735" Form7.Text35,
//   "792" Form79.Text42, "793" Form79.Text43
//
// How an opener registers (once, e.g. in its constructor; registering again replaces):
//
//   #include "intake/PickerTargets.h"
//   Form1::Form1(forms::App& app) : forms::Form(app, "Form1") {
//       auto& t = intake::PickerTargets::Of(app);
//       t.SetScreen("1", intake::ScreenOf<Form1>());
//       t.SetCombo("1", intake::PickField::DeviceType, intake::FieldOf(&Form1::Combo4));
//       t.SetText("1", intake::PickField::CargoCompany, intake::FieldOf(&Form1::Text26));
//       t.SetText("121", intake::PickField::Date, intake::FieldOf(&Form1::Text21));
//       ...
//   }
//
// ScreenOf/FieldOf resolve through App::IfLoaded at the moment of use, so they never hold a
// pointer into a screen that may be unloaded.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/forms/App.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Controls.h"

namespace kavorin::intake {

enum class PickField {
    DeviceType,
    Brand,
    Model,
    SellerFirm,
    CargoCompany,
    CargoTrackingNo,
    Complaint,
    Accessories,
    Damage,
    WorkDone,
    Date,
};

class PickerTargets {
  public:
    using ScreenRef = std::function<forms::Form*(forms::App&)>;
    using TextRef = std::function<forms::TextBox*(forms::App&)>;
    using ComboRef = std::function<forms::ComboBox*(forms::App&)>;

    // The registry of the application object, created on first use.
    static PickerTargets& Of(forms::App& app);

    void SetScreen(std::string code, ScreenRef ref) { screens_[std::move(code)] = std::move(ref); }
    void SetText(std::string code, PickField field, TextRef ref) {
        texts_[{std::move(code), field}] = std::move(ref);
    }
    void SetCombo(std::string code, PickField field, ComboRef ref) {
        combos_[{std::move(code), field}] = std::move(ref);
    }

    // The target when it is registered and its screen is loaded; nullptr otherwise.
    forms::Form* Screen(forms::App& app, std::string_view code) const;
    forms::TextBox* Text(forms::App& app, std::string_view code, PickField field) const;
    forms::ComboBox* Combo(forms::App& app, std::string_view code, PickField field) const;

    // Enables the screen of the code again, when it is loaded.
    void EnableScreen(forms::App& app, std::string_view code) const;

  private:
    using Key = std::pair<std::string, PickField>;
    std::map<std::string, ScreenRef, std::less<>> screens_;
    std::map<Key, TextRef> texts_;
    std::map<Key, ComboRef> combos_;
};

// The loaded screen F, without loading it.
template <class F>
PickerTargets::ScreenRef ScreenOf() {
    return [](forms::App& app) -> forms::Form* { return app.IfLoaded<F>(); };
}

// A control of the loaded screen F, without loading it.
template <class F, class C>
std::function<C*(forms::App&)> FieldOf(C F::*member) {
    return [member](forms::App& app) -> C* {
        F* f = app.IfLoaded<F>();
        return f ? &(f->*member) : nullptr;
    };
}

}  // namespace kavorin::intake
