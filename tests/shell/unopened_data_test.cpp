// Every screen that is the first to open a data file that cannot be opened (held by another
// program, damaged) tells why, in the engine's words, never only that the database is not open.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/db/Database.h"
#include "platform/forms/SaveEnd.h"
#include "program/MainDatabase.h"
#include "program/ScreenRegistry.h"
#include "shell/Screens.h"
#include "support/ProgramFolder.h"
#include "support/ScreenTestKit.h"

namespace kavorin::shell {
namespace {

namespace fs = std::filesystem;
using forms::testing::ScreenTestKit;

// A program folder whose two data files are no databases.
class DamagedFolder {
  public:
    DamagedFolder() {
        dir_ = fs::temp_directory_path() / ("kv_acilmaz_" + std::to_string(std::random_device()()));
        fs::create_directories(dir_ / "Data");
        for (const char* name : {"PRODATA.mdb", "SMSDATA.MDB"})
            std::ofstream(dir_ / "Data" / name, std::ios::binary) << std::string(4096, 'x');
    }
    ~DamagedFolder() { fs::remove_all(dir_); }
    void Install(forms::App& app) const {
        auto& g = app.Globals();
        g.gProgramDir = dir_.string();
        g.gMainDbPath = (dir_ / "Data" / "PRODATA.mdb").string();
        g.gSmsDbPath = (dir_ / "Data" / "SMSDATA.MDB").string();
        g.gFilesDir = (dir_ / "Dosyalar").string();
        g.gBackupsDir = (dir_ / "Yedekler").string();
        g.gReportsDir = (dir_ / "Raporlar").string();
        g.gPicturesDir = (dir_ / "Resimler").string();
    }

  private:
    fs::path dir_;
};

TEST(UnopenedData, EveryScreenTellsWhyItsDataCouldNotBeOpened) {
    const DamagedFolder folder;
    int toldWhy = 0;
    for (const auto& row : ProgramScreens()) {
        if (!row.load) continue;
        SCOPED_TRACE(row.name);
        ScreenTestKit kit;
        folder.Install(kit.app);
        kavorin::testing::ProgramFolder::SignIn(kit.app, "AHMET");
        RegisterScreens(kit.app);
        // The open failure, as the engine tells it.
        std::string why;
        try {
            program::OpenMainDb(kit.app);
            FAIL() << "a damaged file was opened";
        } catch (const db::DbError& e) {
            why = e.Description();
        }
        if (forms::Form* f = program::ScreenRegistry::Of(kit.app).Load(kit.app, row.name)) {
            f->Show();
            kit.Advance(1000);
        }
        while (const auto m = kit.PopMessage()) {
            EXPECT_EQ(m->text.find("açık değil"), std::string::npos) << m->text;
            if (m->text.find(why) != std::string::npos) ++toldWhy;
        }
    }
    // The screens that read at once told the engine's cause.
    EXPECT_GT(toldWhy, 20);
}

}  // namespace
}  // namespace kavorin::shell
