#pragma once
// Stand-ins for the screens that open the pick dialogs: each holds the fields the dialogs write
// under the names the real screens give them and registers them as the real screens do.

#include <string>

#include "intake/PickerTargets.h"
#include "platform/forms/Forms.h"
#include "shell/Form8.h"
#include "support/ProgramFolder.h"
#include "support/ScreenTestKit.h"

namespace kavorin::intake::pickers_test {

using forms::testing::ScreenTestKit;

class IntakeCaller : public forms::Form {
  public:
    explicit IntakeCaller(forms::App& app) : forms::Form(app, "Form1") {
        Text8.SetMaxLength(200);
        Text20.SetMaxLength(100);
        Text25.SetMaxLength(100);
        auto& t = PickerTargets::Of(app);
        t.SetScreen("1", ScreenOf<IntakeCaller>());
        t.SetCombo("1", PickField::DeviceType, FieldOf(&IntakeCaller::Combo4));
        t.SetCombo("1", PickField::Brand, FieldOf(&IntakeCaller::Combo3));
        t.SetCombo("1", PickField::Model, FieldOf(&IntakeCaller::Combo2));
        t.SetCombo("1", PickField::SellerFirm, FieldOf(&IntakeCaller::Combo6));
        t.SetText("1", PickField::CargoCompany, FieldOf(&IntakeCaller::Text26));
        t.SetText("1", PickField::CargoTrackingNo, FieldOf(&IntakeCaller::Text22));
        t.SetText("1", PickField::Complaint, FieldOf(&IntakeCaller::Text8));
        t.SetText("1", PickField::Accessories, FieldOf(&IntakeCaller::Text20));
        t.SetText("1", PickField::Damage, FieldOf(&IntakeCaller::Text25));
        t.SetText("121", PickField::Date, FieldOf(&IntakeCaller::Text21));
        t.SetText("124", PickField::Date, FieldOf(&IntakeCaller::Text24));
    }
    forms::ComboBox Combo2{*this, "Combo2"};
    forms::ComboBox Combo3{*this, "Combo3"};
    forms::ComboBox Combo4{*this, "Combo4"};
    forms::ComboBox Combo6{*this, "Combo6"};
    forms::TextBox Text8{*this, "Text8"};
    forms::TextBox Text20{*this, "Text20"};
    forms::TextBox Text21{*this, "Text21"};
    forms::TextBox Text22{*this, "Text22"};
    forms::TextBox Text24{*this, "Text24"};
    forms::TextBox Text25{*this, "Text25"};
    forms::TextBox Text26{*this, "Text26"};
};

class RecordCaller : public forms::Form {
  public:
    explicit RecordCaller(forms::App& app) : forms::Form(app, "Form7") {
        Text10.SetMaxLength(250);
        auto& t = PickerTargets::Of(app);
        t.SetScreen("7", ScreenOf<RecordCaller>());
        t.SetCombo("7", PickField::DeviceType, FieldOf(&RecordCaller::Combo4));
        t.SetCombo("7", PickField::Brand, FieldOf(&RecordCaller::Combo3));
        t.SetCombo("7", PickField::Model, FieldOf(&RecordCaller::Combo2));
        t.SetText("7", PickField::CargoCompany, FieldOf(&RecordCaller::Text26));
        t.SetText("7", PickField::CargoTrackingNo, FieldOf(&RecordCaller::Text22));
        t.SetText("7", PickField::WorkDone, FieldOf(&RecordCaller::Text10));
        t.SetText("75", PickField::Date, FieldOf(&RecordCaller::Text5));
        t.SetText("721", PickField::Date, FieldOf(&RecordCaller::Text21));
        t.SetText("724", PickField::Date, FieldOf(&RecordCaller::Text24));
        t.SetText("736", PickField::Date, FieldOf(&RecordCaller::Text36));
        t.SetText("735", PickField::Date, FieldOf(&RecordCaller::Text35));
    }
    forms::ComboBox Combo2{*this, "Combo2"};
    forms::ComboBox Combo3{*this, "Combo3"};
    forms::ComboBox Combo4{*this, "Combo4"};
    forms::TextBox Text5{*this, "Text5"};
    forms::TextBox Text10{*this, "Text10"};
    forms::TextBox Text21{*this, "Text21"};
    forms::TextBox Text22{*this, "Text22"};
    forms::TextBox Text24{*this, "Text24"};
    forms::TextBox Text26{*this, "Text26"};
    forms::TextBox Text35{*this, "Text35"};
    forms::TextBox Text36{*this, "Text36"};
};

class OutsideServiceCaller : public forms::Form {
  public:
    explicit OutsideServiceCaller(forms::App& app) : forms::Form(app, "Form79") {
        auto& t = PickerTargets::Of(app);
        t.SetScreen("79", ScreenOf<OutsideServiceCaller>());
        t.SetText("792", PickField::Date, FieldOf(&OutsideServiceCaller::Text42));
        t.SetText("793", PickField::Date, FieldOf(&OutsideServiceCaller::Text43));
    }
    forms::TextBox Text42{*this, "Text42"};
    forms::TextBox Text43{*this, "Text43"};
};

// A program folder with the main screen's database path, and the three callers shown.
struct PickerFixture {
    ScreenTestKit kit;
    testing::ProgramFolder folder;
    IntakeCaller& intake;
    RecordCaller& record;
    OutsideServiceCaller& outside;

    PickerFixture()
        : intake(Prepare(kit, folder).Open<IntakeCaller>()),
          record(kit.Open<RecordCaller>()),
          outside(kit.Open<OutsideServiceCaller>()) {}

    forms::App& app() { return kit.app; }

    // The caller with this key ("1", "7" or "79").
    forms::Form& Caller(const std::string& key) {
        if (key == "1") return intake;
        if (key == "7") return record;
        return outside;
    }

    // Opens a dialog as its callers do: first reference (the load), the code into the hidden
    // box, show, disable the caller.
    template <class D>
    D& OpenWith(const std::string& code, forms::Form& caller) {
        D& d = kit.app.Screen<D>();
        if constexpr (requires(D & x) { x.Text3; })
            d.Text3.SetText(code);  // the cargo dialog
        else
            d.Text1.SetText(code);
        d.Show();
        caller.SetEnabled(false);
        kit.app.ProcessPending();
        return d;
    }
    template <class D>
    D& OpenPicker(forms::Form& caller) {
        D& d = kit.app.Screen<D>();
        d.Show();
        caller.SetEnabled(false);
        kit.app.ProcessPending();
        return d;
    }

    void AddListEntries(const std::string& code, std::initializer_list<const char*> entries) {
        for (const char* e : entries)
            folder.Exec("INSERT INTO tblgeneltan (genkod, gentan) VALUES ('" + code + "', '" + e +
                        "');");
    }

  private:
    static ScreenTestKit& Prepare(ScreenTestKit& kit, testing::ProgramFolder& folder) {
        folder.Install(kit.app);
        auto& f8 = kit.app.Screen<shell::Form8>();
        f8.Text1.SetText("  " + folder.MainDbPath().string() + " ");
        return kit;
    }
};

// The texts of column 1 below the header row.
inline std::vector<std::string> Entries(const forms::FlexGrid& g) {
    std::vector<std::string> out;
    for (int r = 1; r < g.Rows(); ++r) out.push_back(g.TextMatrix(r, 1));
    return out;
}

}  // namespace kavorin::intake::pickers_test
