/*
 * Puts the three ledger dialogs into the record screen's window registry under their form names,
 * each through the same templated opener.
 */
#include "record_ledgers/LedgerWindows.h"

#include "platform/forms/App.h"
#include "record/RecordWindows.h"
#include "record_ledgers/Form37.h"
#include "record_ledgers/Form71.h"
#include "record_ledgers/Form72.h"

namespace kavorin::record_ledgers {

namespace {

template <class F>
void Open(forms::App& app, const record::WindowRequest& request) {
    F& dialog = app.Screen<F>();
    // The dialog keeps its own position unless the request says the record screen placed it.
    if (request.placed) dialog.Move(request.left, request.top);
    dialog.Show();
}

}  // namespace

void RegisterLedgerWindows(record::RecordWindows& windows) {
    windows.Register("Form37", &Open<Form37>);
    windows.Register("Form72", &Open<Form72>);
    windows.Register("Form71", &Open<Form71>);
}

}  // namespace kavorin::record_ledgers
