#include "platform/qt/FormWindow.h"

#include <QCalendarWidget>
#include <QTextCharFormat>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTextBlock>
#include <QWheelEvent>

#include <algorithm>

#include "platform/forms/ComboBox.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/PictureBox.h"
#include "platform/qt/Looks.h"
#include "platform/qt/QtFrontend.h"
#include "platform/qt/Widgets.h"

namespace kavorin::qt {

using forms::ControlKind;

namespace {

int ShiftOf(Qt::KeyboardModifiers m) {
    int s = 0;
    if (m & Qt::ShiftModifier) s |= forms::vbShiftMask;
    if (m & Qt::ControlModifier) s |= forms::vbCtrlMask;
    if (m & Qt::AltModifier) s |= forms::vbAltMask;
    return s;
}

// The designer's key code of a Qt key (0 for keys the screens never see).
int VirtualKey(int key) {
    switch (key) {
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
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return key;
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return forms::vbKeyF1 + (key - Qt::Key_F1);
    return 0;
}

bool TakesTypingItself(ControlKind k) {
    return k == ControlKind::TextBox || k == ControlKind::MaskedBox || k == ControlKind::ComboBox ||
           k == ControlKind::FlexGrid;
}

bool IsEntryField(ControlKind k) {
    return k == ControlKind::TextBox || k == ControlKind::MaskedBox || k == ControlKind::ComboBox;
}

// The typed character that a clipboard key sequence of an entry field stands for (0: none).
int ClipboardKeyOf(const QKeyEvent* e) {
    if (e->matches(QKeySequence::Copy)) return forms::kCtrlC;
    if (e->matches(QKeySequence::Cut)) return forms::kCtrlX;
    if (e->matches(QKeySequence::Paste)) return forms::kCtrlV;
    return 0;
}

void SetModelSelection(forms::Control& c, int start, int length) {
    if (c.Kind() == ControlKind::ComboBox) {
        auto& m = static_cast<forms::ComboBox&>(c);
        m.SetSelStart(start);
        m.SetSelLength(length);
    } else {
        auto& m = static_cast<forms::TextBox&>(c);
        m.SetSelStart(start);
        m.SetSelLength(length);
    }
}

// What the context menu of an entry field offers.
struct EditState {
    bool hasEdit = true;  // a drop-down list has no edit part
    bool locked = false;
    bool canCopy = false;  // a selection that may leave the field
};

EditState EditStateOf(const forms::Control& c) {
    EditState s;
    if (c.Kind() == ControlKind::ComboBox) {
        const auto& m = static_cast<const forms::ComboBox&>(c);
        s.hasEdit = m.Style() != forms::ComboStyle::DropDownList;
        s.locked = m.Locked();
        s.canCopy = s.hasEdit && m.SelLength() > 0;
    } else {
        const auto& m = static_cast<const forms::TextBox&>(c);
        s.locked = m.Locked();
        s.canCopy = m.SelLength() > 0 && m.PasswordChar().empty();
    }
    return s;
}

QString CrLfToLf(const std::string& s) {
    QString q = Q(s);
    q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return q;
}

void SetColors(QWidget* w, const forms::Control& c, bool entry) {
    QPalette pal = w->palette();
    const bool ownBack = !forms::IsSystemColor(c.BackColor());
    const bool ownFore = !forms::IsSystemColor(c.ForeColor());
    if (ownBack) {
        pal.setColor(entry ? QPalette::Base : QPalette::Window, ToQColor(c.BackColor()));
        if (!entry) pal.setColor(QPalette::Button, ToQColor(c.BackColor()));
    }
    if (ownFore) {
        pal.setColor(entry ? QPalette::Text : QPalette::WindowText, ToQColor(c.ForeColor()));
        pal.setColor(QPalette::ButtonText, ToQColor(c.ForeColor()));
    }
    w->setPalette(pal);
}

}  // namespace

FormWindow::FormWindow(QtFrontend& frontend, forms::Form& form)
    : QWidget(nullptr), fe_(frontend), form_(&form) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    client_ = new ClientArea(form, this);
    Build();
    Sync();
}

FormWindow::~FormWindow() = default;

QWidget* FormWindow::Client() const {
    return client_;
}

void FormWindow::Detach() {
    form_ = nullptr;
    client_->Detach();
    for (auto& v : views_) {
        if (auto* pb = dynamic_cast<PaintBox*>(v.widget)) pb->Detach();
        if (auto* t = dynamic_cast<QTableView*>(v.widget))
            if (auto* m = dynamic_cast<GridModel*>(t->model())) m->Detach();
        v.control = nullptr;
    }
    actions_.clear();
    hide();
}

void FormWindow::Build() {
    for (forms::Control* c : form_->Controls()) {
        QWidget* w = Create(*c);
        if (!w) continue;
        views_.push_back({c, w, 0});
    }
    // Containers may be declared after their content: place parents once every widget exists.
    for (std::size_t i = 0; i < views_.size(); ++i) {
        View& v = views_[i];
        if (forms::Control* box = v.control->Container())
            if (QWidget* parent = WidgetOf(*box)) v.widget->setParent(parent);
        byWidget_[v.widget] = i;
        v.widget->installEventFilter(this);
        Wire(v);
    }
    BuildMenus();
}

QWidget* FormWindow::WidgetOf(const forms::Control& c) const {
    for (const View& v : views_)
        if (v.control == &c) return v.widget;
    return nullptr;
}

FormWindow::View* FormWindow::ViewOfWidget(QObject* o) {
    for (QObject* p = o; p; p = p->parent()) {
        const auto it = byWidget_.find(p);
        if (it != byWidget_.end()) return &views_[it->second];
        if (p == this) break;
    }
    return nullptr;
}

QWidget* FormWindow::Create(forms::Control& c) {
    QWidget* parent = client_;
    switch (c.Kind()) {
        case ControlKind::TextBox:
            if (static_cast<forms::TextBox&>(c).MultiLine()) {
                auto* e = new QPlainTextEdit(parent);
                e->setContextMenuPolicy(Qt::CustomContextMenu);
                e->setAcceptDrops(false);
                e->setTabChangesFocus(true);
                return e;
            }
            [[fallthrough]];
        case ControlKind::MaskedBox: {
            auto* e = new QLineEdit(parent);
            e->setContextMenuPolicy(Qt::CustomContextMenu);
            e->setAcceptDrops(false);
            return e;
        }
        case ControlKind::Label:
            return new QLabel(parent);
        case ControlKind::CommandButton:
            return new QPushButton(parent);
        case ControlKind::CheckBox:
            return new QCheckBox(parent);
        case ControlKind::OptionButton: {
            auto* r = new QRadioButton(parent);
            r->setAutoExclusive(false);
            return r;
        }
        case ControlKind::Frame:
            return new QGroupBox(parent);
        case ControlKind::PictureBox:
        case ControlKind::Image:
        case ControlKind::StatusBar:
        case ControlKind::Chart:
            return new PaintBox(c, parent);
        case ControlKind::ComboBox: {
            auto* cb = new QComboBox(parent);
            cb->setInsertPolicy(QComboBox::NoInsert);
            return cb;
        }
        case ControlKind::DatePicker: {
            auto* d = new QDateTimeEdit(parent);
            return d;
        }
        case ControlKind::MonthView:
            return new QCalendarWidget(parent);
        case ControlKind::FlexGrid: {
            auto& g = static_cast<forms::FlexGrid&>(c);
            auto* t = new QTableView(parent);
            t->setModel(new GridModel(g, t));
            t->verticalHeader()->hide();
            t->verticalHeader()->setDefaultSectionSize(TwipsToPx(forms::kGridDefaultRowHeight));
            t->horizontalHeader()->setHighlightSections(false);
            t->setEditTriggers(QAbstractItemView::NoEditTriggers);
            t->setSelectionMode(QAbstractItemView::SingleSelection);
            t->setWordWrap(false);
            t->viewport()->installEventFilter(this);
            return t;
        }
        case ControlKind::ProgressBar:
            return new QProgressBar(parent);
        case ControlKind::FileListBox:
            return new QListWidget(parent);
        case ControlKind::Menu:
        case ControlKind::Timer:
            return nullptr;
    }
    return nullptr;
}

void FormWindow::Wire(View& v) {
    forms::Control* c = v.control;
    QWidget* w = v.widget;
    auto run = [this](auto&& f) {
        if (!form_ || syncing_) return;
        fe_.Dispatch(f);
    };
    switch (c->Kind()) {
        case ControlKind::CommandButton:
            QObject::connect(static_cast<QPushButton*>(w), &QPushButton::clicked, w,
                             [run, c] { run([c] { c->UserClick(); }); });
            break;
        case ControlKind::CheckBox:
            QObject::connect(static_cast<QCheckBox*>(w), &QCheckBox::clicked, w,
                             [run, c] { run([c] { c->UserClick(); }); });
            break;
        case ControlKind::OptionButton:
            QObject::connect(static_cast<QRadioButton*>(w), &QRadioButton::clicked, w,
                             [run, c] { run([c] { c->UserClick(); }); });
            break;
        case ControlKind::ComboBox: {
            auto* cb = static_cast<QComboBox*>(w);
            auto* combo = static_cast<forms::ComboBox*>(c);
            QObject::connect(cb, &QComboBox::activated, w,
                             [run, combo](int i) { run([combo, i] { combo->UserSelect(i); }); });
            break;
        }
        case ControlKind::TextBox:
        case ControlKind::MaskedBox:
            if (auto* e = dynamic_cast<QLineEdit*>(w)) {
                FollowSelection(e, c);
            } else if (auto* pe = dynamic_cast<QPlainTextEdit*>(w)) {
                auto* box = static_cast<forms::TextBox*>(c);
                QObject::connect(pe, &QPlainTextEdit::cursorPositionChanged, w, [this, pe, box] {
                    if (!form_ || syncing_) return;
                    // Positions of the model count a line break as two characters.
                    const QTextCursor cur = pe->textCursor();
                    auto modelPos = [pe](int pos) {
                        return pos + pe->document()->findBlock(pos).blockNumber();
                    };
                    const int a = modelPos(cur.selectionStart());
                    const int b = modelPos(cur.selectionEnd());
                    box->SetSelStart(a);
                    box->SetSelLength(b - a);
                });
                QObject::connect(pe, &QWidget::customContextMenuRequested, w,
                                 [this, c, pe](const QPoint& pos) {
                                     ShowEditMenu(c, pe, pe->viewport()->mapTo(pe, pos));
                                 });
            }
            break;
        case ControlKind::DatePicker: {
            auto* d = static_cast<QDateTimeEdit*>(w);
            auto* dp = static_cast<forms::DatePicker*>(c);
            QObject::connect(d, &QDateTimeEdit::dateTimeChanged, w, [run, dp](const QDateTime& t) {
                const QDate date = t.date();
                const QTime time = t.time();
                run([dp, date, time] {
                    forms::DateTime v = dp->Value();
                    if (dp->Format() != forms::DateFormat::Time) {
                        v.year = date.year();
                        v.month = date.month();
                        v.day = date.day();
                    }
                    if (dp->Format() == forms::DateFormat::Time ||
                        dp->Format() == forms::DateFormat::Custom) {
                        v.hour = time.hour();
                        v.minute = time.minute();
                        v.second = time.second();
                    }
                    dp->UserSetValue(v);
                });
            });
            break;
        }
        case ControlKind::MonthView: {
            auto* cal = static_cast<QCalendarWidget*>(w);
            auto* mv = static_cast<forms::MonthView*>(c);
            // No week numbers, as a month calendar shows by default: the day names get the room.
            cal->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
            // Day names a little smaller than the days, so "Cum" fits a narrow calendar.
            QTextCharFormat header = cal->headerTextFormat();
            QFont small = cal->font();
            small.setPointSizeF(small.pointSizeF() * 0.85);
            header.setFont(small);
            cal->setHeaderTextFormat(header);
            QObject::connect(cal, &QCalendarWidget::clicked, w, [run, mv](QDate d) {
                run([mv, d] {
                    mv->UserClickDate(forms::DateTime::Date(d.year(), d.month(), d.day()));
                });
            });
            break;
        }
        case ControlKind::FlexGrid: {
            auto* t = static_cast<QTableView*>(w);
            auto* g = static_cast<forms::FlexGrid*>(c);
            auto* m = static_cast<GridModel*>(t->model());
            QObject::connect(t, &QTableView::clicked, w, [run, g, m](const QModelIndex& i) {
                const int r = i.row() + m->HeaderRows();
                run([g, r, col = i.column()] { g->UserClickCell(r, col); });
            });
            QObject::connect(t, &QTableView::doubleClicked, w, [run, g, m](const QModelIndex& i) {
                const int r = i.row() + m->HeaderRows();
                run([g, r, col = i.column()] {
                    if (g->Row() != r || g->MouseRow() != r) g->UserClickCell(r, col);
                    g->SetMouseCell(r, col);
                    if (g->AcceptsInput() && g->DblClick) g->DblClick();
                });
            });
            QObject::connect(t->horizontalHeader(), &QHeaderView::sectionClicked, w,
                             [run, g](int col) { run([g, col] { g->UserClickCell(0, col); }); });
            QObject::connect(
                t->verticalScrollBar(), &QScrollBar::valueChanged, w, [this, g, m](int value) {
                    if (!form_ || syncing_) return;
                    fe_.Dispatch([g, value, m] { g->SetTopRow(value + m->HeaderRows()); });
                });
            break;
        }
        case ControlKind::FileListBox: {
            auto* l = static_cast<QListWidget*>(w);
            auto* f = static_cast<forms::FileListBox*>(c);
            QObject::connect(l, &QListWidget::itemClicked, w, [run, l, f](QListWidgetItem* item) {
                const int row = l->row(item);
                run([f, row] { f->UserSelect(row); });
            });
            QObject::connect(l, &QListWidget::itemDoubleClicked, w, [run, f](QListWidgetItem*) {
                run([f] {
                    if (f->AcceptsInput() && f->DblClick) f->DblClick();
                });
            });
            break;
        }
        default:
            break;
    }
    if (auto* cb = dynamic_cast<QComboBox*>(w)) {
        if (cb->lineEdit()) cb->lineEdit()->installEventFilter(this);
    }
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
                fill(m, sub);
            } else {
                // An entry without children (in the bar too) acts on its own, opening nothing.
                a = into ? into->addAction(Q(m->Caption())) : menuBar_->addAction(Q(m->Caption()));
                QObject::connect(a, &QAction::triggered, a, [this, m] {
                    if (form_) fe_.Dispatch([m] { m->UserChoose(); });
                });
            }
            actions_[m] = a;
        }
    };
    fill(nullptr, nullptr);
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
    for (View& v : views_) {
        if (v.control->Revision() != v.revision || v.control->Kind() == ControlKind::MaskedBox) {
            Apply(v);
            v.revision = v.control->Revision();
        }
    }
    SyncMenus();
    ApplyWindow();
    SyncFocus();
    syncing_ = false;
}

void FormWindow::SyncFocus() {
    const forms::Control* want = form_->ActiveControl();
    if (want == syncedFocus_) return;
    syncedFocus_ = want;
    if (!want) return;
    if (QWidget* w = WidgetOf(*want)) w->setFocus(Qt::OtherFocusReason);
}

void FormWindow::ApplyWindow() {
    const int menuH = menuBar_ ? menuBar_->sizeHint().height() : 0;
    const QSize client(TwipsToPx(form_->ScaleWidth()), TwipsToPx(form_->ScaleHeight()));
    if (form_->Revision() != formRevision_) {
        formRevision_ = form_->Revision();
        setWindowTitle(Q(form_->Caption()));
        if (menuBar_) menuBar_->setGeometry(0, 0, client.width(), menuH);
        client_->setGeometry(0, menuH, client.width(), client.height());
        const QSize total(client.width(), client.height() + menuH);
        const auto bs = form_->BorderStyle();
        if (bs == forms::BorderStyle::Sizable || bs == forms::BorderStyle::SizableToolWindow) {
            setMinimumSize(0, 0);
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            resize(total);
        } else {
            setFixedSize(total);
        }
        Qt::WindowFlags flags = Qt::Window;
        if (bs == forms::BorderStyle::None) {
            flags |= Qt::FramelessWindowHint;
        } else {
            flags |= Qt::WindowTitleHint | Qt::CustomizeWindowHint;
            if (form_->ControlBox()) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (form_->MinButton()) flags |= Qt::WindowMinimizeButtonHint;
            if (form_->MaxButton()) flags |= Qt::WindowMaximizeButtonHint;
        }
        if (windowFlags() != flags) setWindowFlags(flags);
        setEnabled(form_->Enabled());
        if (form_->MousePointer() == forms::MousePointer::Hourglass)
            setCursor(Qt::WaitCursor);
        else
            unsetCursor();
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
        if (form_->WindowState() == forms::WindowState::Maximized)
            showMaximized();
        else
            show();
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
            raise();
            activateWindow();
        }
    } else if (!form_->Visible() && isVisible()) {
        hide();
    }
}

void FormWindow::Apply(View& v) {
    forms::Control& c = *v.control;
    QWidget* w = v.widget;
    w->setGeometry(TwipsToPx(c.Left()), TwipsToPx(c.Top()), TwipsToPx(c.Width()),
                   TwipsToPx(c.Height()));
    w->setVisible(c.Visible());
    w->setEnabled(c.Enabled());
    w->setFont(ToQFont(c.Font()));
    w->setToolTip(Q(c.ToolTipText()));
    switch (c.Kind()) {
        case ControlKind::TextBox:
        case ControlKind::MaskedBox: {
            auto& box = static_cast<forms::TextBox&>(c);
            SetColors(w, c, true);
            if (auto* e = dynamic_cast<QLineEdit*>(w)) {
                const QString text = c.Kind() == ControlKind::MaskedBox
                                         ? Q(static_cast<forms::MaskedBox&>(c).DisplayText())
                                         : Q(box.Text());
                if (e->text() != text) e->setText(text);
                e->setEchoMode(box.PasswordChar().empty() ? QLineEdit::Normal
                                                          : QLineEdit::Password);
                e->setReadOnly(box.Locked());
                e->setAlignment((box.Alignment() == forms::Align::Right    ? Qt::AlignRight
                                 : box.Alignment() == forms::Align::Center ? Qt::AlignHCenter
                                                                           : Qt::AlignLeft) |
                                Qt::AlignVCenter);
                if (box.SelLength() > 0)
                    e->setSelection(box.SelStart(), box.SelLength());
                else if (e->cursorPosition() != box.SelStart() || e->hasSelectedText())
                    e->setCursorPosition(box.SelStart());
            } else if (auto* pe = dynamic_cast<QPlainTextEdit*>(w)) {
                const QString text = CrLfToLf(box.Text());
                if (pe->toPlainText() != text) pe->setPlainText(text);
                pe->setReadOnly(box.Locked());
                pe->setVerticalScrollBarPolicy((box.ScrollBars() & 2) ? Qt::ScrollBarAlwaysOn
                                                                      : Qt::ScrollBarAsNeeded);
                // Model positions count "\r\n" as two characters.
                const QString all = Q(box.Text());
                auto toDoc = [&all](int pos) {
                    int lineBreaks = 0;
                    for (int i = 0; i < all.size() && i < pos; ++i)
                        if (all[i] == QLatin1Char('\r')) ++lineBreaks;
                    return pos - lineBreaks;
                };
                QTextCursor cur = pe->textCursor();
                const int a = std::min(toDoc(box.SelStart()), static_cast<int>(text.size()));
                const int b = std::min(toDoc(box.SelStart() + box.SelLength()),
                                       static_cast<int>(text.size()));
                cur.setPosition(a);
                cur.setPosition(b, QTextCursor::KeepAnchor);
                pe->setTextCursor(cur);
            }
            break;
        }
        case ControlKind::Label: {
            auto& l = static_cast<forms::Label&>(c);
            auto* q = static_cast<QLabel*>(w);
            q->setText(l.UseMnemonic() ? StripMnemonic(l.Caption()) : Q(l.Caption()));
            q->setTextFormat(Qt::PlainText);
            q->setWordWrap(l.WordWrap());
            q->setAlignment((l.Alignment() == forms::Align::Right    ? Qt::AlignRight
                             : l.Alignment() == forms::Align::Center ? Qt::AlignHCenter
                                                                     : Qt::AlignLeft) |
                            Qt::AlignTop);
            q->setFrameShape(l.Border() ? QFrame::Box : QFrame::NoFrame);
            SetColors(w, c, false);
            q->setAutoFillBackground(!l.Transparent() && !forms::IsSystemColor(l.BackColor()));
            break;
        }
        case ControlKind::CommandButton: {
            auto& b = static_cast<forms::CommandButton&>(c);
            auto* q = static_cast<QPushButton*>(w);
            q->setText(CrLfToLf(b.Caption()));
            const QPixmap pm = LoadPixmap(b.Picture());
            q->setIcon(pm.isNull() ? QIcon() : QIcon(pm));
            if (!pm.isNull()) q->setIconSize(q->size() - QSize(6, 6));
            SetColors(w, c, false);
            break;
        }
        case ControlKind::CheckBox: {
            auto& b = static_cast<forms::CheckBox&>(c);
            auto* q = static_cast<QCheckBox*>(w);
            q->setText(Q(b.Caption()));
            q->setTristate(b.Value() == forms::vbGrayed);
            q->setCheckState(b.Value() == forms::vbChecked  ? Qt::Checked
                             : b.Value() == forms::vbGrayed ? Qt::PartiallyChecked
                                                            : Qt::Unchecked);
            q->setLayoutDirection(b.Alignment() == forms::Align::Right ? Qt::RightToLeft
                                                                       : Qt::LeftToRight);
            SetColors(w, c, false);
            q->setAutoFillBackground(!forms::IsSystemColor(c.BackColor()));
            break;
        }
        case ControlKind::OptionButton: {
            auto& b = static_cast<forms::OptionButton&>(c);
            auto* q = static_cast<QRadioButton*>(w);
            q->setText(Q(b.Caption()));
            q->setChecked(b.Value());
            SetColors(w, c, false);
            q->setAutoFillBackground(!forms::IsSystemColor(c.BackColor()));
            break;
        }
        case ControlKind::Frame: {
            auto& f = static_cast<forms::Frame&>(c);
            auto* q = static_cast<QGroupBox*>(w);
            q->setTitle(Q(f.Caption()));
            q->setFlat(!f.Border());
            SetColors(w, c, false);
            q->setAutoFillBackground(!forms::IsSystemColor(c.BackColor()));
            break;
        }
        case ControlKind::PictureBox:
        case ControlKind::Image:
        case ControlKind::StatusBar:
        case ControlKind::Chart:
            w->update();
            break;
        case ControlKind::ComboBox: {
            auto& m = static_cast<forms::ComboBox&>(c);
            auto* q = static_cast<QComboBox*>(w);
            q->setEditable(m.Style() != forms::ComboStyle::DropDownList);
            if (QLineEdit* le = q->lineEdit(); le && !le->property("kvFollowed").toBool()) {
                le->setProperty("kvFollowed", true);
                le->installEventFilter(this);
                FollowSelection(le, &c);
            }
            bool same = q->count() == m.ListCount();
            for (int i = 0; same && i < m.ListCount(); ++i) same = q->itemText(i) == Q(m.List(i));
            if (!same) {
                q->clear();
                for (const auto& item : m.Items()) q->addItem(Q(item.text));
            }
            q->setCurrentIndex(m.ListIndex());
            if (QLineEdit* le = q->lineEdit()) {
                if (q->currentText() != Q(m.Text())) q->setEditText(Q(m.Text()));
                if (m.SelLength() > 0)
                    le->setSelection(m.SelStart(), m.SelLength());
                else if (le->cursorPosition() != m.SelStart() || le->hasSelectedText())
                    le->setCursorPosition(m.SelStart());
            }
            SetColors(w, c, true);
            break;
        }
        case ControlKind::DatePicker: {
            auto& d = static_cast<forms::DatePicker&>(c);
            auto* q = static_cast<QDateTimeEdit*>(w);
            switch (d.Format()) {
                case forms::DateFormat::ShortDate:
                    q->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
                    break;
                case forms::DateFormat::LongDate:
                    q->setDisplayFormat(QStringLiteral("d MMMM yyyy dddd"));
                    break;
                case forms::DateFormat::Time:
                    q->setDisplayFormat(QStringLiteral("HH:mm:ss"));
                    break;
                case forms::DateFormat::Custom:
                    q->setDisplayFormat(Q(d.CustomFormat()));
                    break;
            }
            q->setCalendarPopup(d.Format() != forms::DateFormat::Time);
            const auto& v = d.Value();
            const QDateTime t(QDate(v.year, v.month, v.day), QTime(v.hour, v.minute, v.second));
            if (q->dateTime() != t) q->setDateTime(t);
            break;
        }
        case ControlKind::MonthView: {
            const auto& v = static_cast<forms::MonthView&>(c).Value();
            static_cast<QCalendarWidget*>(w)->setSelectedDate(QDate(v.year, v.month, v.day));
            break;
        }
        case ControlKind::FlexGrid: {
            auto& g = static_cast<forms::FlexGrid&>(c);
            if (!g.Redraw()) break;
            auto* t = static_cast<QTableView*>(w);
            auto* m = static_cast<GridModel*>(t->model());
            // A reset loses the view's pressed cell (and so a double click): only on new content.
            const auto content = static_cast<qulonglong>(g.ContentRevision());
            if (t->property("kvContent").toULongLong() != content) {
                t->setProperty("kvContent", content);
                m->Reload();
            }
            t->horizontalHeader()->setVisible(m->HeaderRows() > 0);
            for (int col = 0; col < g.Cols(); ++col) {
                const int tw = g.ColWidth(col);
                t->setColumnHidden(col, tw == 0);
                if (tw != 0)
                    t->setColumnWidth(col, TwipsToPx(tw < 0 ? forms::kGridDefaultColWidth : tw));
            }
            t->setSelectionBehavior(g.SelectionMode() == forms::GridSelection::ByRow
                                        ? QAbstractItemView::SelectRows
                                        : QAbstractItemView::SelectItems);
            const int hr = m->HeaderRows();
            if (g.Row() >= hr && g.Row() - hr < m->rowCount())
                t->setCurrentIndex(m->index(g.Row() - hr, g.Col()));
            t->verticalScrollBar()->setValue(std::max(0, g.TopRow() - hr));
            SetColors(w, c, true);
            break;
        }
        case ControlKind::ProgressBar: {
            auto& p = static_cast<forms::ProgressBar&>(c);
            auto* q = static_cast<QProgressBar*>(w);
            q->setRange(static_cast<int>(p.Min()), static_cast<int>(p.Max()));
            q->setValue(static_cast<int>(p.Value()));
            q->setTextVisible(false);
            break;
        }
        case ControlKind::FileListBox: {
            auto& f = static_cast<forms::FileListBox&>(c);
            auto* q = static_cast<QListWidget*>(w);
            bool same = q->count() == f.ListCount();
            for (int i = 0; same && i < f.ListCount(); ++i)
                same = q->item(i)->text() == Q(f.List(i));
            if (!same) {
                q->clear();
                for (const auto& name : f.Files()) q->addItem(Q(name));
            }
            q->setCurrentRow(f.ListIndex());
            break;
        }
        case ControlKind::Menu:
        case ControlKind::Timer:
            break;
    }
}

bool FormWindow::HandleKey(forms::Control& c, QKeyEvent* e) {
    const int key = e->key();
    const int shift = ShiftOf(e->modifiers());
    forms::Form* form = form_;
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        const int s = key == Qt::Key_Backtab ? (shift | forms::vbShiftMask) : shift;
        fe_.Dispatch([form, s] { form->PressKey(forms::vbKeyTab, s); });
        return true;
    }
    if (c.Kind() == ControlKind::ComboBox &&
        (key == Qt::Key_F4 || (key == Qt::Key_Down && (shift & forms::vbAltMask))))
        return false;
    const int vk = VirtualKey(key);
    forms::Control* target = &c;
    if (const int clipKey = IsEntryField(c.Kind()) ? ClipboardKeyOf(e) : 0) {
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
    const bool consume = TakesTypingItself(c.Kind()) &&
                         !(e->matches(QKeySequence::Copy) || e->matches(QKeySequence::SelectAll));
    fe_.Dispatch([target, vk, shift, chars] {
        if (vk) target->UserKeyDown(vk, shift);
        for (const char32_t ch : chars) target->TypeKey(ch);
    });
    return consume;
}

void FormWindow::FollowSelection(QLineEdit* e, forms::Control* c) {
    QObject::connect(e, &QLineEdit::selectionChanged, e, [this, e, c] {
        if (!form_ || syncing_ || !e->hasSelectedText()) return;
        SetModelSelection(*c, e->selectionStart(), static_cast<int>(e->selectedText().size()));
    });
    QObject::connect(e, &QLineEdit::cursorPositionChanged, e, [this, e, c](int, int pos) {
        if (!form_ || syncing_ || e->hasSelectedText()) return;
        SetModelSelection(*c, pos, 0);
    });
    e->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(e, &QWidget::customContextMenuRequested, e,
                     [this, c, e](const QPoint& pos) { ShowEditMenu(c, e, pos); });
}

QMenu* FormWindow::MakeEditMenu(forms::Control* c, QWidget* w) {
    const EditState state = EditStateOf(*c);
    auto* menu = new QMenu(w);
    auto act = [this, c, menu](const QString& text, bool enabled, auto work) {
        QAction* a = menu->addAction(text);
        a->setEnabled(enabled && c->AcceptsInput());
        QObject::connect(a, &QAction::triggered, menu, [this, c, work] {
            if (form_) fe_.Dispatch([c, work] { work(*c); });
        });
    };
    const bool clipText = !QGuiApplication::clipboard()->text().isEmpty();
    act(QStringLiteral("Kes"), state.canCopy && !state.locked,
        [](forms::Control& k) { k.UserCut(); });
    act(QStringLiteral("Kopyala"), state.canCopy, [](forms::Control& k) { k.UserCopy(); });
    act(QStringLiteral("Yapıştır"), state.hasEdit && !state.locked && clipText,
        [](forms::Control& k) { k.UserPaste(); });
    menu->addSeparator();
    QAction* all = menu->addAction(QStringLiteral("Tümünü Seç"));
    all->setEnabled(state.hasEdit);
    QObject::connect(all, &QAction::triggered, menu, [w] {
        if (auto* le = qobject_cast<QLineEdit*>(w)) le->selectAll();
        if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) pe->selectAll();
    });
    return menu;
}

void FormWindow::ShowEditMenu(forms::Control* c, QWidget* w, const QPoint& pos) {
    if (!form_) return;
    QMenu* menu = MakeEditMenu(c, w);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(w->mapToGlobal(pos));
}

bool FormWindow::eventFilter(QObject* watched, QEvent* e) {
    if (!form_) return QWidget::eventFilter(watched, e);
    View* v = ViewOfWidget(watched);
    if (!v || !v->control) return QWidget::eventFilter(watched, e);
    forms::Control* c = v->control;
    switch (e->type()) {
        case QEvent::KeyPress:
            return HandleKey(*c, static_cast<QKeyEvent*>(e));
        case QEvent::FocusIn:
            if (!syncing_ && !c->HasFocus() && c->IsFocusableKind()) {
                syncedFocus_ = c;
                fe_.Dispatch([c] { c->SetFocus(); });
            }
            break;
        case QEvent::Wheel: {
            if (c->Kind() == ControlKind::FlexGrid) {
                auto* we = static_cast<QWheelEvent*>(e);
                const QPoint at =
                    static_cast<QWidget*>(watched)->mapTo(client_, we->position().toPoint());
                int keys = 0;
                if (we->buttons() & Qt::LeftButton) keys |= 1;
                if (we->buttons() & Qt::RightButton) keys |= 2;
                if (we->modifiers() & Qt::ShiftModifier) keys |= 4;
                if (we->modifiers() & Qt::ControlModifier) keys |= 8;
                if (we->buttons() & Qt::MiddleButton) keys |= 16;
                const int rotation = we->angleDelta().y();
                const int x = PxToTwips(at.x());
                const int y = PxToTwips(at.y());
                forms::Form* form = form_;
                fe_.Dispatch(
                    [form, keys, rotation, x, y] { form->MouseWheel(keys, rotation, x, y); });
                return true;
            }
            if (c->Kind() == ControlKind::ComboBox) return true;
            break;
        }
        case QEvent::MouseButtonPress:
            if (c->Kind() == ControlKind::PictureBox || c->Kind() == ControlKind::Image ||
                c->Kind() == ControlKind::Label) {
                auto* me = static_cast<QMouseEvent*>(e);
                const int button =
                    me->button() == Qt::RightButton ? forms::vbRightButton : forms::vbLeftButton;
                const int x = PxToTwips(static_cast<int>(me->position().x()));
                const int y = PxToTwips(static_cast<int>(me->position().y()));
                const int s = ShiftOf(me->modifiers());
                fe_.Dispatch([c, button, s, x, y] { c->UserMouseDown(button, s, x, y); });
            }
            break;
        case QEvent::MouseButtonRelease:
            if (c->Kind() == ControlKind::PictureBox || c->Kind() == ControlKind::Image ||
                c->Kind() == ControlKind::Label || c->Kind() == ControlKind::Frame ||
                c->Kind() == ControlKind::StatusBar || c->Kind() == ControlKind::Chart) {
                auto* me = static_cast<QMouseEvent*>(e);
                if (me->button() == Qt::LeftButton &&
                    static_cast<QWidget*>(watched)->rect().contains(me->position().toPoint()))
                    fe_.Dispatch([c] {
                        if (c->AcceptsInput()) {
                            if (c->MouseUp) c->MouseUp(forms::vbLeftButton, 0, 0, 0);
                            if (c->Click) c->Click();
                        }
                    });
            }
            break;
        case QEvent::MouseButtonDblClick:
            if (c->Kind() == ControlKind::PictureBox || c->Kind() == ControlKind::Image ||
                c->Kind() == ControlKind::Label || c->Kind() == ControlKind::TextBox ||
                c->Kind() == ControlKind::MaskedBox || c->Kind() == ControlKind::ComboBox)
                fe_.Dispatch([c] {
                    if (c->AcceptsInput() && c->DblClick) c->DblClick();
                });
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, e);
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
