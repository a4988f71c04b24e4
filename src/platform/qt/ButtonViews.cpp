// Command buttons, check boxes and option buttons.

#include <QCheckBox>
#include <QFontMetrics>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "platform/forms/Controls.h"
#include "platform/qt/ControlViews.h"
#include "platform/qt/Looks.h"

namespace kavorin::qt {
namespace {

// A button of any kind: a click by the user is a click of the model.
template <class Button>
class ButtonView : public ControlView {
  public:
    ButtonView(forms::Control& c, ViewHost& host)
        : ControlView(c, host), button_(new Button(host.Client())) {
        SetWidget(button_);
        forms::Control* control = &c;
        QObject::connect(button_, &Button::clicked, button_,
                         [this, control] { Run([control] { control->UserClick(); }); });
    }

  protected:
    Button* button_;
};

}  // namespace

QString WrapCaption(const QString& caption, const QFontMetrics& metrics, int width) {
    QStringList lines;
    for (const QString& line : caption.split(QLatin1Char('\n'))) {
        if (metrics.horizontalAdvance(line) <= width) {
            lines << line;
            continue;
        }
        QString current;
        for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString longer = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
            if (!current.isEmpty() && metrics.horizontalAdvance(longer) > width) {
                lines << current;
                current = word;
            } else {
                current = longer;
            }
        }
        lines << current;
    }
    return lines.join(QLatin1Char('\n'));
}

namespace {

// Enter and Space click through the model, not the widget as well. A caption wider than the
// button breaks between its words onto more lines, as a command button's caption does.
class CommandButtonView : public ButtonView<QPushButton> {
  public:
    using ButtonView::ButtonView;
    bool TakesTyping() const override { return true; }

  protected:
    void Apply() override {
        const auto& b = static_cast<const forms::CommandButton&>(*Control());
        const QStyle* style = button_->style();
        const int inside = button_->width() -
                           2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button_) +
                                style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button_));
        button_->setText(WrapCaption(WithLineBreaks(b.Caption()), button_->fontMetrics(), inside));
        const QPixmap pm = LoadPixmap(b.Picture());
        button_->setIcon(pm.isNull() ? QIcon() : QIcon(pm));
        if (!pm.isNull()) button_->setIconSize(button_->size() - QSize(6, 6));
        SetColors(button_, b, false);
    }
};

class CheckBoxView : public ButtonView<QCheckBox> {
  public:
    using ButtonView::ButtonView;

  protected:
    void Apply() override {
        const auto& b = static_cast<const forms::CheckBox&>(*Control());
        button_->setText(Q(b.Caption()));
        button_->setTristate(b.Value() == forms::vbGrayed);
        button_->setCheckState(b.Value() == forms::vbChecked  ? Qt::Checked
                               : b.Value() == forms::vbGrayed ? Qt::PartiallyChecked
                                                              : Qt::Unchecked);
        button_->setLayoutDirection(b.Alignment() == forms::Align::Right ? Qt::RightToLeft
                                                                         : Qt::LeftToRight);
        SetColors(button_, b, false);
        button_->setAutoFillBackground(!forms::IsSystemColor(b.BackColor()));
    }
};

// Option buttons of a container clear each other in the model, not in the widgets; the arrow
// keys and Space choose through the model too, which knows the group.
class OptionButtonView : public ButtonView<QRadioButton> {
  public:
    OptionButtonView(forms::Control& c, ViewHost& host) : ButtonView(c, host) {
        button_->setAutoExclusive(false);
    }
    bool TakesTyping() const override { return true; }

  protected:
    void Apply() override {
        const auto& b = static_cast<const forms::OptionButton&>(*Control());
        button_->setText(Q(b.Caption()));
        button_->setChecked(b.Value());
        SetColors(button_, b, false);
        button_->setAutoFillBackground(!forms::IsSystemColor(b.BackColor()));
    }
};

}  // namespace

std::unique_ptr<ControlView> MakeCommandButtonView(forms::Control& c, ViewHost& host) {
    return std::make_unique<CommandButtonView>(c, host);
}

std::unique_ptr<ControlView> MakeCheckBoxView(forms::Control& c, ViewHost& host) {
    return std::make_unique<CheckBoxView>(c, host);
}

std::unique_ptr<ControlView> MakeOptionButtonView(forms::Control& c, ViewHost& host) {
    return std::make_unique<OptionButtonView>(c, host);
}

}  // namespace kavorin::qt
