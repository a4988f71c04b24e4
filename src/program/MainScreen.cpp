/*
 * Finds and shows the main screen through the registry under its fixed name.
 */
#include "program/MainScreen.h"

#include "platform/forms/App.h"
#include "program/ScreenRegistry.h"

namespace kavorin::program {

namespace {
constexpr std::string_view kMainScreen = "Form8";
}  // namespace

MainScreen* LoadedMainScreen(forms::App& app) {
    // IfLoaded does not load the screen; the cast yields nullptr when the screen is not a
    // MainScreen.
    return dynamic_cast<MainScreen*>(ScreenRegistry::Of(app).IfLoaded(app, kMainScreen));
}

void ShowMainScreen(forms::App& app) {
    if (forms::Form* main = ScreenRegistry::Of(app).Load(app, kMainScreen)) main->Show();
}

}  // namespace kavorin::program
