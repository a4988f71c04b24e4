/*
 * Keeps one table of window openers per application and runs the opener registered under a
 * request's window name. RecordWindowsOf creates the table on first use, but OpenWindow never
 * does.
 */
#include "record/RecordWindows.h"

#include <memory>

#include "platform/forms/App.h"

namespace kavorin::record {

RecordWindows& RecordWindowsOf(forms::App& app) {
    if (RecordWindows* windows = app.FindService<RecordWindows>()) return *windows;
    app.SetService(std::make_unique<RecordWindows>());
    return app.Service<RecordWindows>();
}

bool OpenWindow(forms::App& app, const WindowRequest& request) {
    const RecordWindows* windows = app.FindService<RecordWindows>();
    if (!windows) return false;
    // Find also returns null for a name registered with an empty opener.
    const RecordWindows::Opener* opener = windows->Find(request.window);
    if (!opener) return false;
    (*opener)(app, request);
    return true;
}

}  // namespace kavorin::record
