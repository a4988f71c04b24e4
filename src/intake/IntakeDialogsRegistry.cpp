// The dialogs of the intake screen that this build holds. Add one line per screen as it lands:
//     RegisterScreen<frm_marka_bul>(openers, "frm_marka_bul", true);
#include "intake/IntakeDialogs.h"

namespace kavorin::intake {

void RegisterIntakeDialogs(forms::App& app) {
    [[maybe_unused]] DialogOpeners& openers = DialogOpeners::Of(app);
}

}  // namespace kavorin::intake
