/*
 * Fills the application's `intake::DialogOpeners` table so that screens can open a dialog by its
 * name string without including the dialog's header. `RegisterProgramDialogs` adds each dialog
 * class under its name, grouped as finders and pickers, the record screen's dialogs and the ledger
 * dialogs, and then installs the outside-service calendar. That calendar has two halves: a service
 * object that opens `Form65` at a position with a code and a starting date, and entries in
 * `PickerTargets` that tie that code to a date field of `Form79`.
 */
#include "shell/ProgramDialogs.h"

#include <memory>

#include "intake/FinderDialog.h"
#include "intake/Form65.h"
#include "intake/IntakeDialogs.h"
#include "intake/PhrasePicker.h"
#include "intake/PickerTargets.h"
#include "intake/frmkargobilgi.h"
#include "record/Form53.h"
#include "record/Form78.h"
#include "record/Form79.h"
#include "record_ledgers/Form34.h"
#include "record_ledgers/Form37.h"
#include "record_ledgers/Form71.h"
#include "record_ledgers/Form72.h"
#include "record_ledgers/Form75.h"
#include "record_ledgers/Form76.h"
#include "record_ledgers/frmgelresim.h"
#include "record_ledgers/frmresim.h"

namespace kavorin::shell {

namespace {

// The class is named once, as the template argument, and `name` is the string callers look up, so
// the two must agree; for example, `"Form65"` pairs with `intake::Form65`.
template <class F>
void Add(intake::DialogOpeners& openers, const char* name) {
    intake::RegisterScreen<F>(openers, name, true);
}

// The outside-service dialog opens the calendar with codes "792" and "793"; the calendar
// writes the picked day back into that dialog's date fields.
void RegisterOutsideServiceCalendar(forms::App& app) {
    // The service is installed only when none is set yet, so a service already placed in the App
    // is left in place and a second call does not replace it.
    if (!app.FindService<record::OutsideServiceCalendar>()) {
        app.SetService(std::make_unique<record::OutsideServiceCalendar>(
            record::OutsideServiceCalendar{[](forms::App& a, const record::CalendarRequest& r) {
                // The lambda reuses the App's single `Form65` from `a.Screen`, places it at the
                // requested left and top, puts the request code in `Text1` and the starting date
                // in `Calendar1`, and only then shows it.
                auto& calendar = a.Screen<intake::Form65>();
                calendar.Move(r.left, r.top);
                calendar.Text1.SetText(r.code);
                calendar.Calendar1.SetValue(r.date);
                calendar.Show();
            }}));
    }
    // Unlike the service above, these target entries are set again on every call, with no presence
    // check.
    auto& targets = intake::PickerTargets::Of(app);
    targets.SetScreen("79", intake::ScreenOf<record::Form79>());
    // Code `"792"` maps to `Form79::Text42` and code `"793"` to `Text43`, both as date fields; a
    // new code needs its own `SetText` line here.
    targets.SetText("792", intake::PickField::Date, intake::FieldOf(&record::Form79::Text42));
    targets.SetText("793", intake::PickField::Date, intake::FieldOf(&record::Form79::Text43));
}

}  // namespace

void RegisterProgramDialogs(forms::App& app) {
    intake::DialogOpeners& openers = intake::DialogOpeners::Of(app);
    // Finders, pickers, cargo dialog and calendar.
    Add<intake::frm_cihturu_bul>(openers, "frm_cihturu_bul");
    Add<intake::frm_marka_bul>(openers, "frm_marka_bul");
    Add<intake::frm_model_bul>(openers, "frm_model_bul");
    Add<intake::frm_satfirma_bul>(openers, "frm_satfirma_bul");
    Add<intake::frm_sikayet_ekle>(openers, "frm_sikayet_ekle");
    Add<intake::frm_aksesuar_ekle>(openers, "frm_aksesuar_ekle");
    Add<intake::frm_hasar_ekle>(openers, "frm_hasar_ekle");
    Add<intake::frm_yapislem_ekle>(openers, "frm_yapislem_ekle");
    Add<intake::frmkargobilgi>(openers, "frmkargobilgi");
    Add<intake::Form65>(openers, "Form65");
    // The record screen's dialogs.
    Add<record::Form53>(openers, "Form53");
    Add<record::Form78>(openers, "Form78");
    Add<record::Form79>(openers, "Form79");
    // Parts, payments, notes, spare devices and files.
    Add<record_ledgers::Form34>(openers, "Form34");
    Add<record_ledgers::Form37>(openers, "Form37");
    Add<record_ledgers::Form71>(openers, "Form71");
    Add<record_ledgers::Form72>(openers, "Form72");
    Add<record_ledgers::Form75>(openers, "Form75");
    Add<record_ledgers::Form76>(openers, "Form76");
    Add<record_ledgers::frmgelresim>(openers, "frmgelresim");
    Add<record_ledgers::frmresim>(openers, "frmresim");
    // This runs after all the `Add` calls and touches only the service slot and the picker
    // targets, not `openers`.
    RegisterOutsideServiceCalendar(app);
}

}  // namespace kavorin::shell
