// The service record screen and its information pop-up drawn by the Qt front end.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/qt/ScreenRender.h"
#include "program/ProgramValues.h"
#include "record/Form7.h"
#include "record/Form74.h"
#include "record/OpenRecordScreen.h"
#include "shell/Form8.h"
#include "shell/Screens.h"
#include "support/ProgramFolder.h"
#include "support/ScreenTestKit.h"

namespace kavorin::qt {
namespace {

// Checks that the Qt front end draws the service record screen and its information pop-up without
// layout problems. The test installs a program folder, signs in, registers the shell screens and
// opens the Form8 screen. It then seeds status and option values, inserts one row into Kayit and
// opens the record screen for that data. The record screen's screenshot must exist on disk and
// report no problems. Clicking Command33 must then load Form74, whose render must also report no
// problems.
TEST(RecordScreens, RenderWithoutLayoutProblems) {
    forms::testing::ScreenTestKit kit;
    kavorin::testing::ProgramFolder folder;
    folder.Install(kit.app);
    kavorin::testing::ProgramFolder::SignIn(kit.app, "AHMET");
    shell::RegisterScreens(kit.app);
    kit.app.Screen<shell::Form8>();
    auto& values = program::Values(kit.app);
    // The row inserted below uses 'ONARIMI YAPILIYOR' as its Durumu, which is one of these
    // statuses.
    for (const char* s : {"TEKNİK SERVİSTE", "ONARIMI YAPILIYOR", "TESLİM EDİLECEK"})
        values.statuses.Add(s);
    values.optionFlags = "1000000000";
    values.warningDays = "15";
    folder.Exec(
        "INSERT INTO Kayit (Durumu, Teslimalan, sonis, gelsay, Geltar, Gelsaat, Gelyer, adsoy, "
        "Ceptel, Adres, kategori, Marka, Model, SeriNo, Sikayet, garantibilgi, Teknisyen, "
        "Yapislem, partop, iscilik, toplam, onaybilgi) VALUES ('ONARIMI YAPILIYOR', 'AHMET', "
        "'AHMET', 2, '2024-03-14', '09:00', 'MÜŞTERİ', 'ALİ VELİ', '5321234567', "
        "'ATATÜRK CAD. NO 5 KADIKÖY', 'TELEVİZYON', 'ARÇELİK', 'A100', 'SN1', 'GÖRÜNTÜ YOK', "
        "'NG', 'AHMET', 'ANAKART ONARILDI', 120, 300, 420, '2');");
    record::OpenRecordScreen(kit.app, program::RecordNumber(1), "13");
    kit.app.ProcessPending();
    // Lets pending timed work run before the test looks up the loaded screen.
    kit.Advance(800);
    auto* f = kit.app.IfLoaded<record::Form7>();
    // ASSERT rather than EXPECT, because the steps below dereference f.
    ASSERT_TRUE(f);
    const ScreenShot shot = RenderScreen(*f);
    ASSERT_FALSE(shot.path.empty());
    EXPECT_TRUE(std::filesystem::exists(shot.path));
    // On failure, the problem list is printed with the message.
    EXPECT_TRUE(shot.problems.empty()) << forms::Describe(shot.problems);

    kit.Click(f->Command33);
    auto* info = kit.app.IfLoaded<record::Form74>();
    ASSERT_TRUE(info);
    const ScreenShot popUp = RenderScreen(*info);
    // For the pop-up, only the problem list is checked, not the screenshot file.
    EXPECT_TRUE(popUp.problems.empty()) << forms::Describe(popUp.problems);
}

}  // namespace
}  // namespace kavorin::qt
