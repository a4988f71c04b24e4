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
        if (!pm.isNull()) p.drawPixmap(0, 0, pm);
    }
}

void PaintBox::paintEvent(QPaintEvent*) {
    if (!paint_) return;
    QPainter p(this);
    paint_(p, rect());
}

}  // namespace kavorin::qt
