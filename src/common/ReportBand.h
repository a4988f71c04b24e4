#pragma once
// The red title band of the report screens.

#include "platform/forms/Controls.h"

namespace kavorin::common {

// The band in red with its title and its row count in bold white (the count on the right), and
// the white frame of the report's choices inside it.
void StyleReportBand(forms::Frame& band, forms::Label& title, forms::Label& count,
                     forms::Frame& choices);

}  // namespace kavorin::common
