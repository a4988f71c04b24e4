#pragma once
// A program folder with a signed-in user and the main screen's cache, and spare devices to list,
// lend and take back.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/Recordset.h"
#include "program/ProgramValues.h"
#include "shell/Form8.h"
#include "shell/Screens.h"
#include "support/ProgramFolder.h"
#include "support/ScreenTestKit.h"

namespace kavorin::record_ledgers::spares_test {

using forms::testing::ScreenTestKit;
using kavorin::testing::ProgramFolder;

// Scripted answers, and a hook that runs while a message box is open (another workstation at
// work while the user reads the question).
class HookedDialogs : public forms::ScriptedDialogs {
  public:
    forms::MsgResult MessageBox(const forms::MessageRequest& request) override {
        if (whileOpen) std::exchange(whileOpen, nullptr)();
        return ScriptedDialogs::MessageBox(request);
    }
    std::function<void()> whileOpen;
};

class SpareTest : public ::testing::Test {
  protected:
    SpareTest()
        : kit(std::make_unique<forms::ManualClock>(forms::DateTime{2024, 3, 15, 10, 30, 0, 0}),
              MakeDialogs()) {
        folder.Install(kit.app);
        ProgramFolder::SignIn(kit.app, "AHMET");
        shell::RegisterScreens(kit.app);
        auto& f8 = kit.app.Screen<shell::Form8>();
        f8.Timer10.SetEnabled(false);  // no start-up chain in these tests
        kit.app.Globals().gMainDbPath = " " + folder.MainDbPath().string() + " ";
        auto& values = program::Values(kit.app);
        values.brands.Add("ARÇELİK");
        values.brands.Add("SAMSUNG");
        values.brands.Add("VESTEL");
        values.optionFlags = "0000000000";
    }

    // A spare device; its key.
    int AddSpare(const std::string& brand, const std::string& model, const std::string& serial,
                 const std::string& state = "SERVİSTE", const std::string& recordNo = "") {
        folder.Exec(
            "INSERT INTO yedekcihaz (ycmarka, ycmodel, ycserino, ycdurum, yckayno) "
            "VALUES ('" +
            brand + "', '" + model + "', '" + serial + "', '" + state + "', '" + recordNo + "');");
        return static_cast<int>(
            folder.Main().OpenRecordset("SELECT MAX(ycid) FROM yedekcihaz").Integer(0));
    }

    // Brand, model, serial number, state and record number of a device; "<none>" when gone.
    std::string Spare(int ycid) const {
        auto rs = folder.Main().OpenRecordset("SELECT * FROM yedekcihaz WHERE ycid = " +
                                              std::to_string(ycid));
        if (rs.Eof()) return "<none>";
        return rs.Text("ycmarka") + "|" + rs.Text("ycmodel") + "|" + rs.Text("ycserino") + "|" +
               rs.Text("ycdurum") + "|" + rs.Text("yckayno");
    }

    long SpareCount() const {
        return static_cast<long>(
            folder.Main().OpenRecordset("SELECT COUNT(*) FROM yedekcihaz").Integer(0));
    }

    std::string NextMessage() {
        auto m = kit.PopMessage();
        return m ? m->text : std::string("<none>");
    }

    HookedDialogs* dialogs = nullptr;
    ScreenTestKit kit;
    ProgramFolder folder;

  private:
    std::unique_ptr<forms::ScriptedDialogs> MakeDialogs() {
        auto d = std::make_unique<HookedDialogs>();
        dialogs = d.get();
        return d;
    }
};

// The data rows of a grid, one line per row: columns from `first` up to `end` (all when -1),
// joined by "|".
template <class Grid>
std::vector<std::string> GridRows(const Grid& g, int first = 1, int end = -1) {
    std::vector<std::string> rows;
    const int last = end < 0 ? g.Cols() : end;
    for (int r = 1; r < g.Rows(); ++r) {
        std::string line;
        for (int c = first; c < last; ++c)
            line += (c > first ? "|" : "") + std::string(g.TextMatrix(r, c));
        rows.push_back(line);
    }
    return rows;
}

}  // namespace kavorin::record_ledgers::spares_test
