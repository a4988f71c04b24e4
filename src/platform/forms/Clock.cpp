/*
 * Steps manual time forward through the attached application's timers, and reads the computer's
 * local wall-clock time and a steady millisecond count. ManualClock::advance runs due timers one
 * due time at a time, then lets the application process pending work once.
 */
#include "platform/forms/Clock.h"

#include <chrono>
#include <ctime>

#include "platform/forms/App.h"

namespace kavorin::forms {

void ManualClock::advance(std::int64_t ms) {
    // A negative step counts as zero, so time never runs backwards.
    const std::int64_t target = elapsed_ + (ms > 0 ? ms : 0);
    while (app_) {
        const auto due = app_->NextTimerDue();
        if (!due || *due > target) break;
        // The clock stands at each due time while its timers run; a timer already overdue runs at
        // the current time. E.g. at 0, advance(250) with a timer due at 100: elapsed becomes 100,
        // it runs, then 250.
        if (*due > elapsed_) elapsed_ = *due;
        app_->RunDueTimers();
    }
    elapsed_ = target;
    if (app_) app_->ProcessPending();
}

DateTime SystemClock::Now() const {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // Taken from the same instant as t, so these are the milliseconds within that second.
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,       local.tm_hour,
            local.tm_min,         local.tm_sec,     static_cast<int>(ms)};
}

std::int64_t SystemClock::Millis() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace kavorin::forms
