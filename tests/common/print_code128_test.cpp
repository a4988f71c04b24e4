/*
 * Checks the barcode drawing against a fake printer whose method names match those PrintCode128
 * calls, so the positions can be checked as plain numbers. TextWidth is characters × font size ×
 * 10, which makes the centring easy to work out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Code128.h"

namespace kavorin::common {
namespace {

// Records what the routine draws, with the printer's method names.
struct FakePrinter {
    struct Box {
        double x1, y1, x2, y2;
    };
    std::vector<Box> boxes;
    std::vector<std::string> printed;
    double fontSize = 10;
    double currentX = 0;
    double currentY = 0;
    double printedAtX = 0;
    double printedAtY = 0;

    void FillBox(double x1, double y1, double x2, double y2) { boxes.push_back({x1, y1, x2, y2}); }
    void SetFontSize(double points) { fontSize = points; }
    double TextWidth(std::string_view text) const {
        return static_cast<double>(text.size()) * fontSize * 10;
    }
    void SetCurrentX(double x) { currentX = x; }
    void SetCurrentY(double y) { currentY = y; }
    void Print(std::string_view text) {
        printedAtX = currentX;
        printedAtY = currentY;
        printed.emplace_back(text);
    }
};

// The five characters become a start, the pairs 12 and 34, a switch to code B (100) and "5" (21),
// plus a check: six 11-module symbols and a 13-module stop. At 25 per module, x advances 79 × 25 =
// 1975. The text's 600 width is centred under the bars, one unit below them.
TEST(PrintCode128, DrawsTheBarsAndCentresTheText) {
    FakePrinter p;
    double x = 1000;
    const std::string text = "12345";  // start, 12, 34, 100, 21, check: 6 symbols of 11 modules
    PrintCode128(p, x, 500, 600, text, 25, 12, true);
    EXPECT_DOUBLE_EQ(x, 1000 + (11 * 6 + 13) * 25);
    EXPECT_EQ(text, "12345");
    // Three bars per symbol, four in the stop pattern.
    ASSERT_EQ(p.boxes.size(), 3u * 6 + 4);
    EXPECT_DOUBLE_EQ(p.boxes[0].x1, 1000);
    EXPECT_DOUBLE_EQ(p.boxes[0].x2, 1050);  // start C begins with a bar of 2 modules
    EXPECT_DOUBLE_EQ(p.boxes[0].y1, 500);
    EXPECT_DOUBLE_EQ(p.boxes[0].y2, 1100);
    EXPECT_DOUBLE_EQ(p.boxes.back().x2, x);  // the stop's last bar ends the symbol
    EXPECT_EQ(p.printed, std::vector<std::string>{"12345"});
    EXPECT_DOUBLE_EQ(p.fontSize, 12);
    EXPECT_DOUBLE_EQ(p.printedAtX, 1000 + (x - 1000) / 2 - 5 * 120 / 2);
    EXPECT_DOUBLE_EQ(p.printedAtY, 500 + 600 + 1);
}

// x still advances from 10.5, but the text is centred from 10, the start rounded half to even.
TEST(PrintCode128, TextIsCentredFromTheWholeStartUnit) {
    FakePrinter p;
    double x = 10.5;  // millimetres; the half goes to the even unit, 10
    PrintCode128(p, x, 5, 10, "AB-1", 0.25, 8, true);
    EXPECT_DOUBLE_EQ(x, 10.5 + (11 * 6 + 13) * 0.25);
    EXPECT_DOUBLE_EQ(p.printedAtX, 10 + (x - 10) / 2 - 4 * 80 / 2.0);
}

// An empty text still draws start, check and stop. With showing turned off, nothing is printed and
// the font is never set.
TEST(PrintCode128, WithoutTextOnlyBarsAreDrawn) {
    FakePrinter p;
    double x = 0;
    PrintCode128(p, x, 0, 10, "", 1, 12, false);
    EXPECT_EQ(p.boxes.size(), 3u * 2 + 4);  // start, check 2, stop
    EXPECT_TRUE(p.printed.empty());
    EXPECT_DOUBLE_EQ(p.fontSize, 10);
}

// Letters outside ASCII throw Code128Error before any bar is drawn, and x is left as it was. A
// start of 40000 is refused the same way.
TEST(PrintCode128, RefusedTextsDrawNothing) {
    for (const char* text : {"ŞAHİN 12", "çay"}) {
        FakePrinter p;
        double x = 100;
        EXPECT_THROW(PrintCode128(p, x, 0, 10, text, 1, 12, true), Code128Error) << text;
        EXPECT_TRUE(p.boxes.empty());
        EXPECT_TRUE(p.printed.empty());
        EXPECT_DOUBLE_EQ(x, 100);
    }
    FakePrinter p;
    double x = 40000;
    EXPECT_THROW(PrintCode128(p, x, 0, 10, "1", 1, 12, true), Code128Error);
    EXPECT_TRUE(p.boxes.empty());
}

}  // namespace
}  // namespace kavorin::common
