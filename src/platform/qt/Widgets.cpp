/*
 * Paints the widgets that draw model state themselves: the window's background colour and picture,
 * the frame that follows the focused control, and boxes drawn by a callback. The client area and
 * the paint box draw nothing once detached.
 */
#include "platform/qt/Widgets.h"

#include <QPainter>

#include "platform/qt/Looks.h"

namespace kavorin::qt {

void ClientArea::paintEvent(QPaintEvent*) {
    if (!form_) return;
    QPainter p(this);
    p.fillRect(rect(), ToQColor(form_->BackColor()));
    if (!form_->Picture().Empty()) {
        const QPixmap pm = LoadPixmap(form_->Picture());
        // A picture that fails to load leaves only the background colour.
        if (!pm.isNull()) p.drawPixmap(0, 0, pm);
    }
}

FocusMark::FocusMark(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("focusMark"));
    // Clicks pass through the frame to the control beneath it, and the frame never takes the
    // focus.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void FocusMark::Follow(QWidget* w) {
    if (!w || !w->parentWidget()) {
        hide();
        return;
    }
    // Sharing the control's parent lets the control's geometry be used directly.
    if (parentWidget() != w->parentWidget()) setParent(w->parentWidget());
    // Inside the parent: a control at its edge keeps the frame where it can be seen.
    setGeometry(w->geometry().adjusted(-kMargin, -kMargin, kMargin, kMargin) &
                w->parentWidget()->rect());
    // Raised above its siblings so the frame is drawn over the control.
    raise();
    show();
}

void FocusMark::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The pen is kMargin wide and runs half a pen width inside the edges, so the whole stroke
    // stays within the widget.
    p.setPen(QPen(palette().color(QPalette::Highlight), kMargin));
    p.drawRect(
        QRectF(rect()).adjusted(kMargin / 2.0, kMargin / 2.0, -kMargin / 2.0, -kMargin / 2.0));
}

void PaintBox::paintEvent(QPaintEvent*) {
    if (!paint_) return;
    QPainter p(this);
    paint_(p, rect());
}

}  // namespace kavorin::qt
