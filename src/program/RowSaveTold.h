#pragma once
// What a screen tells when the save of the row it loaded wrote nothing because the row changed or
// was deleted elsewhere since (SaveLoadedRow): the step a save's write hands to RunSave.

#include "program/RowChanges.h"

namespace kavorin::forms {
class Form;
}

namespace kavorin::program {

// Tells kChangedElsewhere or kDeletedElsewhere on the form when the save wrote nothing, and
// kSavedBefore when an earlier save of the screen was stored; true when the row was stored (now
// or then), and the screen goes on as after a save.
bool TellRowSave(forms::Form& form, RowSaveResult result);

}  // namespace kavorin::program
