#pragma once
// Qt's keys and modifiers as the screens know them.

#include <Qt>

class QKeyEvent;

namespace kavorin::qt {

// The Shift, Ctrl and Alt bits of the screens' key events.
int ShiftOf(Qt::KeyboardModifiers m);
// The designer's key code of a Qt key (0 for keys the screens never see).
int VirtualKey(int key);
// The typed character that a clipboard key sequence of an entry field stands for (0: none).
int ClipboardKeyOf(const QKeyEvent* e);

}  // namespace kavorin::qt
