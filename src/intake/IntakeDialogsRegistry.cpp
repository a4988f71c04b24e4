// The dialogs of the intake screen that this build holds. Add one line per screen as it lands;
// a screen that is missing here is taken by the intake screen as closed at once.
#include "intake/FinderDialog.h"
#include "intake/Form65.h"
#include "intake/IntakeDialogs.h"
#include "intake/PhrasePicker.h"
#include "intake/frmkargobilgi.h"
#include "record_ledgers/Form34.h"

namespace kavorin::intake {

void RegisterIntakeDialogs(forms::App& app) {
    DialogOpeners& openers = DialogOpeners::Of(app);
    RegisterScreen<frm_cihturu_bul>(openers, "frm_cihturu_bul", true);
    RegisterScreen<frm_marka_bul>(openers, "frm_marka_bul", true);
    RegisterScreen<frm_model_bul>(openers, "frm_model_bul", true);
    RegisterScreen<frm_satfirma_bul>(openers, "frm_satfirma_bul", true);
    RegisterScreen<frm_sikayet_ekle>(openers, "frm_sikayet_ekle", true);
    RegisterScreen<frm_aksesuar_ekle>(openers, "frm_aksesuar_ekle", true);
    RegisterScreen<frm_hasar_ekle>(openers, "frm_hasar_ekle", true);
    RegisterScreen<frmkargobilgi>(openers, "frmkargobilgi", true);
    RegisterScreen<Form65>(openers, "Form65", true);
    RegisterScreen<record_ledgers::Form34>(openers, "Form34", true);
}

}  // namespace kavorin::intake
