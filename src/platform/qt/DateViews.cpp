// Date pickers and month calendars.

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QTextCharFormat>

#include "platform/forms/Controls.h"
#include "platform/qt/ControlViews.h"
#include "platform/qt/Looks.h"

namespace kavorin::qt {
namespace {

// A date edit with the "no value" check box at the left of its text, as the picker shows it when
// it may stay empty.
class PickerEdit : public QDateTimeEdit {
  public:
    explicit PickerEdit(QWidget* parent) : QDateTimeEdit(parent), check_(new QCheckBox(this)) {
        check_->setFocusPolicy(Qt::NoFocus);  // the picker keeps the focus; Space turns it over
        check_->hide();
        lineEdit()->installEventFilter(this);
    }
    QCheckBox* Check() const { return check_; }
    // A key that types into the date is being taken: the date it passes through is not yet the
    // one typed.
    bool Typing() const { return typing_; }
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

  protected:
    // A separator typed after a day or a month of two digits, which moved on to the next part by
    // itself: the one already passed ("01.01.2025" as "01012025"), not a step over the next part.
    void keyPressEvent(QKeyEvent* e) override {
        const QString typed = e->text();
        const QLineEdit* line = lineEdit();
        // A key that types goes into a part of the date: the part under the caret that a click
        // left, or the first part when the whole date is selected (Ctrl+A), as it does when the
        // picker is reached with Tab. Typed at a bare caret or over the whole text, the edit
        // would refuse it and keep the date it showed.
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
        typing_ = typing;
        QDateTimeEdit::keyPressEvent(e);
        typing_ = false;
        // The key made the date whole (its year's last digit, or a day or month that moved on to
        // the next part): it counts, as a picker's part does when it is typed.
        if (typing && Whole()) interpretText();
    }

    // Entered with the keyboard, by the program or with its window activated again, the picker
    // has its day selected, so that typed digits replace it at once (a click picks its own part).
    void focusInEvent(QFocusEvent* e) override {
        QDateTimeEdit::focusInEvent(e);
        if (e->reason() == Qt::MouseFocusReason || e->reason() == Qt::PopupFocusReason) return;
        if (!lineEdit()->hasSelectedText()) setSelectedSection(sectionAt(0));
    }

    // A click in the text leaves a bare caret in one of the parts.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == lineEdit() && e->type() == QEvent::MouseButtonPress) clicked_ = true;
        return QDateTimeEdit::eventFilter(watched, e);
    }

  private:
    // Every part of the date typed in full: the text as long as its format, and a date.
    bool Whole() const {
        const QString text = lineEdit()->text();
        return text.size() == displayFormat().size() &&
               locale().toDateTime(text, displayFormat()).isValid();
    }

    QCheckBox* check_;
    bool typing_ = false;
    bool clicked_ = false;
};

class DatePickerView : public ControlView {
  public:
    DatePickerView(forms::Control& c, ViewHost& host)
        : ControlView(c, host),
          model_(static_cast<forms::DatePicker&>(c)),
          edit_(new PickerEdit(host.Client())) {
        SetWidget(edit_);
        // A typed date counts when it is whole (PickerEdit), or with Tab, Enter or the box left:
        // a year typed digit by digit passes through years such as 2 and 202, and a screen that
        // keeps its range in order would move the other date of the range to them. A pick in the
        // calendar or an arrow key counts at once.
        edit_->setKeyboardTracking(false);
        forms::DatePicker* dp = &model_;
        QObject::connect(edit_->Check(), &QCheckBox::clicked, edit_,
                         [this, dp](bool on) { Run([dp, on] { dp->UserSetChecked(on); }); });
        QObject::connect(edit_, &QDateTimeEdit::dateTimeChanged, edit_,
                         [this, dp](const QDateTime& t) {
                             if (edit_->Typing()) return;
                             const QDate date = t.date();
                             const QTime time = t.time();
                             Run([dp, date, time] { dp->UserSetValue(Picked(*dp, date, time)); });
                         });
    }

    // Tab or Enter: the date typed is read before the screen moves on (the box left with a click
    // reads it itself).
    void CommitTyped() override { edit_->interpretText(); }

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
        if (edit_->dateTime() != t) edit_->setDateTime(t);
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
