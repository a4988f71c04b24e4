// Text boxes (single and multi-line) and masked boxes.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <algorithm>

#include "platform/forms/Controls.h"
#include "platform/qt/ControlViews.h"
#include "platform/qt/Looks.h"

namespace kavorin::qt {

void EditView::FollowSelection(QLineEdit* e) {
    QObject::connect(e, &QLineEdit::selectionChanged, e, [this, e] {
        if (!Control() || !Host().Live() || !e->hasSelectedText()) return;
        SetModelSelection(e->selectionStart(), static_cast<int>(e->selectedText().size()));
    });
    QObject::connect(e, &QLineEdit::cursorPositionChanged, e, [this, e](int, int pos) {
        if (!Control() || !Host().Live() || e->hasSelectedText()) return;
        SetModelSelection(pos, 0);
    });
    e->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(e, &QWidget::customContextMenuRequested, e,
                     [this, e](const QPoint& pos) { ShowEditMenu(e, pos); });
}

namespace {

constexpr MouseTraits kEntryMouse{.dblClick = true};

// What a text box (or masked box) shares, whatever widget shows it.
class TextBoxViewBase : public EditView {
  public:
    TextBoxViewBase(forms::Control& c, ViewHost& host)
        : EditView(c, host, kEntryMouse), box_(static_cast<forms::TextBox&>(c)) {}
    bool TakesTyping() const override { return true; }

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
        if (box_.SelLength() > 0)
            edit_->setSelection(box_.SelStart(), box_.SelLength());
        else if (edit_->cursorPosition() != box_.SelStart() || edit_->hasSelectedText())
            edit_->setCursorPosition(box_.SelStart());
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
        QObject::connect(edit_, &QPlainTextEdit::cursorPositionChanged, edit_, [this] {
            if (!Control() || !Host().Live()) return;
            const QTextCursor cur = edit_->textCursor();
            auto modelPos = [this](int pos) {
                return pos + edit_->document()->findBlock(pos).blockNumber();
            };
            const int a = modelPos(cur.selectionStart());
            const int b = modelPos(cur.selectionEnd());
            SetModelSelection(a, b - a);
        });
        QObject::connect(edit_, &QWidget::customContextMenuRequested, edit_,
                         [this](const QPoint& pos) {
                             ShowEditMenu(edit_, edit_->viewport()->mapTo(edit_, pos));
                         });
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
