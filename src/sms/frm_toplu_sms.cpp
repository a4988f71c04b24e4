/*
 * The bulk SMS window first copies its opener's recipient grid into hidden Grid1 and reads the
 * remaining credit. A press checks the text and the credit, keeps the template in Text2, and
 * starts Timer2. Each tick handles one recipient: it puts that row into SmsContext, fills the
 * template into Text1, sends with flag "H", logs the row and counts the result. A run stops on a
 * message sent but not logged, or on a refusal the user declines to pass. next_ is kept between
 * presses, so a new press continues after the last recipient tried.
 */
#include "sms/frm_toplu_sms.h"

#include <algorithm>

#include "common/Numbers.h"
#include "common/Sms.h"
#include "common/Utf8.h"
#include "platform/db/DbError.h"
#include "platform/forms/Design.h"
#include "platform/forms/SaveEnd.h"
#include "platform/sms/SmsService.h"
#include "program/MainDatabase.h"
#include "program/ProgramValues.h"
#include "sms/RecipientList.h"
#include "sms/SmsLog.h"
#include "sms/SmsTemplate.h"

namespace kavorin::sms {

namespace {

// Titles for Grid1's columns 0 to 9; column 0 has none.
constexpr std::string_view kTitles[] = {
    "",      "KAYIT_NO", "GELİŞ_TARİHİ", "MÜŞTERİ_ADI",       "GSM_NO",
    "MARKA", "MODEL",    "SERİ_NO",      "SERVİSTEKİ_DURUMU", "TOPLAM"};
// The window is repainted after this many copied recipients.
constexpr int kCopyStep = 200;

constexpr std::string_view kGoOnQuestion = "KALAN ALICILARA GÖNDERİME DEVAM EDİLSİNMİ ?";

}  // namespace

frm_toplu_sms::frm_toplu_sms(forms::App& app) : forms::Form(app, "frm_toplu_sms") {
    forms::SetWindow(*this, forms::WindowKind::Fixed, "Toplu SMS Gönder", 9600, 4440);
    forms::LayOut({
        {Text1, "", 120, 120, 6000, 3720},
        {Label2, "0", 120, 3960, 1200, 300},
        {Label3, "0", 1440, 3960, 1200, 300},
        {Label8, " ŞABLON SEÇİMİ", 6240, 120, 3240, 255},
        {Combo1, "", 6240, 390, 3240, 360},
        {Label9, " TOPLAM SMS", 6240, 900, 2040, 300},
        {Label4, "0", 8400, 900, 1080, 300},
        {Label10, " KALAN KONTÖR", 6240, 1320, 2040, 300},
        {Label5, "0", 8400, 1320, 1080, 300},
        {Label11, " BAŞARISIZ SMS", 6240, 1740, 2040, 300},
        {Label7, "0", 8400, 1740, 1080, 300},
        {Label12, " GÖNDERİLEN SMS", 6240, 2160, 2040, 300},
        {Label6, "0", 8400, 2160, 1080, 300},
        {Command1, " TOPLU SMS GÖNDER", 6240, 2700, 3240, 540},
        {Command3, "GÖNDERİMİ DURDUR", 6240, 3360, 3240, 480},
        {Frame1, "", 0, 0, 1800, 300},
        {txtform, "", 0, 0, 300, 300, &Frame1},
        {Grid1, "", 300, 0, 300, 300, &Frame1},
        {Text2, "", 600, 0, 300, 300, &Frame1},
        {txtzaman, "", 900, 0, 300, 300, &Frame1},
        {txtmesson, "", 1200, 0, 300, 300, &Frame1},
        {Command2, "KAPAT", 1500, 0, 300, 300, &Frame1},
    });
    Frame1.SetVisible(false);
    Text1.SetMultiLine(true);
    Text1.SetScrollBars(2);
    // Only the visible message is limited; Text2 keeps the template whole.
    Text1.SetMaxLength(kMaxTyped);
    for (forms::Label* l : {&Label2, &Label3, &Label4, &Label5, &Label6, &Label7}) {
        l->SetAlignment(forms::Align::Center);
        l->SetBorder(true);
    }
    for (forms::Label* l : {&Label8, &Label9, &Label10, &Label11, &Label12}) l->SetFontBold(true);
    Command1.SetFontBold(true);
    // The stop button works only during a run.
    Command3.SetEnabled(false);
    Grid1.SetCols(10);
    Grid1.SetRows(1);
    Text1.SetTabIndex(0);
    Combo1.SetTabIndex(1);
    Command1.SetTabIndex(2);
    Command3.SetTabIndex(3);

    // During a run each filled message updates Label3, whose caption is logged as the part count.
    Text1.Change = [this] { ShowSmsSize(Text1.Text(), Label2, Label3); };
    Timer1.OnTimer = [this] { Timer1_Timer(); };
    Timer2.OnTimer = [this] { Timer2_Timer(); };
    Combo1.Click = [this] { Combo1_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Command2.Click = [this] { Unload(); };
}

void frm_toplu_sms::TakeHandOver(const BulkHandOver& handOver) {
    opener_ = handOver.opener;
    txtform.SetText(handOver.callerCode);
}

void frm_toplu_sms::Form_Load() {
    try {
        // A failed open is reported here; the send button then does nothing, because of the check
        // in Command1_Click.
        smsDb_ = program::OpenSmsDb(app());
    } catch (const db::DbError& e) {
        MsgBox(forms::FailureText(e), forms::vbExclamation);
    }
    Combo1.Clear();
    program::Values(app()).smsTemplates.CopyTo(Combo1);
    Grid1.SetRows(1);
    for (int c = 0; c < 10; ++c) Grid1.SetTextMatrix(0, c, kTitles[c]);
    Timer1.SetEnabled(true);
}

bool frm_toplu_sms::Form_Unload() {
    Timer2.SetEnabled(false);
    smsDb_.Close();
    opener_.Enable();
    return false;
}

void frm_toplu_sms::Timer1_Timer() {
    // The window stays disabled while recipients are copied.
    SetEnabled(false);
    Timer1.SetEnabled(false);
    SetCaption("SMS Bilgileri Yükleniyor");
    // With caller code "148", every row's status column is replaced by TOPLU_SMS, so each log row
    // gets that kind.
    const bool allCustomers = txtform.Text() == "148";
    if (const RecipientList* list = opener_.get()) {
        const forms::FlexGrid& from = list->Grid1;
        const int rows = from.Rows();
        // std::max keeps the header row even when the list has no rows at all.
        Grid1.SetRows(std::max(rows, 1));
        for (int i = 1; i < rows; ++i) {
            for (int c = 1; c <= 9; ++c)
                Grid1.SetTextMatrix(i, c,
                                    allCustomers && c == RecipientColumn::Status
                                        ? std::string(kBulkSms)
                                        : from.TextMatrix(i, c));
            // The count and repaint happen every 200 rows and on the last row. For example, 450
            // rows update it at 200, 400 and 449, ending at the number of recipients.
            if (i % kCopyStep == 0 || i == rows - 1) {
                Label4.SetCaption(std::to_string(i));
                app().DoEvents();
            }
        }
    }
    SetCaption(allCustomers ? "Toplu SMS Gönder- Tüm Müşteriler"
                            : "Toplu SMS Gönder - Servisteki Cihazlar");
    const auto& settings = program::Values(app()).SmsSettings;
    // Credit is asked only when settings 1 and 2 are both filled; otherwise Label5 stays "0".
    if (!settings[1].empty() && !settings[2].empty()) {
        const std::string credit =
            app().Service<SmsService>().QueryCredit(settings[1], settings[2], "H");
        Label5.SetCaption(common::NumberText(common::Val(common::Trimmed(credit))));
    }
    SetEnabled(true);
}

void frm_toplu_sms::Combo1_Click() {
    TemplateChosen(*this, Combo1, Text1);
}

void frm_toplu_sms::Command1_Click() {
    // The template is saved before the check, because each tick overwrites Text1 and EndRun
    // restores it from Text2.
    Text2.SetText(Text1.Text());
    if (common::TrimBlanks(Text1.Text()).empty()) {
        MsgBox(kNoText, forms::vbExclamation);
        return;
    }
    const double credit = common::Val(Label5.Caption());
    // A credit of 0 skips the check. For example, a credit of 120 with 449 recipients is refused.
    // The check compares recipients, not parts.
    if (credit > 0 && credit < common::Val(Label4.Caption())) {
        MsgBox("KALAN SMS KONTÖRÜNÜZ YETERSİZ", forms::vbExclamation);
        return;
    }
    if (!smsDb_.IsOpen()) return;
    // The run: one recipient per tick of Timer2, so the window repaints and "DURDUR" works.
    goneOnAfter_.clear();
    Text1.SetEnabled(false);
    Combo1.SetEnabled(false);
    Command1.SetEnabled(false);
    Command3.SetEnabled(true);
    Command3.SetFocus();
    // next_ is not reset here, so a run after a stop starts at the next untried row.
    Timer2.SetEnabled(true);
}

void frm_toplu_sms::Command3_Click() {
    EndRun();
}

void frm_toplu_sms::EndRun() {
    Timer2.SetEnabled(false);
    // The template goes back through PutMessage, since it may exceed kMaxTyped.
    PutMessage(Text1, Text2.Text());
    Text1.SetEnabled(true);
    Combo1.SetEnabled(true);
    Command1.SetEnabled(true);
    Command3.SetEnabled(false);
    Command1.SetFocus();
}

void frm_toplu_sms::AddOne(forms::Label& counter) {
    // For example, a caption of "7" becomes "8".
    counter.SetCaption(std::to_string(static_cast<long>(common::Val(counter.Caption())) + 1));
}

void frm_toplu_sms::Timer2_Timer() {
    // Once every row is done, the summary uses the sent count, the opener is notified only for
    // caller code "147", and the window unloads.
    if (next_ >= Grid1.Rows()) {
        Timer2.SetEnabled(false);
        MsgBox("TOLAM " + Label6.Caption() + " ALICIYA SMS GÖNDERİLDİ", forms::vbInformation);
        if (txtform.Text() == "147")
            if (RecipientList* list = opener_.get()) list->BulkRunDone();
        Unload();
        return;
    }
    const int i = next_;
    auto& ctx = app().Globals().SmsContext;
    // SmsContext is shared, so after the run it holds the last recipient's values.
    ctx.gSmsRecordNo = Grid1.TextMatrix(i, RecipientColumn::RecordNo);
    ctx.gSmsCustomer = Grid1.TextMatrix(i, RecipientColumn::Customer);
    ctx.gSmsGsm = Grid1.TextMatrix(i, RecipientColumn::Gsm);
    ctx.gSmsBrand = Grid1.TextMatrix(i, RecipientColumn::Brand);
    ctx.gSmsModel = Grid1.TextMatrix(i, RecipientColumn::Model);
    ctx.gSmsSerialNo = Grid1.TextMatrix(i, RecipientColumn::Serial);
    ctx.gSmsStatus = Grid1.TextMatrix(i, RecipientColumn::Status);
    ctx.gSmsFee = Grid1.TextMatrix(i, RecipientColumn::Total);
    // The template comes from Text2 each time, so no recipient's values carry over into the next
    // message.
    PutMessage(Text1, common::FillSmsTemplate(Text2.Text(), ctx.gSmsRecordNo, ctx.gSmsCustomer,
                                              ctx.gSmsSerialNo, ctx.gSmsBrand, ctx.gSmsModel,
                                              ctx.gSmsFee));
    // The service gets the cleaned text while the log keeps Text1 as filled; the number is sent as
    // it was copied.
    const SmsSendResult r = SendAndLogSms(
        app(), smsDb_, SettingsAccount(app()), common::CleanSmsText(Text1.Text()), ctx.gSmsGsm, "H",
        {ctx.gSmsRecordNo, Text1.Text(), ctx.gSmsStatus, Label3.Caption()}, Refusals::ToCaller);
    txtzaman.SetText(r.time);
    txtmesson.SetText(r.packageId);
    // next_ moves on before any stop, so a stopped run never sends to the same recipient twice.
    next_ = i + 1;
    AddOne(r.sent ? Label6 : Label7);
    if (r.notLogged) {
        // The message went out but was not logged: the run stops, and the next press goes on
        // after it.
        EndRun();
        MsgBox(SentNotLoggedText(*r.notLogged), forms::vbExclamation);
        return;
    }
    // A refusal is asked about only when rows remain; one on the last row lets the next tick
    // finish the run.
    if (!r.sent && r.refusal && next_ < Grid1.Rows() && !GoesOnAfter(*r.refusal)) EndRun();
}

bool frm_toplu_sms::GoesOnAfter(const SmsRefusal& refusal) {
    // A refusal equal to one already passed in this run continues without asking.
    if (std::find(goneOnAfter_.begin(), goneOnAfter_.end(), refusal) != goneOnAfter_.end())
        return true;
    // Timer2 is paused while the question is open, and the default answer is No.
    Timer2.SetEnabled(false);
    const int answer =
        MsgBox(refusal.text + "\r\n\r\n" + std::string(kGoOnQuestion),
               forms::vbYesNo + forms::vbExclamation + forms::vbDefaultButton2, refusal.title);
    if (answer != forms::vbYes) return false;
    goneOnAfter_.push_back(refusal);
    Timer2.SetEnabled(true);
    return true;
}

}  // namespace kavorin::sms
