/*
 * Builds the cargo dialog and moves its two texts between the opener's fields and its boxes.
 * Timer1 fires once after Form_Load, copies the opener's fields in and then switches itself off.
 * Form_Unload writes the boxes back and enables the opener. Timer1's enabled state records whether
 * the copy-in has run, so Form_Unload runs it first if it has not.
 */
#include "intake/frmkargobilgi.h"

#include "platform/forms/Design.h"

namespace kavorin::intake {

namespace {

constexpr forms::Color kBoxBack = 0x00C0FFFF;

}  // namespace

frmkargobilgi::frmkargobilgi(forms::App& app) : forms::Form(app, "frmkargobilgi") {
    forms::SetWindow(*this, forms::WindowKind::Dialog, "Kargo Bilgisi", 8745, 1380);
    forms::LayOut({
        // The quick picks of a cargo company, left to right.
        {Command21, "ARAS", 120, 240, 1095, 315},
        {Command22, "MNG", 1380, 240, 915, 315},
        {Command26, "YURTİÇİ", 2460, 240, 1215, 315},
        {Command24, "PTT", 3840, 240, 915, 315},
        {Command25, "UPS", 4920, 240, 915, 315},
        {Command23, "SÜRAT", 6000, 240, 1155, 315},
        {Label1, "Kargo Adı", 120, 765, 900, 240},
        {Text1, "", 1080, 720, 2160, 315},
        {Label2, "Kargo Takip No", 3420, 765, 1320, 240},
        {Text2, "", 4800, 720, 2355, 315},
        {Command2, "KAPAT", 7320, 240, 1275, 795},
    });
    // Each handler captures its own button, so the one shared handler writes the caption of the
    // button that was pressed.
    for (forms::CommandButton* b :
         {&Command21, &Command22, &Command26, &Command24, &Command25, &Command23})
        b->Click = [this, b] { QuickPick_Click(*b); };
    for (forms::TextBox* box : {&Text1, &Text2}) {
        box->SetMaxLength(15);
        box->SetAlignment(forms::Align::Center);
        box->SetBackColor(kBoxBack);
        box->SetFontName("Tahoma");
    }
    Text1.SetTabIndex(0);
    Text2.SetTabIndex(1);
    Command2.Click = [this] { Command2_Click(); };
    Timer1.OnTimer = [this] { Timer1_Timer(); };
}

void frmkargobilgi::Form_Load() {
    Timer1.SetEnabled(true);
}

// A field the opener did not hand over leaves its box as it is. Switching the timer off makes this
// run once, and tells Form_Unload that the copy-in is done.
void frmkargobilgi::Timer1_Timer() {
    if (const auto* company = handOver_.company.get()) Text1.SetText(company->Text());
    if (const auto* tracking = handOver_.trackingNo.get()) Text2.SetText(tracking->Text());
    Timer1.SetEnabled(false);
}

void frmkargobilgi::QuickPick_Click(forms::CommandButton& button) {
    // After a quick pick the caret moves on to the tracking number box.
    Text2.SetFocus();  // a failed focus move still writes the caption
    Text1.SetText(button.Caption());
}

void frmkargobilgi::Command2_Click() {
    Unload();
}

bool frmkargobilgi::Form_Unload() {
    // Closed before the caller's values were copied in: copy them first, so that closing never
    // writes empty boxes over the caller's cargo fields.
    if (Timer1.Enabled()) Timer1_Timer();
    if (auto* company = handOver_.company.get()) company->SetText(Text1.Text());
    if (auto* tracking = handOver_.trackingNo.get()) tracking->SetText(Text2.Text());
    // This runs however the dialog is closed, including KAPAT, which only calls Unload.
    handOver_.opener.Enable();
    return false;
}

}  // namespace kavorin::intake
