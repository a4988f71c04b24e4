/*
 * Lets the user pick one of six approval kinds with option buttons and writes the picked code back
 * into the record screen's box when the dialog unloads. TakeHandOver keeps the hand-over and ticks
 * the option whose code equals the box's text. Timer1 runs on load and after each option click: it
 * paints the selected option yellow and the others in the window colour, then stops. A double
 * click on an option and the close button both unload. Form_Unload writes SelectedCode back only
 * when an option is selected, and it always re-enables the opener.
 */
#include "record/Form78.h"

#include <array>
#include <string_view>

#include "platform/forms/Design.h"

namespace kavorin::record {

namespace {

constexpr forms::Color kWindowColor = 0x00E3DFE0;
constexpr forms::Color kSelectedColor = 0x0000FFFF;
// One tip is shown on the frame and on each of the six options.
constexpr std::string_view kOptionTip = " ONAY BİLGİSİNE ÇİFT TIKLAYARAK SEÇİN ";

// The approval kinds' codes, in the order of Option1 to Option6.
constexpr std::array<std::string_view, 6> kKinds{"1", "2", "3", "4", "5", "6"};

}  // namespace

Form78::Form78(forms::App& app) : forms::Form(app, "Form78") {
    forms::SetWindow(*this, forms::WindowKind::Dialog, "Beklediği Onay Bilgisi", 6285, 1395);
    SetBackColor(kWindowColor);
    // The options are laid out out of their number order, with Option2 first and Option1 in the
    // second column, so the place on screen does not give the code; ByCode and kKinds go by the
    // member's number.
    forms::LayOut({
        {Frame1, "", 0, 0, 6285, 1395},
        {Option2, "Ücret Onayı", 150, 240, 2150, 300, &Frame1},
        {Option4, "Garanti Onayı", 150, 600, 2150, 300, &Frame1},
        {Option3, "Değişim Onayı", 150, 960, 2150, 300, &Frame1},
        {Option5, "İade Onayı", 2400, 240, 2150, 300, &Frame1},
        {Option1, "Yönetim Onayı", 2400, 600, 2150, 300, &Frame1},
        {Option6, "Diğer Onay", 2400, 960, 2150, 300, &Frame1},
        {Command1, "KAPAT", 4740, 480, 1395, 495, &Frame1},
    });
    Frame1.SetBackColor(kWindowColor);
    Frame1.SetToolTipText(std::string(kOptionTip));

    forms::FontInfo font;
    font.name = "Verdana";
    font.size = 9.75;
    font.bold = true;
    for (forms::OptionButton* option :
         {&Option1, &Option2, &Option3, &Option4, &Option5, &Option6}) {
        forms::OptionButton& o = *option;
        o.SetFont(font);
        o.SetForeColor(forms::vbBlue);
        o.SetBackColor(kWindowColor);
        o.SetToolTipText(std::string(kOptionTip));
        // All six options share these handlers: a click only restarts the recolouring, and a
        // double click closes with the current choice.
        o.Click = [this] { Option_Click(); };
        o.DblClick = [this] { Option_DblClick(); };
    }
    Command1.Click = [this] { Command1_Click(); };

    Timer1.OnTimer = [this] { Timer1_Timer(); };
}

forms::OptionButton* Form78::ByCode(int code) {
    const std::array<forms::OptionButton*, 6> byCode{&Option1, &Option2, &Option3,
                                                     &Option4, &Option5, &Option6};
    // Example: code 3 gives index 2, Option3; 0, 7 or a negative code gives nullptr.
    return code >= 1 && code <= 6 ? byCode[static_cast<std::size_t>(code - 1)] : nullptr;
}

std::string Form78::SelectedCode() const {
    const std::array<const forms::OptionButton*, 6> byCode{&Option1, &Option2, &Option3,
                                                           &Option4, &Option5, &Option6};
    // Scans in code order and returns the code of the first option that is set.
    for (std::size_t i = 0; i < byCode.size(); ++i)
        if (byCode[i]->Value()) return std::string(kKinds[i]);
    return {};
}

void Form78::Form_Load() {
    // Starting the timer on load colours the option ticked by TakeHandOver.
    Timer1.SetEnabled(true);
}

void Form78::TakeHandOver(const ApprovalHandOver& handOver) {
    handOver_ = handOver;
    // A missing kind box, or a text other than "1" to "6", leaves every option clear.
    if (const forms::TextBox* kind = handOver.kind.get()) {
        for (std::size_t i = 0; i < kKinds.size(); ++i)
            if (kind->Text() == kKinds[i]) ByCode(static_cast<int>(i) + 1)->SetValue(true);
    }
}

// The selected option turns yellow. The focus stays where the user chose: a Tab sent after the
// choice would take the keys away from the option shown chosen, so that the arrows and Space
// chose from another place than the one the focus shows.
void Form78::Timer1_Timer() {
    for (int code = 1; code <= 6; ++code) {
        forms::OptionButton& o = *ByCode(code);
        o.SetBackColor(o.Value() ? kSelectedColor : kWindowColor);
    }
    // Stopping here makes each start a single repaint.
    Timer1.SetEnabled(false);
}

void Form78::Option_Click() {
    Timer1.SetEnabled(true);
}

void Form78::Option_DblClick() {
    Unload();
}

void Form78::Command1_Click() {
    Unload();
}

bool Form78::Form_Unload() {
    const std::string code = SelectedCode();
    // With no option selected, the record's box keeps its old text; returning false lets the
    // unload go on.
    if (forms::TextBox* kind = handOver_.kind.get(); kind && !code.empty()) kind->SetText(code);
    handOver_.opener.Enable();
    return false;
}

}  // namespace kavorin::record
