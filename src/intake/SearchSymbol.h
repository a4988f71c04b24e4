#pragma once
// The search symbol of the phrase pickers' top band: a magnifying glass over a window, on white,
// at the left of a picture as wide as the band's picture box.

#include "platform/forms/Types.h"

namespace kavorin::intake {

forms::Picture SearchSymbolPicture();

}  // namespace kavorin::intake
