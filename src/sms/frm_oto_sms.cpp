/*
 * The automatic SMS window receives the opener, the caller code and the number from its handover.
 * Timer1 runs once, 250 ms after load; it puts the status template from SmsContext into hidden
 * Text1 and adds the status to the caption. Text1's Change handler fills the record's values into
 * the message. Command1 sends under the status as kind and closes the window after any send that
 * went out. Unloading closes the connection and returns control to the opener.
 */
#include "sms/frm_oto_sms.h"

#include "common/Sms.h"
#include "platform/forms/Design.h"

namespace kavorin::sms {

frm_oto_sms::frm_oto_sms(forms::App& app) : SmsSender(app, "frm_oto_sms") {
    forms::SetWindow(*this, forms::WindowKind::Fixed, "Otomatik SMS Gönder", 7680, 3120);
    forms::LayOut({
        {Text2, "", 120, 120, 5640, 2880},
        {Label2, "0", 5880, 120, 1680, 300},
        {Label3, "0", 5880, 480, 1680, 300},
        {Command1, "GÖNDER", 5880, 1920, 1680, 480},
        {Command2, "KAPAT", 5880, 2520, 1680, 480},
        {Frame1, "", 0, 0, 1500, 300},
        {txtform, "", 0, 0, 300, 300, &Frame1},
        {Text3, "", 300, 0, 300, 300, &Frame1},
        {Text1, "", 600, 0, 300, 300, &Frame1},
        {txtzaman, "", 900, 0, 300, 300, &Frame1},
        {txtmesson, "", 1200, 0, 300, 300, &Frame1},
    });
    Frame1.SetVisible(false);
    Text2.SetMultiLine(true);
    Text2.SetScrollBars(2);
    for (forms::Label* l : {&Label2, &Label3}) {
        l->SetAlignment(forms::Align::Center);
        l->SetBorder(true);
    }
    Command1.SetFontBold(true);
    Text2.SetTabIndex(0);
    Command1.SetTabIndex(1);
    Command2.SetTabIndex(2);

    Timer1.OnTimer = [this] { Timer1_Timer(); };
    Text1.Change = [this] { Text1_Change(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Unload(); };
}

void frm_oto_sms::TakeHandOver(const program::CallerHandOver& handOver) {
    opener_ = handOver.opener;
    txtform.SetText(handOver.callerCode);
    Text3.SetText(handOver.gsm);
}

void frm_oto_sms::Form_Load() {
    OpenSmsData();
    Timer1.SetEnabled(true);
}

void frm_oto_sms::Timer1_Timer() {
    const auto& ctx = app().Globals().SmsContext;
    // Setting Text1 fires Text1_Change, which fills the message box.
    Text1.SetText(ctx.gSmsTemplateText);
    SetCaption(Caption() + " - " + ctx.gSmsStatus);
    // The timer is stopped here, so the template and caption are set only once.
    Timer1.SetEnabled(false);
}

void frm_oto_sms::Text1_Change() {
    const auto& c = app().Globals().SmsContext;
    PutMessage(Text2, common::FillSmsTemplate(Text1.Text(), c.gSmsRecordNo, c.gSmsCustomer,
                                              c.gSmsSerialNo, c.gSmsBrand, c.gSmsModel, c.gSmsFee));
}

void frm_oto_sms::Command1_Click() {
    const auto& ctx = app().Globals().SmsContext;
    // With numberRequired false, an empty number is not refused here.
    if (CleanAndSend(ctx.gSmsRecordNo, ctx.gSmsStatus, false) == Sent::No) return;
    // A send that went out without its log row was already told by CleanAndSend; the window closes
    // in both cases.
    SetCaption("SMS GÖNDERİLDİ");
    Unload();
}

bool frm_oto_sms::Form_Unload() {
    CloseSmsData();
    // The opener takes its next step: the intake screen its print dialog, the record screen
    // closes.
    if (auto* opener = dynamic_cast<program::AutoSmsOpener*>(opener_.get()))
        opener->AutoSmsClosed();
    else
        opener_.Enable();
    return false;
}

}  // namespace kavorin::sms
