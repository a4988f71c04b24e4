#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

// The set-up lays the program folder out next to the executable.
TEST(ProgramFolder, DatabaseFilesAreLaidOut) {
    const char* build = std::getenv("KAVORIN_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(build) / "Data" / "PRODATA.mdb"));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(build) / "Data" / "SMSDATA.MDB"));
}

// A new installation can take in a device at once: the general options and a device type are
// there before anything is defined.
TEST(ProgramFolder, NewDatabaseHoldsTheDefaultSettings) {
    const char* build = std::getenv("KAVORIN_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    const kavorin::db::Database db(std::filesystem::path(build) / "Data" / "PRODATA.mdb");
    auto value = [&](const char* key) {
        auto rs = db.OpenRecordset(std::string("SELECT * FROM tblgeneltan WHERE genkod='") + key +
                                   "';");
        return rs.Eof() ? std::string("<none>") : rs.Text("gentan");
    };
    EXPECT_EQ(value("91"), "DHL");
    EXPECT_EQ(value("92"), "1100111111");
    EXPECT_EQ(value("93"), ";");
    EXPECT_EQ(value("94"), "15");
    EXPECT_EQ(value("95"), "GENEL");
    EXPECT_EQ(value("96"), "18");
    EXPECT_EQ(value("6"), "GENEL");
}
