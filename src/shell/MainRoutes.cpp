/*
 * Maps each main-screen menu entry and button to what it opens, through one fixed table of rows.
 * OpenRoute handles a row in one of three ways: it runs the row's action, or it opens the screen
 * with a one-status list handover, or it opens the screen plainly. FindRoute looks a row up by its
 * control name, and MainRoutes hands out the whole table. For example, Command12 opens Form143
 * with the title "ONAY VERİLEN CİHAZLAR" and the status "ONAY VERİLDİ".
 */
#include "shell/MainRoutes.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "platform/forms/Dialogs.h"
#include "platform/shell/Shell.h"
#include "program/CommonHandOvers.h"

namespace kavorin::shell {

namespace {

// Short aliases, so each row of the table fits on one line.
constexpr MainScreen H = MainScreen::Hides;
constexpr MainScreen S = MainScreen::Stays;

// clang-format off
constexpr std::array kRoutes = {
    // Menu entries.
    Route{"cihkay", "Form1", S},
    Route{"tesonar", "Form9", H},
    Route{"smsrap", "frmsmsrapor", H},
    Route{"grafrap", "Form62", H},
    Route{"gsonrap", "Form144", H},
    Route{"dserrap", "Form146", H},
    Route{"sergelcih", "Form151", H},
    Route{"detsorrap", "Form145", H},
    Route{"silkayrap", "Form150", H},
    Route{"kasrap", "Form39", H},
    Route{"kasgelyap", "Form170", S},
    Route{"kasgidyap", "Form17", S},
    Route{"carrap", "Form18", H},
    Route{"chodegir", "Form23", H},
    Route{"chesodeme", "Form43", H},
    Route{"mnfirmacari", "firmacarifrm1", H},
    Route{"fatpargir", "Form206", S},
    Route{"stokparsat", "Form207", S},
    Route{"parislem", "Form20", S},
    Route{"parhareket", "Form3", H},
    Route{"grnttakip", "Form208", H},
    Route{"pargirrapor", "Form205", H},
    Route{"sabmusayar", "Form26", H},
    Route{"mnfatyaz", "faturafrm2", S},
    Route{"birsmsgonder", "frm_tek_sms", S},
    Route{"toplusmsmusteri", "Form148", H},
    Route{"toplusmscihaz", "Form147", H},
    Route{"mnparetktyaz", "frm_par_bar_yaz", S},
    Route{"yedcihayar", "Form32", H},
    Route{"webdbol", "frmwebayar", H},
    Route{"sifdeg", "Form16", H},
    Route{"genayartan", "Form240", H},
    Route{"genayarsec", "Form241", H},
    Route{"mnkulayar", "Form92", H},
    Route{"paretktayar", "frm_par_bar_ayar", H},
    Route{"seretktayar", "frm_ser_bar_ayar", H},
    Route{"serformayar", "frmsersoz", H},
    Route{"fatyazayar", "faturafrm1", H},
    Route{"antserform2", "asfayar2", S},
    Route{"antserform1", "asfayar1", S},
    Route{"antserform3", "asfayar3", S},
    Route{"mnlogosec", "frmlogosec", H},
    Route{"smsayar", "frmsmsayar", H},
    Route{"uzbacal",         "", S, {}, {}, &StartSupportProgram},
    Route{"proghak", "frmhak", H},
    // Buttons.
    Route{"Command1", "Form1", S},
    Route{"Command2", "Form9", H},
    Route{"Command3", "Form14", H, "ÜCRET BİLDİRİLECEK CİHAZLAR", "ÜCRET BİLDİRİLECEK"},
    Route{"Command5", "Form13", H},
    Route{"Command6", "Form140", H},
    Route{"Command10", "Form146", H, {}, {}, nullptr, program::Door::OpenToAll},
    Route{"Command11", "Form142", H},
    Route{"Command12", "Form143", H, "ONAY VERİLEN CİHAZLAR", "ONAY VERİLDİ"},
    Route{"Command13", "Form14", H, "TEKNİK SERVİSTEKİ CİHAZLAR", "TEKNİK SERVİSTE"},
    Route{"Command14", "Form140", H},
    Route{"Command15", "Form141", H},
    Route{"Command16", "Form143", H, "ONAY BEKLEYEN CİHAZLAR", "ONAY BEKLİYOR"},
    Route{"Command17", "Form14", H, "PARÇA BEKLEYEN CİHAZLAR", "PARÇA BEKLİYOR"},
    Route{"Command18", "Form14", H, "ÜCRET BİLDİRİLECEK CİHAZLAR", "ÜCRET BİLDİRİLECEK"},
    Route{"Command19", "Form13", H},
};
// clang-format on

}  // namespace

// The Route argument is unused; the parameter is there only so this function matches the Action
// signature.
void StartSupportProgram(forms::App& app, const Route&) {
    namespace fs = std::filesystem;
    const fs::path program = app.Globals().gSupportExePath;
    std::error_code ec;
    // With an error code passed in, neither check throws. A path that cannot be examined fails the
    // regular-file test, and the && then skips the permission test. Any one of the owner, group or
    // others execute bits is enough.
    const bool runnable =
        fs::is_regular_file(program, ec) &&
        (fs::status(program, ec).permissions() & (fs::perms::owner_exec | fs::perms::group_exec |
                                                  fs::perms::others_exec)) != fs::perms::none;
    if (!runnable) {
        app.MsgBox("Uzaktan Bağlantı Programı Bulunamadı", forms::vbInformation + forms::vbOKOnly);
        return;
    }
    // When no shell service is registered, nothing starts and no message is shown.
    if (auto* shell = app.FindService<ShellService>()) shell->Start(program);  // failure ignored
}

bool OpenRoute(forms::App& app, const Route& route) {
    // A row's action takes precedence over its screen name. The result is true whatever the action
    // itself did.
    if (route.action) {
        route.action(app, route);
        return true;
    }
    // A non-empty title marks a one-status list. The title and status are handed over as strings
    // together with the row's door. The door is OpenToAll only for Command10, so that button opens
    // Form146 even for a user without its right.
    if (!route.title.empty())
        return program::OpenScreen(
                   app, route.screen,
                   program::StatusListHandOver{std::string(route.title), std::string(route.status)},
                   std::nullopt, route.door) != nullptr;
    // False exactly when OpenScreen returns no screen.
    return program::OpenScreen(app, route.screen, std::nullopt, route.door) != nullptr;
}

std::span<const Route> MainRoutes() {
    return kRoutes;
}

// A linear search that returns the first row with a matching name, or nullptr when no row matches.
const Route* FindRoute(std::string_view name) {
    const auto it = std::find_if(kRoutes.begin(), kRoutes.end(),
                                 [&](const Route& r) { return r.name == name; });
    return it == kRoutes.end() ? nullptr : &*it;
}

}  // namespace kavorin::shell
