/*
 * Checks each shown control of a form's window for a caption or list entry that its Qt widget
 * cannot fit, and reports each one as a layout problem. CheckCutTexts walks the form's controls
 * and hands each widget to CutText, which picks a measure by the widget's Qt class. Each measure
 * compares the text's size in the widget's font with the room the style gives it. It returns a
 * phrase naming what is too big, or an empty string when the text fits. The measures read the
 * widgets' current sizes, so they judge the window as it is laid out at the time of the call.
 */
#include "platform/qt/CutTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTableView>

#include <algorithm>
#include <string>

#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/qt/FormWindow.h"

namespace kavorin::qt {

namespace {

// The room a text needs in a font: its widest line and its lines' height.
QSize TextSize(const QFontMetrics& fm, const QString& text) {
    return fm.size(0, text);
}

// What the check says of a control: empty when its texts fit.
QString CutLabel(const QLabel& l) {
    const QString text = l.text();
    // A label's text format defaults to automatic detection, so only labels set explicitly to
    // plain text are measured; the font metrics below cannot size rich text.
    if (text.isEmpty() || l.textFormat() != Qt::PlainText) return {};
    const QRect room = l.contentsRect();
    if (l.wordWrap()) {
        // A wrapping label is judged on height alone: the height Qt needs at the label's present
        // width against the height it has.
        return l.heightForWidth(l.width()) > l.height() ? QStringLiteral("its wrapped caption")
                                                        : QString();
    }
    const QSize need = TextSize(l.fontMetrics(), text);
    if (need.width() > room.width()) return QStringLiteral("its caption is wider");
    if (need.height() > room.height()) return QStringLiteral("its caption is taller");
    return {};
}

QString CutButton(const QPushButton& b) {
    // A button with an icon shares its contents rect with the icon, so it is not measured.
    if (b.text().isEmpty() || !b.icon().isNull()) return {};
    QStyleOptionButton opt;
    opt.initFrom(&b);
    opt.text = b.text();
    const QRect room = b.style()->subElementRect(QStyle::SE_PushButtonContents, &opt, &b);
    const QSize need = TextSize(b.fontMetrics(), b.text());
    if (need.width() > room.width()) return QStringLiteral("a word of its caption is wider");
    // The height is compared with the whole button, not the contents rect, so only lines taller
    // than the button itself count.
    if (need.height() > b.height()) return QStringLiteral("its caption's lines are taller");
    return {};
}

template <class Button>
QString CutChoice(const Button& b, QStyle::SubElement contents) {
    if (b.text().isEmpty()) return {};
    QStyleOptionButton opt;
    opt.initFrom(&b);
    opt.text = b.text();
    // The contents rect of a check box or radio button excludes its indicator; the caption is
    // measured as one line.
    const QRect room = b.style()->subElementRect(contents, &opt, &b);
    return b.fontMetrics().horizontalAdvance(b.text()) > room.width()
               ? QStringLiteral("its caption is wider")
               : QString();
}

QString CutCombo(const QComboBox& c) {
    QStyleOptionComboBox opt;
    opt.initFrom(&c);
    opt.editable = c.isEditable();
    const QRect field =
        c.style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, &c);
    const QFontMetrics fm = c.fontMetrics();
    // Only the first entry too wide for the edit field is named; an empty list reports nothing.
    for (int i = 0; i < c.count(); ++i)
        if (fm.horizontalAdvance(c.itemText(i)) > field.width())
            return QStringLiteral("its entry \"%1\" is wider").arg(c.itemText(i));
    return {};
}

QString CutFrame(const QGroupBox& g) {
    if (g.title().isEmpty()) return {};
    // The title's room is the box's width less two font heights: for a box 200 wide in a font 16
    // high, 168 pixels.
    return g.fontMetrics().horizontalAdvance(g.title()) > g.width() - 2 * g.fontMetrics().height()
               ? QStringLiteral("its caption is wider")
               : QString();
}

// A grid whose last column starts in its view, beside the vertical scroll bar that its rows may
// need, but whose title ends beyond it: every column shows but that one, which is cut. (In a grid
// of more columns than its width, those that start beyond the view are reached by scrolling
// sideways, as such a list is meant to be.)
QString CutGrid(const QTableView& t) {
    const QHeaderView* header = t.horizontalHeader();
    const QAbstractItemModel* model = t.model();
    if (!model || header->isHidden()) return {};
    int last = -1;
    for (int i = 0; i < header->count(); ++i)
        if (!header->isSectionHidden(i)) last = i;
    // A header whose every section is hidden has no last column to check.
    if (last < 0) return {};
    // For a grid 300 wide with a 1-pixel frame and a 16-pixel scroll bar, the room is 282.
    const int room = t.width() - 2 * t.frameWidth() -
                     t.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &t);
    const int left = header->sectionPosition(last);
    const QString title = model->headerData(last, Qt::Horizontal).toString();
    if (left >= room || title.isEmpty()) return {};
    const QVariant font = model->headerData(last, Qt::Horizontal, Qt::FontRole);
    const QFontMetrics fm(font.isValid() ? font.value<QFont>() : header->font());
    const int margin = t.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int text = fm.horizontalAdvance(title) + 2 * margin;
    const int size = header->sectionSize(last);
    const int align = model->headerData(last, Qt::Horizontal, Qt::TextAlignmentRole).toInt();
    // With the last column at 200, its size 100 and its title 60 wide, the title ends at 280
    // centred, 300 right-aligned, 260 left-aligned; against a room of 282, only right alignment is
    // reported.
    const int right = (align & Qt::AlignHCenter) ? left + (size + text) / 2
                      : (align & Qt::AlignRight) ? left + size
                                                 : left + text;
    return right > room ? QStringLiteral("the title \"%1\" of its last column is wider").arg(title)
                        : QString();
}

QString CutText(const QWidget& w) {
    if (const auto* l = qobject_cast<const QLabel*>(&w)) return CutLabel(*l);
    if (const auto* b = qobject_cast<const QPushButton*>(&w)) return CutButton(*b);
    if (const auto* c = qobject_cast<const QCheckBox*>(&w))
        return CutChoice(*c, QStyle::SE_CheckBoxContents);
    if (const auto* r = qobject_cast<const QRadioButton*>(&w))
        return CutChoice(*r, QStyle::SE_RadioButtonContents);
    if (const auto* c = qobject_cast<const QComboBox*>(&w)) return CutCombo(*c);
    if (const auto* g = qobject_cast<const QGroupBox*>(&w)) return CutFrame(*g);
    if (const auto* t = qobject_cast<const QTableView*>(&w)) return CutGrid(*t);
    // Any other kind of widget reports nothing.
    return {};
}

}  // namespace

std::vector<forms::LayoutProblem> CheckCutTexts(const forms::Form& form,
                                                const FormWindow& window) {
    std::vector<forms::LayoutProblem> out;
    for (const forms::Control* c : form.Controls()) {
        // A control that does not show is not checked, even when its widget exists.
        if (!c->EffectiveVisible()) continue;
        const QWidget* w = window.WidgetOf(*c);
        if (!w) continue;
        const QString why = CutText(*w);
        if (why.isEmpty()) continue;
        forms::LayoutProblem p;
        p.kind = forms::LayoutProblem::Kind::CutText;
        p.control = c->DisplayName();
        // The message reads, for example, "Name cuts its text: its caption is wider than its room
        // (120 pixels wide, 20 high)".
        p.message = p.control + " cuts its text: " + why.toStdString() + " than its room (" +
                    std::to_string(w->width()) + " pixels wide, " + std::to_string(w->height()) +
                    " high)";
        out.push_back(std::move(p));
    }
    return out;
}

}  // namespace kavorin::qt
