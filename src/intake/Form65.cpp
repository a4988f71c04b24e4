/*
 * Builds the calendar pop-up: a black pop-up window with the month view laid in 60 from its top
 * and left, and its day-click and key events routed to the handlers. Form_Load shows today and
 * TakeHandOver shows the handed start day, so the day shown comes from whichever runs last. A day
 * click writes the date only when the handed field reference gives a box, then unloads;
 * Form_Unload re-enables the opener.
 */
#include "intake/Form65.h"

#include <chrono>

#include "common/Dates.h"
#include "platform/forms/Design.h"

namespace kavorin::intake {

Form65::Form65(forms::App& app) : forms::Form(app, "Form65") {
    forms::SetWindow(*this, forms::WindowKind::PopUp, "", 3255, 2955);
    SetBackColor(forms::vbBlack);
    forms::LayOut({{Calendar1, "", 60, 60, 3120, 2820}});
    Calendar1.SetFontName("Tahoma");
    Calendar1.DateClick = [this](const forms::DateTime& day) { Calendar1_DateClick(day); };
    Calendar1.KeyPress = [this](int& k) { Calendar1_KeyPress(k); };
}

void Form65::Form_Load() {
    Calendar1.SetValue(app().Now().DateOnly());
}

void Form65::TakeHandOver(const CalendarHandOver& handOver) {
    handOver_ = handOver;
    Calendar1.SetValue(handOver.start);
}

void Form65::Calendar1_DateClick(const forms::DateTime& day) {
    if (auto* field = handOver_.date.get()) {
        using namespace std::chrono;
        field->SetText(
            common::DateText(year_month_day{year{day.year}, month{static_cast<unsigned>(day.month)},
                                            std::chrono::day{static_cast<unsigned>(day.day)}}));
    }
    Unload();
}

void Form65::Calendar1_KeyPress(int& keyAscii) {
    if (keyAscii == forms::vbKeyEscape) Unload();
}

bool Form65::Form_Unload() {
    handOver_.opener.Enable();
    return false;
}

}  // namespace kavorin::intake
