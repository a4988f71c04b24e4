#pragma once
// A program folder with a signed-in user and the main screen loaded, dealers and service records
// to find, pay and list, and a stand-in for the invoice screen's customer block.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dealers/DealerHandOvers.h"
#include "platform/db/Recordset.h"
#include "program/ProgramValues.h"
#include "shell/Form8.h"
#include "shell/MainRoutes.h"
#include "shell/Screens.h"
#include "support/ProgramFolder.h"
#include "support/ScreenTestKit.h"

namespace kavorin::dealers::testing {

using forms::testing::ScreenTestKit;
using kavorin::testing::ProgramFolder;

// The invoice screen's customer block, as the finders fill it.
class InvoiceStub : public forms::Form {
  public:
    explicit InvoiceStub(forms::App& app) : forms::Form(app, "InvoiceStub") {}
    InvoicePartyHandOver HandOver() {
        return {*this,
                "2",
                {*this, &InvoiceStub::Text1},
                {*this, &InvoiceStub::Text2},
                {*this, &InvoiceStub::Text4},
                {*this, &InvoiceStub::Text5},
                {*this, &InvoiceStub::Text6},
                {*this, &InvoiceStub::Text20}};
    }
    forms::TextBox Text1{*this, "Text1"};
    forms::TextBox Text2{*this, "Text2"};
    forms::TextBox Text4{*this, "Text4"};
    forms::TextBox Text5{*this, "Text5"};
    forms::TextBox Text6{*this, "Text6"};
    forms::TextBox Text20{*this, "Text20"};
};

// The screen of the main screen's menu entry `entry`, opened as its menu opens it.
template <class F>
F& OpenFromMenu(ScreenTestKit& kit, const char* entry) {
    auto& main = kit.app.Screen<shell::Form8>();
    main.Show();
    shell::OpenRoute(kit.app, *shell::FindRoute(entry));
    main.Hide();
    kit.app.ProcessPending();
    return *kit.app.IfLoaded<F>();
}

class DealersTest : public ::testing::Test {
  protected:
    DealersTest() {
        folder.Install(kit.app);
        ProgramFolder::SignIn(kit.app, "AHMET");
        shell::RegisterScreens(kit.app);
        auto& f8 = kit.app.Screen<shell::Form8>();
        f8.Timer10.SetEnabled(false);  // no start-up chain in these tests
        kit.app.Globals().gMainDbPath = " " + folder.MainDbPath().string() + " ";
        auto& values = program::Values(kit.app);
        values.optionFlags = "0000000000";
        values.dealers.Add("MÜŞTERİ");
    }

    // A dealer row; its key.
    int AddDealer(const std::string& name, const std::string& gsm = "",
                  const std::string& phone = "", const std::string& kind = "S",
                  const std::string& more = "'', '', '', '', ''") {
        folder.Exec(
            "INSERT INTO musteri (mstrkod, mstrunvan, mstrcep, mstrev, mstradres, mstris, "
            "mstrmail, mstrverda, mstrverno) VALUES ('" +
            kind + "', '" + name + "', '" + gsm + "', '" + phone + "', " + more + ");");
        return static_cast<int>(Integer("SELECT MAX(mstrno) FROM musteri"));
    }

    // A service record with the given columns and values (SQL lists); its number.
    int AddRecord(const std::string& columns, const std::string& values) {
        folder.Exec("INSERT INTO Kayit (" + columns + ") VALUES (" + values + ");");
        return static_cast<int>(Integer("SELECT MAX(Kayitno) FROM Kayit"));
    }

    long long Integer(const std::string& sql) const {
        return folder.Main().OpenRecordset(sql).Integer(0);
    }
    db::Recordset Rows(const std::string& sql) const { return folder.Main().OpenRecordset(sql); }

    // Column `col` of every data row.
    static std::vector<std::string> Column(const forms::FlexGrid& grid, int col) {
        std::vector<std::string> cells;
        for (int r = 1; r < grid.Rows(); ++r) cells.push_back(std::string(grid.TextMatrix(r, col)));
        return cells;
    }

    ScreenTestKit kit;
    ProgramFolder folder;
};

}  // namespace kavorin::dealers::testing
