/*
 * Edits the outside-service details of a record: the service centre, the dates the device was sent
 * and came back, and the centre's fee. TakeHandOver copies the record screen's boxes into the
 * dialog's controls, and Form_Load fills the centre list and sets the money format. Form_Unload
 * first requires the fee text to be taken as an amount, then copies each value back. Any box
 * missing from the hand-over is neither read nor written. The two date buttons open the calendar
 * screen with a member pointer to Text42 or Text43, and they disable this dialog while the
 * calendar is open.
 */
#include "record/Form79.h"

#include <chrono>
#include <string_view>

#include "common/Dates.h"
#include "common/EntryKeys.h"
#include "common/Keys.h"
#include "common/ValueBoxes.h"
#include "intake/PickHandOvers.h"
#include "platform/forms/Design.h"
#include "program/ColumnLengths.h"
#include "program/ProgramValues.h"

namespace kavorin::record {

namespace {

constexpr std::string_view kDateTip = "  Tarih Belirle  ";

}  // namespace

Form79::Form79(forms::App& app) : forms::Form(app, "Form79") {
    forms::SetWindow(*this, forms::WindowKind::Dialog, "Gönderildiği Servis Bilgisi", 5370, 2775);
    forms::LayOut({
        {Frame1, "", 120, 60, 5130, 2085},
        {lblCombo10, "Gönderildiği Servis", 150, 345, 1800, 255, &Frame1},
        {Combo10, "", 2040, 300, 2925, 315, &Frame1},
        {lblText42, "Gönderildiği Tarih", 150, 780, 1800, 255, &Frame1},
        {Text42, "", 2040, 735, 1455, 315, &Frame1},
        {Command24, "...", 3555, 735, 435, 315, &Frame1},
        {lblText43, "Geldiği Tarih", 150, 1215, 1800, 255, &Frame1},
        {Text43, "", 2040, 1170, 1455, 315, &Frame1},
        {Command23, "...", 3555, 1170, 435, 315, &Frame1},
        {lblM10, "Servis Ücreti", 150, 1650, 1800, 255, &Frame1},
        {M10, "", 2040, 1605, 1455, 315, &Frame1},
        {Command2, "EKRANI KAPAT", 3450, 2235, 1800, 420},
    });
    Combo10.SetStyle(forms::ComboStyle::DropDownCombo);
    // Limits the combo's text to the length of the named column, so that a typed centre fits what
    // the record stores.
    program::LimitToColumns({{Combo10, "Kayit.Gonyer"}});
    Combo10.SetToolTipText(" Cihazın Gönderildiği Servis  ");
    for (forms::TextBox* date : {&Text42, &Text43}) {
        date->SetMaxLength(10);
        date->SetAlignment(forms::Align::Center);
    }
    Text42.SetToolTipText(" Servise Gönderildiği Tarih ");
    Text43.SetToolTipText(" Servisten Geldiği Tarih ");
    for (forms::CommandButton* button : {&Command24, &Command23})
        button->SetToolTipText(std::string(kDateTip));
    M10.SetAlignment(forms::Align::Right);
    common::MarkAmountBox(M10, "Servis Ücreti");

    Combo10.Click = [this] { Combo10_Click(); };
    Combo10.KeyPress = [this](int& k) { Combo10_KeyPress(k); };
    Text42.Click = [this] { DateBox_Click(Text42); };
    Text43.Click = [this] { DateBox_Click(Text43); };
    common::WireDateBox(this->app(), Text42, "Servise Gönderildiği Tarihi Belirtmediniz...");
    common::WireDateBox(this->app(), Text43, "Servisten Geldiği Tarih Yanlış Girildi");
    M10.KeyPress = [this](int& k) { M10_KeyPress(k); };
    Command24.Click = [this] { Command24_Click(); };
    Command23.Click = [this] { Command23_Click(); };
    Command2.Click = [this] { Command2_Click(); };
}

void Form79::Form_Load() {
    M10.SetFormat(app().Globals().gMoneyFormat);
    program::Values(app()).outsideServices.CopyTo(Combo10);
}

void Form79::TakeHandOver(const OutsideServiceHandOver& handOver) {
    handOver_ = handOver;
    if (const auto* fee = handOver.fee.get()) M10.SetText(fee->Text());
    if (const auto* sent = handOver.sent.get()) Text42.SetText(sent->Text());
    if (const auto* back = handOver.back.get()) Text43.SetText(back->Text());
    // A centre that is no longer in the list still shows as text.
    if (const auto* centre = handOver.centre.get()) Combo10.SetText(centre->Text());
}

std::string Form79::TodayText() const {
    const forms::DateTime now = app().Now();
    // The app clock's year, month and day are built into a chrono date so that DateText formats
    // today like the other dates.
    return common::DateText(std::chrono::year{now.year} /
                            std::chrono::month{static_cast<unsigned>(now.month)} /
                            std::chrono::day{static_cast<unsigned>(now.day)});
}

void Form79::Combo10_Click() {
    // Picking a centre fills in today as the sent date when the box holds no valid date; the Tab
    // then moves the focus on.
    if (!common::IsDate(Text42.Text())) Text42.SetText(TodayText());
    common::PressKey(app(), common::kVkTab);
}

void Form79::Combo10_KeyPress(int& keyAscii) {
    common::PickOnlyKeyPress(app(), keyAscii);
}

void Form79::DateBox_Click(forms::TextBox& box) {
    // Only an empty box gets today's date. A box with any text, even one that is no date, keeps
    // it.
    if (box.Text().empty()) box.SetText(TodayText());
}

void Form79::M10_KeyPress(int& keyAscii) {
    // The filter looks at the current text and the decimal separator, and its result replaces the
    // pressed key.
    keyAscii = static_cast<int>(common::NumericKeyFilter(
        M10.Text(), static_cast<char32_t>(keyAscii), app().Globals().gDecimalSep));
}

void Form79::OpenCalendar(forms::TextBox Form79::*field, int top, int left) {
    // The calendar starts on today unless the box holds a date ReadDate can read. The member
    // pointer lets the calendar write into this dialog's Text42 or Text43.
    intake::CalendarHandOver calendar{*this, {*this, field}, app().Now().DateOnly()};
    if (const auto day = common::ReadDate((this->*field).Text()))
        calendar.start = common::ToForms(day->date);
    // The dialog is disabled only when the calendar screen opens; if it does not open, the dialog
    // stays usable.
    if (program::OpenScreen(app(), "Form65", calendar, program::Over(*this, top, left)))
        SetEnabled(false);
}

void Form79::Command24_Click() {
    OpenCalendar(&Form79::Text42, 1000, 100);
}

void Form79::Command23_Click() {
    OpenCalendar(&Form79::Text43, 1000, 2000);
}

void Form79::Command2_Click() {
    Unload();
}

bool Form79::Form_Unload() {
    // The fee goes back only as an amount the record's save takes: a text that is no amount
    // keeps the dialog open, the focus in the box.
    if (handOver_.fee.get() && !common::TakeAmount(M10)) return true;
    // The fee check comes before any write, so a refused fee leaves every record box untouched.
    if (auto* fee = handOver_.fee.get()) fee->SetText(M10.Text());
    if (auto* centre = handOver_.centre.get()) centre->SetText(Combo10.Text());
    if (auto* sent = handOver_.sent.get()) sent->SetText(Text42.Text());
    if (auto* back = handOver_.back.get()) back->SetText(Text43.Text());
    // The opener is enabled again on each successful close; returning false lets the unload go on.
    handOver_.opener.Enable();
    return false;
}

}  // namespace kavorin::record
