#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

// The set-up lays the program folder out next to the executable.
TEST(ProgramFolder, DatabaseFilesAreLaidOut) {
    const char* build = std::getenv("KAVORIN_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(build) / "Data" / "PRODATA.mdb"));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(build) / "Data" / "SMSDATA.MDB"));
}
