#include "record/RecordWindows.h"

#include <memory>

#include "platform/forms/App.h"

namespace kavorin::record {

RecordWindows& RecordWindowsOf(forms::App& app) {
    if (RecordWindows* windows = app.FindService<RecordWindows>()) return *windows;
    app.SetService(std::make_unique<RecordWindows>());
    RecordWindows& windows = app.Service<RecordWindows>();
    RegisterSharedWindows(windows);
    return windows;
}

bool OpenWindow(forms::App& app, const WindowRequest& request) {
    const RecordWindows::Opener* opener = RecordWindowsOf(app).Find(request.window);
    if (!opener) return false;
    (*opener)(app, request);
    return true;
}

}  // namespace kavorin::record
