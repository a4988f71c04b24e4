// The data files are opened once per application object and shared by every screen.

#include <gtest/gtest.h>

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "program/MainDatabase.h"
#include "support/ProgramFolder.h"
#include "support/RunEngineSql.h"
#include "support/ScreenTestKit.h"

namespace kavorin::program {
namespace {

using forms::testing::ScreenTestKit;

TEST(DataConnections, OneConnectionPerFileForTheWholeProgram) {
    testing::ProgramFolder folder;
    ScreenTestKit kit;
    folder.Install(kit.app);
    const forms::App& reader = kit.app;

    const db::Database main = OpenMainDb(kit.app);
    EXPECT_EQ(OpenMainDb(reader).connection().get(), main.connection().get());
    const db::Database sms = OpenSmsDb(kit.app);
    EXPECT_NE(sms.connection().get(), main.connection().get());
    EXPECT_EQ(OpenSmsDb(kit.app).connection().get(), sms.connection().get());
    // What one screen writes the next one reads on the same connection.
    kavorin::testing::RunEngineSql(OpenMainDb(kit.app),
                                   "INSERT INTO tblgeneltan (genkod, gentan) VALUES ('1', 'x')");
    EXPECT_FALSE(main.OpenRecordset("SELECT * FROM tblgeneltan WHERE genkod = '1'").Eof());

    // Another application object has its own.
    ScreenTestKit other;
    folder.Install(other.app);
    EXPECT_NE(OpenMainDb(other.app).connection().get(), main.connection().get());
}

TEST(DataConnections, AMissingFileIsAnErrorEveryTime) {
    testing::ProgramFolder folder;
    ScreenTestKit kit;
    folder.Install(kit.app);
    kit.app.Globals().gMainDbPath = (folder.Dir() / "Data" / "YOK.mdb").string();
    EXPECT_THROW(OpenMainDb(kit.app), db::DbError);
    EXPECT_THROW(OpenMainDb(kit.app), db::DbError);
}

}  // namespace
}  // namespace kavorin::program
