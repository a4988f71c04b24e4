/*
 * Keeps one table per application that maps screen names to loaders, and writes dialog fields by
 * control name. Of creates the table as an application service on first call and returns that same
 * table afterwards. Register replaces a loader, while RegisterIfMissing keeps one that exists.
 * Load calls a loader only for a known name and returns null otherwise; WriteField writes only
 * into text boxes, masked boxes and labels.
 */
#include "intake/IntakeDialogs.h"

#include <memory>

#include "platform/forms/Controls.h"

namespace kavorin::intake {

DialogOpeners& DialogOpeners::Of(forms::App& app) {
    if (DialogOpeners* existing = app.FindService<DialogOpeners>()) return *existing;
    app.SetService<DialogOpeners>(std::make_unique<DialogOpeners>());
    return app.Service<DialogOpeners>();
}

void DialogOpeners::Register(std::string name, Loader loader) {
    loaders_.insert_or_assign(std::move(name), std::move(loader));
}

void DialogOpeners::RegisterIfMissing(std::string name, Loader loader) {
    loaders_.try_emplace(std::move(name), std::move(loader));
}

bool DialogOpeners::Has(std::string_view name) const {
    return loaders_.contains(name);
}

forms::Form* DialogOpeners::Load(forms::App& app, std::string_view name) const {
    // The std::less<> comparator lets find and contains look up a string_view without building a
    // std::string.
    const auto it = loaders_.find(name);
    if (it == loaders_.end()) return nullptr;
    return &it->second(app);
}

bool WriteField(forms::Form& dialog, std::string_view control, std::string_view text) {
    forms::Control* c = dialog.FindControl(control);
    if (!c) return false;
    switch (c->Kind()) {
        case forms::ControlKind::TextBox:
        case forms::ControlKind::MaskedBox:
            static_cast<forms::TextBox*>(c)->SetText(text);
            return true;
        case forms::ControlKind::Label:
            static_cast<forms::Label*>(c)->SetCaption(text);
            return true;
        default:
            return false;
    }
}

}  // namespace kavorin::intake
