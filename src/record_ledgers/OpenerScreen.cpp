#include "record_ledgers/OpenerScreen.h"

#include "platform/forms/Forms.h"

namespace kavorin::record_ledgers {

OpenerScreen::OpenerScreen(forms::App& app, std::string_view name) : form_(app.FindForm(name)) {
    if (form_ && form_->IsUnloaded()) form_ = nullptr;
}

std::string OpenerScreen::Text(std::string_view control) const {
    forms::Control* c = form_ ? form_->FindControl(control) : nullptr;
    if (auto* box = dynamic_cast<forms::TextBox*>(c)) return box->Text();
    if (auto* label = dynamic_cast<forms::Label*>(c)) return label->Caption();
    return {};
}

void OpenerScreen::SetText(std::string_view control, std::string_view text) const {
    forms::Control* c = form_ ? form_->FindControl(control) : nullptr;
    if (auto* box = dynamic_cast<forms::TextBox*>(c)) box->SetText(text);
    if (auto* label = dynamic_cast<forms::Label*>(c)) label->SetCaption(text);
}

void OpenerScreen::SetChecked(std::string_view checkBox, bool checked) const {
    forms::Control* c = form_ ? form_->FindControl(checkBox) : nullptr;
    if (auto* box = dynamic_cast<forms::CheckBox*>(c))
        box->SetValue(checked ? forms::vbChecked : forms::vbUnchecked);
}

void OpenerScreen::StartTimer(std::string_view timer) const {
    forms::Control* c = form_ ? form_->FindControl(timer) : nullptr;
    if (auto* t = dynamic_cast<forms::Timer*>(c)) t->SetEnabled(true);
}

void OpenerScreen::Enable() const {
    if (form_) form_->SetEnabled(true);
}

}  // namespace kavorin::record_ledgers
