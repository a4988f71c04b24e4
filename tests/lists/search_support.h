#pragma once
// A program folder with a signed-in user and the main screen loaded (its start-up chain off),
// service records to find, and the rows of a grid as text.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/db/Recordset.h"
#include "platform/shell/Shell.h"
#include "program/ProgramValues.h"
#include "shell/Form8.h"
#include "shell/MainRoutes.h"
#include "shell/Screens.h"
#include "support/ProgramFolder.h"
#include "support/ScreenTestKit.h"

namespace kavorin::lists::testing {

using forms::testing::ScreenTestKit;
using kavorin::testing::ProgramFolder;

class SearchTest : public ::testing::Test {
  protected:
    SearchTest() {
        folder.Install(kit.app);
        ProgramFolder::SignIn(kit.app, "AHMET");
        shell::RegisterScreens(kit.app);
        auto& f8 = kit.app.Screen<shell::Form8>();
        f8.Timer10.SetEnabled(false);  // no start-up chain in these tests
        auto shell = std::make_unique<shell::RecordingShell>();
        opened = shell.get();
        kit.app.SetService<shell::ShellService>(std::move(shell));
        values().optionFlags = "0000000000";
        values().csvSeparator = ";";
    }

    program::ProgramValues& values() { return program::Values(kit.app); }

    // Opens a screen the way the main screen does (its route), which hides the main screen.
    template <class F>
    F& OpenByRoute(const char* route) {
        auto& f8 = kit.app.Screen<shell::Form8>();
        f8.Show();
        f8.OpenRoute(*shell::FindRoute(route));  // what the entry's click runs
        kit.app.ProcessPending();
        return *kit.app.IfLoaded<F>();
    }

    // A service record with the given columns (names and SQL values joined as written); its
    // number.
    long long AddRecord(const std::string& columns, const std::string& sqlValues) const {
        folder.Exec("INSERT INTO Kayit (" + columns + ") VALUES (" + sqlValues + ");");
        return folder.Main().OpenRecordset("SELECT MAX(Kayitno) FROM Kayit").Integer(0);
    }
    // `count` records whose column `column` holds the text `prefix` followed by the row's ordinal.
    void AddRecords(int count, const std::string& column, const std::string& prefix) const {
        folder.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                    std::to_string(count) + ") INSERT INTO Kayit (Durumu, Geltar, " + column +
                    ") SELECT 'TEKNİK SERVİSTE', '2024-03-01', '" + prefix + "' || i FROM n;");
    }

    ScreenTestKit kit;
    ProgramFolder folder;
    shell::RecordingShell* opened = nullptr;
};

// The data rows of a grid, one line per row: the columns from `first` to `last`, joined by "|".
template <class Grid>
std::vector<std::string> GridRows(const Grid& g, int first, int last) {
    std::vector<std::string> rows;
    for (int r = 1; r < g.Rows(); ++r) {
        std::string line;
        for (int c = first; c <= last; ++c)
            line += (c > first ? "|" : "") + std::string(g.TextMatrix(r, c));
        rows.push_back(line);
    }
    return rows;
}

}  // namespace kavorin::lists::testing
