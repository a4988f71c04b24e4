#include "record/OpenRecordScreen.h"

#include <string>

#include "record/Callers.h"
#include "record/Form7.h"

namespace kavorin::record {

namespace {

std::string Trim(std::string_view s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(' ');
    return std::string(s.substr(b, e - b + 1));
}

}  // namespace

bool OpenRecordScreen(forms::App& app, std::string_view kayitno, std::string_view callerCode) {
    if (Form7* open = app.IfLoaded<Form7>()) {
        // The screen must never show one record while its number names another: a second
        // opening either loads the new record or is refused.
        if (Trim(open->Text12.Text()) == Trim(kayitno) && open->GateOpen()) {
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
