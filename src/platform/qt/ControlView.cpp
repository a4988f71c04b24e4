/*
 * Picks each control kind's adapter from a table, and holds the behaviour all adapters share. Sync
 * copies the model's place, visibility, enabled state, font and tooltip onto the widget, then
 * calls the kind's Apply. Event turns mouse presses, releases and double clicks into model calls
 * through the host. ShowEditMenu builds the context menu of entry fields. Once Detach has cleared
 * the control, these do nothing. Also holds SetColors and CrLfToLf, which several kinds use.
 */
#include "platform/qt/ControlView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include <array>
#include <utility>

#include "platform/forms/Control.h"
#include "platform/qt/ControlViews.h"
#include "platform/qt/KeyCodes.h"
#include "platform/qt/Looks.h"

namespace kavorin::qt {

using forms::ControlKind;

std::unique_ptr<ControlView> MakeControlView(forms::Control& c, ViewHost& host) {
    // The array size must match the number of entries. A kind missing from the table gets nullptr.
    static constexpr std::array<std::pair<ControlKind, ViewMaker>, 17> kMakers{{
        {ControlKind::TextBox, MakeTextBoxView},
        {ControlKind::Label, MakeLabelView},
        {ControlKind::CommandButton, MakeCommandButtonView},
        {ControlKind::CheckBox, MakeCheckBoxView},
        {ControlKind::OptionButton, MakeOptionButtonView},
        {ControlKind::Frame, MakeFrameView},
        {ControlKind::PictureBox, MakePictureBoxView},
        {ControlKind::Image, MakeImageView},
        {ControlKind::ComboBox, MakeComboBoxView},
        {ControlKind::MaskedBox, MakeMaskedBoxView},
        {ControlKind::DatePicker, MakeDatePickerView},
        {ControlKind::MonthView, MakeMonthViewView},
        {ControlKind::FlexGrid, MakeFlexGridView},
        {ControlKind::ProgressBar, MakeProgressBarView},
        {ControlKind::StatusBar, MakeStatusBarView},
        {ControlKind::FileListBox, MakeFileListBoxView},
        {ControlKind::Chart, MakeChartView},
    }};
    for (const auto& [kind, make] : kMakers)
        if (kind == c.Kind()) return make(c, host);
    return nullptr;
}

ControlView::~ControlView() = default;

void ControlView::Sync() {
    if (!control_) return;
    forms::Control& c = *control_;
    // When the revision is unchanged the widget is left alone, unless the kind asks to be synced
    // every time.
    if (c.Revision() == revision_ && !SyncsEveryTime()) return;
    QWidget* w = widget_;
    // The model keeps positions in twips.
    w->setGeometry(TwipsToPx(c.Left()), TwipsToPx(c.Top()), TwipsToPx(c.Width()),
                   TwipsToPx(c.Height()));
    w->setVisible(c.Visible());
    w->setEnabled(c.Enabled());
    w->setFont(ToQFont(c.Font()));
    w->setToolTip(Q(c.ToolTipText()));
    // Apply comes after the geometry so that a kind reading the widget's size sees the new one.
    // The command button wraps its caption to the button's current width.
    Apply();
    // Stored only after Apply has run, so the next Sync skips until the model changes again.
    revision_ = c.Revision();
}

// Drops actions while the window is not live, so signals the widgets emit while being brought up
// to date do not reach the model as user actions.
void ControlView::Run(const std::function<void()>& action) const {
    if (host_.Live()) host_.Dispatch(action);
}

// Always returns false, so the widget still gets every mouse event after the model is told.
bool ControlView::Event(QObject* watched, QEvent* e) {
    forms::Control* c = control_;
    if (!c) return false;
    switch (e->type()) {
        case QEvent::MouseButtonPress:
            if (mouse_.press) {
                auto* me = static_cast<QMouseEvent*>(e);
                // Any button other than the right one counts as the left button.
                const int button =
                    me->button() == Qt::RightButton ? forms::vbRightButton : forms::vbLeftButton;
                const int x = PxToTwips(static_cast<int>(me->position().x()));
                const int y = PxToTwips(static_cast<int>(me->position().y()));
                const int s = ShiftOf(me->modifiers());
                host_.Dispatch([c, button, s, x, y] { c->UserMouseDown(button, s, x, y); });
            }
            break;
        case QEvent::MouseButtonRelease:
            if (mouse_.releaseClick) {
                auto* me = static_cast<QMouseEvent*>(e);
                // A release counts as a click only with the left button and inside the watched
                // widget, so dragging off before release cancels it.
                if (me->button() == Qt::LeftButton &&
                    static_cast<QWidget*>(watched)->rect().contains(me->position().toPoint()))
                    host_.Dispatch([c] { c->UserClickReleased(); });
            }
            break;
        case QEvent::MouseButtonDblClick:
            if (mouse_.dblClick)
                host_.Dispatch([c] {
                    // The handler and AcceptsInput are checked when the action runs, not when the
                    // event arrived.
                    if (c->AcceptsInput() && c->DblClick) c->DblClick();
                });
            break;
        default:
            break;
    }
    return false;
}

void ControlView::ShowEditMenu(QWidget* w, const QPoint& pos) {
    forms::Control* c = control_;
    // Nothing is shown while the window is not live or after detach.
    if (!c || !Host().Live()) return;
    const EditState state = EditStateOf();
    auto* menu = new QMenu(w);
    auto act = [this, c, menu](const QString& text, bool enabled, auto work) {
        QAction* a = menu->addAction(text);
        // Every model action also needs the control to accept input when the menu is built.
        a->setEnabled(enabled && c->AcceptsInput());
        QObject::connect(a, &QAction::triggered, menu, [this, c, work] {
            // Checked again on choice, because the adapter may have been detached while the menu
            // was open.
            if (control_) host_.Dispatch([c, work] { work(*c); });
        });
    };
    // Paste is offered only when the clipboard holds non-empty text.
    const bool clipText = !QGuiApplication::clipboard()->text().isEmpty();
    act(QStringLiteral("Kes"), state.canCopy && !state.locked,
        [](forms::Control& k) { k.UserCut(); });
    act(QStringLiteral("Kopyala"), state.canCopy, [](forms::Control& k) { k.UserCopy(); });
    act(QStringLiteral("Yapıştır"), state.hasEdit && !state.locked && clipText,
        [](forms::Control& k) { k.UserPaste(); });
    menu->addSeparator();
    QAction* all = menu->addAction(QStringLiteral("Tümünü Seç"));
    all->setEnabled(state.hasEdit);
    // Select all works on the widget itself, not the model, and only for a QLineEdit or
    // QPlainTextEdit.
    QObject::connect(all, &QAction::triggered, menu, [w] {
        if (auto* le = qobject_cast<QLineEdit*>(w)) le->selectAll();
        if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) pe->selectAll();
    });
    // The menu pops up without blocking and deletes itself when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(w->mapToGlobal(pos));
}

void SetColors(QWidget* w, const forms::Control& c, bool entry) {
    QPalette pal = w->palette();
    const bool ownBack = !forms::IsSystemColor(c.BackColor());
    const bool ownFore = !forms::IsSystemColor(c.ForeColor());
    // The control's own colours in the active and inactive window; a disabled control keeps the
    // greyed colours of the desktop, so that it never looks as if it could be used.
    const auto set = [&pal](QPalette::ColorRole role, const QColor& color) {
        for (const auto group : {QPalette::Active, QPalette::Inactive})
            pal.setColor(group, role, color);
    };
    // A system colour leaves the palette as it is. Entry fields colour their base, and others
    // their window and button.
    if (ownBack) {
        set(entry ? QPalette::Base : QPalette::Window, ToQColor(c.BackColor()));
        if (!entry) set(QPalette::Button, ToQColor(c.BackColor()));
    }
    if (ownFore) {
        set(entry ? QPalette::Text : QPalette::WindowText, ToQColor(c.ForeColor()));
        set(QPalette::ButtonText, ToQColor(c.ForeColor()));
    }
    w->setPalette(pal);
}

// Only CR-LF pairs change, so a lone "\r" is kept. "a\r\nb" becomes "a\nb".
QString CrLfToLf(const std::string& s) {
    QString q = Q(s);
    q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return q;
}

}  // namespace kavorin::qt
