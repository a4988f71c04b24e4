#pragma once
// A program folder with the main screen and every screen registered, a signed-in manager, and
// helpers to read what the settings screens wrote.

#include <gtest/gtest.h>

#include <string>

#include "platform/db/Recordset.h"
#include "program/ProgramValues.h"
#include "shell/Form8.h"
#include "shell/Screens.h"
#include "support/ProgramFolder.h"
#include "support/ScreenTestKit.h"

namespace kavorin::settings::testing {

using forms::testing::ScreenTestKit;
using kavorin::testing::ProgramFolder;

// Chooses a menu entry of a main screen and returns the screen it opened.
template <class F>
F& OpenFromMenu(ScreenTestKit& kit, forms::Menu& entry) {
    EXPECT_TRUE(kit.Choose(entry)) << entry.Name();
    F* screen = kit.app.IfLoaded<F>();
    if (screen == nullptr) throw std::runtime_error("screen not opened: " + entry.Name());
    return *screen;
}

// Another workstation on the same program folder: its own program, connections and main screen,
// a manager signed in.
struct OtherWorkstation {
    explicit OtherWorkstation(const ProgramFolder& folder, const std::string& user) {
        folder.Install(kit.app);
        ProgramFolder::SignIn(kit.app, user);
        shell::RegisterScreens(kit.app);
        main = &kit.app.Screen<shell::Form8>();
        main->Show();
        kit.Advance(1000);
    }
    template <class F>
    F& Open(forms::Menu& entry) {
        return OpenFromMenu<F>(kit, entry);
    }

    ScreenTestKit kit;
    shell::Form8* main = nullptr;
};

class SettingsScreens : public ::testing::Test {
  protected:
    SettingsScreens() {
        folder.Install(kit.app);
        ProgramFolder::SignIn(kit.app, "AHMET");
        shell::RegisterScreens(kit.app);
        main = &kit.app.Screen<shell::Form8>();
        main->Show();
        kit.Advance(1000);  // the start-up's cache load, rights and first count
    }

    // Chooses a menu entry of the main screen and returns the screen it opened.
    template <class F>
    F& Open(forms::Menu& entry) {
        return OpenFromMenu<F>(kit, entry);
    }

    // The next message: its text and " !" for the exclamation icon, " i" for the information icon.
    std::string NextMessage() {
        const auto m = kit.PopMessage();
        if (!m) return "<none>";
        const char* icon = m->icon == forms::MsgIcon::Exclamation   ? " !"
                           : m->icon == forms::MsgIcon::Information ? " i"
                                                                    : "";
        return m->text + icon;
    }

    // The values of one column of a query, joined by "|".
    std::string Column(const std::string& sql, const std::string& field) {
        std::string out;
        for (auto rs = folder.Main().OpenRecordset(sql); !rs.Eof(); rs.MoveNext())
            out += (out.empty() ? "" : "|") + rs.Text(field);
        return out;
    }
    std::string Setting(const std::string& key) {
        auto rs = folder.Main().OpenRecordset("SELECT gentan FROM tblgeneltan WHERE genkod='" +
                                              key + "';");
        return rs.Eof() ? std::string("<none>") : rs.Text("gentan");
    }
    long Count(const std::string& sql) { return folder.Main().OpenRecordset(sql).RecordCount(); }

    ScreenTestKit kit;
    ProgramFolder folder;
    program::ProgramValues& values = program::Values(kit.app);
    shell::Form8* main = nullptr;
};

}  // namespace kavorin::settings::testing
