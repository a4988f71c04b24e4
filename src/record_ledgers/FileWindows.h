#pragma once
// The record screen opens the record's file browser by name ("frmresim"); this puts its opener
// into the record screen's window registry.

namespace kavorin::record {
class RecordWindows;
}

namespace kavorin::record_ledgers {

// The opener shows the browser (placed where the record screen asks, if it does); the browser
// enables the record screen again when it closes.
void RegisterFileWindows(record::RecordWindows& windows);

}  // namespace kavorin::record_ledgers
