// Labels, frames and progress bars: controls that show and take no typing.

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>

#include <utility>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/qt/ControlViews.h"
#include "platform/qt/Looks.h"

namespace kavorin::qt {
namespace {

class LabelView : public ControlView {
  public:
    LabelView(forms::Control& c, ViewHost& host)
        : ControlView(c, host, {.press = true, .releaseClick = true, .dblClick = true}),
          label_(new QLabel(host.Client())) {
        SetWidget(label_);
    }

  protected:
    // Whether the screen takes input decides how the label looks inside a disabled frame.
    bool SyncsEveryTime() const override {
        return Control() && Control()->Owner().Enabled() != screenEnabled_;
    }
    void Apply() override {
        const auto& l = static_cast<const forms::Label&>(*Control());
        screenEnabled_ = l.Owner().Enabled();
        label_->setText(l.UseMnemonic() ? StripMnemonic(l.Caption()) : WithLineBreaks(l.Caption()));
        label_->setTextFormat(Qt::PlainText);
        label_->setWordWrap(l.WordWrap());
        label_->setAlignment((l.Alignment() == forms::Align::Right    ? Qt::AlignRight
                              : l.Alignment() == forms::Align::Center ? Qt::AlignHCenter
                                                                      : Qt::AlignLeft) |
                             Qt::AlignTop);
        label_->setFrameShape(l.Border() ? QFrame::Box : QFrame::NoFrame);
        SetColors(label_, l, false);
        KeepColorsInDisabledFrame(l);
        label_->setAutoFillBackground(!l.Transparent() && !forms::IsSystemColor(l.BackColor()));
        // Where the label has the room, its text stands low enough that no accent is cut.
        const int rise = AccentRise(*label_);
        const int flags = l.WordWrap() ? Qt::TextWordWrap : 0;
        const int textHeight = label_->fontMetrics()
                                   .boundingRect(QRect(0, 0, label_->width(), 1 << 20), flags,
                                                 label_->text())
                                   .height();
        label_->setContentsMargins(0, label_->height() - textHeight >= rise ? rise : 0, 0, 0);
    }

  private:
    // A label takes no input: inside a frame disabled for the user (a technician's look at
    // another's record) a label of its own colours, a warning, keeps them and stays readable. It
    // greys with the rest while the screen waits for a dialog, or when it is disabled itself.
    void KeepColorsInDisabledFrame(const forms::Label& l) {
        QPalette pal = label_->palette();
        const QPalette desktop = QApplication::palette(label_);
        const bool keep = screenEnabled_ && l.Enabled();
        for (const auto& [role, own] :
             {std::pair{QPalette::Window, !forms::IsSystemColor(l.BackColor())},
              std::pair{QPalette::WindowText, !forms::IsSystemColor(l.ForeColor())}})
            pal.setColor(QPalette::Disabled, role,
                         keep && own ? pal.color(QPalette::Active, role)
                                     : desktop.color(QPalette::Disabled, role));
        label_->setPalette(pal);
    }

    QLabel* label_;
    bool screenEnabled_ = true;
};

class FrameView : public ControlView {
  public:
    FrameView(forms::Control& c, ViewHost& host)
        : ControlView(c, host, {.releaseClick = true}), box_(new QGroupBox(host.Client())) {
        SetWidget(box_);
    }

  protected:
    void Apply() override {
        const auto& f = static_cast<const forms::Frame&>(*Control());
        box_->setTitle(Q(f.Caption()));
        box_->setFlat(!f.Border());
        SetColors(box_, f, false);
        box_->setAutoFillBackground(!forms::IsSystemColor(f.BackColor()));
    }

  private:
    QGroupBox* box_;
};

class ProgressBarView : public ControlView {
  public:
    ProgressBarView(forms::Control& c, ViewHost& host)
        : ControlView(c, host), bar_(new QProgressBar(host.Client())) {
        SetWidget(bar_);
    }

  protected:
    void Apply() override {
        const auto& p = static_cast<const forms::ProgressBar&>(*Control());
        bar_->setRange(static_cast<int>(p.Min()), static_cast<int>(p.Max()));
        bar_->setValue(static_cast<int>(p.Value()));
        bar_->setTextVisible(false);
    }

  private:
    QProgressBar* bar_;
};

}  // namespace

std::unique_ptr<ControlView> MakeLabelView(forms::Control& c, ViewHost& host) {
    return std::make_unique<LabelView>(c, host);
}

std::unique_ptr<ControlView> MakeFrameView(forms::Control& c, ViewHost& host) {
    return std::make_unique<FrameView>(c, host);
}

std::unique_ptr<ControlView> MakeProgressBarView(forms::Control& c, ViewHost& host) {
    return std::make_unique<ProgressBarView>(c, host);
}

}  // namespace kavorin::qt
