/*
 * The single SMS window sends one typed message, with no record number, to a typed number. Its
 * connection is opened on load, and CleanAndSend reopens it when closed. Enter in either box moves
 * the focus on. Only a logged send is confirmed with a box; the other outcomes are told inside
 * CleanAndSend.
 */
#include "sms/frm_tek_sms.h"

#include "common/EntryKeys.h"
#include "platform/forms/Design.h"
#include "sms/SmsLog.h"

namespace kavorin::sms {

frm_tek_sms::frm_tek_sms(forms::App& app) : SmsSender(app, "frm_tek_sms") {
    forms::SetWindow(*this, forms::WindowKind::Fixed, "Tek SMS Gönder", 7080, 2760);
    forms::LayOut({
        {Label1, " SMS İÇERİK ve GSM NO", 120, 180, 2400, 255},
        {Text3, "", 2580, 120, 2640, 360},
        {Command2, "KAPAT", 5580, 120, 1380, 480},
        {Text2, "", 120, 600, 5100, 2040},
        {Label2, "0", 5580, 840, 1380, 300},
        {Label3, "0", 5580, 1200, 1380, 300},
        {Command1, "GÖNDER", 5580, 2160, 1380, 480},
        {Frame5, "", 0, 0, 600, 300},
        {txtmesson, "", 0, 0, 300, 300, &Frame5},
        {txtzaman, "", 300, 0, 300, 300, &Frame5},
    });
    Frame5.SetVisible(false);
    // The number box comes first in the tab order, before the message.
    Text3.SetAlignment(forms::Align::Center);
    Text2.SetMultiLine(true);
    Text2.SetAlignment(forms::Align::Center);
    for (forms::Label* l : {&Label2, &Label3}) {
        l->SetAlignment(forms::Align::Center);
        l->SetBorder(true);
    }
    Label1.SetFontBold(true);
    Command1.SetFontBold(true);
    Text3.SetTabIndex(0);
    Text2.SetTabIndex(1);
    Command1.SetTabIndex(2);
    Command2.SetTabIndex(3);

    // The message box is multi-line, yet Enter never makes a new line in it, since EnterMovesOn
    // swallows the key.
    Text2.KeyPress = [this](int& key) { EnterMovesOn(key); };
    Text3.KeyPress = [this](int& key) { EnterMovesOn(key); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Unload(); };
}

void frm_tek_sms::Form_Load() {
    OpenSmsData();
}

bool frm_tek_sms::Form_Unload() {
    CloseSmsData();
    return false;
}

void frm_tek_sms::EnterMovesOn(int& keyAscii) {
    if (keyAscii != common::kKeyEnter) return;
    // Zeroing the key keeps the box from taking the Enter.
    keyAscii = 0;
    common::PressKey(app(), common::kVkTab);
}

void frm_tek_sms::Command1_Click() {
    // NotLogged was already told by CleanAndSend, and No by its refusal message, so only Logged
    // needs the confirmation here.
    if (CleanAndSend(std::nullopt, kSingleSms, true) == Sent::Logged)
        MsgBox("SMS GÖNDERİLDİ", forms::vbInformation);
}

}  // namespace kavorin::sms
