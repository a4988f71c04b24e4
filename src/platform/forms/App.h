#pragma once
// The application object: the screen registry, the program-wide values, the clock and timers,
// the dialog service and the other platform services.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/forms/Clock.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/forms/Globals.h"

namespace kavorin::forms {

class Timer;

// What the front end hears from the model.
class AppObserver {
  public:
    virtual ~AppObserver() = default;
    // A screen was created and its Form_Load has run.
    virtual void FormLoaded(Form&) {}
    // A screen is about to be destroyed; drop everything that points into it.
    virtual void FormDestroying(Form&) {}
    // The set of running timers or their due times changed.
    virtual void TimersChanged() {}
    // A handler asks for pending window work to run (DoEvents).
    virtual void DoEvents() {}
    // What the user clicked or typed while a handler kept the program busy is dropped, not run
    // after it (the busy window takes no input).
    virtual void DropPendingInput() {}
    // A screen asked the program to end.
    virtual void QuitRequested() {}
    // Work was added to run while the program waits for input (App::AddIdleWork).
    virtual void IdleWorkAdded() {}
};

// A wait the user sees (a password checked for 2-3 seconds): for its lifetime the window shows
// the busy cursor and takes no input; it is drawn so before the work starts, and the clicks and
// keys that came meanwhile are dropped when it ends, so that a second click on the save does not
// run it again.
class BusyWindow {
  public:
    explicit BusyWindow(Form& form);
    ~BusyWindow();
    BusyWindow(const BusyWindow&) = delete;
    BusyWindow& operator=(const BusyWindow&) = delete;

  private:
    Form& form_;
    MousePointer pointer_;
    bool enabled_;
};

struct TextSize {
    int width = 0;   // twips
    int height = 0;  // twips
};

class App {
  public:
    App(std::unique_ptr<Clock> clock, std::unique_ptr<Dialogs> dialogs);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The one instance of a screen; creates it and runs its Form_Load on the first touch (and
    // again after it was unloaded). F needs a constructor F(App&).
    template <class F>
    F& Screen() {
        static_assert(std::is_base_of_v<Form, F>);
        if (Form* f = FindLive(typeid(F))) return static_cast<F&>(*f);
        auto form = std::make_unique<F>(*this);
        F& ref = *form;
        Adopt(typeid(F), std::move(form));
        return ref;
    }
    // The screen when it is loaded, without loading it.
    template <class F>
    F* IfLoaded() {
        return static_cast<F*>(FindLive(typeid(F)));
    }
    template <class F>
    bool IsLoaded() const {
        return FindLive(typeid(F)) != nullptr;
    }
    // Loaded screens in the order of loading.
    std::vector<Form*> LoadedForms() const;
    Form* FindForm(std::string_view name) const;
    // The window that has the focus: the screen shown or activated last that is still shown.
    Form* ActiveForm() const;
    void Activate(Form& f);

    ProgramGlobals& Globals() { return globals_; }
    const ProgramGlobals& Globals() const { return globals_; }
    Clock& GetClock() { return *clock_; }
    Dialogs& GetDialogs() { return *dialogs_; }
    DateTime Now() const { return clock_->Now(); }

    // Message box: style = buttons + icon + default button; an empty title is gAppTitle.
    int MsgBox(std::string_view text, int style = 0, std::string_view title = {});

    // Sends a key to the screen that has the focus, after the running handler returns (as a
    // key typed on the keyboard would arrive).
    void SendKey(int keyCode, int shift = 0);
    // Runs what waits for the running handler to return: sent keys, then unloads. Called by the
    // front end after each event and by the clock after each timer.
    void ProcessPending();
    void ProcessPendingUnloads();
    // Lets pending window work run (the front end repaints); nothing to do headless.
    void DoEvents();
    // Drops the clicks and keys that arrived while a handler kept the program busy.
    void DropPendingInput();
    // Ends the program: unloads every screen (their Form_Unload runs, cancels are ignored).
    void Quit();
    bool QuitRequested() const { return quit_; }

    // Other platform services, keyed by their interface type.
    template <class I>
    void SetService(std::unique_ptr<I> service) {
        services_[std::type_index(typeid(I))] = std::shared_ptr<void>(std::move(service));
    }
    template <class I>
    I* FindService() const {
        auto it = services_.find(std::type_index(typeid(I)));
        return it == services_.end() ? nullptr : static_cast<I*>(it->second.get());
    }
    template <class I>
    I& Service() const {
        if (I* s = FindService<I>()) return *s;
        throw std::logic_error(std::string("service not set: ") + typeid(I).name());
    }

    // Turns a raw text into its display form for a format such as "0.00" (masked boxes). The
    // regional layer installs the real one; the default returns the text unchanged.
    using DisplayFormatter =
        std::function<std::string(std::string_view text, std::string_view format)>;
    void SetDisplayFormatter(DisplayFormatter f) { formatter_ = std::move(f); }
    std::string FormatForDisplay(std::string_view text, std::string_view format) const;
    // Measures one line of text; the front end installs real metrics, the default estimates.
    using TextMeasurer = std::function<TextSize(const FontInfo&, std::string_view)>;
    void SetTextMeasurer(TextMeasurer m) { measurer_ = std::move(m); }
    TextSize MeasureText(const FontInfo& font, std::string_view text) const;

    // Marks a running handler: sent keys and unloads wait until the outermost one returns.
    class HandlerScope {
      public:
        explicit HandlerScope(App& app) : app_(app) { ++app_.busy_; }
        ~HandlerScope() { --app_.busy_; }
        HandlerScope(const HandlerScope&) = delete;
        HandlerScope& operator=(const HandlerScope&) = delete;

      private:
        App& app_;
    };
    bool InHandler() const { return busy_ > 0; }
    // True while a message box waits for the user (handlers run under it, e.g. timers).
    bool MessageBoxOpen() const { return messageBoxes_ > 0; }

    void SetObserver(AppObserver* o) { observer_ = o; }
    AppObserver* Observer() const { return observer_; }

    // Timers (used by Timer and the clocks).
    std::optional<std::int64_t> NextTimerDue() const;
    // Fires every armed timer and every call (After) that is due at the clock's current time,
    // earliest first.
    void RunDueTimers();
    // Runs `call` once, on the program's own thread, when `ms` milliseconds of the clock have
    // passed: the timer of work that belongs to no screen (the watch of an outside program).
    // Calls still waiting when the program ends are dropped.
    void After(std::int64_t ms, std::function<void()> call);

    // Work done in pieces while the program waits for input (the rest of a long list is read
    // so). A step does one short piece and returns whether more remains. The front end runs
    // the steps when its event queue is empty; headless, they run only when asked.
    void AddIdleWork(std::function<bool()> step);
    bool HasIdleWork() const { return !idle_.empty(); }
    // Runs one step of the oldest work; returns whether any work remains.
    bool RunIdleWork();

  private:
    friend class Timer;
    friend class Form;
    struct Entry {
        std::type_index type;
        std::unique_ptr<Form> form;
    };
    Form* FindLive(const std::type_info& t) const;
    void Adopt(const std::type_info& t, std::unique_ptr<Form> form);
    void MarkUnloaded(Form& f);
    void FormHidden(Form& f);
    void TimerArmed(Timer& t);
    void TimerDisarmed(Timer& t);
    void NotifyTimers();

    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Dialogs> dialogs_;
    ProgramGlobals globals_;
    std::vector<Entry> forms_;
    std::vector<std::unique_ptr<Form>> unloaded_;
    std::vector<Form*> activation_;
    std::vector<Timer*> timers_;
    std::uint64_t timerSeq_ = 0;
    struct Call {
        std::int64_t due;
        std::uint64_t seq;
        std::function<void()> run;
    };
    std::vector<Call> calls_;
    struct SentKey {
        int code;
        int shift;
    };
    std::deque<SentKey> keys_;
    std::deque<std::function<bool()>> idle_;
    std::map<std::type_index, std::shared_ptr<void>> services_;
    DisplayFormatter formatter_;
    TextMeasurer measurer_;
    AppObserver* observer_ = nullptr;
    bool quit_ = false;
    int busy_ = 0;
    int messageBoxes_ = 0;
};

}  // namespace kavorin::forms
