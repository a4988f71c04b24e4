#pragma once
// A program folder with the main screen, every screen registered and a recording printer with
// three printers, for the tests of the print dialog and the two settings screens.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/print/RecordingPrinter.h"
#include "program/ProgramValues.h"
#include "program/ScreenRegistry.h"
#include "service_print/frmformyaz.h"
#include "shell/Form8.h"
#include "shell/Screens.h"
#include "support/ProgramFolder.h"
#include "support/ScreenTestKit.h"

namespace kavorin::service_print::testing {

using forms::testing::ScreenTestKit;
using kavorin::testing::ProgramFolder;

class PrintScreens : public ::testing::Test {
  protected:
    PrintScreens() {
        folder.Install(kit.app);
        ProgramFolder::SignIn(kit.app, "AHMET");
        shell::RegisterScreens(kit.app);
        // The system lists its printers in this order.
        auto recording = std::make_unique<print::RecordingPrinter>(
            std::vector<std::string>{"Zebra Etiket", "Lazer A4", "Antet"});
        printer = recording.get();
        kit.app.SetService<print::Printer>(std::move(recording));
        main = &kit.app.Screen<shell::Form8>();
        main->Show();
        // The main screen's start-up: the cache load, the rights and the first status count.
        kit.Advance(1000);
        values.dealers.Add("MÜŞTERİ");
        values.brands.Add("VESTAL");
        values.deviceTypes.Add("TELEVİZYON");
        values.optionFlags = "1000000000";
        values.printers = {"Zebra Etiket", "Lazer A4", "", "", "Yok Yazıcı"};
    }

    // Chooses a menu entry of the main screen.
    void Choose(forms::Menu& entry) { ASSERT_TRUE(kit.Choose(entry)) << entry.Name(); }

    // The print dialog while it is loaded.
    frmformyaz* Dialog() {
        return dynamic_cast<frmformyaz*>(
            program::ScreenRegistry::Of(kit.app).IfLoaded(kit.app, "frmformyaz"));
    }

    std::string Setting(const std::string& key) {
        auto rs = folder.Main().OpenRecordset("SELECT gentan FROM tblgeneltan WHERE genkod='" +
                                              key + "';");
        return rs.Eof() ? std::string("<none>") : rs.Text("gentan");
    }
    long Count(const std::string& sql) { return folder.Main().OpenRecordset(sql).RecordCount(); }

    // The next message: its text, its title and whether it has the exclamation icon.
    std::string NextMessage() {
        const auto m = kit.PopMessage();
        if (!m) return "<none>";
        return m->text + " | " + m->title + (m->icon == forms::MsgIcon::Exclamation ? " | !" : "");
    }

    ScreenTestKit kit;
    ProgramFolder folder;
    program::ProgramValues& values = program::Values(kit.app);
    print::RecordingPrinter* printer = nullptr;
    shell::Form8* main = nullptr;
};

}  // namespace kavorin::service_print::testing
