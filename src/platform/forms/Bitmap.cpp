#include "platform/forms/Bitmap.h"

namespace kavorin::forms {

namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> BitmapBytes(int width, int height,
                                      const std::function<Color(int x, int y)>& colourAt) {
    const auto w = static_cast<std::uint32_t>(width);
    const auto h = static_cast<std::uint32_t>(height);
    const std::uint32_t rowBytes = (w * 3 + 3) / 4 * 4;
    const std::uint32_t imageBytes = rowBytes * h;
    std::vector<std::uint8_t> bmp{'B', 'M'};
    Put32(bmp, 54 + imageBytes);  // file size
    Put32(bmp, 0);
    Put32(bmp, 54);  // offset of the pixels
    Put32(bmp, 40);  // size of the information header
    Put32(bmp, w);
    Put32(bmp, h);
    Put16(bmp, 1);   // planes
    Put16(bmp, 24);  // bits per pixel
    Put32(bmp, 0);   // no compression
    Put32(bmp, imageBytes);
    Put32(bmp, 2835);  // 72 dots per inch
    Put32(bmp, 2835);
    Put32(bmp, 0);
    Put32(bmp, 0);
    // Rows from the bottom up, each pixel blue, green, red.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const Color c = colourAt(x, y);
            bmp.push_back(static_cast<std::uint8_t>((c >> 16) & 0xFF));
            bmp.push_back(static_cast<std::uint8_t>((c >> 8) & 0xFF));
            bmp.push_back(static_cast<std::uint8_t>(c & 0xFF));
        }
        bmp.insert(bmp.end(), rowBytes - w * 3, 0);
    }
    return bmp;
}

}  // namespace kavorin::forms
