/*
 * Runs the screen registry and the event plumbing of the forms layer: it owns every loaded Form,
 * the keys sent from handlers, the one-shot calls and the armed Timers, and reports to the front
 * end through the optional AppObserver. Work that would disturb a running handler is deferred:
 * HandlerScope raises busy_, and while busy_ is above zero ProcessPending and
 * ProcessPendingUnloads do nothing, so keys and unloaded screens wait until the outermost handler
 * returns. Unloading moves a screen from forms_ to unloaded_, and the screen is destroyed only
 * after the observer hears FormDestroying. RunDueTimers merges timers and calls into one
 * earliest-first order by due time and sequence number.
 */
#include "platform/forms/App.h"

#include <algorithm>
#include <cmath>

#include "platform/forms/Controls.h"
#include "platform/forms/TextUtil.h"

namespace kavorin::forms {

App::App(std::unique_ptr<Clock> clock, std::unique_ptr<Dialogs> dialogs)
    : clock_(std::move(clock)), dialogs_(std::move(dialogs)) {
    clock_->Attach(this);
}

App::~App() {
    // Screens go first (their timers leave the list), newest first.
    observer_ = nullptr;
    calls_.clear();
    unloaded_.clear();
    while (!forms_.empty()) forms_.pop_back();
    // Detaching from the clock is the last step, after every screen and its timers are gone.
    clock_->Attach(nullptr);
}

Form* App::FindLive(const std::type_info& t) const {
    for (const Entry& e : forms_)
        if (e.type == std::type_index(t)) return e.form.get();
    return nullptr;
}

void App::Adopt(const std::type_info& t, std::unique_ptr<Form> form) {
    // The reference is taken before the unique_ptr moves into the vector.
    Form& f = *form;
    forms_.push_back(Entry{std::type_index(t), std::move(form)});
    // Load runs after the entry is in forms_, so a Screen<F>() call made during Form_Load finds
    // this screen instead of creating a second one; a screen that unloads itself during load is
    // not reported as loaded.
    f.RunLoad();
    if (observer_ && !f.IsUnloaded()) observer_->FormLoaded(f);
}

std::vector<Form*> App::LoadedForms() const {
    std::vector<Form*> out;
    for (const Entry& e : forms_) out.push_back(e.form.get());
    return out;
}

Form* App::FindForm(std::string_view name) const {
    for (const Entry& e : forms_)
        if (e.form->Name() == name) return e.form.get();
    return nullptr;
}

Form* App::ActiveForm() const {
    // Walks from the most recently activated screen back, skipping hidden and unloaded ones.
    for (auto it = activation_.rbegin(); it != activation_.rend(); ++it)
        if ((*it)->Visible() && !(*it)->IsUnloaded()) return *it;
    return nullptr;
}

void App::Activate(Form& f) {
    activation_.erase(std::remove(activation_.begin(), activation_.end(), &f), activation_.end());
    activation_.push_back(&f);
}

void App::FormHidden(Form& f) {
    activation_.erase(std::remove(activation_.begin(), activation_.end(), &f), activation_.end());
}

void App::MarkUnloaded(Form& f) {
    FormHidden(f);
    // The dialogs of a window that goes belong to the window it belonged to.
    for (const Entry& e : forms_)
        if (e.form->opener_ == &f)
            e.form->opener_ = f.opener_ != e.form.get() ? f.opener_ : nullptr;
    for (auto it = forms_.begin(); it != forms_.end(); ++it) {
        if (it->form.get() == &f) {
            // The Form object is moved rather than destroyed, so it stays alive until
            // ProcessPendingUnloads runs with no handler active.
            unloaded_.push_back(std::move(it->form));
            forms_.erase(it);
            break;
        }
    }
}

int App::MsgBox(std::string_view text, int style, std::string_view title) {
    MessageRequest r = MakeMessageRequest(std::string(text), style,
                                          title.empty() ? globals_.gAppTitle : std::string(title));
    // The counter is raised only while the dialog is open and is lowered even when the dialog
    // throws, so MessageBoxOpen stays correct.
    struct Open {
        int& count;
        explicit Open(int& c) : count(++c) {}
        ~Open() { --count; }
    } open(messageBoxes_);
    return static_cast<int>(dialogs_->MessageBox(r));
}

void App::SendKey(int keyCode, int shift) {
    keys_.push_back({keyCode, shift});
}

void App::ProcessPending() {
    if (busy_ > 0) return;
    // A key may start handlers that send more keys; a bound keeps a faulty loop from hanging.
    for (int guard = 0; !keys_.empty() && guard < 1000; ++guard) {
        // The key is taken off the queue before dispatch, so keys sent by its own handler join the
        // back. Each key goes to the screen active at that moment and is dropped when there is
        // none; keys left after the bound wait for the next call.
        const SentKey k = keys_.front();
        keys_.pop_front();
        if (Form* f = ActiveForm()) {
            // The key's handler counts as a running handler, so a nested ProcessPending inside it
            // returns at once.
            HandlerScope scope(*this);
            f->PressKey(k.code, k.shift);
        }
    }
    ProcessPendingUnloads();
}

void App::ProcessPendingUnloads() {
    if (busy_ > 0) return;
    while (!unloaded_.empty()) {
        // Screens are destroyed in the order they were unloaded, each after the observer has heard
        // FormDestroying.
        std::unique_ptr<Form> f = std::move(unloaded_.front());
        unloaded_.erase(unloaded_.begin());
        if (observer_) observer_->FormDestroying(*f);
        f.reset();
    }
}

void App::DoEvents() {
    if (observer_) observer_->DoEvents();
}

void App::DropPendingInput() {
    if (observer_) observer_->DropPendingInput();
}

BusyWindow::BusyWindow(Form& form)
    : form_(form), pointer_(form.MousePointer()), enabled_(form.Enabled()) {
    form_.SetMousePointer(MousePointer::Hourglass);
    form_.SetEnabled(false);
    form_.app().DoEvents();
}

BusyWindow::~BusyWindow() {
    // Input is dropped before the window is enabled again, so clicks queued during the wait never
    // reach it; a window that was disabled before stays disabled.
    form_.app().DropPendingInput();
    form_.SetMousePointer(pointer_);
    if (enabled_) form_.SetEnabled(true);
}

void App::Quit() {
    quit_ = true;
    // Newest first: each screen is hidden and marked unloaded, its timers are disarmed, and
    // MarkUnloaded takes it out of forms_, which ends the loop once every screen has been moved.
    while (!forms_.empty()) {
        Form& f = *forms_.back().form;
        f.unloaded_ = true;
        f.visible_ = false;
        f.focus_ = nullptr;
        for (Control* c : f.Controls())
            if (c->Kind() == ControlKind::Timer) static_cast<Timer*>(c)->Disarm();
        MarkUnloaded(f);
    }
    keys_.clear();
    calls_.clear();
    if (observer_) observer_->QuitRequested();
}

std::string App::FormatForDisplay(std::string_view text, std::string_view format) const {
    if (formatter_) return formatter_(text, format);
    return std::string(text);
}

TextSize App::MeasureText(const FontInfo& font, std::string_view s) const {
    if (measurer_) return measurer_(font, s);
    // An estimate: the average character of a proportional font is about half its size wide.
    const double em = font.size * 20.0;
    int lines = 1;
    int longest = 0;
    int current = 0;
    std::size_t pos = 0;
    while (pos < s.size()) {
        const char32_t cp = text::Next(s, pos);
        if (cp == U'\n') {
            ++lines;
            current = 0;
            continue;
        }
        // Carriage returns are not counted, so a CRLF is one line break.
        if (cp == U'\r') continue;
        longest = std::max(longest, ++current);
    }
    const double perChar = em * (font.bold ? 0.58 : 0.52);
    return {static_cast<int>(std::lround(longest * perChar)),
            static_cast<int>(std::lround(lines * em * 1.2))};
}

void App::TimerArmed(Timer& t) {
    // Every arming takes a new sequence number, so among timers due at the same time the one armed
    // earliest fires first; the list never holds a timer twice.
    t.seq_ = ++timerSeq_;
    if (std::find(timers_.begin(), timers_.end(), &t) == timers_.end()) timers_.push_back(&t);
    NotifyTimers();
}

void App::TimerDisarmed(Timer& t) {
    const auto before = timers_.size();
    timers_.erase(std::remove(timers_.begin(), timers_.end(), &t), timers_.end());
    // Observers are told only when a timer was actually removed.
    if (timers_.size() != before) NotifyTimers();
}

void App::NotifyTimers() {
    if (observer_) observer_->TimersChanged();
}

std::optional<std::int64_t> App::NextTimerDue() const {
    std::optional<std::int64_t> best;
    for (const Timer* t : timers_)
        if (t->armed_ && (!best || t->due_ < *best)) best = t->due_;
    // Calls are always included because they stay in calls_ only until they run.
    for (const Call& c : calls_)
        if (!best || c.due < *best) best = c.due;
    return best;
}

void App::RunDueTimers() {
    // The time is read once, so the loop stops when nothing is due at that instant, and work that
    // becomes due during the handlers waits for the next run.
    const std::int64_t now = clock_->Millis();
    for (;;) {
        Timer* next = nullptr;
        for (Timer* t : timers_) {
            // Timers of unloaded screens are skipped even while still armed.
            if (!t->armed_ || t->due_ > now || t->Owner().IsUnloaded()) continue;
            if (!next || t->due_ < next->due_ || (t->due_ == next->due_ && t->seq_ < next->seq_))
                next = t;
        }
        auto call = calls_.end();
        for (auto c = calls_.begin(); c != calls_.end(); ++c) {
            if (c->due > now) continue;
            if (call == calls_.end() || c->due < call->due ||
                (c->due == call->due && c->seq < call->seq))
                call = c;
        }
        // When a timer and a call are due at the same time, the lower sequence number goes first.
        const bool callFirst =
            call != calls_.end() && (!next || call->due < next->due_ ||
                                     (call->due == next->due_ && call->seq < next->seq_));
        if (callFirst) {
            // Taken out before it runs: a call may ask for another.
            const std::function<void()> run = std::move(call->run);
            calls_.erase(call);
            HandlerScope scope(*this);
            run();
        } else if (next) {
            // The timer is rescheduled from now before its handler runs, so a timer late by
            // several intervals fires once; a handler that disarms or re-arms it overrides this.
            next->due_ = now + next->interval_;
            next->seq_ = ++timerSeq_;
            HandlerScope scope(*this);
            if (next->OnTimer) next->OnTimer();
        } else {
            break;
        }
        // Keys and unloads left by each handler are handled before the next timer or call fires.
        ProcessPending();
    }
    NotifyTimers();
}

void App::After(std::int64_t ms, std::function<void()> call) {
    // A negative delay counts as zero, and the shared sequence counter orders calls among the
    // timers.
    calls_.push_back(
        {clock_->Millis() + std::max<std::int64_t>(ms, 0), ++timerSeq_, std::move(call)});
    NotifyTimers();
}

void App::AddIdleWork(std::function<bool()> step) {
    idle_.push_back(std::move(step));
    if (observer_) observer_->IdleWorkAdded();
}

bool App::RunIdleWork() {
    if (idle_.empty()) return false;
    // Taken out while it runs: a step may add work of its own.
    auto step = std::move(idle_.front());
    idle_.pop_front();
    // A step that reports more work goes back to the front, so the oldest work finishes before
    // later work gets a turn; work the step added runs after it.
    if (step()) idle_.push_front(std::move(step));
    return !idle_.empty();
}

}  // namespace kavorin::forms
