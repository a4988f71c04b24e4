#include "record/OpenRecordScreen.h"

#include <stdexcept>
#include <string>

#include "record/Callers.h"
#include "record/Form7.h"

namespace kavorin::record {

bool OpenRecordScreen(forms::App& app, program::RecordNumber record, std::string_view callerCode) {
    if (!callerCode.empty() && !FindCaller(callerCode))
        throw std::invalid_argument("no caller of the record screen has the code \"" +
                                    std::string(callerCode) + "\"");
    if (Form7* open = app.IfLoaded<Form7>()) {
        // The screen must never show one record while its number names another: a second
        // opening either loads the new record or is refused.
        if (open->RecordNumber() == record && open->GateOpen()) {
            open->Show();
            return true;
        }
        if (!open->Unload()) return false;
        app.ProcessPendingUnloads();
    }
    Form7& f = app.Screen<Form7>();
    f.Text12.SetText(record.Text());
    f.Text9.SetText(callerCode);
    f.Show();
    return true;
}

}  // namespace kavorin::record
