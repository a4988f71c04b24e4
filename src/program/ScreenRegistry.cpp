/*
 * Keeps a name-ordered map from screen names to an optional loader and a required right, one
 * registry per application object. Register adds or replaces entries. Load, RightOf, IfLoaded and
 * Check raise UnknownScreen for an unregistered name, while a registered name without a loader
 * gives nullptr.
 */
#include "program/ScreenRegistry.h"

#include <memory>

#include "platform/forms/ControlOf.h"
#include "platform/forms/Dialogs.h"
#include "program/Rights.h"

namespace kavorin::program {

UnknownScreen::UnknownScreen(std::string_view name)
    : std::logic_error("no screen is registered under the name \"" + std::string(name) + "\"") {}

// Created only when FindService finds none, so later calls get the same registry.
ScreenRegistry& ScreenRegistry::Of(forms::App& app) {
    if (ScreenRegistry* existing = app.FindService<ScreenRegistry>()) return *existing;
    app.SetService(std::make_unique<ScreenRegistry>());
    return app.Service<ScreenRegistry>();
}

void ScreenRegistry::Register(std::string_view name, Loader loader, int right) {
    loaders_.insert_or_assign(std::string(name), Entry{std::move(loader), right});
}

bool ScreenRegistry::Knows(std::string_view name) const {
    // The transparent comparator std::less<> lets a string_view be looked up without building a
    // std::string.
    return loaders_.contains(name);
}

bool ScreenRegistry::Built(std::string_view name) const {
    const auto it = loaders_.find(name);
    // A name registered with an empty loader is known but not built.
    return it != loaders_.end() && it->second.loader;
}

int ScreenRegistry::RightOf(std::string_view name) const {
    const auto it = loaders_.find(name);
    if (it == loaders_.end()) throw UnknownScreen(name);
    return it->second.right;
}

std::vector<std::string> ScreenRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, loader] : loaders_) names.push_back(name);
    return names;
}

void ScreenRegistry::Check(std::string_view name) const {
    if (!Knows(name)) throw UnknownScreen(name);
}

forms::Form* ScreenRegistry::Load(forms::App& app, std::string_view name, Door door) const {
    const auto it = loaders_.find(name);
    if (it == loaders_.end()) throw UnknownScreen(name);
    const Entry& entry = it->second;
    if (!entry.loader) return nullptr;
    // Right 0 needs nothing, and Door::OpenToAll skips the check entirely, so no message is shown.
    if (door == Door::ByRight && entry.right != 0 && !app.Globals().HasRight(entry.right)) {
        app.MsgBox(NoRightMessage(entry.right), forms::vbExclamation);
        return nullptr;
    }
    return &entry.loader(app);
}

forms::Form* ScreenRegistry::IfLoaded(const forms::App& app, std::string_view name) const {
    // Checked first, so a misspelt name raises instead of looking like a closed screen.
    Check(name);
    return forms::LoadedForm(app, name);
}

}  // namespace kavorin::program
