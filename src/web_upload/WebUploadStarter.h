#pragma once
// What starts an upload run: the main screen's minute clock.

#include "platform/forms/App.h"

namespace kavorin::web_upload {

inline constexpr int kMinRunPeriodMinutes = 5;

// One minute of the main screen's clock. `minutes` counts the minutes since the last start.
// Starts a run when the web module is on, the update period (at least 5 minutes) has passed,
// no run is under way and no message box waits for the user; true when it started one.
bool WebUploadMinute(forms::App& app, int& minutes);

}  // namespace kavorin::web_upload
