#pragma once
// The first screen of the program. The front end calls ShowStartScreen once, after it has set
// up the application object (program folder in gProgramDir, clock, dialogs); the shell shows
// its start-up window from here.

namespace kavorin::forms {
class App;
}

namespace kavorin::shell {

void ShowStartScreen(forms::App& app);

}  // namespace kavorin::shell
