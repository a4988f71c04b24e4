/*
 * Loads the main screen Form8 over an installed program folder, checks that Text1 shows the main
 * database path, and expects a lower-case insert to match an upper-case Turkish comparison.
 */
#include <gtest/gtest.h>

#include "support/ProgramFolder.h"
#include "support/ScreenTestKit.h"
#include "shell/Form8.h"

using kavorin::forms::testing::ScreenTestKit;
using kavorin::testing::ProgramFolder;

TEST(MainScreen, LoadWritesTheDatabasePath) {
    ScreenTestKit kit;
    ProgramFolder folder;
    folder.Install(kit.app);
    auto& f = kit.app.Screen<kavorin::shell::Form8>();
    EXPECT_EQ(f.Text1.Text(), folder.MainDbPath().string());
    folder.Exec("INSERT INTO tblgeneltan (genkod, gentan) VALUES ('3', 'arçelik');");
    auto rs = folder.Main().OpenRecordset("SELECT * FROM tblgeneltan WHERE gentan='ARÇELİK'");
    EXPECT_FALSE(rs.Eof());
}
