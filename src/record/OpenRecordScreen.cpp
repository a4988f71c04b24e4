#include "record/OpenRecordScreen.h"

#include <string>

#include "common/Utf8.h"
#include "record/Callers.h"
#include "record/Form7.h"
#include "record/RecordText.h"

namespace kavorin::record {

bool OpenRecordScreen(forms::App& app, std::string_view kayitno, std::string_view callerCode) {
    if (Form7* open = app.IfLoaded<Form7>()) {
        // The screen must never show one record while its number names another: a second
        // opening either loads the new record or is refused.
        if (common::Trimmed(open->Text12.Text()) == common::Trimmed(kayitno) && open->GateOpen()) {
            open->Show();
            return true;
        }
        if (!open->Unload()) return false;
        app.ProcessPendingUnloads();
    }
    Form7& f = app.Screen<Form7>();
    f.Text12.SetText(kayitno);
    f.Text9.SetText(callerCode);
    f.Show();
    return true;
}

}  // namespace kavorin::record
