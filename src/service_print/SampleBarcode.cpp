/*
 * Builds the bitmap column by column from the module widths of the Code 128 symbol.
 */
#include "service_print/SampleBarcode.h"

#include "common/Code128.h"
#include "platform/forms/Bitmap.h"

namespace kavorin::service_print {

namespace {

constexpr int kHeight = 24;

}  // namespace

std::vector<std::uint8_t> SampleBarcodeBitmap() {
    // One entry per module: bars black, spaces white.
    std::vector<bool> black;
    bool bar = true;
    for (const int width : common::Code128Modules(common::Code128Values("123456"))) {
        black.insert(black.end(), static_cast<std::size_t>(width), bar);
        // The modules alternate, starting with a bar.
        bar = !bar;
    }
    // The y argument is ignored, so all 24 rows are the same.
    return forms::BitmapBytes(static_cast<int>(black.size()), kHeight, [&](int x, int) {
        return black[static_cast<std::size_t>(x)] ? forms::vbBlack : forms::vbWhite;
    });
}

}  // namespace kavorin::service_print
