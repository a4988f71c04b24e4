#pragma once
// The registry of the program's screens, by the names the program gives them ("Form7",
// "frmformyaz"). The shell fills it at start-up from its table of every screen
// (shell/ScreenTable.cpp): a screen of this build with the way to load it, a screen still to be
// built with none. A screen reaches a screen of another folder only through it, so no folder
// needs the header of a folder above it. A name that is not in the registry raises: it never does
// nothing.
//
//   forms::Form* print = program::ScreenRegistry::Of(app).Load(app, "frmformyaz");
//   if (!print) ...  // not built yet: go on as if it had closed at once
//
// Opening a dialog with what it needs goes through program::OpenScreen (HandOver.h).

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/App.h"

namespace kavorin::program {

// A screen name that the registry does not hold (a misspelt name, or a screen of no program).
class UnknownScreen : public std::logic_error {
  public:
    explicit UnknownScreen(std::string_view name);
};

// How an opener reaches a screen that needs a right: through the right, or by a route that the
// program opens to every user (the main screen's count button of the on-site services).
enum class Door { ByRight, OpenToAll };

class ScreenRegistry {
  public:
    // Loads the screen (creates it and runs Form_Load on the first touch).
    using Loader = std::function<forms::Form&(forms::App&)>;

    // The registry of the application object, created empty on first use.
    static ScreenRegistry& Of(forms::App& app);

    // Registers a name; `loader` is empty for a screen that this build does not hold yet;
    // `right` is the character of the rights string that a user needs to open it (0: none).
    // Registering a name again replaces its loader and right.
    void Register(std::string_view name, Loader loader, int right = 0);

    bool Knows(std::string_view name) const;
    // Registered with a loader: the screen is part of this build.
    bool Built(std::string_view name) const;
    // Every registered name, in name order.
    std::vector<std::string> Names() const;

    // The right a user needs to open the screen (0: none).
    int RightOf(std::string_view name) const;

    // The screen, loaded; nullptr for a screen not built yet. A screen that needs a right the
    // signed-in user lacks is not loaded either: the user is told ("... İçin Yetkiniz Yok...")
    // and nullptr comes back, unless the door is open to every user. Raises UnknownScreen for a
    // name that is not registered.
    forms::Form* Load(forms::App& app, std::string_view name, Door door = Door::ByRight) const;
    // The screen while it is loaded, without loading it; nullptr when it is not. Raises
    // UnknownScreen for a name that is not registered.
    forms::Form* IfLoaded(const forms::App& app, std::string_view name) const;

    // Raises UnknownScreen unless the name is registered.
    void Check(std::string_view name) const;

  private:
    struct Entry {
        Loader loader;
        int right = 0;
    };
    std::map<std::string, Entry, std::less<>> loaders_;
};

// The loader of a screen class, for ScreenRegistry::Register.
template <class F>
forms::Form& LoadScreen(forms::App& app) {
    return app.Screen<F>();
}

}  // namespace kavorin::program
