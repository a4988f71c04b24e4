#pragma once
// Another screen's control reached by the names of the screen and the control: for the dialogs
// that write their result straight into the screen that opened them.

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

// The control of that name and type on the loaded screen of that name; nullptr otherwise.
template <class C>
C* ControlOf(const App& app, std::string_view form, std::string_view control) {
    return ControlIn<C>(LoadedForm(app, form), control);
}

}  // namespace kavorin::forms
