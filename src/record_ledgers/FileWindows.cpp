/*
 * Registers under "frmresim" an opener that takes the browser from app.Screen. It moves the
 * browser only when the request is placed, then shows it.
 */
#include "record_ledgers/FileWindows.h"

#include "platform/forms/App.h"
#include "record/RecordWindows.h"
#include "record_ledgers/frmresim.h"

namespace kavorin::record_ledgers {

void RegisterFileWindows(record::RecordWindows& windows) {
    windows.Register("frmresim", [](forms::App& app, const record::WindowRequest& request) {
        frmresim& browser = app.Screen<frmresim>();
        if (request.placed) browser.Move(request.left, request.top);
        browser.Show();
    });
}

}  // namespace kavorin::record_ledgers
