#pragma once
// Picture box: a picture, a container and a drawing surface (lines, boxes, text).

#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Control.h"

namespace kavorin::forms {

enum class ScaleMode {
    User = 0,
    Twips = 1,
    Points = 2,
    Pixels = 3,
    Inches = 5,
    Millimeters = 6,
    Centimeters = 7
};

// One drawing step, kept in twips from the top left of the drawing area.
struct DrawOp {
    enum class Type { Line, Box, FilledBox, Text, TextInRect };
    Type type = Type::Line;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // TextInRect: the rectangle
    Color color = vbBlack;
    int width = 1;  // pen width in pixels
    std::string text;
    FontInfo font;
    Align align = Align::Left;
    bool operator==(const DrawOp&) const = default;
};

class PictureBox : public Control {
  public:
    PictureBox(Form& owner, std::string name, int index = -1);

    const forms::Picture& Picture() const { return picture_; }
    void SetPicture(forms::Picture p);
    bool Border() const { return border_; }
    void SetBorder(bool v);
    bool AutoRedraw() const { return autoRedraw_; }
    void SetAutoRedraw(bool v) { autoRedraw_ = v; }

    // Coordinates of the drawing methods are in the scale mode's units.
    forms::ScaleMode ScaleMode() const { return scaleMode_; }
    void SetScaleMode(forms::ScaleMode m);
    // A user scale: the drawing area runs from (left, top) and is width x height units wide.
    void SetUserScale(double left, double top, double width, double height);
    double ScaleWidth() const;
    double ScaleHeight() const;

    double CurrentX() const { return currentX_; }
    void SetCurrentX(double v) { currentX_ = v; }
    double CurrentY() const { return currentY_; }
    void SetCurrentY(double v) { currentY_ = v; }
    int DrawWidth() const { return drawWidth_; }
    void SetDrawWidth(int px) { drawWidth_ = px; }

    // Clears the drawing and puts CurrentX/CurrentY to 0.
    void Cls();
    void Line(double x1, double y1, double x2, double y2, Color color);
    void Box(double x1, double y1, double x2, double y2, Color color, bool filled);
    // Writes text at CurrentX/CurrentY in the control's font and fore colour; with newline the
    // position goes to the next line (x 0), otherwise to the end of the text.
    void Print(std::string_view text, bool newline = true);
    // One line of text inside a rectangle: its top at the rectangle's top, aligned across it,
    // clipped to it.
    void DrawTextIn(double left, double top, double right, double bottom, std::string_view text,
                    Align align);
    double TextWidth(std::string_view text) const;
    double TextHeight(std::string_view text) const;

    const std::vector<DrawOp>& Drawing() const { return ops_; }

    // Conversions between the scale mode and twips.
    int ToTwipsX(double v) const;
    int ToTwipsY(double v) const;
    double FromTwipsX(int twips) const;
    double FromTwipsY(int twips) const;

  private:
    double UnitTwipsX() const;
    double UnitTwipsY() const;
    forms::Picture picture_;
    bool border_ = true;
    bool autoRedraw_ = false;
    forms::ScaleMode scaleMode_ = forms::ScaleMode::Twips;
    double userLeft_ = 0, userTop_ = 0, userWidth_ = 0, userHeight_ = 0;
    double currentX_ = 0;
    double currentY_ = 0;
    int drawWidth_ = 1;
    std::vector<DrawOp> ops_;
};

inline constexpr int kTwipsPerPixel = 15;  // the designer's nominal 96 dpi

}  // namespace kavorin::forms
