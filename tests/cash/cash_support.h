#pragma once
// A program folder with a signed-in user, the main screen loaded and the income and expense
// types in the program-wide values, for the screens of the cash book and the firm accounts.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/Recordset.h"
#include "program/ProgramValues.h"
#include "shell/Form8.h"
#include "shell/Screens.h"
#include "support/ProgramFolder.h"
#include "support/ScreenTestKit.h"

namespace kavorin::cash::testing {

using forms::testing::ScreenTestKit;
using kavorin::testing::ProgramFolder;

class CashTest : public ::testing::Test {
  protected:
    CashTest() {
        folder.Install(kit.app);
        ProgramFolder::SignIn(kit.app, "AHMET");
        shell::RegisterScreens(kit.app);
        auto& f8 = kit.app.Screen<shell::Form8>();
        f8.Timer10.SetEnabled(false);  // no start-up chain in these tests
        auto& values = program::Values(kit.app);
        values.optionFlags = "0000000000";
        for (const char* t : {"SERVİS ÜCRETİ", "KİRA GELİRİ"}) values.incomeTypes.Add(t);
        for (const char* t : {"ELEKTRİK", "KİRA", "YEMEK"}) values.expenseTypes.Add(t);
    }

    template <class F>
    F& Open() {
        F& f = kit.Open<F>();
        kit.Advance(200);  // the one-shot load steps
        return f;
    }

    // A cash book row: kind, type, payment code, amount, ISO date, user, note; its key.
    long long AddCash(const std::string& kind, const std::string& type, const std::string& pay,
                      double amount, const std::string& date, const std::string& user = "AHMET",
                      const std::string& note = "", const std::string& record = "NULL") {
        folder.Exec(
            "INSERT INTO Kasa (kasaislem, kasaturu, kasaodeme, kasatutar, kasatarih, "
            "kasauser, kasabilgi, kasakayno) VALUES ('" +
            kind + "', '" + type + "', '" + pay + "', " + std::to_string(amount) + ", '" + date +
            "', " + (user == "NULL" ? user : "'" + user + "'") + ", '" + note + "', " + record +
            ");");
        return Integer("SELECT MAX(kasaid) FROM Kasa");
    }

    long long Integer(const std::string& sql) const {
        return folder.Main().OpenRecordset(sql).Integer(0);
    }
    db::Recordset Rows(const std::string& sql) const { return folder.Main().OpenRecordset(sql); }

    // Every cash book row as "kind|type|payment|amount|date|user|note", in key order.
    std::vector<std::string> Cash() const {
        std::vector<std::string> rows;
        for (auto rs = Rows("SELECT * FROM Kasa ORDER BY kasaid"); !rs.Eof(); rs.MoveNext())
            rows.push_back(rs.Text("kasaislem") + "|" + rs.Text("kasaturu") + "|" +
                           rs.Text("kasaodeme") + "|" + rs.Value("kasatutar").StoredText() + "|" +
                           rs.Value("kasatarih").StoredText() + "|" + rs.Text("kasauser") + "|" +
                           rs.Text("kasabilgi"));
        return rows;
    }

    // The message boxes shown since the last call, as their texts.
    std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        while (auto m = kit.PopMessage()) texts.push_back(m->text);
        return texts;
    }

    // The cells of a grid row, from column `from` on.
    static std::vector<std::string> RowCells(const forms::FlexGrid& g, int row, int from = 0) {
        std::vector<std::string> cells;
        for (int c = from; c < g.Cols(); ++c) cells.push_back(std::string(g.TextMatrix(row, c)));
        return cells;
    }

    ScreenTestKit kit;
    ProgramFolder folder;
};

}  // namespace kavorin::cash::testing
