#pragma once
// Pictures the program draws itself: a bitmap of plain colours, given pixel by pixel, as the
// bytes of a BMP file.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/forms/Types.h"

namespace kavorin::forms {

// The BMP file (24 bits a pixel, 72 dots per inch) of a width x height picture whose pixel at
// (x, y), counted from the top left, has the colour colourAt(x, y).
std::vector<std::uint8_t> BitmapBytes(int width, int height,
                                      const std::function<Color(int x, int y)>& colourAt);

}  // namespace kavorin::forms
