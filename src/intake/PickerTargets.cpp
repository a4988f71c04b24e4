/*
 * Reaches an App's PickerTargets registry, creating it on the first request, and resolves
 * registered screens and fields by caller code at the moment of use. Each lookup returns nullptr
 * when the key is not registered, when the stored function is empty, or when the function itself
 * yields nullptr.
 */
#include "intake/PickerTargets.h"

#include <memory>

namespace kavorin::intake {

PickerTargets& PickerTargets::Of(forms::App& app) {
    if (auto* t = app.FindService<PickerTargets>()) return *t;
    // The registry is created only when the App holds none yet, so every later call returns the
    // same object.
    app.SetService<PickerTargets>(std::make_unique<PickerTargets>());
    return app.Service<PickerTargets>();
}

forms::Form* PickerTargets::Screen(forms::App& app, std::string_view code) const {
    // screens_ compares with std::less<>, so it can find a string_view directly; the pair-keyed
    // maps need a std::string built first.
    const auto it = screens_.find(code);
    return it == screens_.end() || !it->second ? nullptr : it->second(app);
}

forms::TextBox* PickerTargets::Text(forms::App& app, std::string_view code, PickField field) const {
    const auto it = texts_.find({std::string(code), field});
    return it == texts_.end() || !it->second ? nullptr : it->second(app);
}

forms::ComboBox* PickerTargets::Combo(forms::App& app, std::string_view code,
                                      PickField field) const {
    const auto it = combos_.find({std::string(code), field});
    return it == combos_.end() || !it->second ? nullptr : it->second(app);
}

void PickerTargets::EnableScreen(forms::App& app, std::string_view code) const {
    if (forms::Form* f = Screen(app, code)) f->SetEnabled(true);
}

}  // namespace kavorin::intake
