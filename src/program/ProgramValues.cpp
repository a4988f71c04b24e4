/*
 * Implements the pick-list ordering and copying into list boxes, the option lookup, the
 * per-application store of values, and the call that tells copying screens the lists were
 * reloaded.
 */
#include "program/ProgramValues.h"

#include <algorithm>
#include <memory>

#include "platform/forms/App.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/TextUtil.h"
#include "program/Settings.h"

namespace kavorin::program {

void PickList::Add(std::string_view entry) {
    auto at = items_.end();
    // upper_bound places a new entry after every equal one, so equal entries keep their adding
    // order: adding b to [a, b, c] inserts it at index 2.
    if (order_ == Order::Sorted) {
        at = std::upper_bound(items_.begin(), items_.end(), entry,
                              [](std::string_view v, const std::string& item) {
                                  return forms::text::CompareTurkish(v, item) < 0;
                              });
    }
    items_.insert(at, std::string(entry));
}

void PickList::CopyTo(forms::ComboBox& list) const {
    for (const std::string& entry : items_) list.AddItem(entry);
}

void PickList::ReplaceItemsOf(forms::ComboBox& list) const {
    const std::string text = list.Text();
    list.Clear();
    CopyTo(list);
    list.SetText(text);
}

bool ProgramValues::OptionOn(int n) const {
    return OptionIsOn(optionFlags, n);
}

ProgramValues& Values(forms::App& app) {
    // A second call finds the store that the first call made.
    if (auto* values = app.FindService<ProgramValues>()) return *values;
    app.SetService(std::make_unique<ProgramValues>());
    return app.Service<ProgramValues>();
}

void HandOutPickLists(forms::App& app) {
    for (forms::Form* form : app.LoadedForms())
        if (auto* copier = dynamic_cast<PickListCopier*>(form)) copier->PickListsReloaded();
}

}  // namespace kavorin::program
