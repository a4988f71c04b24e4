#include "shell/MainRoutes.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "intake/Form1.h"
#include "platform/forms/Dialogs.h"
#include "platform/shell/Shell.h"
#include "record_ledgers/Form32.h"
#include "shell/frmhak.h"
#include "shell/frmlogosec.h"

namespace kavorin::shell {

namespace {

constexpr MainScreen H = MainScreen::Hides;
constexpr MainScreen S = MainScreen::Stays;

// clang-format off
constexpr std::array kRoutes = {
    // Menu entries.
    Route{"cihkay",          &Show<intake::Form1>, S},
    Route{"tesonar",         nullptr, H},  // Form9, device search
    Route{"smsrap",          nullptr, H},  // frmsmsrapor
    Route{"grafrap",         nullptr, H},  // Form62
    Route{"gsonrap",         nullptr, H},  // Form144
    Route{"dserrap",         nullptr, H},  // Form146
    Route{"sergelcih",       nullptr, H},  // Form151
    Route{"detsorrap",       nullptr, H},  // Form145
    Route{"silkayrap",       nullptr, H},  // Form150
    Route{"kasrap",          nullptr, H},  // Form39
    Route{"kasgelyap",       nullptr, S},  // Form170
    Route{"kasgidyap",       nullptr, S},  // Form17
    Route{"carrap",          nullptr, H},  // Form18
    Route{"chodegir",        nullptr, H},  // Form23
    Route{"chesodeme",       nullptr, H},  // Form43
    Route{"mnfirmacari",     nullptr, H},  // firmacarifrm1
    Route{"fatpargir",       nullptr, S},  // Form206
    Route{"stokparsat",      nullptr, S},  // Form207
    Route{"parislem",        nullptr, S},  // Form20
    Route{"parhareket",      nullptr, H},  // Form3
    Route{"grnttakip",       nullptr, H},  // Form208
    Route{"pargirrapor",     nullptr, H},  // Form205
    Route{"sabmusayar",      nullptr, H},  // Form26
    Route{"mnfatyaz",        nullptr, S},  // faturafrm2
    Route{"birsmsgonder",    nullptr, S},  // frm_tek_sms
    Route{"toplusmsmusteri", nullptr, H},  // Form148
    Route{"toplusmscihaz",   nullptr, H},  // Form147
    Route{"mnparetktyaz",    nullptr, S},  // frm_par_bar_yaz
    Route{"yedcihayar",      &Show<record_ledgers::Form32>, H},
    Route{"webdbol",         nullptr, H},  // frmwebayar
    Route{"sifdeg",          nullptr, H},  // Form16
    Route{"genayartan",      nullptr, H},  // Form240
    Route{"genayarsec",      nullptr, H},  // Form241
    Route{"mnkulayar",       nullptr, H},  // Form92
    Route{"paretktayar",     nullptr, H},  // frm_par_bar_ayar
    Route{"seretktayar",     nullptr, H},  // frm_ser_bar_ayar
    Route{"serformayar",     nullptr, H},  // frmsersoz
    Route{"fatyazayar",      nullptr, H},  // faturafrm1
    Route{"antserform2",     nullptr, S},  // asfayar2
    Route{"antserform1",     nullptr, S},  // asfayar1
    Route{"antserform3",     nullptr, S},  // asfayar3
    Route{"mnlogosec",       &Show<frmlogosec>, H},
    Route{"smsayar",         nullptr, H},  // frmsmsayar
    Route{"uzbacal",         &StartSupportProgram, S},
    Route{"proghak",         &Show<frmhak>, H},
    // Buttons.
    Route{"Command1",  &Show<intake::Form1>, S},
    Route{"Command2",  nullptr, H},  // Form9
    Route{"Command3",  nullptr, H, "ÜCRET BİLDİRİLECEK CİHAZLAR", "ÜCRET BİLDİRİLECEK"},  // Form14
    Route{"Command5",  nullptr, H},  // Form13
    Route{"Command6",  nullptr, H},  // Form140
    Route{"Command10", nullptr, H},  // Form146
    Route{"Command11", nullptr, H},  // Form142
    Route{"Command12", nullptr, H, "ONAY VERİLEN CİHAZLAR", "ONAY VERİLDİ"},  // Form143
    Route{"Command13", nullptr, H, "TEKNİK SERVİSTEKİ CİHAZLAR", "TEKNİK SERVİSTE"},  // Form14
    Route{"Command14", nullptr, H},  // Form140
    Route{"Command15", nullptr, H},  // Form141
    Route{"Command16", nullptr, H, "ONAY BEKLEYEN CİHAZLAR", "ONAY BEKLİYOR"},  // Form143
    Route{"Command17", nullptr, H, "PARÇA BEKLEYEN CİHAZLAR", "PARÇA BEKLİYOR"},  // Form14
    Route{"Command18", nullptr, H, "ÜCRET BİLDİRİLECEK CİHAZLAR", "ÜCRET BİLDİRİLECEK"},  // Form14
    Route{"Command19", nullptr, H},  // Form13
};
// clang-format on

}  // namespace

void StartSupportProgram(forms::App& app, const Route&) {
    namespace fs = std::filesystem;
    const fs::path program = app.Globals().gSupportExePath;
    std::error_code ec;
    const bool runnable =
        fs::is_regular_file(program, ec) &&
        (fs::status(program, ec).permissions() & (fs::perms::owner_exec | fs::perms::group_exec |
                                                  fs::perms::others_exec)) != fs::perms::none;
    if (!runnable) {
        app.MsgBox("Uzaktan Bağlantı Programı Bulunamadı", forms::vbInformation + forms::vbOKOnly);
        return;
    }
    if (auto* shell = app.FindService<ShellService>()) shell->Start(program);  // failure ignored
}

std::span<const Route> MainRoutes() {
    return kRoutes;
}

const Route* FindRoute(std::string_view name) {
    const auto it = std::find_if(kRoutes.begin(), kRoutes.end(),
                                 [&](const Route& r) { return r.name == name; });
    return it == kRoutes.end() ? nullptr : &*it;
}

}  // namespace kavorin::shell
