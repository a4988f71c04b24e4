#include "record/Form79.h"

#include <chrono>
#include <string_view>

#include "common/Dates.h"
#include "common/EntryKeys.h"
#include "common/Keys.h"
#include "platform/forms/ControlOf.h"
#include "shell/Form8.h"

namespace kavorin::record {

namespace {

constexpr std::string_view kDateTip = "  Tarih Belirle  ";

void PlaceCaption(forms::Label& label, forms::Frame& frame, std::string_view caption, int top) {
    label.Place(frame, 150, top + 45, 1800, 255);
    label.SetCaption(caption);
}

}  // namespace

Form79::Form79(forms::App& app) : forms::Form(app, "Form79") {
    SetCaption("Gönderildiği Servis Bilgisi");
    SetBorderStyle(forms::BorderStyle::FixedSingle);
    SetMinButton(false);
    SetMaxButton(false);
    SetClientSize(5370, 2775);

    Frame1.Move(120, 60, 5130, 2085);

    PlaceCaption(lblCombo10, Frame1, "Gönderildiği Servis", 300);
    Combo10.Place(Frame1, 2040, 300, 2925, 315);
    Combo10.SetStyle(forms::ComboStyle::DropDownCombo);
    Combo10.SetToolTipText(" Cihazın Gönderildiği Servis  ");

    PlaceCaption(lblText42, Frame1, "Gönderildiği Tarih", 735);
    Text42.Place(Frame1, 2040, 735, 1455, 315);
    Text42.SetMaxLength(10);
    Text42.SetAlignment(forms::Align::Center);
    Text42.SetToolTipText(" Servise Gönderildiği Tarih ");
    Command24.Place(Frame1, 3555, 735, 435, 315);
    Command24.SetCaption("...");
    Command24.SetToolTipText(std::string(kDateTip));

    PlaceCaption(lblText43, Frame1, "Geldiği Tarih", 1170);
    Text43.Place(Frame1, 2040, 1170, 1455, 315);
    Text43.SetMaxLength(10);
    Text43.SetAlignment(forms::Align::Center);
    Text43.SetToolTipText(" Servisten Geldiği Tarih ");
    Command23.Place(Frame1, 3555, 1170, 435, 315);
    Command23.SetCaption("...");
    Command23.SetToolTipText(std::string(kDateTip));

    PlaceCaption(lblM10, Frame1, "Servis Ücreti", 1605);
    M10.Place(Frame1, 2040, 1605, 1455, 315);
    M10.SetAlignment(forms::Align::Right);

    Command2.Move(3450, 2235, 1800, 420);
    Command2.SetCaption("EKRANI KAPAT");

    Combo10.Click = [this] { Combo10_Click(); };
    Combo10.KeyPress = [this](int& k) { Combo10_KeyPress(k); };
    Text42.Click = [this] { DateBox_Click(Text42); };
    Text43.Click = [this] { DateBox_Click(Text43); };
    Text42.KeyPress = [this](int& k) { DateBox_KeyPress(Text42, k); };
    Text43.KeyPress = [this](int& k) { DateBox_KeyPress(Text43, k); };
    M10.KeyPress = [this](int& k) { M10_KeyPress(k); };
    Command24.Click = [this] { Command24_Click(); };
    Command23.Click = [this] { Command23_Click(); };
    Command2.Click = [this] { Command2_Click(); };
}

void Form79::Form_Load() {
    M10.SetFormat(app().Globals().gMoneyFormat);

    // The cache list is walked by making each entry current in turn.
    forms::ComboBox& centres = app().Screen<shell::Form8>().Combo7;
    for (int i = 0; i < centres.ListCount(); ++i) {
        centres.SetListIndex(i);
        Combo10.AddItem(centres.Text());
    }

    if (auto* m10 = forms::ControlOf<forms::MaskedBox>(app(), "Form7", "M10"))
        M10.SetText(m10->Text());
    if (auto* text42 = forms::ControlOf<forms::TextBox>(app(), "Form7", "Text42"))
        Text42.SetText(text42->Text());
    if (auto* text43 = forms::ControlOf<forms::TextBox>(app(), "Form7", "Text43"))
        Text43.SetText(text43->Text());
    // A centre that is no longer in the list still shows as text.
    if (auto* combo10 = forms::ControlOf<forms::ComboBox>(app(), "Form7", "Combo10"))
        Combo10.SetText(combo10->Text());
}

std::string Form79::TodayText() const {
    const forms::DateTime now = app().Now();
    return common::DateText(std::chrono::year{now.year} /
                            std::chrono::month{static_cast<unsigned>(now.month)} /
                            std::chrono::day{static_cast<unsigned>(now.day)});
}

void Form79::Combo10_Click() {
    if (!common::IsDate(Text42.Text())) Text42.SetText(TodayText());
    common::PressKey(app(), common::kVkTab);
}

void Form79::Combo10_KeyPress(int& keyAscii) {
    keyAscii = 0;
    common::PressKey(app(), common::kVkTab);
}

void Form79::DateBox_Click(forms::TextBox& box) {
    if (box.Text().empty()) box.SetText(TodayText());
}

void Form79::DateBox_KeyPress(forms::TextBox& box, int& keyAscii) {
    if (keyAscii != common::kKeyEnter) return;
    keyAscii = 0;
    box.SetText(common::ExpandShortDate(box.Text()));
    common::PressKey(app(), common::kVkTab);
}

void Form79::M10_KeyPress(int& keyAscii) {
    keyAscii = static_cast<int>(common::NumericKeyFilter(
        M10.Text(), static_cast<char32_t>(keyAscii), app().Globals().gDecimalSep));
}

void Form79::OpenCalendar(const forms::TextBox& field, std::string code, int top, int left) {
    CalendarRequest request{Top() + top, Left() + left, std::move(code), app().Now().DateOnly()};
    if (const auto day = common::ReadDate(field.Text())) {
        const std::chrono::year_month_day& d = day->date;
        request.date = forms::DateTime::Date(static_cast<int>(d.year()),
                                             static_cast<int>(static_cast<unsigned>(d.month())),
                                             static_cast<int>(static_cast<unsigned>(d.day())));
    }
    const auto* calendar = app().FindService<OutsideServiceCalendar>();
    if (!calendar || !calendar->open) return;  // as if the calendar had closed at once
    calendar->open(app(), request);
    SetEnabled(false);
}

void Form79::Command24_Click() {
    OpenCalendar(Text42, "792", 1000, 100);
}

void Form79::Command23_Click() {
    OpenCalendar(Text43, "793", 1000, 2000);
}

void Form79::Command2_Click() {
    Unload();
}

bool Form79::Form_Unload() {
    if (auto* m10 = forms::ControlOf<forms::MaskedBox>(app(), "Form7", "M10"))
        m10->SetText(M10.Text());
    if (auto* combo10 = forms::ControlOf<forms::ComboBox>(app(), "Form7", "Combo10"))
        combo10->SetText(Combo10.Text());
    if (auto* text42 = forms::ControlOf<forms::TextBox>(app(), "Form7", "Text42"))
        text42->SetText(Text42.Text());
    if (auto* text43 = forms::ControlOf<forms::TextBox>(app(), "Form7", "Text43"))
        text43->SetText(Text43.Text());
    if (forms::Form* screen = app().FindForm("Form7")) screen->SetEnabled(true);
    return false;
}

}  // namespace kavorin::record
