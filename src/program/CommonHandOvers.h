#pragma once
// The hand-overs of screens of later subsystems that the screens and the main screen of this
// build already open. The subsystem that builds such a screen takes its hand-over from here, and
// gives it a hand-over of its own when it needs more.

#include <string>

#include "program/HandOver.h"

namespace kavorin::program {

// A dialog that serves several screens and tells them apart by the caller code its opener gives
// ("1" the intake screen, "7" the record screen): the print dialog, the SMS windows, the customer
// and dealer finders.
struct CallerHandOver {
    ScreenRef<> opener;
    std::string callerCode;
    std::string gsm = {};  // the SMS windows: the mobile number to write to
};

// A screen that opens the automatic SMS window after a save: told when the window has closed,
// whether a message was sent or not, so it takes its own next step.
class AutoSmsOpener {
  public:
    virtual void AutoSmsClosed() = 0;

  protected:
    ~AutoSmsOpener() = default;
};

// A list of the records in one status, opened from the main screen: its title and the status it
// lists, in place before its first query runs.
struct StatusListHandOver {
    std::string title;
    std::string status;
};

}  // namespace kavorin::program
