// Text boxes (single and multi-line) and masked boxes.

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <algorithm>

#include "platform/forms/Controls.h"
#include "platform/qt/ControlViews.h"
#include "platform/qt/Looks.h"

namespace kavorin::qt {

bool IsCaretKey(const QKeyEvent& e) {
    const int k = e.key();
    return k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Home || k == Qt::Key_End;
}

void EditView::FollowSelection(QLineEdit* e) {
    // Both signals report the whole state: a selection cleared with the caret in place (a click
    // into the selection) reaches the model as well as a new one.
    auto follow = [this, e] {
        if (!Control() || !Host().Live()) return;
        if (e->hasSelectedText())
            SetModelSelection(e->selectionStart(), static_cast<int>(e->selectedText().size()));
        else
            SetModelSelection(e->cursorPosition(), 0);
    };
    QObject::connect(e, &QLineEdit::selectionChanged, e, follow);
    QObject::connect(e, &QLineEdit::cursorPositionChanged, e, follow);
    e->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(e, &QWidget::customContextMenuRequested, e,
                     [this, e](const QPoint& pos) { ShowEditMenu(e, pos); });
}

void EditView::ShowSelection(QLineEdit* e, int start, int length) {
    if (length > 0) {
        if (!e->hasSelectedText() || e->selectionStart() != start ||
            e->selectedText().size() != length)
            e->setSelection(start, length);
    } else if (e->cursorPosition() != start || e->hasSelectedText()) {
        e->setCursorPosition(start);
    }
}

namespace {

// A click into a text box reaches the screen (a date box fills today's date so).
constexpr MouseTraits kEntryMouse{.releaseClick = true, .dblClick = true};

// What a text box (or masked box) shares, whatever widget shows it.
class TextBoxViewBase : public EditView {
  public:
    TextBoxViewBase(forms::Control& c, ViewHost& host)
        : EditView(c, host, kEntryMouse), box_(static_cast<forms::TextBox&>(c)) {}
    bool TakesTyping() const override { return true; }
    // With Shift the caret keys select; the model leaves that to the edit field.
    bool WidgetMovesCaret(const QKeyEvent& e) const override {
        return (e.modifiers() & Qt::ShiftModifier) && IsCaretKey(e);
    }

  protected:
    void SetModelSelection(int start, int length) override {
        box_.SetSelStart(start);
        box_.SetSelLength(length);
    }
    EditState EditStateOf() const override {
        EditState s;
        s.locked = box_.Locked();
        s.canCopy = box_.SelLength() > 0 && box_.PasswordChar().empty();
        return s;
    }
    forms::TextBox& box_;
};

// A single-line text box or a masked box: a line edit. A masked box shows its display text,
// which changes with the focus, so it is brought up to date every time.
class LineEditView : public TextBoxViewBase {
  public:
    LineEditView(forms::Control& c, ViewHost& host, bool masked)
        : TextBoxViewBase(c, host), masked_(masked), edit_(new QLineEdit(host.Client())) {
        edit_->setContextMenuPolicy(Qt::CustomContextMenu);
        edit_->setAcceptDrops(false);
        SetWidget(edit_);
        FollowSelection(edit_);
    }

  protected:
    bool SyncsEveryTime() const override { return masked_; }
    void Apply() override {
        SetColors(edit_, box_, true);
        const QString text =
            masked_ ? Q(static_cast<forms::MaskedBox&>(box_).DisplayText()) : Q(box_.Text());
        if (edit_->text() != text) edit_->setText(text);
        edit_->setEchoMode(box_.PasswordChar().empty() ? QLineEdit::Normal : QLineEdit::Password);
        edit_->setReadOnly(box_.Locked());
        edit_->setAlignment((box_.Alignment() == forms::Align::Right    ? Qt::AlignRight
                             : box_.Alignment() == forms::Align::Center ? Qt::AlignHCenter
                                                                        : Qt::AlignLeft) |
                            Qt::AlignVCenter);
        ShowSelection(edit_, box_.SelStart(), box_.SelLength());
    }

  private:
    bool masked_;
    QLineEdit* edit_;
};

// A multi-line text box. Positions of the model count a line break ("\r\n") as two characters,
// the widget's as one.
class MultiLineView : public TextBoxViewBase {
  public:
    MultiLineView(forms::Control& c, ViewHost& host)
        : TextBoxViewBase(c, host), edit_(new QPlainTextEdit(host.Client())) {
        edit_->setContextMenuPolicy(Qt::CustomContextMenu);
        edit_->setAcceptDrops(false);
        edit_->setTabChangesFocus(true);
        SetWidget(edit_);
        // Select-all leaves the caret where it is when it already stood at the end: the
        // selection has a signal of its own.
        auto follow = [this] {
            if (!Control() || !Host().Live()) return;
            const QTextCursor cur = edit_->textCursor();
            auto modelPos = [this](int pos) {
                return pos + edit_->document()->findBlock(pos).blockNumber();
            };
            const int a = modelPos(cur.selectionStart());
            const int b = modelPos(cur.selectionEnd());
            SetModelSelection(a, b - a);
        };
        QObject::connect(edit_, &QPlainTextEdit::cursorPositionChanged, edit_, follow);
        QObject::connect(edit_, &QPlainTextEdit::selectionChanged, edit_, follow);
        QObject::connect(edit_, &QWidget::customContextMenuRequested, edit_,
                         [this](const QPoint& pos) {
                             ShowEditMenu(edit_, edit_->viewport()->mapTo(edit_, pos));
                         });
    }

    // Up, Down and the page keys move between lines, which only the widget knows.
    bool WidgetMovesCaret(const QKeyEvent& e) const override {
        const int k = e.key();
        return TextBoxViewBase::WidgetMovesCaret(e) || k == Qt::Key_Up || k == Qt::Key_Down ||
               k == Qt::Key_PageUp || k == Qt::Key_PageDown;
    }

  protected:
    void Apply() override {
        SetColors(edit_, box_, true);
        const QString text = CrLfToLf(box_.Text());
        if (edit_->toPlainText() != text) edit_->setPlainText(text);
        edit_->setReadOnly(box_.Locked());
        edit_->setVerticalScrollBarPolicy((box_.ScrollBars() & 2) ? Qt::ScrollBarAlwaysOn
                                                                  : Qt::ScrollBarAsNeeded);
        const QString all = Q(box_.Text());
        auto toDoc = [&all](int pos) {
            int lineBreaks = 0;
            for (int i = 0; i < all.size() && i < pos; ++i)
                if (all[i] == QLatin1Char('\r')) ++lineBreaks;
            return pos - lineBreaks;
        };
        QTextCursor cur = edit_->textCursor();
        const int a = std::min(toDoc(box_.SelStart()), static_cast<int>(text.size()));
        const int b =
            std::min(toDoc(box_.SelStart() + box_.SelLength()), static_cast<int>(text.size()));
        // A selection the widget already shows keeps its caret end.
        if (cur.selectionStart() == a && cur.selectionEnd() == b) return;
        cur.setPosition(a);
        cur.setPosition(b, QTextCursor::KeepAnchor);
        edit_->setTextCursor(cur);
    }

  private:
    QPlainTextEdit* edit_;
};

}  // namespace

std::unique_ptr<ControlView> MakeTextBoxView(forms::Control& c, ViewHost& host) {
    if (static_cast<forms::TextBox&>(c).MultiLine())
        return std::make_unique<MultiLineView>(c, host);
    return std::make_unique<LineEditView>(c, host, false);
}

std::unique_ptr<ControlView> MakeMaskedBoxView(forms::Control& c, ViewHost& host) {
    return std::make_unique<LineEditView>(c, host, true);
}

}  // namespace kavorin::qt
