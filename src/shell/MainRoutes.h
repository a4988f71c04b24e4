#pragma once
// What each menu entry and button of the main screen opens: one table, name -> opener and
// whether the main screen hides while the screen is open.
//
// To wire a screen in, give its row an opener in MainRoutes.cpp (and include its header there):
//     {"tesonar", &Show<reports::Form9>, MainScreen::Hides},
// A row without an opener stays in the menu and does nothing.

#include <span>
#include <string_view>

#include "platform/forms/App.h"

namespace kavorin::shell {

enum class MainScreen { Hides, Stays };

struct Route;
using Opener = void (*)(forms::App& app, const Route& route);

struct Route {
    std::string_view name;  // menu entry or button of the main screen
    Opener open;            // nullptr: the screen is not wired in yet
    MainScreen main;
    // Written into the list's title (`Label55`) and status (`Text33`) before it is shown.
    std::string_view title = {};
    std::string_view status = {};
};

// Shows a screen (never modally); a screen already open comes to the front.
template <class F>
void Show(forms::App& app, const Route&) {
    app.Screen<F>().Show();
}

// Shows a one-status list after writing its title and status, so its first query uses them.
template <class F>
void ShowStatusList(forms::App& app, const Route& route) {
    F& list = app.Screen<F>();
    list.Label55.SetCaption(route.title);
    list.Text33.SetText(route.status);
    list.Show();
}

// Starts the remote-support program `gSupportExePath` when it exists and may be run; otherwise
// says it is missing.
void StartSupportProgram(forms::App& app, const Route& route);

// Every row, menu entries first, then the buttons.
std::span<const Route> MainRoutes();
const Route* FindRoute(std::string_view name);

}  // namespace kavorin::shell
