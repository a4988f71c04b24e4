#include "record/RecordWindows.h"

#include <memory>

#include "common/Dates.h"
#include "intake/IntakeDialogs.h"
#include "platform/forms/Forms.h"

namespace kavorin::record {

RecordWindows& RecordWindowsOf(forms::App& app) {
    if (RecordWindows* windows = app.FindService<RecordWindows>()) return *windows;
    app.SetService(std::make_unique<RecordWindows>());
    return app.Service<RecordWindows>();
}

bool OpenWindow(forms::App& app, const WindowRequest& request) {
    if (const RecordWindows::Opener* opener = RecordWindowsOf(app).Find(request.window)) {
        (*opener)(app, request);
        return true;
    }
    forms::Form* window = intake::DialogOpeners::Of(app).Load(app, request.window);
    if (!window) return false;
    if (request.placed) window->Move(request.left, request.top);
    for (const auto& [name, value] : request.fields) {
        if (auto* calendar = dynamic_cast<forms::MonthView*>(window->FindControl(name))) {
            if (const auto d = common::ReadDate(value)) {
                calendar->SetValue(forms::DateTime::Date(static_cast<int>(d->date.year()),
                                                         static_cast<unsigned>(d->date.month()),
                                                         static_cast<unsigned>(d->date.day())));
            }
        } else {
            intake::WriteField(*window, name, value);
        }
    }
    window->Show();
    return true;
}

}  // namespace kavorin::record
