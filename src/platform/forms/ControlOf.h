#pragma once
// A loaded screen found by its name, and a control of a screen found by its name: for the screen
// registry and for the few controls that a caller must reach by name (its query timer).
// Screens hand values to each other through typed hand-overs (program/HandOver.h), never by
// reaching into another screen's controls.

#include <string_view>

#include "platform/forms/App.h"
#include "platform/forms/Form.h"

namespace kavorin::forms {

// The screen of that name while it is loaded; nullptr when it never was or has been unloaded.
inline Form* LoadedForm(const App& app, std::string_view form) {
    Form* f = app.FindForm(form);
    return f && !f->IsUnloaded() ? f : nullptr;
}

// The control of that name on the screen when it is of type C; nullptr without the screen, without
// such a control or when the control is of another type.
template <class C>
C* ControlIn(const Form* form, std::string_view control) {
    return form ? dynamic_cast<C*>(form->FindControl(control)) : nullptr;
}

}  // namespace kavorin::forms
