#include "platform/qt/KeyCodes.h"

#include <QKeyEvent>
#include <QString>

#include "platform/forms/Types.h"

namespace kavorin::qt {

int ShiftOf(Qt::KeyboardModifiers m) {
    // Each modifier sets its own bit, so Shift+Ctrl gives vbShiftMask | vbCtrlMask; other
    // modifiers are dropped.
    int s = 0;
    if (m & Qt::ShiftModifier) s |= forms::vbShiftMask;
    if (m & Qt::ControlModifier) s |= forms::vbCtrlMask;
    if (m & Qt::AltModifier) s |= forms::vbAltMask;
    return s;
}

int VirtualKey(int key) {
    switch (key) {
        // Return and Enter give one code, and so do Tab and Backtab; the Shift of Backtab reaches
        // the screen through ShiftOf.
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return forms::vbKeyReturn;
        case Qt::Key_Backspace:
            return forms::vbKeyBack;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return forms::vbKeyTab;
        case Qt::Key_Escape:
            return forms::vbKeyEscape;
        case Qt::Key_Space:
            return forms::vbKeySpace;
        case Qt::Key_PageUp:
            return forms::vbKeyPageUp;
        case Qt::Key_PageDown:
            return forms::vbKeyPageDown;
        case Qt::Key_End:
            return forms::vbKeyEnd;
        case Qt::Key_Home:
            return forms::vbKeyHome;
        case Qt::Key_Left:
            return forms::vbKeyLeft;
        case Qt::Key_Up:
            return forms::vbKeyUp;
        case Qt::Key_Right:
            return forms::vbKeyRight;
        case Qt::Key_Down:
            return forms::vbKeyDown;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Delete:
            return forms::vbKeyDelete;
        default:
            break;
    }
    // Qt's digit and letter keys carry their ASCII upper-case values (Qt::Key_A is 0x41), so they
    // pass through unchanged.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return key;
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;
    // F5 gives vbKeyF1 + 4; F13 and beyond fall through to 0.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return forms::vbKeyF1 + (key - Qt::Key_F1);
    return 0;
}

int ClipboardKeyOf(const QKeyEvent* e) {
    // matches() uses the platform's standard bindings, not only Ctrl+C, Ctrl+X and Ctrl+V.
    if (e->matches(QKeySequence::Copy)) return forms::kCtrlC;
    if (e->matches(QKeySequence::Cut)) return forms::kCtrlX;
    if (e->matches(QKeySequence::Paste)) return forms::kCtrlV;
    return 0;
}

std::optional<QKeySequence> TurkishMnemonic(const QString& caption) {
    // The mnemonic is the character after the first '&' that is not "&&", as Qt reads it.
    for (qsizetype i = caption.indexOf(QLatin1Char('&')); i >= 0 && i + 1 < caption.size();
         i = caption.indexOf(QLatin1Char('&'), i + 2)) {
        // Searching again from i + 2 passes over a whole "&&": in "A&&&İ" the search finds index
        // 1, skips it, then finds 3 and reads İ.
        const QChar c = caption.at(i + 1);
        if (c == QLatin1Char('&')) continue;
        constexpr char16_t kDottedCapitalI = u'\u0130';
        if (c == QChar(kDottedCapitalI)) return QKeySequence(Qt::ALT | Qt::Key_I);
        // The first real mnemonic decides, and any '&' after it is not looked at.
        return std::nullopt;
    }
    // Reached when there is no '&' or only a trailing one.
    return std::nullopt;
}

}  // namespace kavorin::qt
