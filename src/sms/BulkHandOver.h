#pragma once
// How a recipient list opens the bulk sender: it hands over itself (the sender copies its grid
// and tells it about a completed run) and its caller code ("147" or "148").

#include <string>

#include "program/HandOver.h"

namespace kavorin::sms {

class RecipientList;

struct BulkHandOver {
    program::ScreenRef<RecipientList> opener;
    std::string callerCode;
};

}  // namespace kavorin::sms
