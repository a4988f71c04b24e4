#pragma once
// The window of one screen: an adapter and a widget per control (ControlView.h), placed by its
// twips, synchronised with the model on demand, and the user's keys and focus handed to the
// model.

#include <QWidget>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/qt/ControlView.h"

class QMenuBar;
class QAction;

namespace kavorin::qt {

class QtFrontend;
class ClientArea;
class FocusMark;

class FormWindow : public QWidget, private ViewHost {
  public:
    FormWindow(QtFrontend& frontend, forms::Form& form);
    ~FormWindow() override;

    forms::Form* form() const { return form_; }
    // The screen goes away: forget it (the window is deleted later).
    void Detach();
    // Model to widgets.
    void Sync();
    QWidget* WidgetOf(const forms::Control& c) const;
    QWidget* Client() const override;
    // The window system has had it drawn at least once.
    bool Drawn() const { return drawn_; }
    // Draws it now, whole, when one of its menus closed over it since: the window system asks for
    // the part under the menu only a moment later, and what is drawn meanwhile (the menu bar) may
    // not cover it.
    void DrawUnderClosedMenu();

  protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    // ViewHost
    bool Live() const override { return form_ && !syncing_; }
    void Dispatch(const std::function<void()>& action) override;
    void Watch(QObject* inner) override { inner->installEventFilter(this); }
    void FocusMovedTo(QWidget* w) override;

    void Build();
    void ApplyWindow();
    void BuildMenus();
    // Alt with the key that types a bar entry's mnemonic on the Turkish keyboard opens it.
    void AddTurkishMnemonic(const std::string& caption, QAction* a);
    void SyncMenus();
    void SyncFocus();
    void TellPosition();
    // The shown window of the screen's opener, when the screen is a dialog over it.
    FormWindow* OwnerWindow() const;
    // Brings the window forward and makes it the active one (nothing offscreen).
    void BringForward();
    bool HandleKey(ControlView& v, QKeyEvent* e);
    bool drawn_ = false;
    bool menuClosed_ = false;
    ControlView* ViewOfWidget(QObject* o);

    QtFrontend& fe_;
    forms::Form* form_;
    ClientArea* client_ = nullptr;
    FocusMark* focusMark_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    std::vector<std::unique_ptr<ControlView>> views_;
    std::map<QObject*, std::size_t> byWidget_;
    std::map<const forms::Control*, QAction*> actions_;
    std::uint64_t formRevision_ = 0;
    const forms::Control* syncedFocus_ = nullptr;
    bool syncing_ = false;
    bool shownOnce_ = false;
    // Shown as a dialog over its opener's window.
    bool owned_ = false;
    // The screen's ShowCount when the window was last brought forward.
    std::uint64_t shownCount_ = 0;
    // The model's Left and Top (twips) the window was last placed at.
    QPoint placed_{-1, -1};
};

}  // namespace kavorin::qt
