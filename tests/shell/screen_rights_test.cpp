// Every screen that a right guards refuses a user without that right, by whatever route it is
// opened: by its name, and by each entry or button of the main screen that leads to it. The one
// route that no right guards, the on-site services' count button, still opens its list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/ControlOf.h"
#include "program/HandOver.h"
#include "program/ScreenRegistry.h"
#include "shell/MainRoutes.h"
#include "shell/Screens.h"
#include "support/ProgramFolder.h"
#include "support/ScreenTestKit.h"

namespace kavorin::shell {
namespace {

using forms::testing::ScreenTestKit;
using kavorin::testing::ProgramFolder;

// One guarded screen: its name, the 1-based right number that guards it, and the exact refusal
// message expected. Several screens share right 14, and others share rights 22 and 24; each one is
// checked on its own.
struct Guarded {
    const char* screen;
    int right;
    const char* message;
};

// clang-format off
const std::vector<Guarded> kGuarded = {
    {"Form1",            1,  "Cihaz Kayıt İçin Yetkiniz Yok..."},
    {"Form145",          4,  "Detaylı Sorgu Raporu İçin Yetkiniz Yok..."},
    {"Form62",           5,  "Grafiksel Rapor İçin Yetkiniz Yok..."},
    {"frmsmsrapor",      6,  "SMS Raporu İçin Yetkiniz Yok..."},
    {"Form17",           7,  "Kasa Gider Girişi İçin Yetkiniz Yok..."},
    {"Form39",           8,  "Servis Kasa Raporu İçin Yetkiniz Yok..."},
    {"Form18",           9,  "Cari Hesap Son Durum İçin Yetkiniz Yok..."},
    {"Form72",           10, "Kasa Hesabı İçin Yetkiniz Yok..."},
    {"Form26",           11, "Bayi İşlemleri İçin Yetkiniz Yok..."},
    {"Form204",          12, "Parça Çıkışı Yapabilir İçin Yetkiniz Yok..."},
    {"Form20",           13, "Parça İşlemleri İçin Yetkiniz Yok..."},
    {"frm_par_bar_ayar", 14, "Yazdırma Ayarları İçin Yetkiniz Yok..."},
    {"frm_ser_bar_ayar", 14, "Yazdırma Ayarları İçin Yetkiniz Yok..."},
    {"frmsersoz",        14, "Yazdırma Ayarları İçin Yetkiniz Yok..."},
    {"faturafrm1",       14, "Yazdırma Ayarları İçin Yetkiniz Yok..."},
    {"asfayar1",         14, "Yazdırma Ayarları İçin Yetkiniz Yok..."},
    {"asfayar2",         14, "Yazdırma Ayarları İçin Yetkiniz Yok..."},
    {"asfayar3",         14, "Yazdırma Ayarları İçin Yetkiniz Yok..."},
    {"frmlogosec",       15, "Ana Ekran Logo Seçimi İçin Yetkiniz Yok..."},
    {"frmwebayar",       16, "Web Modülü İşlemleri İçin Yetkiniz Yok..."},
    {"Form37",           18, "Parça Ekleyebilir İçin Yetkiniz Yok..."},
    {"Form3",            19, "Parça Hareketleri İçin Yetkiniz Yok..."},
    {"Form92",           21, "Kullanıcı Ayarları İçin Yetkiniz Yok..."},
    {"Form240",          22, "Genel Ayarlar İçin Yetkiniz Yok..."},
    {"Form241",          22, "Genel Ayarlar İçin Yetkiniz Yok..."},
    {"frm_tek_sms",      23, "Tek SMS Gönder İçin Yetkiniz Yok..."},
    {"Form147",          24, "Toplu SMS Gönder İçin Yetkiniz Yok..."},
    {"Form148",          24, "Toplu SMS Gönder İçin Yetkiniz Yok..."},
    {"Form151",          25, "Servis Genel Raporu İçin Yetkiniz Yok..."},
    {"Form146",          26, "Dış Servis Raporu İçin Yetkiniz Yok..."},
    {"frmsmsayar",       28, "SMS Gönderme Ayarları İçin Yetkiniz Yok..."},
    {"Form170",          29, "Kasa Gelir Girişi İçin Yetkiniz Yok..."},
    {"Form144",          33, "Gün Sonu Raporu İçin Yetkiniz Yok..."},
    {"Form206",          36, "Parça Girişi İçin Yetkiniz Yok..."},
    {"Form207",          37, "Parça Satışı İçin Yetkiniz Yok..."},
    {"Form208",          38, "Parça Garanti Takip İçin Yetkiniz Yok..."},
    {"Form23",           39, "Cari Hesap Ödeme Girişi İçin Yetkiniz Yok..."},
    {"Form32",           44, "Yedek Cihaz İşlemleri İçin Yetkiniz Yok..."},
    {"Form43",           47, "Cari Hesap Ödeme Raporu İçin Yetkiniz Yok..."},
    {"Form205",          52, "Faturalı Parça Raporu İçin Yetkiniz Yok..."},
    {"Form203",          57, "Parça Girişi Yapabilir İçin Yetkiniz Yok..."},
};
// clang-format on

struct ScreenRights : ::testing::Test {
    // Installs the folder and registers the screens, so screens can be opened by name and through
    // the main routes.
    ScreenRights() {
        folder.Install(kit.app);
        RegisterScreens(kit.app);
    }
    // Signed in with every right but `right`.
    void SignInWithout(int right) {
        ProgramFolder::SignIn(kit.app, "AHMET");
        // Right numbers are 1-based, so right 1 clears index 0.
        kit.app.Globals().gUserRights[static_cast<std::size_t>(right - 1)] = '0';
    }
    bool Loaded(const char* screen) {
        return program::ScreenRegistry::Of(kit.app).IfLoaded(kit.app, screen) != nullptr;
    }
    // The route refused: the message, and the screen not opened.
    void ExpectRefused(const Guarded& g, bool opened, const std::string& route) {
        SCOPED_TRACE(std::string(g.screen) + " by " + route);
        // Runs queued work first, so a refusal or a load that the route only queues is seen by the
        // checks below.
        kit.app.ProcessPending();
        EXPECT_FALSE(opened);
        const auto m = kit.PopMessage();
        ASSERT_TRUE(m);
        EXPECT_EQ(m->text, g.message);
        EXPECT_EQ(m->icon, forms::MsgIcon::Exclamation);
        // Exactly one message: the refusal, and nothing else.
        EXPECT_EQ(kit.PendingMessages(), 0u);
        EXPECT_FALSE(Loaded(g.screen));
    }

    ScreenTestKit kit;
    ProgramFolder folder;
};

TEST_F(ScreenRights, EveryGuardedScreenRefusesAUserWithoutItsRightByEveryRoute) {
    for (const Guarded& g : kGuarded) {
        // Signing in again for each entry restores every right before this one is cleared, so
        // rights cleared for earlier entries do not carry over.
        SignInWithout(g.right);
        ExpectRefused(g, program::OpenScreen(kit.app, g.screen) != nullptr, "its name");
        for (const Route& route : MainRoutes()) {
            // Skips routes to other screens and the routes open to all, which the next test
            // covers.
            if (route.screen != g.screen || route.door == program::Door::OpenToAll) continue;
            // The route's return value tells whether it opened the screen, and it must not.
            ExpectRefused(g, OpenRoute(kit.app, route), std::string(route.name));
        }
    }
}

TEST_F(ScreenRights, TheOnSiteCountButtonOpensItsListWithoutTheReportRight) {
    // Right 26 guards Form146 in the table above, yet the Command10 route opens it with no
    // message.
    SignInWithout(26);
    EXPECT_TRUE(OpenRoute(kit.app, *FindRoute("Command10")));
    kit.app.ProcessPending();
    EXPECT_TRUE(Loaded("Form146"));
    EXPECT_EQ(kit.PendingMessages(), 0u);
}

}  // namespace
}  // namespace kavorin::shell
