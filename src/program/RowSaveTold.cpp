/*
 * Turns a row save's result into at most one message on the form, then says whether the row counts
 * as stored.
 */
#include "program/RowSaveTold.h"

#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"

namespace kavorin::program {

bool TellRowSave(forms::Form& form, RowSaveResult result) {
    if (result == RowSaveResult::ChangedElsewhere)
        form.MsgBox(kChangedElsewhere, forms::vbExclamation);
    if (result == RowSaveResult::Missing) form.MsgBox(kDeletedElsewhere, forms::vbExclamation);
    if (result == RowSaveResult::SavedBefore) form.MsgBox(kSavedBefore, forms::vbInformation);
    // The return depends only on the result, whatever message was shown.
    return RowSave{result}.Stored();
}

}  // namespace kavorin::program
