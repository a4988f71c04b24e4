// Picture boxes, images and status bars: drawn by their adapters.

#include <QPainter>

#include <algorithm>

#include "platform/forms/Controls.h"
#include "platform/forms/PictureBox.h"
#include "platform/qt/ControlViews.h"
#include "platform/qt/Looks.h"
#include "platform/qt/Widgets.h"

namespace kavorin::qt {
namespace {
// Nothing is drawn for an empty picture or one that fails to load. Unstretched, the pixmap is
// drawn at its own size from the top left; stretched, it is scaled to fill r.
void PaintPicture(QPainter& p, const QRect& r, const forms::Picture& pic, bool stretch) {
    if (pic.Empty()) return;
    const QPixmap pm = LoadPixmap(pic);
    if (pm.isNull()) return;
    if (stretch)
        p.drawPixmap(r, pm);
    else
        p.drawPixmap(r.topLeft(), pm);
}

// The box's drawing operations are replayed in order, so later ones paint over earlier ones.
// Coordinates are twips converted to pixels, while the pen width is used as pixels unchanged. The
// pen and font set by one operation stay on the painter for the next.
void PaintDrawing(QPainter& p, const forms::PictureBox& box) {
    for (const auto& op : box.Drawing()) {
        const QColor color = ToQColor(op.color);
        const QPoint a(TwipsToPx(op.x1), TwipsToPx(op.y1));
        const QPoint b(TwipsToPx(op.x2), TwipsToPx(op.y2));
        switch (op.type) {
            case forms::DrawOp::Type::Line:
                p.setPen(QPen(color, op.width));
                p.drawLine(a, b);
                break;
            case forms::DrawOp::Type::Box:
                p.setPen(QPen(color, op.width));
                p.setBrush(Qt::NoBrush);
                p.drawRect(QRect(a, b).normalized());
                break;
            case forms::DrawOp::Type::FilledBox:
                p.fillRect(QRect(a, b).normalized(), color);
                break;
            case forms::DrawOp::Type::Text:
                p.setPen(color);
                p.setFont(ToQFont(op.font));
                // The text is anchored at its first point in a rectangle far larger than any
                // widget, so only that top-left corner decides where it goes.
                p.drawText(QRect(a, QSize(100000, 100000)), Qt::AlignLeft | Qt::AlignTop,
                           Q(op.text));
                break;
            case forms::DrawOp::Type::TextInRect: {
                p.setPen(color);
                p.setFont(ToQFont(op.font));
                const Qt::Alignment h = op.align == forms::Align::Center  ? Qt::AlignHCenter
                                        : op.align == forms::Align::Right ? Qt::AlignRight
                                                                          : Qt::AlignLeft;
                // One line with its top at the rectangle's top, clipped to the rectangle.
                p.drawText(QRect(a, b).normalized(), h | Qt::AlignTop | Qt::TextSingleLine,
                           Q(op.text));
                break;
            }
        }
    }
}

// The bar is filled with the window colour. Then it either draws the simple text with 4 px side
// insets, or lays out panels left to right starting 2 px in. Each panel advances x by its width in
// pixels and is boxed 2 px narrower, leaving a gap: at 96 DPI a 1440-twip panel takes 96 px with a
// 94 px box. A width of 2 px or less gives a box of zero width.
void PaintStatusBar(QPainter& p, const QRect& r, const forms::StatusBar& bar, const QWidget& w) {
    p.fillRect(r, w.palette().color(QPalette::Window));
    p.setFont(ToQFont(bar.Font()));
    p.setPen(w.palette().color(QPalette::WindowText));
    if (bar.Simple()) {
        p.drawText(r.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, Q(bar.SimpleText()));
        return;
    }
    int x = r.left() + 2;
    for (const auto& panel : bar.Panels()) {
        const int width = TwipsToPx(panel.width);
        const QRect cell(x, r.top() + 2, std::max(0, width - 2), r.height() - 4);
        p.setPen(w.palette().color(QPalette::Mid));
        // Shrinking the rectangle by one keeps the right and bottom edges of the 1 px outline
        // inside the cell.
        p.drawRect(cell.adjusted(0, 0, -1, -1));
        p.setPen(w.palette().color(QPalette::WindowText));
        const Qt::Alignment h = panel.alignment == forms::Align::Center  ? Qt::AlignHCenter
                                : panel.alignment == forms::Align::Right ? Qt::AlignRight
                                                                         : Qt::AlignLeft;
        p.drawText(cell.adjusted(3, 0, -3, 0), h | Qt::AlignVCenter, Q(panel.text));
        x += width;
    }
}

// Picture boxes and images share one set of mouse traits. Status bars set only releaseClick, and
// the designated initialisers leave the other fields at their defaults.
constexpr MouseTraits kPictureMouse{.press = true, .releaseClick = true, .dblClick = true};
constexpr MouseTraits kPanelMouse{.releaseClick = true};

// Draws its control with a painting routine of its kind.
template <class Kind>
class PaintedView : public ControlView {
  public:
    using Paint = void (*)(QPainter&, const QRect&, const Kind&, const QWidget&);
    // c must really be a Kind, because the static_cast does not check this; the factories below
    // pair each kind with its routine. The paint lambda keeps a reference to the control and reads
    // box_ through this when it runs, so it paints the control's current state with the box
    // assigned here.
    PaintedView(forms::Control& c, ViewHost& host, MouseTraits mouse, Paint paint)
        : ControlView(c, host, mouse) {
        const auto& kind = static_cast<const Kind&>(c);
        box_ = new PaintBox(
            [this, &kind, paint](QPainter& p, const QRect& r) { paint(p, r, kind, *box_); },
            host.Client());
        SetWidget(box_);
    }
    void Detach() override {
        box_->Detach();
        ControlView::Detach();
    }

  protected:
    // This only schedules a repaint. The paint routine reads the control itself, so nothing needs
    // copying here.
    void Apply() override { box_->update(); }

  private:
    PaintBox* box_ = nullptr;
};

// The layers go back colour, then the unstretched picture, then the drawing operations, and last
// the border, so the drawing and border stay above the picture.
void PaintPictureBox(QPainter& p, const QRect& r, const forms::PictureBox& box, const QWidget& w) {
    p.fillRect(r, ToQColor(box.BackColor()));
    PaintPicture(p, r, box.Picture(), false);
    PaintDrawing(p, box);
    if (box.Border()) {
        p.setPen(w.palette().color(QPalette::Mid));
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

// No background is filled here, unlike a picture box.
void PaintImage(QPainter& p, const QRect& r, const forms::Image& img, const QWidget& w) {
    PaintPicture(p, r, img.Picture(), img.Stretch());
    if (img.Border()) {
        p.setPen(w.palette().color(QPalette::Mid));
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

}  // namespace

std::unique_ptr<ControlView> MakePictureBoxView(forms::Control& c, ViewHost& host) {
    return std::make_unique<PaintedView<forms::PictureBox>>(c, host, kPictureMouse,
                                                            PaintPictureBox);
}

std::unique_ptr<ControlView> MakeImageView(forms::Control& c, ViewHost& host) {
    return std::make_unique<PaintedView<forms::Image>>(c, host, kPictureMouse, PaintImage);
}

std::unique_ptr<ControlView> MakeStatusBarView(forms::Control& c, ViewHost& host) {
    return std::make_unique<PaintedView<forms::StatusBar>>(c, host, kPanelMouse, PaintStatusBar);
}

}  // namespace kavorin::qt
