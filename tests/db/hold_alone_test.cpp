// A data file held alone (the move onto a server): another program is refused while it is held,
// and the hold is refused while another program has the file open.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "db/DbTestSupport.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/ServerLoad.h"
#include "platform/db/SqliteEngine.h"
#include "support/RunEngineSql.h"

namespace kavorin::db {
namespace {

// What another program meets when it reads the file: SQLITE_OK, or the engine's failure.
int ReadInAnotherProcess(const std::filesystem::path& path, int readFd = -1, int doneFd = -1) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(db, 100);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL; SELECT count(*) FROM t", nullptr,
                              nullptr, nullptr);
        // Tells that the file is open, then keeps it open until told to end.
        if (readFd >= 0) {
            char c = 'x';
            (void)!::write(readFd, &c, 1);
            (void)!::read(doneFd, &c, 1);
        }
        sqlite3_close(db);
        ::_exit(rc & 0xFF);
    }
    return pid;
}

int ExitOf(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class HoldAloneTest : public test::TempDb {};

TEST_F(HoldAloneTest, KeepsOtherProgramsOutAndWaitsForNoneThatHasTheFileOpen) {
    const auto path = dir_ / "PRODATA.mdb";
    {
        const Database file = Database::Create(path);
        kavorin::testing::RunEngineSql(file, "CREATE TABLE t (a); INSERT INTO t VALUES (1);");
    }
    // Another program has the file open: the hold is refused, naming the file.
    int opened[2], done[2];
    ASSERT_EQ(::pipe(opened), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t reader = ReadInAnotherProcess(path, opened[1], done[0]);
    char c = 0;
    ASSERT_EQ(::read(opened[0], &c, 1), 1);
    {
        const Database file(path);
        sqlite3_busy_timeout(kavorin::db::SqliteHandleOf(file), 100);
        try {
            HoldAlone(file);
            ADD_FAILURE() << "held while another program has the file open";
        } catch (const DbError& e) {
            EXPECT_NE(e.Description().find("PRODATA.mdb dosyası başka bir programda açık"),
                      std::string::npos)
                << e.Description();
        }
    }
    ASSERT_EQ(::write(done[1], &c, 1), 1);
    EXPECT_EQ(ExitOf(reader), SQLITE_OK);

    // Held: a program that opens the file meanwhile is refused; once let go, it reads it.
    {
        const Database file(path);
        HoldAlone(file);
        EXPECT_EQ(ExitOf(ReadInAnotherProcess(path)), SQLITE_BUSY);
        EXPECT_EQ(file.OpenRecordset("SELECT a FROM t").Value(0).Integer(), 1);
    }
    EXPECT_EQ(ExitOf(ReadInAnotherProcess(path)), SQLITE_OK);
    for (int fd : {opened[0], opened[1], done[0], done[1]}) ::close(fd);
}

}  // namespace
}  // namespace kavorin::db
