#pragma once
// The adapter of one control: it makes the control's widget, brings the widget up to the model's
// state and hands what the user does with it to the model. Each control kind has its own adapter
// (ControlViews.h); a window holds one per control.

#include <cstdint>
#include <functional>
#include <memory>

class QEvent;
class QKeyEvent;
class QObject;
class QPoint;
class QWidget;

namespace kavorin::forms {
class Control;
}

namespace kavorin::qt {

// What an adapter needs of the window that holds it.
class ViewHost {
  public:
    virtual ~ViewHost() = default;
    // The parent of new widgets: the window's client area.
    virtual QWidget* Client() const = 0;
    // The screen is there and the window is not bringing its widgets up to date: what the
    // widgets report now is the user's doing.
    virtual bool Live() const = 0;
    // Runs an action on the model, then what waits for it, then redraws every window.
    virtual void Dispatch(const std::function<void()>& action) = 0;
    // The window hears the keys, focus changes and mouse of an inner widget of a control (the
    // edit part of a combo box) as those of the control.
    virtual void Watch(QObject* inner) = 0;
    // Qt's focus went to a widget of the window by the user's doing (a click, Tab): the screen's
    // focus goes to its control now, as it would when the widget hears of it, so that what the
    // control left does on the model does not take the focus back.
    virtual void FocusMovedTo(QWidget* w) = 0;
};

// What the context menu of an entry field offers.
struct EditState {
    bool hasEdit = true;  // a drop-down list has no edit part
    bool locked = false;
    bool canCopy = false;  // a selection that may leave the field
};

// What a click of the mouse on the control does besides the widget's own reaction.
struct MouseTraits {
    bool press = false;         // MouseDown with the button and place
    bool releaseClick = false;  // a left button released over it: MouseUp, then Click
    bool dblClick = false;      // DblClick
};

class ControlView {
  public:
    ControlView(forms::Control& c, ViewHost& host, MouseTraits mouse = {})
        : control_(&c), host_(host), mouse_(mouse) {}
    virtual ~ControlView();
    ControlView(const ControlView&) = delete;
    ControlView& operator=(const ControlView&) = delete;

    forms::Control* Control() const { return control_; }
    QWidget* Widget() const { return widget_; }

    // Brings the widget up to the model's state when the control changed since the last time
    // (some kinds every time).
    void Sync();
    // The screen goes away: the adapter forgets its control.
    virtual void Detach() { control_ = nullptr; }

    // Keys. A kind that takes typing itself gets every key through the model (the widget sees
    // none but copy and select-all); an entry field also copies, cuts and pastes through it.
    virtual bool TakesTyping() const { return false; }
    virtual bool IsEntryField() const { return false; }
    // A key the widget keeps for itself (a combo box opens its list with F4).
    virtual bool LeavesKeyToWidget(const QKeyEvent& e) const { return false; }
    // A key the widget acts on too once the model has seen it: a caret move or a selection that
    // the model leaves to the edit field, which reports where the caret went.
    virtual bool WidgetMovesCaret(const QKeyEvent& e) const { return false; }
    // What the user typed and the widget keeps until it is whole goes to the control, before a
    // key that leaves it or acts on it (Tab, Enter) reaches the screen. False when the control
    // refused it: the key goes no further and the focus stays.
    virtual bool CommitTyped() { return true; }

    // An event of the widget (or an inner part) besides keys and focus: true when it is taken.
    virtual bool Event(QObject* watched, QEvent* e);

  protected:
    void SetWidget(QWidget* w) { widget_ = w; }
    ViewHost& Host() const { return host_; }
    // Runs a user's action on the model when the window is live.
    void Run(const std::function<void()>& action) const;
    // Every change of the model shows again, not only those that touched the control.
    virtual bool SyncsEveryTime() const { return false; }
    // The kind's own part of bringing the widget up to date (place, visibility, font and tooltip
    // are done).
    virtual void Apply() = 0;
    // The context menu of an entry field: cut, copy and paste through the model, select all.
    virtual EditState EditStateOf() const { return {}; }
    void ShowEditMenu(QWidget* w, const QPoint& pos);

  private:
    forms::Control* control_;
    ViewHost& host_;
    MouseTraits mouse_;
    QWidget* widget_ = nullptr;
    std::uint64_t revision_ = 0;
};

// The adapter of a control's kind; nullptr for kinds without a widget (menus, timers).
std::unique_ptr<ControlView> MakeControlView(forms::Control& c, ViewHost& host);

}  // namespace kavorin::qt
