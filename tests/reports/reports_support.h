#pragma once
// A program folder with a signed-in user, the main screen's cache filled, and service records
// for the report screens to list.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/db/Recordset.h"
#include "platform/excel/ExcelService.h"
#include "platform/shell/Shell.h"
#include "program/ProgramValues.h"
#include "shell/Form8.h"
#include "shell/Screens.h"
#include "support/ProgramFolder.h"
#include "support/ScreenTestKit.h"

namespace kavorin::reports::testing {

using forms::testing::ScreenTestKit;
using kavorin::testing::ProgramFolder;

class ReportTest : public ::testing::Test {
  protected:
    ReportTest() {
        folder.Install(kit.app);
        ProgramFolder::SignIn(kit.app, "AHMET");
        shell::RegisterScreens(kit.app);
        kit.app.Screen<shell::Form8>();
        // The main screen's cache load runs first; the lists below stand in for its result.
        kit.Advance(3000);
        values.dealers.Add("MÜŞTERİ");
        values.dealers.Add("YILDIZ ELEKTRONİK");
        values.brands.Add("ARÇELİK");
        values.brands.Add("VESTEL");
        values.deviceTypes.Add("TELEVİZYON");
        values.technicians.Add("AHMET");
        values.technicians.Add("MEHMET");
        values.outsideServices.Add("MERKEZ SERVİS");
        values.repairResults.Add("ONARILDI");
        values.users.Add("AHMET");
        values.users.Add("AYŞE");
        values.optionFlags = "1000000000";
        values.csvSeparator = ";";
        auto sh = std::make_unique<shell::RecordingShell>();
        shellFake = sh.get();
        kit.app.SetService<shell::ShellService>(std::move(sh));
        auto ex = std::make_unique<excel::RecordingExcel>();
        excelFake = ex.get();
        kit.app.SetService<excel::ExcelService>(std::move(ex));
    }

    // A service record that came in on 14.03.2024, changed by `set` (an SQL SET list); its number.
    int AddRecord(const std::string& set = {}) {
        folder.Exec(
            "INSERT INTO Kayit (Durumu, Geltar, Gelyer, adsoy, kategori, Marka, Model, SeriNo, "
            "garantibilgi, Teknisyen) VALUES ('TEKNİK SERVİSTE', '2024-03-14', 'MÜŞTERİ', "
            "'ALİ VELİ', 'TELEVİZYON', 'ARÇELİK', 'A100', 'SN1', 'NG', 'AHMET');");
        const int no = static_cast<int>(
            folder.Main().OpenRecordset("SELECT MAX(Kayitno) FROM Kayit").Integer(0));
        if (!set.empty())
            folder.Exec("UPDATE Kayit SET " + set + " WHERE Kayitno = " + std::to_string(no) + ";");
        return no;
    }

    template <class F>
    F& Open() {
        F& f = kit.Open<F>();
        kit.Advance(300);
        return f;
    }

    ScreenTestKit kit;
    ProgramFolder folder;
    program::ProgramValues& values = program::Values(kit.app);
    shell::RecordingShell* shellFake = nullptr;
    excel::RecordingExcel* excelFake = nullptr;
};

}  // namespace kavorin::reports::testing
