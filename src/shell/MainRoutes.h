#pragma once
// What each menu entry and button of the main screen opens: one table, entry -> the screen it
// opens by its registered name and whether the main screen hides while the screen is open.
//
// The rows name every screen already: a screen opens as soon as it is built and registered in
// the table of screens (Screens.cpp). A row whose screen is not built yet does nothing. A
// one-status list gets its title and status (program::StatusListHandOver) before it is shown.
// A screen that needs a right is refused to a user without it, whatever row leads to it, except
// from a row open to every user: the on-site services' count button, which no right guards.

#include <span>
#include <string_view>

#include "platform/forms/App.h"
#include "program/ScreenRegistry.h"

namespace kavorin::shell {

enum class MainScreen { Hides, Stays };

struct Route;
// What a row does that opens no screen (starting a program).
using Action = void (*)(forms::App& app, const Route& route);

struct Route {
    std::string_view name;    // menu entry or button of the main screen
    std::string_view screen;  // the registered name of the screen it opens
    MainScreen main;
    // The title and status of a one-status list ("": none).
    std::string_view title = {};
    std::string_view status = {};
    Action action = nullptr;  // instead of a screen
    // A screen that needs a right opens through it, unless the row is open to every user.
    program::Door door = program::Door::ByRight;
};

// Opens the row's screen (never modally; a screen already open comes to the front) or runs its
// action; false when the screen is not built yet.
bool OpenRoute(forms::App& app, const Route& route);

// Starts the remote-support program `gSupportExePath` when it exists and may be run; otherwise
// says it is missing.
void StartSupportProgram(forms::App& app, const Route& route);

// Every row, menu entries first, then the buttons.
std::span<const Route> MainRoutes();
const Route* FindRoute(std::string_view name);

}  // namespace kavorin::shell
