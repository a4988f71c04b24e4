// Date pickers and month calendars.

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextCharFormat>
#include <QWheelEvent>

#include <functional>
#include <optional>

#include "platform/forms/Controls.h"
#include "platform/forms/DateEntry.h"
#include "platform/qt/ControlViews.h"
#include "platform/qt/Looks.h"

namespace kavorin::qt {
namespace {

// A date edit with the "no value" check box at the left of its text, as the picker shows it when
// it may stay empty.
class PickerEdit : public QDateTimeEdit {
  public:
    // What the view does with a date typed as a date is typed (DateEntry), while the format shows
    // one: `key` takes a key (true: taken); `leave` makes the date typed count before the focus
    // goes, a click lands or the value is stepped.
    struct DateTyping {
        std::function<bool(QKeyEvent*)> key;
        std::function<void()> leave;
    };

    explicit PickerEdit(QWidget* parent) : QDateTimeEdit(parent), check_(new QCheckBox(this)) {
        check_->setFocusPolicy(Qt::NoFocus);  // the picker keeps the focus; Space turns it over
        check_->hide();
        lineEdit()->installEventFilter(this);
    }
    QCheckBox* Check() const { return check_; }
    QLineEdit* Line() const { return lineEdit(); }
    void SetTyping(DateTyping typing) { typing_ = std::move(typing); }
    // A key that types into the time is being taken: the time it passes through is not yet the
    // one typed.
    bool Typing() const { return qtTyping_; }
    // The text is a date being typed (DateEntry): the edit reads and corrects none of it, and a
    // read of its own (the focus gone) shows its value again.
    void SetEntering(bool v) { entering_ = v; }
    // Shows a text and its selection without the edit reading them.
    void ShowTyped(const QString& text, int selStart, int selLength) {
        QLineEdit* line = lineEdit();
        const QSignalBlocker block(line);
        if (line->text() != text) line->setText(text);
        if (selLength > 0)
            line->setSelection(selStart, selLength);
        else
            line->setCursorPosition(selStart);
    }
    // Shows the edit's value again, with its first part selected when it has the focus.
    void ShowValue() {
        {
            const QSignalBlocker block(lineEdit());
            lineEdit()->setText(textFromDateTime(dateTime()));
        }
        if (hasFocus()) setSelectedSection(sectionAt(0));
    }
    // Shows or hides the check box; the text moves right of it.
    void ShowCheck(bool show) {
        const QSize box = check_->sizeHint();
        if (show) {
            const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
            check_->setGeometry(frame + 2, (height() - box.height()) / 2, box.width(),
                                box.height());
        }
        check_->setVisible(show);
        lineEdit()->setTextMargins(show ? box.width() + 2 : 0, 0, 0, 0);
    }
    // A click left a bare caret in one of the parts; the next key typed begins there.
    bool Clicked() const { return clicked_; }
    void ClearClicked() { clicked_ = false; }

    QValidator::State validate(QString& input, int& pos) const override {
        return entering_ ? QValidator::Invalid : QDateTimeEdit::validate(input, pos);
    }
    void fixup(QString& input) const override {
        if (!entering_) QDateTimeEdit::fixup(input);
    }

  protected:
    // A time typed: Qt's parts. A separator typed after a part of two digits, which moved on to
    // the next part by itself, is the one already passed, not a step over the next part.
    void keyPressEvent(QKeyEvent* e) override {
        if (typing_.key && typing_.key(e)) {
            e->accept();
            return;
        }
        const QString typed = e->text();
        const QLineEdit* line = lineEdit();
        // A key that types goes into a part: the part under the caret that a click left, or the
        // first part when the whole text is selected (Ctrl+A), as it does when the picker is
        // reached with Tab.
        if (typed.size() == 1 && typed[0].isPrint()) {
            if (clicked_ && !line->hasSelectedText())
                setSelectedSection(currentSection());
            else if (line->hasSelectedText() && line->selectedText() == line->text())
                setSelectedSection(sectionAt(0));
        }
        clicked_ = false;
        const int start = line->selectionStart();
        if (typed.size() == 1 && !typed[0].isLetterOrNumber() && start > 0 &&
            line->text().at(start - 1) == typed[0] &&
            line->selectedText() == sectionText(currentSection())) {
            e->accept();
            return;
        }
        const bool typing = typed.size() == 1 && typed[0].isPrint();
        qtTyping_ = typing;
        QDateTimeEdit::keyPressEvent(e);
        qtTyping_ = false;
        // The key made the time whole: it counts, as a picker's part does when it is typed.
        if (typing && Whole()) interpretText();
    }

    // Entered with the keyboard, by the program or with its window activated again, the picker
    // has its first part selected, so that typed digits replace it at once (a click picks its own
    // part).
    void focusInEvent(QFocusEvent* e) override {
        QDateTimeEdit::focusInEvent(e);
        if (e->reason() == Qt::MouseFocusReason || e->reason() == Qt::PopupFocusReason) return;
        if (!lineEdit()->hasSelectedText()) setSelectedSection(sectionAt(0));
    }
    void focusOutEvent(QFocusEvent* e) override {
        Leave();
        QDateTimeEdit::focusOutEvent(e);
    }
    // The calendar's button and the wheel step the value: the date typed counts first.
    void mousePressEvent(QMouseEvent* e) override {
        Leave();
        QDateTimeEdit::mousePressEvent(e);
    }
    void wheelEvent(QWheelEvent* e) override {
        Leave();
        QDateTimeEdit::wheelEvent(e);
    }

    // A click in the text leaves a bare caret in one of the parts.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == lineEdit() && e->type() == QEvent::MouseButtonPress) {
            Leave();
            clicked_ = true;
        }
        return QDateTimeEdit::eventFilter(watched, e);
    }

  private:
    void Leave() {
        if (typing_.leave) typing_.leave();
    }
    // Every part of the time typed in full: the text as long as its format, and a time.
    bool Whole() const {
        const QString text = lineEdit()->text();
        return text.size() == displayFormat().size() &&
               locale().toDateTime(text, displayFormat()).isValid();
    }

    QCheckBox* check_;
    DateTyping typing_;
    bool qtTyping_ = false;
    bool clicked_ = false;
    bool entering_ = false;
};

bool IsModifierKey(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_AltGr || key == Qt::Key_Meta || key == Qt::Key_CapsLock ||
           key == Qt::Key_NumLock;
}

class DatePickerView : public ControlView {
  public:
    DatePickerView(forms::Control& c, ViewHost& host)
        : ControlView(c, host),
          model_(static_cast<forms::DatePicker&>(c)),
          edit_(new PickerEdit(host.Client())) {
        SetWidget(edit_);
        // A typed time counts when it is whole (PickerEdit), or with Tab, Enter or the box left:
        // an hour typed digit by digit passes through values that are not the one meant. A pick
        // in the calendar or an arrow key counts at once.
        edit_->setKeyboardTracking(false);
        edit_->SetTyping({[this](QKeyEvent* e) { return Key(e); }, [this] { Leave(); }});
        forms::DatePicker* dp = &model_;
        QObject::connect(edit_->Check(), &QCheckBox::clicked, edit_,
                         [this, dp](bool on) { Run([dp, on] { dp->UserSetChecked(on); }); });
        QObject::connect(edit_, &QDateTimeEdit::dateTimeChanged, edit_,
                         [this, dp](const QDateTime& t) {
                             if (edit_->Typing() || entry_) return;
                             const QDate date = t.date();
                             const QTime time = t.time();
                             Run([dp, date, time] { dp->UserSetValue(Picked(*dp, date, time)); });
                         });
    }

    // Tab or Enter: the date typed counts before the screen moves on (the box left with a click
    // makes it count itself); a date refused keeps the focus here.
    bool CommitTyped() override {
        if (TypesDates()) return Finish();
        edit_->interpretText();
        return true;
    }

  protected:
    void Apply() override {
        QString format;
        switch (model_.Format()) {
            case forms::DateFormat::ShortDate:
                format = QStringLiteral("dd.MM.yyyy");
                break;
            case forms::DateFormat::LongDate:
                format = QStringLiteral("d MMMM yyyy dddd");
                break;
            case forms::DateFormat::Time:
                format = QStringLiteral("HH:mm:ss");
                break;
            case forms::DateFormat::Custom:
                format = Q(model_.CustomFormat());
                break;
        }
        // Set again, the format would put the caret back to the start of a date being typed.
        if (edit_->displayFormat() != format) edit_->setDisplayFormat(format);
        edit_->setCalendarPopup(model_.Format() != forms::DateFormat::Time);
        const auto& v = model_.Value();
        const QDateTime t(QDate(v.year, v.month, v.day), QTime(v.hour, v.minute, v.second));
        // A date being typed keeps its text: the value it has counted so far shows when it is done.
        if (!entry_ && edit_->dateTime() != t) edit_->setDateTime(t);
        // No value: the box cleared and the date greyed, as the picker shows an empty value.
        edit_->ShowCheck(model_.ShowCheckBox());
        edit_->Check()->setChecked(!model_.IsNull());
        if (model_.ShowCheckBox()) {
            QPalette pal = edit_->palette();
            pal.setColor(
                QPalette::Text,
                QApplication::palette().color(
                    model_.IsNull() ? QPalette::Disabled : QPalette::Active, QPalette::Text));
            edit_->setPalette(pal);
        }
    }

  private:
    // A short date is typed as DateEntry reads it; a time (or another format) as the edit does.
    bool TypesDates() const { return model_.Format() == forms::DateFormat::ShortDate; }

    // Where typing begins: the part a click left the caret in or that is selected; the day when
    // the whole date is selected.
    forms::DatePart StartPart() const {
        const QLineEdit* line = edit_->Line();
        if (line->hasSelectedText() && line->selectedText() == line->text())
            return forms::DatePart::Day;
        switch (edit_->currentSectionIndex()) {
            case 1:
                return forms::DatePart::Month;
            case 2:
                return forms::DatePart::Year;
            default:
                return forms::DatePart::Day;
        }
    }

    // The edit shows the date being typed as the entry last showed it (no click or caret key
    // moved it since).
    bool ShowsEntry() const {
        const QLineEdit* line = edit_->Line();
        const bool selected = line->hasSelectedText();
        return line->text() == Q(entry_->Text()) &&
               (selected ? line->selectionStart() : line->cursorPosition()) == entry_->SelStart() &&
               (selected ? static_cast<int>(line->selectedText().size()) : 0) ==
                   entry_->SelLength();
    }

    void ShowEntry() {
        edit_->SetEntering(true);
        edit_->ShowTyped(Q(entry_->Text()), entry_->SelStart(), entry_->SelLength());
    }

    // A key of a date being typed: digits and separators go into the date (others typed are
    // dropped), Backspace takes the last one back; any other key lets the date typed count first.
    bool Key(QKeyEvent* e) {
        if (!TypesDates() || !Host().Live()) return false;
        const int key = e->key();
        const QString text = e->text();
        if (IsModifierKey(key)) return false;
        if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
            if (entry_ && entry_->Erase()) ShowEntry();
            return true;
        }
        if (text.size() != 1 || !text[0].isPrint()) return entry_ && !Finish();
        if (entry_ && !ShowsEntry() && !Finish()) return true;
        if (!entry_) entry_.emplace(model_.Value(), StartPart());
        edit_->ClearClicked();
        if (!entry_->Type(text[0].unicode())) return true;
        ShowEntry();
        // A date typed to its year's end counts at once, or is refused. A part typed alone counts
        // when the picker is left: a screen that moves on when its date changes would take the
        // focus away in the middle of a whole date.
        if (entry_->Done()) Finish();
        return true;
    }

    // The picker is left (a click elsewhere, the focus gone) while a date is typed: the screen's
    // focus goes where Qt's went, then the date counts.
    void Leave() {
        if (!entry_) return;
        if (QWidget* to = QApplication::focusWidget();
            to && to != edit_ && !edit_->isAncestorOf(to))
            Host().FocusMovedTo(to);
        Finish();
    }

    // The date typed counts, or is refused with the picker's message and its value shown again.
    // False when it is refused.
    bool Finish() {
        if (!entry_) return true;
        const forms::DateEntry entry = *entry_;
        entry_.reset();
        edit_->SetEntering(false);
        // The edit shows its value again before the screen hears of the date: a message box that
        // takes the focus away then finds nothing for the edit to read and correct.
        edit_->ShowValue();
        bool taken = true;
        if (!entry.Empty() && Host().Live()) {
            forms::DatePicker* dp = &model_;
            const auto date = entry.Date();
            const std::string shown = entry.Text();
            Host().Dispatch([&taken, dp, date, shown] { taken = dp->UserTypeDate(date, shown); });
        }
        edit_->ShowValue();
        return taken;
    }

    // The picker's value with what the user picked: the date unless it shows a time only, the
    // time when it shows one.
    static forms::DateTime Picked(const forms::DatePicker& dp, QDate date, QTime time) {
        forms::DateTime v = dp.Value();
        if (dp.Format() != forms::DateFormat::Time) {
            v.year = date.year();
            v.month = date.month();
            v.day = date.day();
        }
        if (dp.Format() == forms::DateFormat::Time || dp.Format() == forms::DateFormat::Custom) {
            v.hour = time.hour();
            v.minute = time.minute();
            v.second = time.second();
        }
        return v;
    }

    forms::DatePicker& model_;
    PickerEdit* edit_;
    std::optional<forms::DateEntry> entry_;
};

class MonthViewView : public ControlView {
  public:
    MonthViewView(forms::Control& c, ViewHost& host)
        : ControlView(c, host),
          model_(static_cast<forms::MonthView&>(c)),
          calendar_(new QCalendarWidget(host.Client())) {
        SetWidget(calendar_);
        // No week numbers, as a month calendar shows by default: the day names get the room.
        calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        // Day names a little smaller than the days, so "Cum" fits a narrow calendar.
        QTextCharFormat header = calendar_->headerTextFormat();
        QFont small = calendar_->font();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        header.setFont(small);
        calendar_->setHeaderTextFormat(header);
        forms::MonthView* mv = &model_;
        const auto pick = [this, mv](QDate d) {
            Run([mv, d] {
                mv->UserClickDate(forms::DateTime::Date(d.year(), d.month(), d.day()));
            });
        };
        QObject::connect(calendar_, &QCalendarWidget::clicked, calendar_, pick);
        // Enter on the day the arrow keys moved to picks it as a click does.
        QObject::connect(calendar_, &QCalendarWidget::activated, calendar_, pick);
    }

  protected:
    void Apply() override {
        const auto& v = model_.Value();
        calendar_->setSelectedDate(QDate(v.year, v.month, v.day));
    }

  private:
    forms::MonthView& model_;
    QCalendarWidget* calendar_;
};

}  // namespace

std::unique_ptr<ControlView> MakeDatePickerView(forms::Control& c, ViewHost& host) {
    return std::make_unique<DatePickerView>(c, host);
}

std::unique_ptr<ControlView> MakeMonthViewView(forms::Control& c, ViewHost& host) {
    return std::make_unique<MonthViewView>(c, host);
}

}  // namespace kavorin::qt
