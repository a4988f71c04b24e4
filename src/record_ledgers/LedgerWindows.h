#pragma once
// The record screen opens its side dialogs by name ("Form37", "Form72", "Form71"); this puts
// their openers into the record screen's window registry.

namespace kavorin::record {
class RecordWindows;
}

namespace kavorin::record_ledgers {

// Each opener places the dialog where the record screen asks and shows it; the dialog enables
// the record screen again when it closes.
void RegisterLedgerWindows(record::RecordWindows& windows);

}  // namespace kavorin::record_ledgers
