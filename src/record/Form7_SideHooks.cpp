// The record screen's spare-device hand-over. Until it is built here, the one-shot step only
// switches its timer off.

#include "record/Form7.h"

namespace kavorin::record {

void Form7::ApplySpareDeviceHandover() {
    Timer7.SetEnabled(false);
}

}  // namespace kavorin::record
