#pragma once
// The table of every screen of the program: the one place that knows every screen's class. The
// start-up registers it in the application's screen registry (program/ScreenRegistry.h), through
// which screens open the screens of other folders.
//
// To add a screen, give its row the class (and include its header in Screens.cpp):
//     {"Form9", &program::LoadScreen<reports::Form9>},
// A row without a class is a screen still to be built: opening it does nothing yet. A row with a
// right opens only for a user who holds it (program::ScreenRegistry::Load).

#include <span>
#include <string_view>

#include "program/ScreenRegistry.h"

namespace kavorin::shell {

struct ScreenRow {
    std::string_view name;
    forms::Form& (*load)(forms::App&);  // nullptr: not built yet
    // The right a user needs to open the screen by any route (0: none): the right of the main
    // screen's menu entry, or of the button of another screen, that leads to it.
    int right = 0;
};

// Every row, the built screens first.
std::span<const ScreenRow> ProgramScreens();

// Registers every screen of the table in the application's registry.
void RegisterScreens(forms::App& app);

}  // namespace kavorin::shell
