#pragma once
// Widgets of the front end that draw what the model holds themselves.

#include <QWidget>

#include <functional>

#include "platform/forms/Form.h"

class QPainter;

namespace kavorin::qt {

// The client area of a window: background colour and picture (drawn at its own size).
class ClientArea : public QWidget {
  public:
    ClientArea(forms::Form& form, QWidget* parent) : QWidget(parent), form_(&form) {}
    void Detach() { form_ = nullptr; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    forms::Form* form_;
};

// The frame around the control that has the focus, over it in the highlight colour: the styles
// mark focus on some kinds only (not on a drop-down list, a picture box or a grid), and a
// workshop user must see on every control where a key goes.
class FocusMark : public QWidget {
  public:
    explicit FocusMark(QWidget* parent);
    // Around a widget (in the widget's parent), or hidden for none.
    void Follow(QWidget* w);
    static constexpr int kMargin = 2;

  protected:
    void paintEvent(QPaintEvent*) override;
};

// A widget drawn by its adapter (picture boxes, images, status bars, charts).
class PaintBox : public QWidget {
  public:
    using Painter = std::function<void(QPainter&, const QRect&)>;
    PaintBox(Painter paint, QWidget* parent) : QWidget(parent), paint_(std::move(paint)) {}
    // The control goes away: nothing is drawn any more.
    void Detach() { paint_ = nullptr; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    Painter paint_;
};

}  // namespace kavorin::qt
