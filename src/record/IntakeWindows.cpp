// The pick dialogs, the calendar and the cargo dialog that the record screen shares with the
// intake screen: their openers, and the record screen's fields they write back into.

#include "common/Dates.h"
#include "intake/FinderDialog.h"
#include "intake/Form65.h"
#include "intake/PhrasePicker.h"
#include "intake/PickerTargets.h"
#include "intake/frmkargobilgi.h"
#include "record/Form7.h"
#include "record/RecordWindows.h"

namespace kavorin::record {

namespace {

// Writes one field of a request: a text box takes the text, a calendar the date it denotes.
void WriteField(forms::Form& window, const std::string& name, const std::string& value) {
    // A name that matches no control, or a control that is neither a text box nor a calendar,
    // leaves the window unchanged.
    forms::Control* c = window.FindControl(name);
    if (auto* text = dynamic_cast<forms::TextBox*>(c)) {
        text->SetText(value);
    } else if (auto* calendar = dynamic_cast<forms::MonthView*>(c)) {
        // A value that ReadDate does not accept leaves the calendar's date as it was.
        if (const auto d = common::ReadDate(value)) {
            calendar->SetValue(forms::DateTime::Date(static_cast<int>(d->date.year()),
                                                     static_cast<unsigned>(d->date.month()),
                                                     static_cast<unsigned>(d->date.day())));
        }
    }
}

// Each opener built here loads the window through Screen<F>, so an already loaded window is
// reused.
template <class F>
RecordWindows::Opener ScreenOpener() {
    return [](forms::App& app, const WindowRequest& r) {
        F& window = app.Screen<F>();
        // An unplaced request keeps the window where it already stands.
        if (r.placed) window.Move(r.left, r.top);
        // Fields are written in request order, so a later entry for the same name overwrites an
        // earlier one.
        for (const auto& [name, value] : r.fields) WriteField(window, name, value);
        window.Show();
    };
}

}  // namespace

// Register assigns into a map, so registering a name again replaces its earlier opener.
void RegisterSharedWindows(RecordWindows& windows) {
    windows.Register("frm_cihturu_bul", ScreenOpener<intake::frm_cihturu_bul>());
    windows.Register("frm_marka_bul", ScreenOpener<intake::frm_marka_bul>());
    windows.Register("frm_model_bul", ScreenOpener<intake::frm_model_bul>());
    windows.Register("frm_yapislem_ekle", ScreenOpener<intake::frm_yapislem_ekle>());
    windows.Register("frmkargobilgi", ScreenOpener<intake::frmkargobilgi>());
    windows.Register("Form65", ScreenOpener<intake::Form65>());
}

void RegisterPickTargets(forms::App& app) {
    using intake::FieldOf;
    using intake::PickField;
    // Screen code "7" targets the record screen. Each date target's code is "7" followed by the
    // number of the text box it fills, for example "721" for Text21.
    auto& t = intake::PickerTargets::Of(app);
    t.SetScreen("7", intake::ScreenOf<Form7>());
    // The device type, brand and model picks go to combo boxes, while the cargo and work-done
    // picks go to text boxes.
    t.SetCombo("7", PickField::DeviceType, FieldOf(&Form7::Combo4));
    t.SetCombo("7", PickField::Brand, FieldOf(&Form7::Combo3));
    t.SetCombo("7", PickField::Model, FieldOf(&Form7::Combo2));
    t.SetText("7", PickField::CargoCompany, FieldOf(&Form7::Text26));
    t.SetText("7", PickField::CargoTrackingNo, FieldOf(&Form7::Text22));
    t.SetText("7", PickField::WorkDone, FieldOf(&Form7::Text10));
    t.SetText("75", PickField::Date, FieldOf(&Form7::Text5));
    t.SetText("721", PickField::Date, FieldOf(&Form7::Text21));
    t.SetText("724", PickField::Date, FieldOf(&Form7::Text24));
    t.SetText("736", PickField::Date, FieldOf(&Form7::Text36));
    t.SetText("735", PickField::Date, FieldOf(&Form7::Text35));
}

}  // namespace kavorin::record
