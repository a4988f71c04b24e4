#include "platform/qt/WindowStyle.h"

#include "platform/forms/Form.h"

namespace kavorin::qt {

using forms::BorderStyle;

WindowStyle WindowStyleOf(const forms::Form& form, bool owned) {
    const BorderStyle bs = form.BorderStyle();
    const bool toolWindow =
        bs == BorderStyle::FixedToolWindow || bs == BorderStyle::SizableToolWindow;
    WindowStyle s;
    s.sizable = bs == BorderStyle::Sizable || bs == BorderStyle::SizableToolWindow;
    // A tool window, or one that asks for no task bar button, is a tool window of the desktop:
    // kept with the program's windows and left out of the task bar. A dialog over its opener is
    // a dialog of the desktop: it never falls behind that window.
    s.flags = toolWindow || !form.ShowInTaskbar() ? Qt::Tool : owned ? Qt::Dialog : Qt::Window;
    // A window of work running by itself never takes the keyboard.
    if (form.ShowsWithoutActivating()) s.flags |= Qt::WindowDoesNotAcceptFocus;
    if (bs == BorderStyle::None) {
        s.flags |= Qt::FramelessWindowHint;
        return s;
    }
    s.flags |= Qt::CustomizeWindowHint;
    // Without a control box and a caption there is no title bar, only the border.
    if (form.ControlBox() || !form.Caption().empty()) s.flags |= Qt::WindowTitleHint;
    if (!form.ControlBox()) return s;
    s.flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // Tool windows and fixed dialogs never have the two buttons.
    if (toolWindow || bs == BorderStyle::FixedDialog) return s;
    if (form.MinButton()) s.flags |= Qt::WindowMinimizeButtonHint;
    if (form.MaxButton()) s.flags |= Qt::WindowMaximizeButtonHint;
    return s;
}

}  // namespace kavorin::qt
