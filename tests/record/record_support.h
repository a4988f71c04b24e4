#pragma once
// A program folder with a signed-in user, the main screen's cache filled, and service records
// to open on the record screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/Dates.h"
#include "intake/PickHandOvers.h"
#include "platform/db/Recordset.h"
#include "program/CommonHandOvers.h"
#include "program/ProgramValues.h"
#include "record/Form7.h"
#include "record/OpenRecordScreen.h"
#include "shell/Form8.h"
#include "shell/Screens.h"
#include "support/ProgramFolder.h"
#include "support/ScreenTestKit.h"

namespace kavorin::record::testing {

using forms::testing::ScreenTestKit;
using kavorin::testing::ProgramFolder;

// A window the record screen opened, as a test sees it.
struct OpenedWindow {
    std::string window;
    int top = 0;
    int left = 0;
    std::string brand;          // a model finder's brand
    std::string callerCode;     // the caller code of a dialog that serves several screens
    std::string gsm;            // the SMS windows' mobile number
    std::string calendarStart;  // the calendar's first day
    const forms::Control* field = nullptr;  // the record screen's field the dialog fills
};

// Stands in for every window a test records: it notes each hand-over with the window's name.
class WindowRecorder : public forms::Form,
                       public program::TakesHandOver<intake::FinderHandOver>,
                       public program::TakesHandOver<intake::CalendarHandOver>,
                       public program::TakesHandOver<intake::CargoHandOver>,
                       public program::TakesHandOver<program::CallerHandOver>,
                       public program::TakesHandOver<ApprovalHandOver>,
                       public program::TakesHandOver<OutsideServiceHandOver>,
                       public program::TakesHandOver<record_ledgers::SpareLendHandOver>,
                       public program::TakesHandOver<record_ledgers::RecordSideHandOver> {
  public:
    explicit WindowRecorder(forms::App& app) : forms::Form(app, "WindowRecorder") {}

    void TakeHandOver(const intake::FinderHandOver& h) override {
        OpenedWindow& w = Note();
        w.brand = h.brand;
        w.field = h.pick.get();
    }
    void TakeHandOver(const intake::CalendarHandOver& h) override {
        OpenedWindow& w = Note();
        const auto day = common::FromForms(h.start);
        w.calendarStart = day ? common::DateText(day->date) : std::string();
        w.field = h.date.get();
    }
    void TakeHandOver(const intake::CargoHandOver&) override { Note(); }
    void TakeHandOver(const program::CallerHandOver& h) override {
        OpenedWindow& w = Note();
        w.callerCode = h.callerCode;
        w.gsm = h.gsm;
    }
    void TakeHandOver(const ApprovalHandOver& h) override { Note().field = h.kind.get(); }
    void TakeHandOver(const OutsideServiceHandOver&) override { Note(); }
    void TakeHandOver(const record_ledgers::SpareLendHandOver&) override { Note(); }
    void TakeHandOver(const record_ledgers::RecordSideHandOver&) override { Note(); }

    std::vector<OpenedWindow>* opened = nullptr;
    std::string window;  // the name it was loaded under last

  private:
    // One entry per opening: the loader names the window, the opener places it, then hands over.
    OpenedWindow& Note() {
        OpenedWindow w;
        w.window = window;
        w.top = Top();
        w.left = Left();
        opened->push_back(std::move(w));
        return opened->back();
    }
};

// The record screen's surroundings in an application whose program paths are set: a signed-in
// manager, every screen registered, the main screen loaded and its cache filled.
inline void PrepareRecordScreen(ScreenTestKit& kit) {
    program::ProgramValues& values = program::Values(kit.app);
    ProgramFolder::SignIn(kit.app, "AHMET");
    shell::RegisterScreens(kit.app);
    kit.app.Screen<shell::Form8>();
    for (const char* s : {"TEKNİK SERVİSTE", "ONARIMI YAPILIYOR", "PARÇA BEKLİYOR",
                          "SERVİSİNE GÖNDERİLDİ", "ÜCRET BİLDİRİLECEK", "ONAY BEKLİYOR",
                          "ONAY VERİLDİ", "DIŞ SERVİS YAPILACAK", "TESLİM EDİLECEK"})
        values.statuses.Add(s);
    values.dealers.Add("MÜŞTERİ");
    values.dealers.Add("YILDIZ ELEKTRONİK");
    values.brands.Add("ARÇELİK");
    values.brands.Add("VESTEL");
    values.deviceTypes.Add("TELEVİZYON");
    values.sellerFirms.Add("TEKNOSA");
    values.technicians.Add("AHMET");
    values.technicians.Add("MEHMET");
    values.outsideServices.Add("MERKEZ SERVİS");
    values.repairResults.Add("ONARILDI");
    values.onSiteRegions.Add("MERKEZ");
    values.optionFlags = "1000000000";
    values.defaultDeviceType = "GENEL";
    values.warningDays = "15";
}

// PrepareRecordScreen with the main screen's own timers stopped: no start-up chain, recount or
// reminder runs while a test's clock moves on, only what the test does.
inline void PrepareQuietRecordScreen(ScreenTestKit& kit) {
    PrepareRecordScreen(kit);
    auto& main = kit.app.Screen<shell::Form8>();
    for (forms::Timer* t :
         {&main.Timer10, &main.Timer2, &main.Timer17, &main.Timer15, &main.Timer20})
        t->SetEnabled(false);
}

// A workstation of the tests of shared data: an application of its own on the program folder
// `dir`, its paths set and the record screen's surroundings prepared. The main screen stays idle:
// its start chain would load the cache again from the folder's empty settings while the clock
// runs on.
inline void PrepareWorkstation(ScreenTestKit& kit, const std::filesystem::path& dir) {
    auto& g = kit.app.Globals();
    g.gProgramDir = dir.string();
    g.gMainDbPath = (dir / "Data" / "PRODATA.mdb").string();
    g.gSmsDbPath = (dir / "Data" / "SMSDATA.MDB").string();
    for (auto [path, name] : {std::pair{&g.gFilesDir, "Dosyalar"},
                              {&g.gBackupsDir, "Yedekler"},
                              {&g.gReportsDir, "Raporlar"},
                              {&g.gPicturesDir, "Resimler"}})
        *path = (dir / name).string();
    PrepareQuietRecordScreen(kit);
}

// `count` open service records of the customer "İLK" (numbered from 1 in a new folder), each
// with the fee `total` unpaid: the rows the workstations race on.
inline void AddSharedRecords(const ProgramFolder& folder, int count, long long total) {
    const std::string fee = std::to_string(total);
    for (int i = 0; i < count; ++i)
        folder.Exec(
            "INSERT INTO Kayit (Durumu, Teslimalan, sonis, gelsay, Geltar, Gelsaat, Gelyer, adsoy, "
            "caseno, Ceptel, kategori, Marka, Model, SeriNo, Sikayet, garantibilgi, Teknisyen, "
            "toplam, odenen, kalan) VALUES ('TEKNİK SERVİSTE', 'AHMET', 'AHMET', 1, '2024-03-14', "
            "'09:00', 'MÜŞTERİ', 'İLK', 'İLK', '5321234567', 'TELEVİZYON', 'ARÇELİK', 'A100', "
            "'SN" +
            std::to_string(i) + "', 'GÖRÜNTÜ YOK', 'NG', '', " + fee + ", 0, " + fee + ");");
}

// A service record as intake leaves it, changed by `set` (an SQL SET list); its number, which
// the database gives unless `number` names one.
inline int AddIntakeRecord(const ProgramFolder& folder, const std::string& set = {},
                           int number = 0) {
    const std::string key = number > 0 ? "Kayitno, " : "";
    const std::string keyValue = number > 0 ? std::to_string(number) + ", " : "";
    folder.Exec(
        "INSERT INTO Kayit (" + key +
        "Durumu, gseveservis, Teslimalan, sonis, gelsay, Geltar, Gelsaat, "
        "Gelyer, adsoy, Ceptel, kategori, Marka, Model, SeriNo, Sikayet, garantibilgi, "
        "Teknisyen, partop, iscilik, nakliye, artespit, iskonto, kdv, toplam, odenen, kalan, "
        "ustsertop) VALUES (" +
        keyValue +
        "'TEKNİK SERVİSTE', 0, 'AHMET', 'AHMET', 1, '2024-03-14', '09:00', "
        "'MÜŞTERİ', 'ALİ VELİ', '5321234567', 'TELEVİZYON', 'ARÇELİK', 'A100', 'SN1', "
        "'GÖRÜNTÜ YOK', 'NG', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);");
    const int no =
        number > 0 ? number
                   : static_cast<int>(
                         folder.Main().OpenRecordset("SELECT MAX(Kayitno) FROM Kayit").Integer(0));
    if (!set.empty())
        folder.Exec("UPDATE Kayit SET " + set + " WHERE Kayitno = " + std::to_string(no) + ";");
    return no;
}

class RecordTest : public ::testing::Test {
  protected:
    RecordTest() {
        folder.Install(kit.app);
        PrepareRecordScreen(kit);
    }

    // A service record as intake leaves it, changed by `set` (an SQL SET list); its number.
    int AddRecord(const std::string& set = {}) { return AddIntakeRecord(folder, set); }

    // Opens the record screen as a list would and lets the loader and the used-parts step run.
    Form7& Open(int no, const std::string& caller = "13") {
        OpenRecordScreen(kit.app, program::RecordNumber(no), caller);
        kit.app.ProcessPending();
        kit.Advance(5);
        return *kit.app.IfLoaded<Form7>();
    }

    db::Recordset Row(int no) const {
        return folder.Main().OpenRecordset("SELECT * FROM Kayit WHERE Kayitno = " +
                                           std::to_string(no));
    }

    // Records every opening of the window, in place of the window.
    void RecordWindow(const std::string& window) {
        program::ScreenRegistry::Of(kit.app).Register(
            window, [this, window](forms::App& app) -> forms::Form& {
                auto& recorder = app.Screen<WindowRecorder>();
                recorder.opened = &opened;
                recorder.window = window;
                return recorder;
            });
    }

    std::string NextMessage() {
        auto m = kit.PopMessage();
        return m ? m->text : std::string("<none>");
    }

    ScreenTestKit kit;
    ProgramFolder folder;
    program::ProgramValues& values = program::Values(kit.app);
    std::vector<OpenedWindow> opened;
};

}  // namespace kavorin::record::testing
