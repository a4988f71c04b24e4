/*
 * Keeps a picture box's drawing as a list of DrawOp steps in twips, ready to be replayed. Each
 * drawing call converts its coordinates from the current scale mode into twips when it is made,
 * through ToTwips/FromTwips. Those share UnitTwipsX/Y and the user origin, so a later scale change
 * leaves steps already recorded where they are. CurrentX/CurrentY stay in scale units and are
 * moved by Line, Box and Print, and every change calls Touch.
 */
#include "platform/forms/PictureBox.h"

#include <algorithm>
#include <cmath>

#include "platform/forms/App.h"
#include "platform/forms/Form.h"

namespace kavorin::forms {

PictureBox::PictureBox(Form& owner, std::string name, int index)
    : Control(owner, std::move(name), ControlKind::PictureBox, index) {}

void PictureBox::SetPicture(forms::Picture p) {
    picture_ = std::move(p);
    Touch();
}

void PictureBox::SetBorder(bool v) {
    border_ = v;
    Touch();
}

void PictureBox::SetScaleMode(forms::ScaleMode m) {
    scaleMode_ = m;
    Touch();
}

// Setting a user scale also switches the mode to User. For example, a box 3000 twips wide with a
// user width of 100 gets 30 twips per unit.
void PictureBox::SetUserScale(double left, double top, double width, double height) {
    scaleMode_ = forms::ScaleMode::User;
    userLeft_ = left;
    userTop_ = top;
    userWidth_ = width;
    userHeight_ = height;
    Touch();
}

namespace {
// Twips per unit of a fixed mode; Millimeters is 1440/25.4, about 56.69. Twips and any other mode,
// User included, fall to 1.0.
double UnitTwips(ScaleMode m) {
    switch (m) {
        case ScaleMode::Points:
            return 20.0;
        case ScaleMode::Pixels:
            return kTwipsPerPixel;
        case ScaleMode::Inches:
            return 1440.0;
        case ScaleMode::Millimeters:
            return 1440.0 / 25.4;
        case ScaleMode::Centimeters:
            return 1440.0 / 2.54;
        default:
            return 1.0;
    }
}
}  // namespace

double PictureBox::UnitTwipsX() const {
    // A user width of 0 falls back to UnitTwips(User), which is 1.0, so each unit acts as a twip
    // and nothing is divided by zero.
    if (scaleMode_ == forms::ScaleMode::User && userWidth_ != 0) return Width() / userWidth_;
    return UnitTwips(scaleMode_);
}

double PictureBox::UnitTwipsY() const {
    if (scaleMode_ == forms::ScaleMode::User && userHeight_ != 0) return Height() / userHeight_;
    return UnitTwips(scaleMode_);
}

double PictureBox::ScaleWidth() const {
    return scaleMode_ == forms::ScaleMode::User ? userWidth_ : Width() / UnitTwipsX();
}

double PictureBox::ScaleHeight() const {
    return scaleMode_ == forms::ScaleMode::User ? userHeight_ : Height() / UnitTwipsY();
}

int PictureBox::ToTwipsX(double v) const {
    // The user origin maps to twip 0. With userLeft_ 10 and 30 twips per unit, 50 becomes
    // lround(40*30) = 1200.
    const double origin = scaleMode_ == forms::ScaleMode::User ? userLeft_ : 0;
    return static_cast<int>(std::lround((v - origin) * UnitTwipsX()));
}

int PictureBox::ToTwipsY(double v) const {
    const double origin = scaleMode_ == forms::ScaleMode::User ? userTop_ : 0;
    return static_cast<int>(std::lround((v - origin) * UnitTwipsY()));
}

double PictureBox::FromTwipsX(int twips) const {
    const double origin = scaleMode_ == forms::ScaleMode::User ? userLeft_ : 0;
    return twips / UnitTwipsX() + origin;
}

double PictureBox::FromTwipsY(int twips) const {
    const double origin = scaleMode_ == forms::ScaleMode::User ? userTop_ : 0;
    return twips / UnitTwipsY() + origin;
}

void PictureBox::Cls() {
    ops_.clear();
    // In User mode the position returns to the user origin rather than to 0.
    currentX_ = scaleMode_ == forms::ScaleMode::User ? userLeft_ : 0;
    currentY_ = scaleMode_ == forms::ScaleMode::User ? userTop_ : 0;
    Touch();
}

void PictureBox::Line(double x1, double y1, double x2, double y2, Color color) {
    DrawOp op;
    op.type = DrawOp::Type::Line;
    op.x1 = ToTwipsX(x1);
    op.y1 = ToTwipsY(y1);
    op.x2 = ToTwipsX(x2);
    op.y2 = ToTwipsY(y2);
    op.color = color;
    op.width = drawWidth_;
    ops_.push_back(std::move(op));
    currentX_ = x2;
    currentY_ = y2;
    Touch();
}

void PictureBox::Box(double x1, double y1, double x2, double y2, Color color, bool filled) {
    // Line records the step and moves the position to (x2, y2); only the recorded type is changed
    // afterwards.
    Line(x1, y1, x2, y2, color);
    ops_.back().type = filled ? DrawOp::Type::FilledBox : DrawOp::Type::Box;
}

void PictureBox::Print(std::string_view text, bool newline) {
    DrawOp op;
    op.type = DrawOp::Type::Text;
    // The position is fixed in twips now. With newline, x returns to the left edge (userLeft_ in
    // User mode) and y drops by the text's height; otherwise x moves past the text.
    op.x1 = ToTwipsX(currentX_);
    op.y1 = ToTwipsY(currentY_);
    op.text = std::string(text);
    op.font = Font();
    op.color = ForeColor();
    ops_.push_back(std::move(op));
    if (newline) {
        currentX_ = scaleMode_ == forms::ScaleMode::User ? userLeft_ : 0;
        currentY_ += TextHeight(text);
    } else {
        currentX_ += TextWidth(text);
    }
    Touch();
}

void PictureBox::DrawTextIn(double left, double top, double right, double bottom,
                            std::string_view text, Align align) {
    DrawOp op;
    op.type = DrawOp::Type::TextInRect;
    op.x1 = ToTwipsX(left);
    op.y1 = ToTwipsY(top);
    op.x2 = ToTwipsX(right);
    op.y2 = ToTwipsY(bottom);
    op.text = std::string(text);
    op.font = Font();
    op.color = ForeColor();
    op.align = align;
    ops_.push_back(std::move(op));
    Touch();
}

double PictureBox::TextWidth(std::string_view text) const {
    return app().MeasureText(Font(), text).width / UnitTwipsX();
}

double PictureBox::TextHeight(std::string_view text) const {
    // Empty text is measured as "X", so an empty Print with newline still moves down one line.
    return app().MeasureText(Font(), text.empty() ? std::string_view("X") : text).height /
           UnitTwipsY();
}

}  // namespace kavorin::forms
