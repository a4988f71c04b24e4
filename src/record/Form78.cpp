#include "record/Form78.h"

#include <array>
#include <string_view>

#include "common/EntryKeys.h"
#include "platform/forms/ControlOf.h"

namespace kavorin::record {

namespace {

constexpr forms::Color kWindowColor = 0x00E3DFE0;
constexpr forms::Color kSelectedColor = 0x0000FFFF;
constexpr std::string_view kOptionTip = " ONAY BİLGİSİNE ÇİFT TIKLAYARAK SEÇİN ";

// The approval kinds: code and caption, in code order.
struct ApprovalKind {
    const char* code;
    const char* caption;
};
constexpr std::array<ApprovalKind, 6> kKinds{{
    {"1", "Yönetim Onayı"},
    {"2", "Ücret Onayı"},
    {"3", "Değişim Onayı"},
    {"4", "Garanti Onayı"},
    {"5", "İade Onayı"},
    {"6", "Diğer Onay"},
}};

}  // namespace

Form78::Form78(forms::App& app) : forms::Form(app, "Form78") {
    SetCaption("Beklediği Onay Bilgisi");
    SetBorderStyle(forms::BorderStyle::FixedSingle);
    SetMinButton(false);
    SetMaxButton(false);
    SetBackColor(kWindowColor);
    SetClientSize(6285, 1395);

    Frame1.Move(0, 0, 6285, 1395);
    Frame1.SetBackColor(kWindowColor);
    Frame1.SetToolTipText(std::string(kOptionTip));

    // Two columns of three: "Ücret", "Garanti", "Değişim" on the left, "İade", "Yönetim",
    // "Diğer" on the right.
    forms::FontInfo font;
    font.name = "Verdana";
    font.size = 9.75;
    font.bold = true;
    const std::array<forms::OptionButton*, 6> byPlace{&Option2, &Option4, &Option3,
                                                      &Option5, &Option1, &Option6};
    for (int i = 0; i < 6; ++i) {
        forms::OptionButton& o = *byPlace[static_cast<std::size_t>(i)];
        o.Place(Frame1, i < 3 ? 150 : 2400, 240 + (i % 3) * 360, 2150, 300);
        o.SetFont(font);
        o.SetForeColor(forms::vbBlue);
        o.SetBackColor(kWindowColor);
        o.SetToolTipText(std::string(kOptionTip));
        o.Click = [this] { Option_Click(); };
        o.DblClick = [this] { Option_DblClick(); };
    }
    for (int code = 1; code <= 6; ++code)
        ByCode(code)->SetCaption(kKinds[static_cast<std::size_t>(code - 1)].caption);

    Command1.Place(Frame1, 4740, 480, 1395, 495);
    Command1.SetCaption("KAPAT");
    Command1.Click = [this] { Command1_Click(); };

    Timer1.OnTimer = [this] { Timer1_Timer(); };
}

forms::OptionButton* Form78::ByCode(int code) {
    const std::array<forms::OptionButton*, 6> byCode{&Option1, &Option2, &Option3,
                                                     &Option4, &Option5, &Option6};
    return code >= 1 && code <= 6 ? byCode[static_cast<std::size_t>(code - 1)] : nullptr;
}

std::string Form78::SelectedCode() const {
    const std::array<const forms::OptionButton*, 6> byCode{&Option1, &Option2, &Option3,
                                                           &Option4, &Option5, &Option6};
    for (std::size_t i = 0; i < byCode.size(); ++i)
        if (byCode[i]->Value()) return kKinds[i].code;
    return {};
}

void Form78::Form_Load() {
    if (auto* text60 = forms::ControlOf<forms::TextBox>(app(), "Form7", "Text60")) {
        for (const ApprovalKind& kind : kKinds)
            if (text60->Text() == kind.code) ByCode(kind.code[0] - '0')->SetValue(true);
    }
    Timer1.SetEnabled(true);
}

void Form78::Timer1_Timer() {
    for (int code = 1; code <= 6; ++code) {
        forms::OptionButton& o = *ByCode(code);
        o.SetBackColor(o.Value() ? kSelectedColor : kWindowColor);
    }
    common::PressKey(app(), common::kVkTab);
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
    if (!code.empty()) {
        if (auto* text60 = forms::ControlOf<forms::TextBox>(app(), "Form7", "Text60"))
            text60->SetText(code);
    }
    if (forms::Form* screen = app().FindForm("Form7")) screen->SetEnabled(true);
    return false;
}

}  // namespace kavorin::record
