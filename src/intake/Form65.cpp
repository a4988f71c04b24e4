#include "intake/Form65.h"

#include <chrono>

#include "common/Dates.h"
#include "intake/PickerTargets.h"

namespace kavorin::intake {

std::optional<CalendarTarget> FindCalendarTarget(std::string_view code) {
    for (const CalendarTarget& t : kCalendarTargets)
        if (t.code == code) return t;
    return std::nullopt;
}

Form65::Form65(forms::App& app) : forms::Form(app, "Form65") {
    SetBorderStyle(forms::BorderStyle::None);
    SetCaption("");
    SetShowInTaskbar(false);
    SetControlBox(false);
    SetMinButton(false);
    SetMaxButton(false);
    SetStartUpPosition(forms::StartPosition::Manual);
    SetBackColor(forms::vbBlack);
    SetClientSize(3255, 2955);
    Text1.SetVisible(false);
    Text1.SetTabStop(false);
    Calendar1.Move(60, 60, 3120, 2820);
    Calendar1.SetFontName("Tahoma");
    Calendar1.DateClick = [this](const forms::DateTime& day) { Calendar1_DateClick(day); };
    Calendar1.KeyPress = [this](int& k) { Calendar1_KeyPress(k); };
}

void Form65::Form_Load() {
    Calendar1.SetValue(app().Now().DateOnly());
}

void Form65::Calendar1_DateClick(const forms::DateTime& day) {
    if (const auto target = FindCalendarTarget(Text1.Text())) {
        if (auto* field = PickerTargets::Of(app()).Text(app(), target->code, PickField::Date)) {
            using namespace std::chrono;
            field->SetText(common::DateText(
                year_month_day{year{day.year}, month{static_cast<unsigned>(day.month)},
                               std::chrono::day{static_cast<unsigned>(day.day)}}));
        }
    }
    Unload();
}

void Form65::Calendar1_KeyPress(int& keyAscii) {
    if (keyAscii == forms::vbKeyEscape) Unload();
}

bool Form65::Form_Unload() {
    if (const auto target = FindCalendarTarget(Text1.Text()))
        PickerTargets::Of(app()).EnableScreen(app(), target->opener);
    return false;
}

}  // namespace kavorin::intake
