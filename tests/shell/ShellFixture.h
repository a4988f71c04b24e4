/*
 * Sets up shell screen tests. It installs a program folder into the application, points
 * gProgramDir at that folder and registers every screen. Db opens the main database by path, and
 * AddUser creates a user there; when active is false it then clears usraktif by name, which is
 * pasted into the SQL.
 */
#pragma once
// A program folder with both databases and an application object on the manual clock.

#include <string>

#include "platform/db/Database.h"
#include "program/UserStore.h"
#include "shell/Screens.h"
#include "support/ProgramFolder.h"
#include "support/ScreenTestKit.h"

namespace kavorin::shell::testing {

struct ShellFixture {
    forms::testing::ScreenTestKit kit;
    kavorin::testing::ProgramFolder folder;

    ShellFixture() {
        folder.Install(kit.app);
        kit.app.Globals().gProgramDir = folder.Dir().string();
        RegisterScreens(kit.app);
    }
    db::Database Db() const { return db::Database(folder.MainDbPath()); }
    void AddUser(const std::string& name, const std::string& password, const std::string& rights,
                 bool active = true) const {
        program::CreateUser(Db(), name, password, rights);
        if (!active) folder.Exec("UPDATE tbluser SET usraktif=0 WHERE usradsoy='" + name + "';");
    }
};

}  // namespace kavorin::shell::testing
