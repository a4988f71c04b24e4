#include "service_print/SampleBarcode.h"

#include "common/Code128.h"

namespace kavorin::service_print {

namespace {

constexpr int kHeight = 24;

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> SampleBarcodeBitmap() {
    // One entry per module: bars black, spaces white.
    std::vector<bool> black;
    bool bar = true;
    for (const int width : common::Code128Modules(common::Code128Values("123456"))) {
        black.insert(black.end(), static_cast<std::size_t>(width), bar);
        bar = !bar;
    }
    const auto width = static_cast<std::uint32_t>(black.size());
    const std::uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
    const std::uint32_t imageBytes = rowBytes * kHeight;
    std::vector<std::uint8_t> bmp{'B', 'M'};
    Put32(bmp, 54 + imageBytes);  // file size
    Put32(bmp, 0);
    Put32(bmp, 54);  // offset of the pixels
    Put32(bmp, 40);  // size of the information header
    Put32(bmp, width);
    Put32(bmp, kHeight);
    Put16(bmp, 1);   // planes
    Put16(bmp, 24);  // bits per pixel
    Put32(bmp, 0);   // no compression
    Put32(bmp, imageBytes);
    Put32(bmp, 2835);  // 72 dots per inch
    Put32(bmp, 2835);
    Put32(bmp, 0);
    Put32(bmp, 0);
    for (int row = 0; row < kHeight; ++row) {
        for (const bool b : black) bmp.insert(bmp.end(), 3, b ? 0 : 255);
        bmp.insert(bmp.end(), rowBytes - width * 3, 0);
    }
    return bmp;
}

}  // namespace kavorin::service_print
