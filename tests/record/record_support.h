#pragma once
// A program folder with a signed-in user, the main screen's cache filled, and service records
// to open on the record screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/Recordset.h"
#include "record/Form7.h"
#include "record/OpenRecordScreen.h"
#include "record/RecordWindows.h"
#include "shell/Form8.h"
#include "support/ProgramFolder.h"
#include "support/ScreenTestKit.h"

namespace kavorin::record::testing {

using forms::testing::ScreenTestKit;
using kavorin::testing::ProgramFolder;

class RecordTest : public ::testing::Test {
  protected:
    RecordTest() {
        folder.Install(kit.app);
        ProgramFolder::SignIn(kit.app, "AHMET");
        auto& f8 = kit.app.Screen<shell::Form8>();
        for (const char* s : {"TEKNİK SERVİSTE", "ONARIMI YAPILIYOR", "PARÇA BEKLİYOR",
                              "SERVİSİNE GÖNDERİLDİ", "ÜCRET BİLDİRİLECEK", "ONAY BEKLİYOR",
                              "ONAY VERİLDİ", "DIŞ SERVİS YAPILACAK", "TESLİM EDİLECEK"})
            f8.Combo12.AddItem(s);
        f8.Combo1.AddItem("MÜŞTERİ");
        f8.Combo1.AddItem("YILDIZ ELEKTRONİK");
        f8.Combo2.AddItem("ARÇELİK");
        f8.Combo2.AddItem("VESTEL");
        f8.Combo11.AddItem("TELEVİZYON");
        f8.Combo5.AddItem("TEKNOSA");
        f8.Combo6.AddItem("AHMET");
        f8.Combo6.AddItem("MEHMET");
        f8.Combo7.AddItem("MERKEZ SERVİS");
        f8.Combo10.AddItem("ONARILDI");
        f8.Combo16.AddItem("MERKEZ");
        f8.txtkontrol.SetText("1000000000");
        f8.txtvarkateg.SetText("GENEL");
        f8.txtisgunu.SetText("15");
    }

    // A service record as intake leaves it, changed by `set` (an SQL SET list); its number.
    int AddRecord(const std::string& set = {}) {
        folder.Exec(
            "INSERT INTO Kayit (Durumu, gseveservis, Teslimalan, sonis, gelsay, Geltar, Gelsaat, "
            "Gelyer, adsoy, Ceptel, kategori, Marka, Model, SeriNo, Sikayet, garantibilgi, "
            "Teknisyen, partop, iscilik, nakliye, artespit, iskonto, kdv, toplam, odenen, kalan, "
            "ustsertop) VALUES ('TEKNİK SERVİSTE', 0, 'AHMET', 'AHMET', 1, '2024-03-14', '09:00', "
            "'MÜŞTERİ', 'ALİ VELİ', '5321234567', 'TELEVİZYON', 'ARÇELİK', 'A100', 'SN1', "
            "'GÖRÜNTÜ YOK', 'NG', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);");
        const int no = static_cast<int>(
            folder.Main().OpenRecordset("SELECT MAX(Kayitno) FROM Kayit").Integer(0));
        if (!set.empty())
            folder.Exec("UPDATE Kayit SET " + set + " WHERE Kayitno = " + std::to_string(no) + ";");
        return no;
    }

    // Opens the record screen as a list would and lets the loader and the used-parts step run.
    Form7& Open(int no, const std::string& caller = "13") {
        OpenRecordScreen(kit.app, std::to_string(no), caller);
        kit.app.ProcessPending();
        kit.Advance(5);
        return *kit.app.IfLoaded<Form7>();
    }

    db::Recordset Row(int no) const {
        return folder.Main().OpenRecordset("SELECT * FROM Kayit WHERE Kayitno = " +
                                           std::to_string(no));
    }

    // Records every window the record screen opens.
    void RecordWindow(const std::string& window) {
        RecordWindowsOf(kit.app).Register(
            window, [this](forms::App&, const WindowRequest& r) { opened.push_back(r); });
    }

    std::string NextMessage() {
        auto m = kit.PopMessage();
        return m ? m->text : std::string("<none>");
    }

    ScreenTestKit kit;
    ProgramFolder folder;
    std::vector<WindowRequest> opened;
};

}  // namespace kavorin::record::testing
