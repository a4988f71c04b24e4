#pragma once
// Opening the service record screen from a screen that shows service records.

#include <string_view>

#include "program/RecordNumber.h"

namespace kavorin::forms {
class App;
}

namespace kavorin::record {

// Writes the record number and the opener's caller code into the record screen and shows it;
// the screen loads the record and hides its opener. When the record screen is already open on
// another record, that record is left first (with the question about a changed status, when
// option 7 asks it): answering No keeps the open record and refuses the new one.
// Returns false when the opening was refused. A caller code that is not in the table of callers
// (Callers.h) raises std::invalid_argument; an empty code opens the screen without a caller.
bool OpenRecordScreen(forms::App& app, program::RecordNumber record, std::string_view callerCode);

}  // namespace kavorin::record
