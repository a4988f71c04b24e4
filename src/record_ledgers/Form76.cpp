/*
 * Hands a spare-device pick back to the record screen `Form7` through control names. No pick
 * unchecks Check2; a pick fills the spare boxes and starts Timer7. Either way, `Form7` is enabled
 * again.
 */
#include "record_ledgers/Form76.h"

#include "record_ledgers/OpenerScreen.h"

namespace kavorin::record_ledgers {

Form76::Form76(forms::App& app) : SpareLendDialog(app, "Form76") {}

void Form76::HandBack(const SparePick* pick) {
    const OpenerScreen record(app(), "Form7");
    if (!pick) {
        record.SetChecked("Check2", false);
    } else {
        record.SetText("Text13", "K");
        record.SetText("txtyedek", pick->ycid);
        record.SetText("Text14", pick->brand);
        record.SetText("Text15", pick->model);
        record.SetText("Text16", pick->serial);
        record.StartTimer("Timer7");
    }
    record.Enable();
}

}  // namespace kavorin::record_ledgers
