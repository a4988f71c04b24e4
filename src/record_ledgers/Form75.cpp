#include "record_ledgers/Form75.h"

#include <array>

#include "record_ledgers/OpenerScreen.h"
#include "record_ledgers/SpareDevices.h"

namespace kavorin::record_ledgers {

namespace {
constexpr int kFieldWidth = 3000;
constexpr int kFieldHeight = 720;
}  // namespace

Form75::Form75(forms::App& app) : forms::Form(app, "Form75") {
    SetCaption("Yedek Cihaz Bilgisi");
    SetBorderStyle(forms::BorderStyle::FixedSingle);
    SetMinButton(false);
    SetMaxButton(false);
    SetStartUpPosition(forms::StartPosition::Manual);
    SetClientSize(2 * kFieldWidth + 600, 2 * kFieldHeight + 1140);

    Frame5.Move(120, 60, 2 * kFieldWidth + 360, 2 * kFieldHeight + 420);
    Frame5.SetEnabled(false);
    const std::array<SpareCardBox, 4> card{
        {{Frame1, Text4}, {Frame2, Text5}, {Frame3, Text6}, {Frame4, Label1}}};
    PlaceSpareCard(card, 240, 60, kFieldWidth, kFieldHeight, &Frame5);
    const int right = 240 + kFieldWidth;
    for (forms::TextBox* t : {&Text4, &Text5, &Text6}) {
        t->SetMaxLength(25);
        t->SetAlignment(forms::Align::Center);
    }
    Label1.SetAlignment(forms::Align::Center);
    Label1.SetBackColor(forms::vbBlue);
    Label1.SetForeColor(forms::vbWhite);
    Label1.SetFontBold(true);

    const int buttonsTop = Frame5.Top() + Frame5.Height() + 120;
    Command14.SetCaption("  YEDEK CİHAZI İPTAL ET");
    Command14.Move(240, buttonsTop, kFieldWidth, 480);
    Command3.SetCaption("KAPAT");
    Command3.Move(right, buttonsTop, kFieldWidth, 480);

    Command14.Click = [this] { Command14_Click(); };
    Command3.Click = [this] { Command3_Click(); };
}

void Form75::Form_Load() {
    const OpenerScreen record(app(), "Form7");
    Text4.SetText(record.Text("Text14"));
    Text5.SetText(record.Text("Text15"));
    Text6.SetText(record.Text("Text16"));
    Label1.SetCaption(kWithCustomer);
}

bool Form75::Form_Unload() {
    OpenerScreen(app(), "Form7").Enable();
    return false;
}

void Form75::Command14_Click() {
    const OpenerScreen record(app(), "Form7");
    record.SetText("Text13", "S");
    record.StartTimer("Timer7");
    Unload();
}

void Form75::Command3_Click() {
    Unload();
}

}  // namespace kavorin::record_ledgers
