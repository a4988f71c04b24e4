/*
 * Prepares the App for the first window. `InstallServices` fills its service slots with the
 * desktop implementations and sets the display formatter, and `ShowStartScreen` stores the program
 * folder, registers the screen table and creates `Form90`, showing it unless a quit has been
 * requested.
 */
#include "shell/Startup.h"

#include "common/Numbers.h"
#include "common/SmsClient.h"
#include "platform/excel/ExcelService.h"
#include "platform/files/FileSystem.h"
#include "platform/forms/App.h"
#include "platform/http/HttpClient.h"
#include "platform/print/Printer.h"
#include "platform/regional/Regional.h"
#include "platform/shell/Shell.h"
#include "platform/sms/SmsService.h"
#include "shell/Form90.h"
#include "shell/Screens.h"

namespace kavorin::shell {

void InstallServices(forms::App& app, std::unique_ptr<print::Printer> printer) {
    // A null printer leaves the printer slot as it was, so a front end may pass `nullptr`.
    if (printer) app.SetService<print::Printer>(std::move(printer));
    app.SetService<files::FileSystem>(files::MakeLocalFileSystem());
    // The desktop's opener is watched on the program's own timers, so no window waits for it.
    app.SetService<ShellService>(
        MakeDesktopShell([&app](std::chrono::milliseconds delay, std::function<void()> call) {
            app.After(delay.count(), std::move(call));
        }));
    // This line uses the shell service installed just above, so that installation must stay first.
    app.SetService<excel::ExcelService>(excel::MakeXlsxExcel(app.Service<ShellService>()));
    app.SetService<http::HttpClient>(http::MakeCurlHttpClient());
    app.SetService<regional::RegionalSettings>(regional::MakeTurkishRegionalSettings());
    app.SetService<sms::SmsService>(std::make_unique<common::PelmoraSmsClient>(app.GetDialogs()));
    app.SetDisplayFormatter(&common::FormatForDisplay);
}

void ShowStartScreen(forms::App& app, const std::filesystem::path& programDir) {
    app.Globals().gProgramDir = programDir.string();
    RegisterScreens(app);
    Form90& start = app.Screen<Form90>();
    // If creating `Form90` has already asked the App to quit, the window is never shown.
    if (!app.QuitRequested()) start.Show();
}

}  // namespace kavorin::shell
