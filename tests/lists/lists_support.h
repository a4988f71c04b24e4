#pragma once
// A program folder with settings, dealers, models and service records; the main screen started
// as the program starts it (its cache load fills the pick-lists), from which the lists open.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lists/DeviceList.h"
#include "platform/db/Recordset.h"
#include "platform/forms/FlexGrid.h"
#include "program/ProgramValues.h"
#include "record/Form7.h"
#include "shell/Form8.h"
#include "shell/Screens.h"
#include "support/ProgramFolder.h"
#include "support/ScreenTestKit.h"

namespace kavorin::lists::testing {

using forms::testing::ScreenTestKit;
using kavorin::testing::ProgramFolder;

class ListsTest : public ::testing::Test {
  protected:
    ListsTest() {
        folder.Install(kit.app);
        ProgramFolder::SignIn(kit.app, "AHMET");
        shell::RegisterScreens(kit.app);
        Settings("1000000000");
    }

    // The settings rows that the main screen's cache load reads, with the given option flags.
    void Settings(const std::string& flags, const std::string& warningDays = "15") {
        folder.Exec("DELETE FROM tblgeneltan; DELETE FROM musteri; DELETE FROM Model;");
        std::string sql =
            "INSERT INTO tblgeneltan (genkod, gentan) VALUES ('2','MEHMET'),('2','AHMET'),"
            "('3','VESTEL'),('3','ARÇELİK'),('4','MERKEZ SERVİS'),('6','TELEVİZYON'),"
            "('6','ÇAMAŞIR MAKİNESİ'),('11','KARGODA'),('13','MERKEZ'),('13','KUZEY'),"
            "('93',';'),('92','" +
            flags + "'),('122','ÖRNEK TEKNİK SERVİS')";
        if (!warningDays.empty()) sql += ",('94','" + warningDays + "')";
        folder.Exec(sql + ";");
        folder.Exec(
            "INSERT INTO musteri (mstrkod, mstrunvan) VALUES ('S','YILDIZ ELEKTRONİK'),"
            "('S','AKSU TİCARET');"
            "INSERT INTO Model (Marka, Model) VALUES ('ARÇELİK','ZETA'),('ARÇELİK','A100'),"
            "('VESTEL','V1');");
    }

    // The main screen as the program starts it: the cache loaded, counted, enabled.
    shell::Form8& Main() {
        auto& main = kit.app.Screen<shell::Form8>();
        if (!main.Visible()) {
            main.Show();
            kit.Advance(1000);
        }
        return main;
    }

    // A service record (status "TEKNİK SERVİSTE", arrived 1 March 2024), changed by `set` (an
    // SQL SET list); its number.
    int AddRecord(const std::string& set = {}) {
        folder.Exec(
            "INSERT INTO Kayit (Durumu, gseveservis, gelsay, Geltar, Gelsaat, Gelyer, adsoy, "
            "Ceptel, kategori, Marka, Model, SeriNo, Sikayet, garantibilgi, Teknisyen, toplam, "
            "partop, iscilik, nakliye, artespit, iskonto, kdv, odenen, kalan, ustsertop) VALUES "
            "('TEKNİK SERVİSTE', 0, 1, '2024-03-01', '09:00', 'MÜŞTERİ', 'ALİ VELİ', "
            "'5321234567', 'TELEVİZYON', 'ARÇELİK', 'A100', 'SN1', 'GÖRÜNTÜ YOK', 'NG', 'AHMET', "
            "0, 0, 0, 0, 0, 0, 0, 0, 0, 0);");
        const int no = static_cast<int>(
            folder.Main().OpenRecordset("SELECT MAX(Kayitno) FROM Kayit").Integer(0));
        if (!set.empty())
            folder.Exec("UPDATE Kayit SET " + set + " WHERE Kayitno = " + std::to_string(no) + ";");
        return no;
    }

    // Clicks a button of the main screen; the screen it opened.
    template <class F>
    F& OpenFrom(std::string_view button) {
        shell::Form8& main = Main();
        auto* c = main.FindControl(button);
        EXPECT_TRUE(c) << button;
        kit.Click(*c);
        F* f = kit.app.IfLoaded<F>();
        EXPECT_TRUE(f) << button;
        return *f;
    }

    // The record numbers of the grid's rows (column 1), in order.
    static std::vector<std::string> Numbers(const forms::FlexGrid& grid) {
        std::vector<std::string> out;
        for (int r = 1; r < grid.Rows(); ++r) out.push_back(std::string(grid.TextMatrix(r, 1)));
        return out;
    }
    static std::vector<std::string> Row(const forms::FlexGrid& grid, int row) {
        std::vector<std::string> out;
        for (int c = 0; c < grid.Cols(); ++c) out.push_back(std::string(grid.TextMatrix(row, c)));
        return out;
    }
    static std::vector<std::string> Entries(const forms::ComboBox& list) {
        std::vector<std::string> out;
        for (int i = 0; i < list.ListCount(); ++i) out.push_back(list.List(i));
        return out;
    }

    ScreenTestKit kit;
    ProgramFolder folder;
};

}  // namespace kavorin::lists::testing
