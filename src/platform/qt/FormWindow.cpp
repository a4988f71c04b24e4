#include "platform/qt/FormWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

#include <algorithm>

#include "platform/forms/Controls.h"
#include "platform/qt/KeyCodes.h"
#include "platform/qt/Looks.h"
#include "platform/qt/QtFrontend.h"
#include "platform/qt/Widgets.h"
#include "platform/qt/WindowStyle.h"

namespace kavorin::qt {

FormWindow::FormWindow(QtFrontend& frontend, forms::Form& form)
    : QWidget(nullptr), fe_(frontend), form_(&form) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    client_ = new ClientArea(form, this);
    focusMark_ = new FocusMark(client_);
    Build();
    Sync();
}

FormWindow::~FormWindow() = default;

QWidget* FormWindow::Client() const {
    return client_;
}

void FormWindow::Dispatch(const std::function<void()>& action) {
    fe_.Dispatch(action);
}

void FormWindow::Detach() {
    form_ = nullptr;
    client_->Detach();
    for (auto& v : views_) v->Detach();
    actions_.clear();
    hide();
}

void FormWindow::Build() {
    for (forms::Control* c : form_->Controls())
        if (auto v = MakeControlView(*c, *this)) views_.push_back(std::move(v));
    // Containers may be declared after their content: place parents once every widget exists.
    for (std::size_t i = 0; i < views_.size(); ++i) {
        QWidget* w = views_[i]->Widget();
        if (forms::Control* box = views_[i]->Control()->Container())
            if (QWidget* parent = WidgetOf(*box)) w->setParent(parent);
        byWidget_[w] = i;
        w->installEventFilter(this);
    }
    BuildMenus();
}

QWidget* FormWindow::WidgetOf(const forms::Control& c) const {
    for (const auto& v : views_)
        if (v->Control() == &c) return v->Widget();
    return nullptr;
}

ControlView* FormWindow::ViewOfWidget(QObject* o) {
    for (QObject* p = o; p; p = p->parent()) {
        const auto it = byWidget_.find(p);
        if (it != byWidget_.end()) return views_[it->second].get();
        if (p == this) break;
    }
    return nullptr;
}

void FormWindow::BuildMenus() {
    std::vector<forms::Menu*> menus = form_->Menus();
    if (menus.empty()) return;
    menuBar_ = new QMenuBar(this);
    std::function<void(forms::Menu*, QMenu*)> fill = [&](forms::Menu* parent, QMenu* into) {
        for (forms::Menu* m : menus) {
            if (m->Parent() != parent) continue;
            const bool hasChildren = std::any_of(
                menus.begin(), menus.end(), [m](const forms::Menu* k) { return k->Parent() == m; });
            QAction* a = nullptr;
            if (m->IsSeparator()) {
                a = into ? into->addSeparator() : menuBar_->addSeparator();
            } else if (hasChildren) {
                QMenu* sub =
                    into ? into->addMenu(Q(m->Caption())) : menuBar_->addMenu(Q(m->Caption()));
                a = sub->menuAction();
                QObject::connect(sub, &QMenu::aboutToHide, this, [this] { menuClosed_ = true; });
                fill(m, sub);
            } else {
                // An entry without children (in the bar too) acts on its own, opening nothing.
                a = into ? into->addAction(Q(m->Caption())) : menuBar_->addAction(Q(m->Caption()));
                QObject::connect(a, &QAction::triggered, a, [this, m] {
                    if (form_) fe_.Dispatch([m] { m->UserChoose(); });
                });
            }
            actions_[m] = a;
            if (!into && !m->IsSeparator()) AddTurkishMnemonic(m->Caption(), a);
        }
    };
    fill(nullptr, nullptr);
}

void FormWindow::AddTurkishMnemonic(const std::string& caption, QAction* a) {
    const auto keys = TurkishMnemonic(Q(caption));
    if (!keys) return;
    auto* shortcut = new QShortcut(*keys, this);
    QObject::connect(shortcut, &QShortcut::activated, this, [this, a] {
        if (!form_ || !a->isVisible() || !a->isEnabled()) return;
        if (a->menu())
            menuBar_->setActiveAction(a);
        else
            a->trigger();
    });
}

void FormWindow::SyncMenus() {
    for (auto& [control, action] : actions_) {
        const auto* m = static_cast<const forms::Menu*>(control);
        action->setVisible(m->Visible());
        action->setEnabled(m->Enabled());
        if (!m->IsSeparator()) action->setText(Q(m->Caption()));
        if (m->Checked() || action->isCheckable()) {
            action->setCheckable(true);
            action->setChecked(m->Checked());
        }
    }
}

void FormWindow::Sync() {
    if (!form_) return;
    syncing_ = true;
    for (auto& v : views_) v->Sync();
    SyncMenus();
    ApplyWindow();
    SyncFocus();
    syncing_ = false;
}

void FormWindow::SyncFocus() {
    const forms::Control* want = form_->ActiveControl();
    QWidget* focused = want ? WidgetOf(*want) : nullptr;
    // A disabled window (waiting for a dialog) takes no key: no frame there.
    focusMark_->Follow(focused && focused->isVisibleTo(this) && form_->Enabled() ? focused
                                                                                 : nullptr);
    // The window's focus widget (whether the window is active or not) is the screen's: Qt drops
    // it while the window is disabled and would pick its own first widget when the window is
    // enabled or activated again.
    QWidget* has = focusWidget();
    const bool there = focused && has && (has == focused || focused->isAncestorOf(has));
    if (want == syncedFocus_ && (!focused || there)) return;
    syncedFocus_ = want;
    if (focused && !there) focused->setFocus(Qt::OtherFocusReason);
}

void FormWindow::ApplyWindow() {
    const int menuH = menuBar_ ? menuBar_->sizeHint().height() : 0;
    const QSize client(TwipsToPx(form_->ScaleWidth()), TwipsToPx(form_->ScaleHeight()));
    // The window a dialog belongs to is settled each time it is shown; it keeps that frame while
    // it is open.
    FormWindow* const owner = form_->Visible() && !isVisible() ? OwnerWindow() : nullptr;
    if (form_->Visible() && !isVisible()) owned_ = owner != nullptr;
    if (form_->Revision() != formRevision_) {
        formRevision_ = form_->Revision();
        setWindowTitle(Q(form_->Caption()));
        if (menuBar_) menuBar_->setGeometry(0, 0, client.width(), menuH);
        client_->setGeometry(0, menuH, client.width(), client.height());
        const QSize total(client.width(), client.height() + menuH);
        const WindowStyle style = WindowStyleOf(*form_, owned_);
        // The flags first: a new window type makes a new native window, which takes the size.
        if (windowFlags() != style.flags) setWindowFlags(style.flags);
        if (style.sizable) {
            setMinimumSize(0, 0);
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            resize(total);
        } else {
            setFixedSize(total);
        }
        setEnabled(form_->Enabled());
        client_->update();
        // Only a new position of the model moves the window: any other change (a caption, the
        // focus) leaves it where it was placed or where the user dragged it.
        const QPoint wanted(form_->Left(), form_->Top());
        if ((form_->StartUpPosition() == forms::StartPosition::Manual || shownOnce_) &&
            wanted != placed_) {
            placed_ = wanted;
            move(TwipsToPx(wanted.x()), TwipsToPx(wanted.y()));
        }
    }
    if (form_->Visible() && !isVisible()) {
        if (!shownOnce_ && (form_->StartUpPosition() == forms::StartPosition::CenterScreen ||
                            form_->StartUpPosition() == forms::StartPosition::CenterOwner)) {
            if (const QScreen* s = QGuiApplication::primaryScreen()) {
                const QRect avail = s->availableGeometry();
                move(avail.center() - QPoint(width() / 2, height() / 2));
            }
        }
        if (!shownOnce_) TellPosition();
        shownOnce_ = true;
        setAttribute(Qt::WA_ShowWithoutActivating, form_->ShowsWithoutActivating());
        // A dialog belongs to the window that opened it: the desktop keeps it above that one.
        create();
        if (QWindow* handle = windowHandle())
            handle->setTransientParent(owner ? owner->windowHandle() : nullptr);
        if (form_->WindowState() == forms::WindowState::Maximized)
            showMaximized();
        else
            show();
        shownCount_ = form_->ShowCount();
        BringForward();
    } else if (form_->Visible() && shownCount_ != form_->ShowCount()) {
        // Shown again while it is open (a second "Cihaz Kayıt"): it comes to the front.
        shownCount_ = form_->ShowCount();
        if (isMinimized()) showNormal();
        BringForward();
    } else if (!form_->Visible() && isVisible()) {
        const bool wasActive = isActiveWindow();
        hide();
        // The keys go back to the window the screen says is active now (the opener).
        if (wasActive) fe_.ActivateActiveForm();
    }
}

FormWindow* FormWindow::OwnerWindow() const {
    forms::Form* opener = form_->Opener();
    if (!opener || !opener->Visible() || opener->IsUnloaded()) return nullptr;
    FormWindow* w = fe_.FindWindow(*opener);
    return w && w->isVisible() ? w : nullptr;
}

void FormWindow::BringForward() {
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    raise();
    if (!form_->ShowsWithoutActivating()) activateWindow();
}

void FormWindow::DrawUnderClosedMenu() {
    if (!menuClosed_ || !isVisible()) return;
    menuClosed_ = false;
    repaint();
}

bool FormWindow::event(QEvent* e) {
    if (e->type() == QEvent::Paint) drawn_ = true;
    // Keys typed at a window that waits for its dialog, before the desktop has moved the keyboard
    // to the dialog (a finder that reads its list as it opens), belong to the dialog: they go to
    // it rather than being lost.
    if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) && form_ &&
        !form_->Enabled()) {
        forms::Form* active = fe_.app().ActiveForm();
        FormWindow* dialog =
            active && active != form_ && active->Opener() == form_ && active->AcceptsInput()
                ? fe_.FindWindow(*active)
                : nullptr;
        if (QWidget* to = dialog && dialog->isVisible() ? dialog->focusWidget() : nullptr) {
            QCoreApplication::sendEvent(to, e);
            return true;
        }
    }
    return QWidget::event(e);
}

void FormWindow::keyPressEvent(QKeyEvent* e) {
    // A screen whose widgets take no focus (the About box) gets the keys itself: Escape closes
    // it as a dialog. A key a control's widget passed on has been the screen's already.
    const int vk = VirtualKey(e->key());
    if (!form_ || ViewOfWidget(focusWidget()) || !vk) return QWidget::keyPressEvent(e);
    forms::Form* form = form_;
    const int shift = ShiftOf(e->modifiers());
    fe_.Dispatch([form, vk, shift] { form->PressKey(vk, shift); });
}

void FormWindow::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // The window the user activates (a click, the desktop's window switch) is the screen's
    // active one: keys sent by the program and dialogs opened next go to it.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && form_ && form_->Visible() &&
        !form_->IsUnloaded())
        fe_.app().Activate(*form_);
}

bool FormWindow::HandleKey(ControlView& v, QKeyEvent* e) {
    forms::Control& c = *v.Control();
    const int key = e->key();
    const int shift = ShiftOf(e->modifiers());
    forms::Form* form = form_;
    // What the user typed counts first. Refused, the key goes no further; taken, it may have set
    // the screen moving on by itself (a date that moves to the next field when it changes): the
    // key's work is done then.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return ||
        key == Qt::Key_Enter) {
        const bool focused = c.HasFocus();
        if (!v.CommitTyped() || !form_ || !v.Control() || (focused && !c.HasFocus())) return true;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        const int s = key == Qt::Key_Backtab ? (shift | forms::vbShiftMask) : shift;
        fe_.Dispatch([form, s] { form->PressKey(forms::vbKeyTab, s); });
        return true;
    }
    // Escape goes to the control, then closes a dialog (the screen decides).
    if (key == Qt::Key_Escape && !v.LeavesKeyToWidget(*e)) {
        fe_.Dispatch([form, shift] { form->PressKey(forms::vbKeyEscape, shift); });
        return true;
    }
    if (v.LeavesKeyToWidget(*e)) return false;
    const int vk = VirtualKey(key);
    forms::Control* target = &c;
    if (const int clipKey = v.IsEntryField() ? ClipboardKeyOf(e) : 0) {
        // Ctrl-C, Ctrl-X and Ctrl-V reach the screen as KeyDown of the letter, then as the typed
        // control character; the other key sequences for them as the typed character alone.
        const int letter = key >= Qt::Key_A && key <= Qt::Key_Z ? vk : 0;
        fe_.Dispatch([target, letter, shift, clipKey] {
            if (letter) target->UserKeyDown(letter, shift);
            target->TypeKey(static_cast<char32_t>(clipKey));
        });
        return true;
    }
    std::vector<char32_t> chars;
    for (const char32_t cp : e->text().toUcs4()) {
        if (cp == 0x7F) continue;
        if (cp < 32 && cp != 3 && cp != 8 && cp != 13 && cp != 22 && cp != 24 && cp != 27) continue;
        chars.push_back(cp);
    }
    // Copy and select-all stay with the widget; everything else of a typing control the model
    // does. Decided first: the control may be gone after the action.
    const bool consume = v.TakesTyping() && !v.WidgetMovesCaret(*e) &&
                         !(e->matches(QKeySequence::Copy) || e->matches(QKeySequence::SelectAll));
    fe_.Dispatch([target, vk, shift, chars] {
        if (vk) target->UserKeyDown(vk, shift);
        for (const char32_t ch : chars) target->TypeKey(ch);
    });
    return consume;
}

bool FormWindow::eventFilter(QObject* watched, QEvent* e) {
    if (!form_) return QWidget::eventFilter(watched, e);
    ControlView* v = ViewOfWidget(watched);
    if (!v || !v->Control()) return QWidget::eventFilter(watched, e);
    forms::Control* c = v->Control();
    switch (e->type()) {
        case QEvent::KeyPress:
            return HandleKey(*v, static_cast<QKeyEvent*>(e));
        case QEvent::FocusIn: {
            if (syncing_ || c->HasFocus() || !c->IsFocusableKind()) break;
            // A click moves the screen's focus. Any other focus change is Qt's own (the window
            // activated or enabled again, the focused widget disabled or hidden): the focus goes
            // back where the screen has it, so the next key reaches the control it expects.
            const auto reason = static_cast<QFocusEvent*>(e)->reason();
            if (reason == Qt::MouseFocusReason || !form_->ActiveControl()) {
                FocusMovedTo(static_cast<QWidget*>(watched));
            } else {
                syncedFocus_ = nullptr;
                SyncFocus();
            }
            break;
        }
        default:
            if (v->Event(watched, e)) return true;
            break;
    }
    return QWidget::eventFilter(watched, e);
}

void FormWindow::FocusMovedTo(QWidget* w) {
    ControlView* v = form_ && !syncing_ ? ViewOfWidget(w) : nullptr;
    forms::Control* c = v ? v->Control() : nullptr;
    if (!c || c->HasFocus() || !c->IsFocusableKind()) return;
    syncedFocus_ = c;
    fe_.Dispatch([c] { c->SetFocus(); });
}

void FormWindow::TellPosition() {
    // The screens place their dialogs from Left and Top of the opener: they learn where the
    // window really is (centred, placed by the desktop or dragged by the user).
    placed_ = QPoint(PxToTwips(x()), PxToTwips(y()));
    if (form_->Left() != placed_.x() || form_->Top() != placed_.y()) {
        const bool current = formRevision_ == form_->Revision();
        form_->Move(placed_.x(), placed_.y());
        if (current) formRevision_ = form_->Revision();
    }
}

void FormWindow::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    if (form_ && !syncing_ && shownOnce_ && isVisible()) TellPosition();
}

void FormWindow::closeEvent(QCloseEvent* e) {
    e->ignore();
    if (!form_) return;
    forms::Form* form = form_;
    fe_.Dispatch([form] { form->UserClose(); });
}

}  // namespace kavorin::qt
