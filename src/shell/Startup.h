#pragma once
// How the program starts: the front end installs the platform services and then shows the
// start-up window.
//
//   forms::App app(std::make_unique<QtClock>(...), std::make_unique<QtDialogs>(...));
//   shell::InstallServices(app, qt::MakeQtPrinter());
//   shell::ShowStartScreen(app, programDir);   // Form90; ends at once when the database is missing
//   if (app.QuitRequested()) return 0;

#include <filesystem>
#include <memory>

namespace kavorin::forms {
class App;
}
namespace kavorin::print {
class Printer;
}

namespace kavorin::shell {

// Installs the real services the screens reach through the application object: the printer
// given by the front end (it needs the GUI), the file system, the desktop shell, Excel workbooks,
// HTTP, the regional settings and the program's SMS client.
void InstallServices(forms::App& app, std::unique_ptr<print::Printer> printer);

// Sets the program folder (the executable's folder), registers every screen of the program
// (Screens.h) and shows the start-up window `Form90`.
// When the main database is missing the window says so and the program ends
// (app.QuitRequested()).
void ShowStartScreen(forms::App& app, const std::filesystem::path& programDir);

}  // namespace kavorin::shell
