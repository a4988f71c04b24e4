/*
 * The manual SMS window sends to the number handed over by its opener. It also lists that record's
 * SMS log in a grid bound to Data2 over the window's SMS connection. Timer1 is a one-shot of 250
 * ms that reloads the history; it is started on load and again after each send that went out. A
 * chosen template lands in hidden Text1, and its Change handler fills the record's values from
 * SmsContext into the message. Command1 sends through CleanAndSend, and a double click asks the
 * service for a listed message's delivery state.
 */
#include "sms/frm_man_sms.h"

#include <array>
#include <utility>

#include "common/Numbers.h"
#include "common/Sms.h"
#include "common/Text.h"
#include "common/Utf8.h"
#include "common/WheelGrid.h"
#include "platform/db/DbError.h"
#include "platform/forms/DataGridSource.h"
#include "platform/forms/Design.h"
#include "platform/forms/GridColumns.h"
#include "platform/forms/SaveEnd.h"
#include "platform/sms/SmsService.h"
#include "program/MainDatabase.h"
#include "program/ProgramValues.h"
#include "sms/SmsGrid.h"
#include "sms/SmsLog.h"
#include "sms/SmsTemplate.h"

namespace kavorin::sms {

namespace {

constexpr int C = forms::flexAlignCenterCenter;
constexpr int L = forms::flexAlignLeftCenter;
// One column for each of the eleven fields of HistoryQuery, in the same order; the id, record
// number, result and package columns have width 0.
constexpr forms::GridColumn kColumns[] = {
    {"", 0},
    {"KAYIT_NO", 0},
    {"TARİH", 1200, C},
    {"SAAT", 1000, C},
    {"KULLANICI", 1800, L},
    {"SMS_TÜRÜ", 1800, L},
    {"SMS_İÇERİK", 4000, L},
    {"GSM_NO", 1600, C},
    {"SONUÇ", 0, C},
    {"PAKET_NO", 0, C},
    {"ADET", 800, C},
};
// Column 8 holds `smssonuc`, column 9 `smspaket`.
constexpr int kStateCol = 8;
constexpr int kPackageCol = 9;

// Row heights by the length of the message, the longest first.
constexpr std::array<RowHeightStep, 6> kRowHeights = {{
    {300, 2000},
    {250, 1700},
    {200, 1500},
    {150, 1200},
    {100, 1000},
    {50, 700},
}};

// The answers of the delivery query that are shown.
constexpr std::array<std::string_view, 3> kDeliveryWords = {"GÖNDERİYOR", "GÖNDERİLDİ", "ULAŞMADI"};

}  // namespace

frm_man_sms::frm_man_sms(forms::App& app) : SmsSender(app, "frm_man_sms") {
    forms::SetWindow(*this, forms::WindowKind::Dialog, "Manuel SMS Gönder", 12840, 7680);
    forms::LayOut({
        {Label11, " SMS İÇERİK", 120, 120, 4200, 255},
        {Label2, "0", 4380, 120, 780, 255},
        {Label3, "0", 5220, 120, 1140, 255},
        {Text2, "", 120, 420, 6240, 1620},
        {Label33, " GSM NO", 6480, 120, 2700, 255},
        {Text3, "", 6480, 420, 2700, 360},
        {Label22, " ŞABLON SEÇİMİ", 6480, 900, 2700, 255},
        {Combo1, "", 6480, 1200, 2700, 360},
        {Command1, "SMS GÖNDER", 9360, 420, 1560, 840},
        {Command2, "EKRANI KAPAT", 11040, 420, 1680, 840},
        {Grid1, "", 120, 2160, 12600, 5400},
        {Frame1, "", 0, 0, 900, 300},
        {Text1, "", 0, 0, 300, 300, &Frame1},
        {txtmesson, "", 300, 0, 300, 300, &Frame1},
        {txtzaman, "", 600, 0, 300, 300, &Frame1},
    });
    // The frame hides the template box and the time and package fields.
    Frame1.SetVisible(false);
    Text2.SetMultiLine(true);
    Text2.SetScrollBars(2);
    for (forms::Label* l : {&Label11, &Label33, &Label22}) l->SetFontBold(true);
    for (forms::Label* l : {&Label2, &Label3}) {
        l->SetAlignment(forms::Align::Center);
        l->SetBorder(true);
    }
    Command1.SetFontBold(true);
    // Eleven columns, matching kColumns and the query.
    Grid1.SetCols(11);
    Grid1.SetRows(1);
    Grid1.SetFixedRows(1);
    Grid1.SetFixedCols(0);
    Grid1.SetSelectionMode(forms::GridSelection::ByRow);
    Text2.SetTabIndex(0);
    Text3.SetTabIndex(1);
    Combo1.SetTabIndex(2);
    Command1.SetTabIndex(3);
    Command2.SetTabIndex(4);
    Grid1.SetTabIndex(5);

    Timer1.OnTimer = [this] { Timer1_Timer(); };
    Combo1.Click = [this] { Combo1_Click(); };
    Text1.Change = [this] { Text1_Change(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Unload(); };
    Grid1.DblClick = [this] { Grid1_DblClick(); };
}

// The number is taken as given; it is cleaned only when sent.
void frm_man_sms::TakeHandOver(const program::CallerHandOver& handOver) {
    opener_ = handOver.opener;
    Text3.SetText(handOver.gsm);
}

void frm_man_sms::Form_Load() {
    Combo1.Clear();
    // The blank first item lets the user pick no template, which empties Text1.
    Combo1.AddItem("");
    OpenSmsData();
    // If OpenSmsData failed, the connection stays closed and Timer1 skips the refresh.
    Data2.SetDatabase(smsDb);
    forms::BindToData(Grid1, Data2);
    Grid1.SetRowHeight(0, 400);
    forms::SetColumnWidths(Grid1, kColumns);
    forms::SetColumnHeaders(Grid1, kColumns);
    program::Values(app()).smsTemplates.CopyTo(Combo1);
    // Only the send button depends on this right; the history and the delivery query stay
    // available.
    if (!app().Globals().HasRight(54)) Command1.SetEnabled(false);
    Timer1.SetEnabled(true);
}

bool frm_man_sms::Form_Unload() {
    forms::ReleaseBoundData(Grid1, Data2);
    CloseSmsData();
    opener_.Enable();
    return false;
}

void frm_man_sms::MouseWheel(int keys, int rotation, int x, int y) {
    common::ScrollGridsUnderPointer(*this, keys, rotation, x, y);
}

// The record number is trimmed and put in as a number, not a quoted text, and the newest row comes
// first.
std::string frm_man_sms::HistoryQuery() const {
    return "SELECT smsid,smskno,smstarih,smssaat,smsuser,smsdurum,smsbilgi,smstelno,smssonuc,"
           "smspaket,smsadet FROM tblsmsdata WHERE smskno=" +
           common::NumberText(
               common::Val(common::Trimmed(app().Globals().SmsContext.gSmsRecordNo))) +
           " ORDER BY smsid DESC;";
}

void frm_man_sms::Timer1_Timer() {
    // Each refresh empties the message box, so after a send the box is cleared for the next
    // message.
    Text2.SetText("");
    Grid1.SetRedraw(false);
    Timer1.SetEnabled(false);
    Data2.SetRecordSource(HistoryQuery());
    // std::exchange reads the flag and resets it, so only the first refresh after a send reports
    // its failure as AfterSave.
    const forms::ListQuery when =
        std::exchange(afterSend_, false) ? forms::ListQuery::AfterSave : forms::ListQuery::Plain;
    if (Data2.database().IsOpen()) {
        try {
            Data2.Refresh();
        } catch (const db::DbError& e) {
            // A failed read leaves only the header row.
            Grid1.SetRows(1);
            MsgBox(forms::FailureText(e, when), forms::vbExclamation);
        }
    }
    // The header height and titles are set again after every refresh.
    Grid1.SetRowHeight(0, 400);
    forms::SetColumnHeaders(Grid1, kColumns);
    // Row 0 is the header, so shaping starts at row 1.
    for (int row = 1; row < Grid1.Rows(); ++row) {
        ShapeLogRow(Grid1, row, kRowHeights);
        const std::string stored(Grid1.TextMatrix(row, kStateCol));
        const std::string_view word = StateWord(stored);
        // A row whose stored result gives a state word shows the number and the word on two lines;
        // for example, a stored " 2" becomes "2", a line break and the word. Other rows keep their
        // stored text.
        if (!word.empty())
            Grid1.SetTextMatrix(row, kStateCol,
                                common::NumberText(common::Val(common::Trimmed(stored))) + "\r\n" +
                                    std::string(word));
    }
    Grid1.SetRedraw(true);
}

void frm_man_sms::Combo1_Click() {
    TemplateChosen(*this, Combo1, Text1);
}

void frm_man_sms::Text1_Change() {
    const auto& c = app().Globals().SmsContext;
    // The filled text goes in through PutMessage so it is kept whole even beyond kMaxTyped;
    // Text2's Change handler then updates the counter.
    PutMessage(Text2, common::FillSmsTemplate(Text1.Text(), c.gSmsRecordNo, c.gSmsCustomer,
                                              c.gSmsSerialNo, c.gSmsBrand, c.gSmsModel, c.gSmsFee));
}

void frm_man_sms::Command1_Click() {
    // Both Logged and NotLogged refresh the history, since the message went out either way; the
    // number is required here.
    if (CleanAndSend(app().Globals().SmsContext.gSmsRecordNo, kManualSms, true) != Sent::No) {
        afterSend_ = true;
        Timer1.SetEnabled(true);
    }
}

void frm_man_sms::Grid1_DblClick() {
    // Fewer than two rows means only the header is shown.
    if (Grid1.Rows() < 2) return;
    // The window is disabled with an hourglass while the service is asked.
    SetMousePointer(forms::vbHourglass);
    SetEnabled(false);
    const SmsAccount account = SettingsAccount(app());
    // The package id comes from the selected row's hidden package column, and the answer is kept
    // in txtmesson.
    txtmesson.SetText(app().Service<SmsService>().QueryDeliveryStatus(
        account.user, account.password, Grid1.TextMatrix(Grid1.Row(), kPackageCol), "1", "1", "H"));
    // Answers 1, 2 and 3 show the first, second and third word; any other answer shows nothing.
    const double answer = common::Val(common::Trimmed(txtmesson.Text()));
    for (std::size_t i = 0; i < kDeliveryWords.size(); ++i)
        if (answer == static_cast<double>(i + 1)) MsgBox(kDeliveryWords[i], forms::vbOKOnly);
    SetEnabled(true);
    SetMousePointer(forms::vbDefault);
}

}  // namespace kavorin::sms
