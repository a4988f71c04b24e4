#pragma once
// A program folder, a filled main-screen cache and an open intake screen, for the intake tests.

#include <string>

#include "intake/Form1.h"
#include "intake/PickHandOvers.h"
#include "program/CommonHandOvers.h"
#include "program/ProgramValues.h"
#include "program/ScreenRegistry.h"
#include "service_print/PrintHandOver.h"
#include "shell/Form8.h"
#include "shell/Screens.h"
#include "support/FakeDialog.h"
#include "support/ProgramFolder.h"
#include "support/ScreenTestKit.h"

namespace kavorin::intake::testing {

// A stand-in for any dialog the intake screen opens: it keeps the hand-over it was given.
template <int N>
using FakeDialog =
    kavorin::testing::FakeDialog<N, FinderHandOver, PhraseHandOver, CargoHandOver, CalendarHandOver,
                                 record_ledgers::SpareLendHandOver,
                                 record_ledgers::IntakeFilesHandOver, program::CallerHandOver,
                                 service_print::PrintHandOver, PartyFieldsHandOver>;

class IntakeFixture : public ::testing::Test {
  public:
    void SetUp() override {
        folder.Install(kit.app);
        kavorin::testing::ProgramFolder::SignIn(kit.app, "AHMET");
        shell::RegisterScreens(kit.app);
        f8 = &kit.app.Screen<shell::Form8>();
        kit.app.Globals().gAppTitle = "Kavorin Teknik Servis";
        values.optionFlags = flags;
        values.defaultDeviceType = "TELEVİZYON";
        for (const char* d : {"YILDIZ ELEKTRONİK", "MÜŞTERİ", "ARI TİCARET"}) values.dealers.Add(d);
        for (const char* b : {"VESTAL", "ARÇELİK"}) values.brands.Add(b);
        for (const char* s : {"TEKNOSA", "MEDIA"}) values.sellerFirms.Add(s);
        for (const char* t : {"MEHMET", "ALİ"}) values.technicians.Add(t);
        for (const char* k : {"TELEVİZYON", "ÇAMAŞIR MAKİNESİ", "BUZDOLABI"})
            values.deviceTypes.Add(k);
        for (const char* r : {"MERKEZ", "ÇANKAYA"}) values.onSiteRegions.Add(r);
    }

    // Opens the screen and lets its reset fill the lists.
    Form1& Open() {
        f1 = &kit.Open<Form1>();
        kit.Advance(100);
        return *f1;
    }

    // The entries of an ordinary walk-in intake that passes every check.
    void FillValid() {
        f1->Text2.SetText("AYŞE KAYA");
        f1->Text33.SetText("0532 111 22 33");
        f1->Combo4.SetText("TELEVİZYON");
        f1->Combo3.SetText("VESTAL");
        f1->Combo2.SetText("32X100");
        f1->Text1.SetText("SN123");
        f1->Text8.SetText("GÖRÜNTÜ YOK");
    }

    std::string Field(const std::string& sql, const char* field) {
        auto rs = folder.Main().OpenRecordset(sql);
        return rs.Eof() ? std::string("<none>") : rs.Value(field).StoredText();
    }
    long Count(const std::string& sql) { return folder.Main().OpenRecordset(sql).RecordCount(); }

    // Closes the print dialog that a save opened, as its "EKRANI KAPAT" does.
    void ClosePrintDialog() {
        if (forms::Form* print = program::ScreenRegistry::Of(kit.app).IfLoaded(kit.app, "frmformyaz"))
            print->Unload();
        kit.app.ProcessPending();
    }

    template <class D>
    void Register(const char* name) {
        kavorin::testing::RegisterFake<D>(kit.app, name);
    }

    std::string flags = "1000000000";
    forms::testing::ScreenTestKit kit;
    kavorin::testing::ProgramFolder folder;
    program::ProgramValues& values = program::Values(kit.app);
    shell::Form8* f8 = nullptr;
    Form1* f1 = nullptr;
};

}  // namespace kavorin::intake::testing
