#pragma once
// Qt's keys and modifiers as the screens know them.

#include <QKeySequence>
#include <Qt>

#include <optional>

class QKeyEvent;
class QString;

namespace kavorin::qt {

// The Shift, Ctrl and Alt bits of the screens' key events.
int ShiftOf(Qt::KeyboardModifiers m);
// The designer's key code of a Qt key (0 for keys the screens never see).
int VirtualKey(int key);
// The typed character that a clipboard key sequence of an entry field stands for (0: none).
int ClipboardKeyOf(const QKeyEvent* e);
// The Alt key sequence of a caption's mnemonic ("&İşlemler") as the Turkish keyboard types it,
// where Qt's own reading of the caption never matches a key: Qt takes the letter İ as the key
// İ, while the key of the Turkish i arrives as Qt::Key_I. Nothing where Qt's own works.
std::optional<QKeySequence> TurkishMnemonic(const QString& caption);

}  // namespace kavorin::qt
