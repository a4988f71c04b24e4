#pragma once
// The About box: the program's picture with the maker's contact lines, the feature list that
// scrolls upward without end, and the click areas of the web site and the support mail.

#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Forms.h"

namespace kavorin::shell {

// The maker's addresses behind the two click areas.
inline constexpr std::string_view kMakerWebAddress = "https://www.kavorin.com.tr";
inline constexpr std::string_view kMakerMailAddress = "destek@kavorin.com.tr";

// Colour helpers of the scroller. Colours are 0x00BBGGRR.
void SplitRgb(forms::Color colour, int& red, int& green, int& blue);
// The colour at t of the way from colourA to colourB.
forms::Color BlendColor(forms::Color colourA, forms::Color colourB, double t);
// One line of the scroller at (x, y) pixels, in the middle colour, fading to the edge colours
// within `band` of the box's height from its top and bottom edges.
void DrawFadedText(forms::PictureBox& box, const std::string& text, int x, int y,
                   forms::Color bottomEdgeColour, forms::Color middleColour,
                   forms::Color topEdgeColour, double band);

// The scroller: a drawing surface that answers clicks but takes no focus, so no focus frame
// stands around the moving text.
class ScrollerBox : public forms::PictureBox {
  public:
    using forms::PictureBox::PictureBox;
    bool IsFocusableKind() const override { return false; }
};

class frmhak : public forms::Form {
  public:
    explicit frmhak(forms::App& app);
    ~frmhak() override;

    void Form_Load() override;
    bool Form_Unload() override;

    void PicShow_Click();
    void WebLabel_Click();
    void MailLabel_Click();
    void Timer1_Timer();

    // The scroller of the feature list.
    ScrollerBox PicShow{*this, "PicShow"};
    forms::Timer Timer1{*this, "Timer1", 30};
    // Click areas over the picture's web and mail lines.
    forms::Label WebLabel{*this, "WebLabel"};
    forms::Label MailLabel{*this, "MailLabel"};

    // The lines of the About text, from 0.
    const std::vector<std::string>& AboutLines() const { return aboutLines_; }
    // The top of line 0 relative to the scroller's top edge, in pixels.
    int ScrollOffset() const { return scrollOffset_; }

  private:
    void OpenWithShell(const std::string& target);

    std::vector<std::string> aboutLines_;
    int scrollOffset_ = 0;
};

// The About box's background picture (a PNG image).
forms::Picture AboutPicture();

}  // namespace kavorin::shell
