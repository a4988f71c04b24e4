#pragma once
// The search symbol of the phrase pickers' top band: a magnifying glass over a window, on white,
// 840 x 720 twips, standing left of the search label and box.

#include "platform/forms/Types.h"

namespace kavorin::intake {

forms::Picture SearchSymbolPicture();

}  // namespace kavorin::intake
