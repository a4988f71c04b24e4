#pragma once
// The screens that the intake screen opens but that are built elsewhere (the finders, pickers,
// cargo dialog and calendar of this folder, and the dialogs of later subsystems), reached by
// their screen names. Whoever builds such a screen registers how it is loaded; the intake screen
// writes the dialog's hidden fields through the dialog's own controls (by name), so it needs
// none of their headers. A screen that is not registered is taken as closed at once.
//
//     RegisterScreen<frm_marka_bul>(DialogOpeners::Of(app), "frm_marka_bul");

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/forms/App.h"

namespace kavorin::intake {

class DialogOpeners {
  public:
    using Loader = std::function<forms::Form&(forms::App&)>;

    // The table of an application (created empty on first use, and filled with the screens
    // known to this build by shell::RegisterProgramDialogs).
    static DialogOpeners& Of(forms::App& app);

    void Register(std::string name, Loader loader);
    // Registers only when no loader of that name exists yet (a test's fake stays).
    void RegisterIfMissing(std::string name, Loader loader);
    bool Has(std::string_view name) const;
    // Loads the screen (runs its Form_Load on the first touch); nullptr when not registered.
    forms::Form* Load(forms::App& app, std::string_view name) const;

  private:
    std::map<std::string, Loader, std::less<>> loaders_;
};

template <class F>
void RegisterScreen(DialogOpeners& openers, std::string name, bool keepExisting = false) {
    DialogOpeners::Loader loader = [](forms::App& app) -> forms::Form& { return app.Screen<F>(); };
    if (keepExisting)
        openers.RegisterIfMissing(std::move(name), std::move(loader));
    else
        openers.Register(std::move(name), std::move(loader));
}

// Writes a text into a control of a dialog by its name: a text or masked box gets its text, a
// label its caption. Returns false when the dialog has no such control.
bool WriteField(forms::Form& dialog, std::string_view control, std::string_view text);

}  // namespace kavorin::intake
