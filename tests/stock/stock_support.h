#pragma once
// A program folder with the main screen and every screen registered, for the tests of the parts
// stock: parts and movement rows as fixtures, the movement log read back as short texts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/Recordset.h"
#include "program/ProgramValues.h"
#include "shell/Form8.h"
#include "shell/Screens.h"
#include "stock/Form20.h"
#include "support/ProgramFolder.h"
#include "support/ScreenTestKit.h"

namespace kavorin::stock::testing {

using forms::testing::ScreenTestKit;
using kavorin::testing::ProgramFolder;

class StockTest : public ::testing::Test {
  protected:
    StockTest() {
        folder.Install(kit.app);
        ProgramFolder::SignIn(kit.app, "AHMET");
        shell::RegisterScreens(kit.app);
        main = &kit.app.Screen<shell::Form8>();
        main->Show();
        kit.Advance(1000);
    }

    // A part row; gives its key.
    long long AddPart(const std::string& code, const std::string& name, long long count,
                      double sale = 10, bool warn = false, long long minimum = 0,
                      const std::string& drawer = "A1") {
        folder.Exec(
            "INSERT INTO Parca (parcakodu,parcaadi,paralfiyat,parbayifiyat,parsatfiyat,"
            "paradet,parminuyar,parminstok,parkutu) VALUES ('" +
            code + "','" + name + "',5,8," + std::to_string(sale) + "," + std::to_string(count) +
            "," + (warn ? "1" : "0") + "," + std::to_string(minimum) + ",'" + drawer + "');");
        return folder.Main().OpenRecordset("SELECT MAX(parcaid) AS k FROM Parca").Integer("k");
    }
    long long Stock(long long id) {
        auto rs = folder.Main().OpenRecordset("SELECT paradet FROM Parca WHERE parcaid=" +
                                              std::to_string(id));
        return rs.Eof() ? -99999 : rs.Integer("paradet");
    }
    // Each movement row as "kind before quantity after | detail | party | invoice no".
    std::vector<std::string> Moves() {
        std::vector<std::string> out;
        auto rs = folder.Main().OpenRecordset("SELECT * FROM parcahar ORDER BY pharid");
        for (; !rs.Eof(); rs.MoveNext()) {
            out.push_back(rs.Text("phartipi") + " " + rs.Text("pharparkod") + " " +
                          std::to_string(rs.Integer("pharstokadet")) + " " +
                          std::to_string(rs.Integer("pharadet")) + " " +
                          std::to_string(rs.Integer("pharkalan")) + " | " + rs.Text("phardetay") +
                          " | " + (rs.IsNull("pharkodu") ? "-" : rs.Text("pharkodu")) + " | " +
                          (rs.IsNull("pharfatno") ? "-" : "'" + rs.Text("pharfatno") + "'"));
        }
        return out;
    }

    // The parts list from the main screen's menu entry, after its first query.
    Form20& OpenList() {
        EXPECT_TRUE(kit.Choose(main->parislem));
        kit.Advance(100);
        auto* list = kit.app.IfLoaded<Form20>();
        EXPECT_NE(list, nullptr);
        return *list;
    }
    // The grid row holding the code in column 1 (0: none).
    static int RowOf(const forms::FlexGrid& grid, const std::string& code) {
        for (int r = 1; r < grid.Rows(); ++r)
            if (grid.TextMatrix(r, 1) == code) return r;
        return 0;
    }
    // The next message: its text, and "!" for the exclamation icon.
    std::string NextMessage() {
        const auto m = kit.PopMessage();
        if (!m) return "<none>";
        return m->text + (m->icon == forms::MsgIcon::Exclamation ? " !" : "");
    }

    ScreenTestKit kit;
    ProgramFolder folder;
    shell::Form8* main = nullptr;
};

}  // namespace kavorin::stock::testing
