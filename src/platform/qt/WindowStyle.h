#pragma once
// The frame a screen declares (border style, control box, minimise and maximise buttons,
// caption, task bar button) as Qt's window flags.

#include <Qt>

namespace kavorin::forms {
class Form;
}

namespace kavorin::qt {

struct WindowStyle {
    Qt::WindowFlags flags;
    bool sizable = false;  // otherwise the window keeps the size of its client area
};

// `owned`: the window is a dialog shown over the window that opened it, which the desktop keeps
// it above.
WindowStyle WindowStyleOf(const forms::Form& form, bool owned = false);

}  // namespace kavorin::qt
