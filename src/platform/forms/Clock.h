#pragma once
// Time as the screens and their timers see it: a manual clock in tests, the real one otherwise.

#include <cstdint>

#include "platform/forms/DateTime.h"

namespace kavorin::forms {

class App;

class Clock {
  public:
    virtual ~Clock() = default;
    // The current local date and time ("today" of the screens).
    virtual DateTime Now() const = 0;
    // A monotonic count of milliseconds, the time base of the timers.
    virtual std::int64_t Millis() const = 0;
    // Called by the application object that owns the clock.
    virtual void Attach(App* app) { app_ = app; }

  protected:
    App* app_ = nullptr;
};

// The clock of the tests: time stands still until advance() moves it, firing every timer that
// falls due on the way, in the order of their due times.
class ManualClock : public Clock {
  public:
    explicit ManualClock(DateTime start = {2024, 3, 15, 10, 30, 0, 0}) : start_(start) {}
    DateTime Now() const override { return start_.AddMilliseconds(elapsed_); }
    std::int64_t Millis() const override { return elapsed_; }
    void advance(std::int64_t ms);
    // Moves the wall-clock date and time without running any timer.
    void SetNow(DateTime now) { start_ = now.AddMilliseconds(-elapsed_); }

  private:
    DateTime start_;
    std::int64_t elapsed_ = 0;
};

// The computer's clock: local time and a steady millisecond count.
class SystemClock : public Clock {
  public:
    DateTime Now() const override;
    std::int64_t Millis() const override;
};

}  // namespace kavorin::forms
