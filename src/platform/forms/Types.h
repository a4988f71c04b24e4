#pragma once
// Small value types shared by every control of the screen model.

#include <cstdint>
#include <string>
#include <vector>

namespace kavorin::forms {

// Colours are kept in the form designer's notation: &H00BBGGRR& for a plain colour, or a
// system colour with the high bit set (&H8000000F& is the button face).
using Color = std::uint32_t;

constexpr Color Rgb(int r, int g, int b) {
    return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr bool IsSystemColor(Color c) {
    return (c & 0x80000000u) != 0;
}

inline constexpr Color vbBlack = 0x000000;
inline constexpr Color vbWhite = 0xFFFFFF;
inline constexpr Color vbRed = 0x0000FF;
inline constexpr Color vbGreen = 0x00FF00;
inline constexpr Color vbBlue = 0xFF0000;
inline constexpr Color vbYellow = 0x00FFFF;
inline constexpr Color vbButtonFace = 0x8000000F;
inline constexpr Color vbButtonText = 0x80000012;
inline constexpr Color vbWindowBackground = 0x80000005;
inline constexpr Color vbWindowText = 0x80000008;
inline constexpr Color vbHighlight = 0x8000000D;
inline constexpr Color vbHighlightText = 0x8000000E;
inline constexpr Color vbInfoBackground = 0x80000018;
inline constexpr Color vbGrayText = 0x80000011;
inline constexpr Color vbApplicationWorkspace = 0x8000000C;

struct FontInfo {
    std::string name = "MS Sans Serif";
    double size = 8.25;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontInfo&) const = default;
};

// Horizontal alignment of a caption or a text (0 left, 1 right, 2 centre, as designed).
enum class Align { Left = 0, Right = 1, Center = 2 };

// A picture is a file path or the bytes of an image file (JPG, PNG, BMP, GIF); empty = none.
struct Picture {
    std::string path;
    std::vector<std::uint8_t> bytes;
    bool Empty() const { return path.empty() && bytes.empty(); }
    bool operator==(const Picture&) const = default;
};

enum class MousePointer { Default = 0, Arrow = 1, Hourglass = 11 };
inline constexpr MousePointer vbDefault = MousePointer::Default;
inline constexpr MousePointer vbHourglass = MousePointer::Hourglass;

// A rectangle in twips.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
    bool Intersects(const Rect& o) const {
        return left < o.right() && o.left < right() && top < o.bottom() && o.top < bottom();
    }
    bool Contains(int x, int y) const {
        return x >= left && x <= right() && y >= top && y <= bottom();
    }
    bool operator==(const Rect&) const = default;
};

inline constexpr int kTwipsPerInch = 1440;

// Key codes: typed characters arrive as Unicode code points (ASCII for the control keys);
// virtual keys (KeyDown/KeyUp) use the same numbers as the keyboard of the form designer.
inline constexpr int vbKeyBack = 8;
inline constexpr int vbKeyTab = 9;
inline constexpr int vbKeyReturn = 13;
inline constexpr int vbKeyEscape = 27;
inline constexpr int vbKeySpace = 32;
inline constexpr int vbKeyPageUp = 33;
inline constexpr int vbKeyPageDown = 34;
inline constexpr int vbKeyEnd = 35;
inline constexpr int vbKeyHome = 36;
inline constexpr int vbKeyLeft = 37;
inline constexpr int vbKeyUp = 38;
inline constexpr int vbKeyRight = 39;
inline constexpr int vbKeyDown = 40;
inline constexpr int vbKeyDelete = 46;
inline constexpr int vbKeyF1 = 112;
inline constexpr int kCtrlC = 3;
inline constexpr int kCtrlV = 22;
inline constexpr int kCtrlX = 24;
// Shift state bits of key and mouse events.
inline constexpr int vbShiftMask = 1;
inline constexpr int vbCtrlMask = 2;
inline constexpr int vbAltMask = 4;
inline constexpr int vbLeftButton = 1;
inline constexpr int vbRightButton = 2;

}  // namespace kavorin::forms
