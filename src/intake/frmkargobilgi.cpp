#include "intake/frmkargobilgi.h"

namespace kavorin::intake {

namespace {

constexpr forms::Color kBoxBack = 0x00C0FFFF;

struct QuickPick {
    forms::CommandButton frmkargobilgi::*button;
    const char* caption;
    int left;
    int width;
};

// Left to right, all at Top 240 and 315 high.
constexpr QuickPick kQuickPicks[] = {
    {&frmkargobilgi::Command21, "ARAS", 120, 1095},
    {&frmkargobilgi::Command22, "MNG", 1380, 915},
    {&frmkargobilgi::Command26, "YURTİÇİ", 2460, 1215},
    {&frmkargobilgi::Command24, "PTT", 3840, 915},
    {&frmkargobilgi::Command25, "UPS", 4920, 915},
    {&frmkargobilgi::Command23, "SÜRAT", 6000, 1155},
};

}  // namespace

frmkargobilgi::frmkargobilgi(forms::App& app) : forms::Form(app, "frmkargobilgi") {
    SetCaption("Kargo Bilgisi");
    SetBorderStyle(forms::BorderStyle::FixedSingle);
    SetMinButton(false);
    SetMaxButton(false);
    SetStartUpPosition(forms::StartPosition::Manual);
    SetClientSize(8745, 1380);

    for (const QuickPick& q : kQuickPicks) {
        forms::CommandButton& b = this->*q.button;
        b.SetCaption(q.caption);
        b.Move(q.left, 240, q.width, 315);
        b.Click = [this, &b] { QuickPick_Click(b); };
    }
    Label1.SetCaption("Kargo Adı");
    Label1.Move(120, 765, 900, 240);
    Label2.SetCaption("Kargo Takip No");
    Label2.Move(3420, 765, 1320, 240);
    for (forms::TextBox* box : {&Text1, &Text2}) {
        box->SetMaxLength(15);
        box->SetAlignment(forms::Align::Center);
        box->SetBackColor(kBoxBack);
        box->SetFontName("Tahoma");
    }
    Text1.Move(1080, 720, 2160, 315);
    Text2.Move(4800, 720, 2355, 315);
    Text1.SetTabIndex(0);
    Text2.SetTabIndex(1);
    Command2.SetCaption("KAPAT");
    Command2.Move(7320, 240, 1275, 795);
    Command2.Click = [this] { Command2_Click(); };
    Timer1.OnTimer = [this] { Timer1_Timer(); };
}

void frmkargobilgi::Form_Load() {
    Timer1.SetEnabled(true);
}

void frmkargobilgi::Timer1_Timer() {
    if (const auto* company = handOver_.company.get()) Text1.SetText(company->Text());
    if (const auto* tracking = handOver_.trackingNo.get()) Text2.SetText(tracking->Text());
    Timer1.SetEnabled(false);
}

void frmkargobilgi::QuickPick_Click(forms::CommandButton& button) {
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
    handOver_.opener.Enable();
    return false;
}

}  // namespace kavorin::intake
