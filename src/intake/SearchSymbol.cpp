/*
 * Draws the search symbol pixel by pixel: BitmapBytes asks ColourAt for each point of a 56 x 48
 * grid. ColourAt tests, in order, the glass, its rim, the handle, the outside of the window, the
 * window's outline, and then the title bar or pane, so earlier shapes cover later ones.
 */
#include "intake/SearchSymbol.h"

#include <algorithm>
#include <cmath>

#include "platform/forms/Bitmap.h"

namespace kavorin::intake {

namespace {

// The picture is 840 x 720 twips: 56 x 48 pixels at 15 twips a pixel.
constexpr int kWidth = 56;
constexpr int kHeight = 48;

constexpr forms::Color kFrame = forms::Rgb(110, 110, 120);
constexpr forms::Color kTitleBar = forms::Rgb(20, 60, 170);
constexpr forms::Color kPane = forms::Rgb(232, 238, 250);
constexpr forms::Color kRim = forms::Rgb(35, 35, 45);
constexpr forms::Color kGlass = forms::Rgb(190, 220, 255);
constexpr forms::Color kHandle = forms::Rgb(90, 50, 20);

// The window: its outline, title bar and pane.
constexpr int kLeft = 4, kTop = 6, kRight = 44, kBottom = 38, kTitle = 12;
// The glass: its centre and radii, and its handle from the rim outwards.
constexpr double kCx = 34, kCy = 27, kOuter = 11.5, kInner = 8.5;
constexpr double kHandleFromX = 42, kHandleFromY = 35, kHandleToX = 53, kHandleToY = 46;
constexpr double kHandleHalfWidth = 2.4;

// Gives the distance from a point to the handle's segment. The projection t is clamped to 0..1, so
// the handle's ends are rounded; the point (42, 35) gives t = 0 and distance 0.
double DistanceToHandle(double x, double y) {
    const double dx = kHandleToX - kHandleFromX;
    const double dy = kHandleToY - kHandleFromY;
    const double t = std::clamp(
        ((x - kHandleFromX) * dx + (y - kHandleFromY) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - (kHandleFromX + t * dx), y - (kHandleFromY + t * dy));
}

forms::Color ColourAt(int x, int y) {
    // For the point (30, 20), r = hypot(-4, -7), about 8.06, which is inside kInner, so the point
    // is glass; the point (10, 10) lies far from the glass and the handle, inside the outline and
    // at y <= 12, so it is title bar.
    const double r = std::hypot(x - kCx, y - kCy);
    if (r <= kInner) return kGlass;
    if (r <= kOuter) return kRim;
    if (DistanceToHandle(x, y) <= kHandleHalfWidth) return kHandle;
    if (x < kLeft || x > kRight || y < kTop || y > kBottom) return forms::vbWhite;
    // Only the four outline lines get the frame colour; every other point inside is title bar down
    // to y = 12 and pane below it.
    if (x == kLeft || x == kRight || y == kTop || y == kBottom) return kFrame;
    return y <= kTitle ? kTitleBar : kPane;
}

}  // namespace

forms::Picture SearchSymbolPicture() {
    forms::Picture p;
    p.bytes = forms::BitmapBytes(kWidth, kHeight, ColourAt);
    return p;
}

}  // namespace kavorin::intake
