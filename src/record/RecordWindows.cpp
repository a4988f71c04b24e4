#include "record/RecordWindows.h"

#include "platform/forms/App.h"

namespace kavorin::record {

bool OpenWindow(forms::App& app, const WindowRequest& request) {
    const RecordWindows* windows = app.FindService<RecordWindows>();
    if (!windows) return false;
    const RecordWindows::Opener* opener = windows->Find(request.window);
    if (!opener) return false;
    (*opener)(app, request);
    return true;
}

}  // namespace kavorin::record
