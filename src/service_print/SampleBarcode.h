#pragma once
// The picture of a sample barcode for the label preview: the Code 128 symbol of "123456" as a
// black and white bitmap (BMP file bytes), one pixel per module.

#include <cstdint>
#include <vector>

namespace kavorin::service_print {

std::vector<std::uint8_t> SampleBarcodeBitmap();

}  // namespace kavorin::service_print
