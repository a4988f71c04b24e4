#pragma once
// The program's table of dialogs that screens open by name (intake::DialogOpeners): the
// finders, pickers, calendar and cargo dialog, and the side dialogs of the record and intake
// screens. The one place that knows every dialog's class.

namespace kavorin::forms {
class App;
}

namespace kavorin::shell {

// Registers every dialog this build holds, keeping registrations made before (a test's fake
// stays), and the calendar hand-over of the outside-service dialog.
void RegisterProgramDialogs(forms::App& app);

}  // namespace kavorin::shell
