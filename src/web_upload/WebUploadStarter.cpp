/*
 * Counts the main screen's minutes toward the next web upload. A run starts by writing "BASLA"
 * into the run screen's hidden start field, and that screen's change handler picks it up.
 */
#include "web_upload/WebUploadStarter.h"

#include <algorithm>

#include "program/ProgramValues.h"
#include "web_upload/WebSettingsStore.h"
#include "web_upload/frmwebkaydet.h"

namespace kavorin::web_upload {

bool WebUploadMinute(forms::App& app, int& minutes) {
    const auto& web = program::Values(app).WebSettings;
    if (!SwitchOn(web[1])) {
        minutes = 0;
        return false;
    }
    ++minutes;
    // An empty, non-numeric or small setting 9 gives 5 minutes. For example "12" starts a run on
    // the twelfth minute.
    const int period = std::max(kMinRunPeriodMinutes, static_cast<int>(LeadingNumber(web[9])));
    if (minutes < period) return false;
    // Never in the middle of a message the user has not answered yet.
    if (app.MessageBoxOpen()) return false;
    if (const auto* run = app.IfLoaded<frmwebkaydet>(); run && run->Running()) return false;
    minutes = 0;
    app.Screen<frmwebkaydet>().txtbasla.SetText("BASLA");
    return true;
}

}  // namespace kavorin::web_upload
