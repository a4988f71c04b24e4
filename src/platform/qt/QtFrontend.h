#pragma once
// The Qt front end: one window per loaded screen, kept in step with the model both ways, and a
// QTimer that drives the model's timers on the real clock.

#include <functional>
#include <map>
#include <memory>

#include "platform/forms/App.h"

class QTimer;
class QTranslator;

namespace kavorin::qt {

class FormWindow;

class QtFrontend : public forms::AppObserver {
  public:
    // Attaches to the application (observer, text metrics) and opens windows for loaded screens.
    explicit QtFrontend(forms::App& app);
    ~QtFrontend() override;
    QtFrontend(const QtFrontend&) = delete;
    QtFrontend& operator=(const QtFrontend&) = delete;

    forms::App& app() const { return app_; }
    // Runs one user action or timer on the model, then what waits for it, then redraws.
    void Dispatch(const std::function<void()>& action);
    // Brings every window up to the model's state.
    void SyncAll();
    // The window of a screen (made on demand).
    FormWindow& WindowOf(forms::Form& form);
    // The window of a screen when it has one.
    FormWindow* FindWindow(const forms::Form& form) const;
    // Activates the window of the screen that the model holds active.
    void ActivateActiveForm();
    // Ends the event loop when no screen is left.
    bool quitWhenEmpty = true;

    void FormLoaded(forms::Form& form) override;
    void FormDestroying(forms::Form& form) override;
    void TimersChanged() override;
    void DoEvents() override;
    void DropPendingInput() override;
    void QuitRequested() override;
    void IdleWorkAdded() override;

  private:
    void ArmTimer();
    // The busy cursor over every window while a screen shows it (the work of a handler).
    void ShowBusy(bool busy);
    forms::App& app_;
    std::map<const forms::Form*, std::unique_ptr<FormWindow>> windows_;
    std::unique_ptr<QTimer> timer_;
    // Runs the model's idle work, one piece each time the event queue is empty.
    std::unique_ptr<QTimer> idle_;
    // Qt's own texts (file dialogs, context menus of its widgets) in Turkish.
    std::unique_ptr<QTranslator> translator_;
    bool syncing_ = false;
    bool busy_ = false;
};

}  // namespace kavorin::qt
