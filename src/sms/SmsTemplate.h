#pragma once
// The template pick the SMS senders share: the chosen template's text is read from the main
// database into a working field, and the focus moves on.

#include "platform/forms/Forms.h"

namespace kavorin::sms {

// Empties `target`, then fills it with the stored text of the template named in `combo` (none
// for a blank name); a database error is shown on `form`. Tab is pressed afterwards.
void TemplateChosen(forms::Form& form, const forms::DropDownList& combo, forms::TextBox& target);

}  // namespace kavorin::sms
