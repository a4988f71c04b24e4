#include "record_ledgers/Form34.h"

#include "record_ledgers/OpenerScreen.h"

namespace kavorin::record_ledgers {

Form34::Form34(forms::App& app) : SpareLendDialog(app, "Form34") {}

void Form34::HandBack(const SparePick* pick) {
    const OpenerScreen intake(app(), "Form1");
    if (!pick) {
        // The intake screen empties its spare-device fields as the box clears.
        intake.SetChecked("Check2", false);
    } else {
        intake.SetText("txtyedek", pick->ycid);
        intake.SetText("Label6",
                       " " + pick->brand + " - " + pick->model + " / " + pick->serial + " ");
    }
    intake.Enable();
}

}  // namespace kavorin::record_ledgers
