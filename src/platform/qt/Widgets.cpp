#include "platform/qt/Widgets.h"

#include <QPainter>
#include <QStyleOption>

#include <algorithm>

#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/PictureBox.h"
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

namespace {

void PaintPicture(QPainter& p, const QRect& r, const forms::Picture& pic, bool stretch) {
    if (pic.Empty()) return;
    const QPixmap pm = LoadPixmap(pic);
    if (pm.isNull()) return;
    if (stretch)
        p.drawPixmap(r, pm);
    else
        p.drawPixmap(r.topLeft(), pm);
}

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
                p.drawText(QRect(a, QSize(100000, 100000)), Qt::AlignLeft | Qt::AlignTop,
                           Q(op.text));
                break;
            case forms::DrawOp::Type::TextInRect: {
                p.setPen(color);
                p.setFont(ToQFont(op.font));
                const Qt::Alignment h = op.align == forms::Align::Center  ? Qt::AlignHCenter
                                        : op.align == forms::Align::Right ? Qt::AlignRight
                                                                          : Qt::AlignLeft;
                p.drawText(QRect(a, b).normalized(), h | Qt::AlignVCenter | Qt::TextSingleLine,
                           Q(op.text));
                break;
            }
        }
    }
}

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
        p.drawRect(cell.adjusted(0, 0, -1, -1));
        p.setPen(w.palette().color(QPalette::WindowText));
        const Qt::Alignment h = panel.alignment == forms::Align::Center  ? Qt::AlignHCenter
                                : panel.alignment == forms::Align::Right ? Qt::AlignRight
                                                                         : Qt::AlignLeft;
        p.drawText(cell.adjusted(3, 0, -3, 0), h | Qt::AlignVCenter, Q(panel.text));
        x += width;
    }
}

void PaintChart(QPainter& p, const QRect& r, const forms::Chart& chart) {
    p.fillRect(r, Qt::white);
    p.setPen(Qt::black);
    p.setFont(ToQFont(chart.Font()));
    QRect area = r.adjusted(30, 10, -10, -24);
    if (!chart.Title().empty()) {
        p.drawText(QRect(r.left(), r.top(), r.width(), 18), Qt::AlignCenter, Q(chart.Title()));
        area.setTop(area.top() + 18);
    }
    const auto& rows = chart.Rows();
    p.drawLine(area.bottomLeft(), area.bottomRight());
    p.drawLine(area.bottomLeft(), area.topLeft());
    if (rows.empty()) return;
    double top = 0;
    for (const auto& row : rows) top = std::max(top, row.value);
    if (top <= 0) top = 1;
    const int slot = area.width() / static_cast<int>(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int x = area.left() + static_cast<int>(i) * slot;
        const int h = static_cast<int>(area.height() * std::max(0.0, rows[i].value) / top);
        p.fillRect(QRect(x + slot / 6, area.bottom() - h, slot * 2 / 3, h), QColor(70, 110, 180));
        p.drawText(QRect(x, area.bottom() + 2, slot, 20), Qt::AlignHCenter | Qt::AlignTop,
                   Q(rows[i].label));
    }
}

}  // namespace

void PaintBox::paintEvent(QPaintEvent*) {
    if (!control_) return;
    QPainter p(this);
    const QRect r = rect();
    switch (control_->Kind()) {
        case forms::ControlKind::PictureBox: {
            const auto& box = static_cast<const forms::PictureBox&>(*control_);
            p.fillRect(r, ToQColor(box.BackColor()));
            PaintPicture(p, r, box.Picture(), false);
            PaintDrawing(p, box);
            if (box.Border()) {
                p.setPen(palette().color(QPalette::Mid));
                p.drawRect(r.adjusted(0, 0, -1, -1));
            }
            break;
        }
        case forms::ControlKind::Image: {
            const auto& img = static_cast<const forms::Image&>(*control_);
            PaintPicture(p, r, img.Picture(), img.Stretch());
            if (img.Border()) {
                p.setPen(palette().color(QPalette::Mid));
                p.drawRect(r.adjusted(0, 0, -1, -1));
            }
            break;
        }
        case forms::ControlKind::StatusBar:
            PaintStatusBar(p, r, static_cast<const forms::StatusBar&>(*control_), *this);
            break;
        case forms::ControlKind::Chart:
            PaintChart(p, r, static_cast<const forms::Chart&>(*control_));
            break;
        default:
            break;
    }
}

void GridModel::Detach() {
    beginResetModel();
    grid_ = nullptr;
    endResetModel();
}

void GridModel::Reload() {
    beginResetModel();
    endResetModel();
}

int GridModel::HeaderRows() const {
    return grid_ && grid_->FixedRows() > 0 && grid_->Rows() > 0 ? 1 : 0;
}

int GridModel::rowCount(const QModelIndex& parent) const {
    if (!grid_ || parent.isValid()) return 0;
    return grid_->Rows() - HeaderRows();
}

int GridModel::columnCount(const QModelIndex& parent) const {
    if (!grid_ || parent.isValid()) return 0;
    return grid_->Cols();
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!grid_ || !index.isValid()) return {};
    const int r = index.row() + HeaderRows();
    const int c = index.column();
    if (r >= grid_->Rows() || c >= grid_->Cols()) return {};
    switch (role) {
        case Qt::DisplayRole:
            return Q(grid_->TextMatrix(r, c));
        case Qt::BackgroundRole: {
            const forms::Color back = grid_->CellBackColorAt(r, c);
            if (forms::IsSystemColor(back) && back == forms::vbWindowBackground) return {};
            return ToQColor(back);
        }
        case Qt::ForegroundRole: {
            const forms::Color fore = grid_->CellForeColorAt(r, c);
            if (forms::IsSystemColor(fore)) return {};
            return ToQColor(fore);
        }
        case Qt::FontRole: {
            QFont f = ToQFont(grid_->Font());
            f.setBold(grid_->CellBoldAt(r, c));
            return f;
        }
        case Qt::TextAlignmentRole: {
            int a = grid_->CellAlignmentAt(r, c);
            if (a < 0)
                a = r < grid_->FixedRows() ? grid_->FixedAlignment(c) : grid_->ColAlignment(c);
            return static_cast<int>(GridAlignment(a, Q(grid_->TextMatrix(r, c))));
        }
        case Qt::ToolTipRole:
            return grid_->ToolTipText().empty() ? QVariant() : QVariant(Q(grid_->ToolTipText()));
        default:
            return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation o, int role) const {
    if (!grid_ || o != Qt::Horizontal || !HeaderRows() || section >= grid_->Cols()) return {};
    if (role == Qt::DisplayRole) return Q(grid_->TextMatrix(0, section));
    if (role == Qt::TextAlignmentRole)
        return static_cast<int>(GridAlignment(grid_->FixedAlignment(section), QString()));
    if (role == Qt::FontRole) return ToQFont(grid_->Font());
    return {};
}

}  // namespace kavorin::qt
