/*
 * Lists the screens that can open a record, whether each is hidden while the record is open, and
 * which timer reads its list again afterwards. HideCaller and ShowCaller look up a code in this
 * table, then act only on a screen that ScreenRegistry already has loaded. A caller is hidden when
 * the record opens. When the record closes it is shown again and, if asked, its lists are marked
 * and its timer is enabled to read them again.
 */
#include "record/Callers.h"

#include <array>

#include <stdexcept>
#include <string>

#include "platform/forms/ControlOf.h"
#include "platform/forms/Forms.h"
#include "program/ScreenRegistry.h"

namespace kavorin::record {
namespace {

// Each entry gives the code, the screen name, whether it is hidden and the timer's name; an empty
// timer name means the screen is shown again without a new query.
constexpr std::array<Caller, 16> kCallers{{
    {"9", "Form9", true, "Timer6"},
    {"13", "Form13", true, "Timer1"},
    {"14", "Form14", true, "Timer1"},
    {"18", "Form18", true, "Timer2"},
    {"39", "Form39", true, ""},
    {"140", "Form140", true, "Timer1"},
    {"141", "Form141", true, "Timer1"},
    {"142", "Form142", true, "Timer1"},
    {"143", "Form143", true, "Timer1"},
    {"144", "Form144", true, "Timer1"},
    {"145", "Form145", true, ""},
    {"146", "Form146", false, "Timer1"},
    {"147", "Form147", true, ""},
    {"148", "Form148", true, ""},
    {"151", "Form151", true, ""},
    {"frmsmsrapor", "frmsmsrapor", true, ""},
}};

}  // namespace

std::span<const Caller> Callers() {
    return kCallers;
}

std::optional<Caller> FindCaller(std::string_view code) {
    // Linear search; the first entry whose code matches is returned.
    for (const Caller& c : kCallers)
        if (c.code == code) return c;
    return std::nullopt;
}

void HideCaller(forms::App& app, std::string_view code) {
    const auto caller = FindCaller(code);
    // An unknown code, or a caller such as "146" that is not hidden, is left as it is.
    if (!caller || !caller->hidden) return;
    // Only an already loaded screen is hidden; if IfLoaded finds none, nothing happens.
    if (forms::Form* f = program::ScreenRegistry::Of(app).IfLoaded(app, caller->screen)) f->Hide();
}

void ShowCaller(forms::App& app, std::string_view code, bool refresh) {
    const auto caller = FindCaller(code);
    if (!caller) return;
    forms::Form* f = program::ScreenRegistry::Of(app).IfLoaded(app, caller->screen);
    if (!f) return;
    f->Show();
    // Without refresh, or for a caller with no timer, the screen is only shown.
    if (!refresh || caller->refreshTimer.empty()) return;
    auto* timer = forms::ControlIn<forms::Timer>(f, caller->refreshTimer);
    // A timer name in the table that the screen does not have throws std::logic_error naming the
    // screen and the timer.
    if (!timer)
        throw std::logic_error(std::string(caller->screen) + " has no query step " +
                               std::string(caller->refreshTimer));
    // The list read again stays on the edited record's row, and a failure of it is told as a
    // save that was done.
    for (forms::Control* c : f->Controls())
        if (auto* list = dynamic_cast<forms::FlexGrid*>(c)) {
            list->KeepRowAtNextRefresh();
            list->MarkQueryAfterSave();
        }
    // The timer is enabled only after every FlexGrid on the screen has been marked, so its next
    // query finds the marks in place.
    timer->SetEnabled(true);
}

}  // namespace kavorin::record
