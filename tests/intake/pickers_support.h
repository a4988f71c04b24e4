#pragma once
// Stand-ins for the screens that open the pick dialogs: each holds the fields the dialogs write
// under the names the real screens give them and registers them as the real screens do.

#include <string>

#include "intake/FinderDialog.h"
#include "intake/Form65.h"
#include "intake/PhrasePicker.h"
#include "intake/PickHandOvers.h"
#include "intake/frmkargobilgi.h"
#include "platform/forms/Forms.h"
#include "support/ProgramFolder.h"
#include "support/ScreenTestKit.h"

namespace kavorin::intake::pickers_test {

using forms::testing::ScreenTestKit;

class IntakeCaller : public forms::Form {
  public:
    // The limits of 200, 100 and 100 are what the pickers truncate against; the full-box test
    // depends on Text20 holding exactly 100 characters.
    explicit IntakeCaller(forms::App& app) : forms::Form(app, "Form1") {
        Text8.SetMaxLength(200);
        Text20.SetMaxLength(100);
        Text25.SetMaxLength(100);
    }
    // Each control is built with *this and a name, so it registers on this form under the name the
    // dialogs look up.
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
    // Text10 is the work-done box; 250 is its limit for the work-done picker.
    explicit RecordCaller(forms::App& app) : forms::Form(app, "Form7") { Text10.SetMaxLength(250); }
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
    // No limits are set here: only the date fields Text42 and Text43 are used, through DateField.
    explicit OutsideServiceCaller(forms::App& app) : forms::Form(app, "Form79") {}
    forms::TextBox Text42{*this, "Text42"};
    forms::TextBox Text43{*this, "Text43"};
};

// The fields of the callers that the dialogs fill, by caller ("1" intake, "7" record screen).
enum class PickField {
    // Values name fields, not controls: the same field maps to different controls on the intake
    // and record callers in List and Box.
    DeviceType,
    Brand,
    Model,
    SellerFirm,
    CargoCompany,
    CargoTrackingNo,
    // Complaint, Accessories and Damage map only to the intake caller, and WorkDone only to the
    // record caller; asking for them on the other caller returns an empty FieldRef.
    Complaint,
    Accessories,
    Damage,
    WorkDone,
};

// A program folder with the main database, and the three callers shown.
struct PickerFixture {
    // Declared before intake, record and outside, so kit and folder are already constructed when
    // the reference initializers below open the callers.
    ScreenTestKit kit;
    testing::ProgramFolder folder;
    IntakeCaller& intake;
    RecordCaller& record;
    OutsideServiceCaller& outside;

    // Prepare runs inside the first initializer so the folder is installed into kit.app before
    // IntakeCaller opens; record and outside then open into the same prepared app.
    PickerFixture()
        : intake(Prepare(kit, folder).Open<IntakeCaller>()),
          record(kit.Open<RecordCaller>()),
          outside(kit.Open<OutsideServiceCaller>()) {}

    // Every form and dialog in a fixture shares this one App.
    forms::App& app() { return kit.app; }

    // The caller with this key ("1", "7" or "79").
    forms::Form& Caller(const std::string& key) {
        // Any key other than "1" or "7" falls through to the outside-service caller, including
        // keys that are not valid.
        if (key == "1") return intake;
        if (key == "7") return record;
        return outside;
    }

    // Code "7" routes only DeviceType, Brand and Model to the record caller's combos. Every other
    // code is treated as the intake caller, which also has SellerFirm. A field with no combo on
    // that caller yields an empty FieldRef.
    program::FieldRef<forms::ComboBox> List(const std::string& code, PickField f) {
        if (code == "7") {
            switch (f) {
                case PickField::DeviceType:
                    return {record, &RecordCaller::Combo4};
                case PickField::Brand:
                    return {record, &RecordCaller::Combo3};
                case PickField::Model:
                    return {record, &RecordCaller::Combo2};
                default:
                    return {};
            }
        }
        switch (f) {
            case PickField::DeviceType:
                return {intake, &IntakeCaller::Combo4};
            case PickField::Brand:
                return {intake, &IntakeCaller::Combo3};
            case PickField::Model:
                return {intake, &IntakeCaller::Combo2};
            case PickField::SellerFirm:
                return {intake, &IntakeCaller::Combo6};
            default:
                return {};
        }
    }
    // Same routing as List, for text boxes. Cargo fields exist on both callers; the phrase boxes
    // are split between the intake and record callers as noted on PickField.
    program::FieldRef<forms::TextBox> Box(const std::string& code, PickField f) {
        if (code == "7") {
            switch (f) {
                case PickField::CargoCompany:
                    return {record, &RecordCaller::Text26};
                case PickField::CargoTrackingNo:
                    return {record, &RecordCaller::Text22};
                case PickField::WorkDone:
                    return {record, &RecordCaller::Text10};
                default:
                    return {};
            }
        }
        switch (f) {
            case PickField::CargoCompany:
                return {intake, &IntakeCaller::Text26};
            case PickField::CargoTrackingNo:
                return {intake, &IntakeCaller::Text22};
            case PickField::Complaint:
                return {intake, &IntakeCaller::Text8};
            case PickField::Accessories:
                return {intake, &IntakeCaller::Text20};
            case PickField::Damage:
                return {intake, &IntakeCaller::Text25};
            default:
                return {};
        }
    }
    // The date field of a calendar code of the program ("121" the intake screen's Text21, ...).
    program::FieldRef<forms::TextBox> DateField(const std::string& code) {
        // An explicit list of codes. Any code not matched, "793" or otherwise, lands on the
        // outside caller's Text43.
        if (code == "121") return {intake, &IntakeCaller::Text21};
        if (code == "124") return {intake, &IntakeCaller::Text24};
        if (code == "75") return {record, &RecordCaller::Text5};
        if (code == "721") return {record, &RecordCaller::Text21};
        if (code == "724") return {record, &RecordCaller::Text24};
        if (code == "736") return {record, &RecordCaller::Text36};
        if (code == "735") return {record, &RecordCaller::Text35};
        if (code == "792") return {outside, &OutsideServiceCaller::Text42};
        return {outside, &OutsideServiceCaller::Text43};
    }
    // Dereferences without a check, so the code and field pair must be one that List or Box
    // actually maps.
    forms::ComboBox& ListOf(const std::string& code, PickField f) { return *List(code, f).get(); }
    forms::TextBox& BoxOf(const std::string& code, PickField f) { return *Box(code, f).get(); }

    // Opens a dialog as its callers do: the hand-over with the caller's fields, show, disable
    // the caller.
    template <class D>
    D& OpenWith(const std::string& code, forms::Form& caller) {
        // The hand-over is taken before Show so the dialog has its target fields when it loads.
        // Disabling the caller afterwards mirrors the real callers, which the pickers re-enable on
        // closing. ProcessPending lets queued app work run before the test inspects the dialog.
        D& d = kit.app.Screen<D>();
        d.TakeHandOver(HandOver<D>(code, caller));
        d.Show();
        caller.SetEnabled(false);
        kit.app.ProcessPending();
        return d;
    }
    // A phrase picker over the box its caller gives it.
    template <class D>
    D& OpenPicker(forms::Form& caller) {
        // The key is chosen by object identity: the intake caller gives "1" and any other form
        // gives "7". Pickers are therefore only meant to be opened over intake or record.
        const std::string code = &caller == &intake ? "1" : "7";
        return OpenWith<D>(code, caller);
    }
    // The calendar over the date field of a caller.
    Form65& OpenCalendar(forms::Form& caller, program::FieldRef<forms::TextBox> date) {
        // The calendar starts on today's date with no time part, taken from the app's clock so
        // tests can control it.
        Form65& d = kit.app.Screen<Form65>();
        d.TakeHandOver({caller, date, kit.app.Now().DateOnly()});
        d.Show();
        caller.SetEnabled(false);
        kit.app.ProcessPending();
        return d;
    }

    // Each entry becomes one tblgeneltan row under the given list code. Insertion order is kept as
    // given, so tests can prove that the pickers sort.
    void AddListEntries(const std::string& code, std::initializer_list<const char*> entries) {
        for (const char* e : entries)
            folder.Exec("INSERT INTO tblgeneltan (genkod, gentan) VALUES ('" + code + "', '" + e +
                        "');");
    }

  private:
    template <class D>
    auto HandOver(const std::string& code, forms::Form& caller) {
        // if constexpr picks the hand-over type at compile time, so each branch may return a
        // different type through auto. Finders get combo refs, phrase pickers one box, and the
        // cargo dialog two boxes.
        if constexpr (std::is_same_v<D, frmkargobilgi>) {
            return CargoHandOver{caller, Box(code, PickField::CargoCompany),
                                 Box(code, PickField::CargoTrackingNo)};
        } else if constexpr (std::is_same_v<D, frm_cihturu_bul>) {
            return FinderHandOver{caller, List(code, PickField::DeviceType)};
        } else if constexpr (std::is_same_v<D, frm_marka_bul>) {
            return FinderHandOver{caller, List(code, PickField::Brand),
                                  List(code, PickField::Model)};
        } else if constexpr (std::is_same_v<D, frm_model_bul>) {
            return FinderHandOver{caller, List(code, PickField::Model)};
        } else if constexpr (std::is_same_v<D, frm_satfirma_bul>) {
            return FinderHandOver{caller, List(code, PickField::SellerFirm)};
        } else if constexpr (std::is_same_v<D, frm_sikayet_ekle>) {
            return PhraseHandOver{caller, Box(code, PickField::Complaint)};
        } else if constexpr (std::is_same_v<D, frm_aksesuar_ekle>) {
            return PhraseHandOver{caller, Box(code, PickField::Accessories)};
        } else if constexpr (std::is_same_v<D, frm_hasar_ekle>) {
            return PhraseHandOver{caller, Box(code, PickField::Damage)};
        } else {
            // Any dialog type not listed above fails to compile here instead of being handed an
            // unrelated field.
            static_assert(std::is_same_v<D, frm_yapislem_ekle>);
            return PhraseHandOver{caller, Box(code, PickField::WorkDone)};
        }
    }

    // Static and returning the kit, so it can run inside the member initializer before the first
    // Open.
    static ScreenTestKit& Prepare(ScreenTestKit& kit, testing::ProgramFolder& folder) {
        folder.Install(kit.app);
        return kit;
    }
};

// The texts of column 1 below the header row.
inline std::vector<std::string> Entries(const forms::FlexGrid& g) {
    // Starts at row 1 to skip the header; a grid with only its header gives an empty list.
    std::vector<std::string> out;
    for (int r = 1; r < g.Rows(); ++r) out.push_back(std::string(g.TextMatrix(r, 1)));
    return out;
}

}  // namespace kavorin::intake::pickers_test
