/*
 * Wraps the opener form found by name and reaches its controls by name, looking each one up as the
 * kind of control the call needs. When the name is not a control of that kind, the call does
 * nothing.
 */
#include "record_ledgers/OpenerScreen.h"

#include "platform/forms/ControlOf.h"
#include "platform/forms/Forms.h"

namespace kavorin::record_ledgers {

OpenerScreen::OpenerScreen(forms::App& app, std::string_view name)
    : form_(forms::LoadedForm(app, name)) {}

std::string OpenerScreen::Text(std::string_view control) const {
    // The text box is tried first; a name that is a label gives its caption, and any other kind
    // gives an empty string.
    if (auto* box = forms::ControlIn<forms::TextBox>(form_, control)) return box->Text();
    if (auto* label = forms::ControlIn<forms::Label>(form_, control)) return label->Caption();
    return {};
}

void OpenerScreen::SetText(std::string_view control, std::string_view text) const {
    if (auto* box = forms::ControlIn<forms::TextBox>(form_, control)) box->SetText(text);
    // Both lookups run, so the text reaches the control whether it is a text box or a label.
    if (auto* label = forms::ControlIn<forms::Label>(form_, control)) label->SetCaption(text);
}

void OpenerScreen::SetChecked(std::string_view checkBox, bool checked) const {
    if (auto* box = forms::ControlIn<forms::CheckBox>(form_, checkBox))
        box->SetValue(checked ? forms::vbChecked : forms::vbUnchecked);
}

void OpenerScreen::StartTimer(std::string_view timer) const {
    if (auto* t = forms::ControlIn<forms::Timer>(form_, timer)) t->SetEnabled(true);
}

void OpenerScreen::Enable() const {
    if (form_) form_->SetEnabled(true);
}

}  // namespace kavorin::record_ledgers
