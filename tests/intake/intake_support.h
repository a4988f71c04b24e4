#pragma once
// A program folder, a filled main-screen cache and an open intake screen, for the intake tests.

#include <string>

#include "intake/Form1.h"
#include "intake/IntakeDialogs.h"
#include "shell/Form8.h"
#include "support/ProgramFolder.h"
#include "support/ScreenTestKit.h"

namespace kavorin::intake::testing {

// A stand-in for a dialog built elsewhere: the hidden fields the intake screen writes.
template <int N>
class FakeDialog : public forms::Form {
  public:
    explicit FakeDialog(forms::App& app) : forms::Form(app, "Fake" + std::to_string(N)) {}
    forms::TextBox Text1{*this, "Text1"};
    forms::TextBox Text2{*this, "Text2"};
    forms::TextBox Text3{*this, "Text3"};
    forms::TextBox txtform{*this, "txtform"};
    forms::TextBox txtsec{*this, "txtsec"};
    forms::MonthView Calendar1{*this, "Calendar1"};
};

class IntakeFixture : public ::testing::Test {
  public:
    void SetUp() override {
        folder.Install(kit.app);
        kavorin::testing::ProgramFolder::SignIn(kit.app, "AHMET");
        f8 = &kit.app.Screen<shell::Form8>();
        f8->SetCaption("Kavorin Teknik Servis");
        f8->txtkontrol.SetText(flags);
        f8->txtvarkateg.SetText("TELEVİZYON");
        for (const char* d : {"YILDIZ ELEKTRONİK", "MÜŞTERİ", "ARI TİCARET"}) f8->Combo1.AddItem(d);
        for (const char* b : {"VESTAL", "ARÇELİK"}) f8->Combo2.AddItem(b);
        for (const char* s : {"TEKNOSA", "MEDIA"}) f8->Combo5.AddItem(s);
        for (const char* t : {"MEHMET", "ALİ"}) f8->Combo6.AddItem(t);
        for (const char* k : {"TELEVİZYON", "ÇAMAŞIR MAKİNESİ", "BUZDOLABI"})
            f8->Combo11.AddItem(k);
        for (const char* r : {"MERKEZ", "ÇANKAYA"}) f8->Combo16.AddItem(r);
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

    template <class D>
    void Register(const char* name) {
        RegisterScreen<D>(DialogOpeners::Of(kit.app), name);
    }

    std::string flags = "1000000000";
    forms::testing::ScreenTestKit kit;
    kavorin::testing::ProgramFolder folder;
    shell::Form8* f8 = nullptr;
    Form1* f1 = nullptr;
};

}  // namespace kavorin::intake::testing
