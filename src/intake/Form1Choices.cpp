// The choices of the intake screen and the dialogs it opens.
#include <exception>

#include "common/Dates.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "common/ValueBoxes.h"
#include "intake/Form1.h"
#include "intake/PickHandOvers.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/shell/Shell.h"
#include "program/CommonHandOvers.h"

namespace kavorin::intake {

namespace {

// Back colours of the service options: SelectService paints the picked one kOptionChosen and the
// other kOptionPlain.
constexpr forms::Color kOptionPlain = 0x00E3DFE0;
constexpr forms::Color kOptionChosen = 0x0000FFFF;

// Where the dialogs open over the intake screen: top and left offsets.
struct Offset {
    int top;
    int left;
};
// Each pair places one dialog relative to the intake screen, through Over or OpenCalendar; the
// model and seller finders share one position.
constexpr Offset kDeviceTypeFinder{1200, 150};
constexpr Offset kBrandFinder{1200, 3000};
constexpr Offset kModelFinder{1200, 5500};
constexpr Offset kSellerFinder{1200, 5500};
constexpr Offset kComplaintPicker{650, 7200};
constexpr Offset kAccessoryPicker{1800, 1800};
constexpr Offset kDamagePicker{1800, 9500};
constexpr Offset kCargoDialog{700, 6900};
constexpr Offset kSpareDeviceDialog{2000, 6300};
constexpr Offset kArrivalCalendar{500, 12400};
constexpr Offset kInvoiceCalendar{3500, 200};
constexpr Offset kPrintDialog{5800, 6800};
// The caller code by which the dialogs that serve several screens know the intake screen.
constexpr std::string_view kCallerCode = "1";

}  // namespace

namespace {

program::Placement Over(const forms::Form& opener, Offset offset) {
    return program::Over(opener, offset.top, offset.left);
}

}  // namespace

// A pick stores the spare's ycid in txtyedek, which WriteNewRecord reads back through Val to find
// the spare row, and shows brand, model and serial in Label6 with a blank at each end.
void Form1::SparePicked(const record_ledgers::SparePick* pick) {
    if (!pick) {
        // The intake screen empties its spare-device fields as the box clears.
        Check2.SetValue(forms::vbUnchecked);
        return;
    }
    txtyedek.SetText(pick->ycid);
    Label6.SetCaption(" " + pick->brand + " - " + pick->model + " / " + pick->serial + " ");
}

void Form1::Option1_Click() {
    SelectService(false);
}
void Form1::Option2_Click() {
    SelectService(true);
}

// Combo8 holds the service region, which is saved only for on-site records, so each switch empties
// it, drops its selection and enables it only on site. Label16 captions Text21, which
// CollectIntakeRow saves as the service date on site and as the arrival date otherwise.
void Form1::SelectService(bool onSite) {
    Combo8.SetText("");
    Combo8.SetListIndex(-1);
    Combo8.SetEnabled(onSite);
    Label12.SetEnabled(onSite);
    Label16.SetCaption(onSite ? "Servis Tarihi" : "Geliş Tarihi");
    Option1.SetBackColor(onSite ? kOptionPlain : kOptionChosen);
    Option2.SetBackColor(onSite ? kOptionChosen : kOptionPlain);
    // The window may not be shown yet when the load selects the default.
    if (onSite)
        Combo8.SetFocus();
    else
        Text2.SetFocus();
}

// Acts only when the clicked box has just been ticked, then unticks every box of the group; the
// group must not hold the clicked box itself, or its new tick is undone at once.
void Form1::ExclusiveClick(forms::CheckBox& clicked,
                           std::initializer_list<forms::CheckBox*> group) {
    if (!clicked.Checked()) return;
    for (forms::CheckBox* other : group) other->SetValue(forms::vbUnchecked);
}

// Unticking empties the cargo company (Text26) and tracking number (Text22), which the cargo
// dialog fills and CollectIntakeRow would otherwise save.
void Form1::Check4_Click() {
    if (Check4.Checked()) {
        OpenCargoDialog();
    } else {
        Text26.SetText("");
        Text22.SetText("");
    }
}

void Form1::Command42_Click() {
    OpenCargoDialog();
}

void Form1::OpenCargoDialog() {
    // Without the dialog the cargo fields stay as they are, as after a close without change.
    OpenDialog("frmkargobilgi",
               CargoHandOver{*this, {*this, &Form1::Text26}, {*this, &Form1::Text22}},
               Over(*this, kCargoDialog));
}

// The dialog's pick arrives through SparePicked, so Label6 is emptied and shown to receive its
// caption. Unticking drops the chosen spare id, so WriteNewRecord lends nothing.
void Form1::Check2_Click() {
    if (Check2.Checked()) {
        if (!OpenDialog("Form34", record_ledgers::SpareLendHandOver{*this},
                        Over(*this, kSpareDeviceDialog))) {
            // No spare-device dialog: as if it closed without a pick.
            Check2.SetValue(forms::vbUnchecked);
            return;
        }
        Label6.SetCaption("");
        Label6.SetVisible(true);
    } else {
        txtyedek.SetText("");
        Label6.SetCaption("");
        Label6.SetVisible(false);
    }
}

// Models depend on the brand, so Combo2 is emptied before FillModels reloads it.
void Form1::Combo3_Click() {
    Combo2.Clear();
    FillModels();
}

// Does nothing while mainDb_ is closed, because it never opens the database itself. Each Model row
// whose Marka equals the brand text adds its Model value; AddNewListEntries is what adds new pairs
// to that table.
void Form1::FillModels() {
    if (!mainDb_.IsOpen()) return;
    try {
        db::Recordset rs = mainDb_.OpenRecordset("SELECT * FROM Model WHERE Marka='" +
                                                 db::SqlText(Combo3.Text()) + "';");
        for (; !rs.Eof(); rs.MoveNext()) Combo2.AddItem(rs.Text("Model"));
    } catch (const std::exception&) {
        // The model list stays empty; the user may still type a model.
    }
}

// Form54 and Form55 get the same field references; these are the dealer, customer, address,
// mobile, phone, fax, e-mail and identity-number boxes that CollectIntakeRow saves.
PartyFieldsHandOver Form1::PartyFields() {
    return {*this,
            std::string(kCallerCode),
            {*this, &Form1::Combo1},
            {*this, &Form1::Text2},
            {*this, &Form1::Text6},
            {*this, &Form1::Text33},
            {*this, &Form1::Text32},
            {*this, &Form1::Text34},
            {*this, &Form1::Text12},
            {*this, &Form1::Text13},
            {*this, &Form1::Timer2}};
}

void Form1::Command5_Click() {
    OpenDialog("Form54", PartyFields(), std::nullopt);
}
void Form1::Command6_Click() {
    OpenDialog("Form55", PartyFields(), std::nullopt);
}
// The attachment dialog fills Grid1; CopyAttachments later copies each row's column-1 file into
// the pictures folder, named by the record number plus column 2.
void Form1::Command40_Click() {
    OpenDialog("frmgelresim", record_ledgers::IntakeFilesHandOver{*this, {*this, &Form1::Grid1}},
               std::nullopt);
}

void Form1::Command60_Click() {
    OpenDialog("frm_cihturu_bul", FinderHandOver{*this, {*this, &Form1::Combo4}},
               Over(*this, kDeviceTypeFinder));
}

void Form1::Command61_Click() {
    OpenDialog("frm_marka_bul",
               FinderHandOver{*this, {*this, &Form1::Combo3}, {*this, &Form1::Combo2}},
               Over(*this, kBrandFinder));
}

// The model finder filters by brand, so a brand that is empty or only blanks stops here; the
// untrimmed brand text is handed over as the filter.
void Form1::Command62_Click() {
    if (common::TrimBlanks(Combo3.Text()).empty()) {
        MsgBox("Marka Bilgisini Belirtmelisiniz", forms::vbExclamation);
        return;
    }
    OpenDialog("frm_model_bul", FinderHandOver{*this, {*this, &Form1::Combo2}, {}, Combo3.Text()},
               Over(*this, kModelFinder));
}

void Form1::Command63_Click() {
    OpenDialog("frm_satfirma_bul", FinderHandOver{*this, {*this, &Form1::Combo6}},
               Over(*this, kSellerFinder));
}

void Form1::Command41_Click() {
    OpenDialog("frm_sikayet_ekle", PhraseHandOver{*this, {*this, &Form1::Text8}},
               Over(*this, kComplaintPicker));
}

void Form1::Command20_Click() {
    OpenDialog("frm_aksesuar_ekle", PhraseHandOver{*this, {*this, &Form1::Text20}},
               Over(*this, kAccessoryPicker));
}

void Form1::Command30_Click() {
    OpenDialog("frm_hasar_ekle", PhraseHandOver{*this, {*this, &Form1::Text25}},
               Over(*this, kDamagePicker));
}

void Form1::Command13_Click() {
    OpenCalendar(&Form1::Text21, kArrivalCalendar.top, kArrivalCalendar.left);
}

void Form1::Command12_Click() {
    OpenCalendar(&Form1::Text24, kInvoiceCalendar.top, kInvoiceCalendar.left);
}

// The member pointer lets one method serve both date boxes (Text21 and Text24). The calendar opens
// on the box's date when ReadDate can read it, and on today otherwise, so an empty box opens on
// today; Form65 writes the clicked day back into the same box.
void Form1::OpenCalendar(forms::TextBox Form1::*field, int top, int left) {
    forms::DateTime start = app().Now().DateOnly();
    if (const auto date = common::ReadDate((this->*field).Text()))
        start = common::ToForms(date->date);
    OpenDialog("Form65", CalendarHandOver{*this, {*this, field}, start},
               program::Over(*this, top, left));
}

// When no shell service is registered, the click does nothing.
void Form1::Label1_Click() {
    if (auto* shellService = app().FindService<shell::ShellService>())
        shellService->Open("mailto:" + Text12.Text());
}

// Stops TimerSms, which AutoSmsClosed enabled, and keeps the screen disabled while the print
// dialog opens.
void Form1::OpenPrintAfterSms() {
    SetEnabled(false);
    TimerSms.SetEnabled(false);
    HandOverToPrint();
}

void Form1::HandOverToPrint() {
    if (!program::OpenScreen(app(), "frmformyaz",
                             service_print::PrintHandOver{{*this}, std::string(kCallerCode)},
                             Over(*this, kPrintDialog))) {
        // No print dialog: as if it had closed at once, the screen is reset for the next device.
        PrintDialogClosed();
    }
}

// Re-enables the screen that WriteIntakeRecord disabled once the record was written, and starts
// Timer1. HandOverToPrint calls it directly when the print dialog cannot open.
void Form1::PrintDialogClosed() {
    SetEnabled(true);
    Timer1.SetEnabled(true);
}

// Overrides the shared fields with the record number in Label14, which ShowSavedRecord set, the
// mobile in Text33, and M6's amount, which is 0 when M6 holds no readable amount.
service_print::OpenerRecord Form1::RecordForPrint() const {
    service_print::OpenerRecord r = service_print::SharedRecordFields(*this);
    r.recordNumber = Label14.Caption();
    r.mobilePhone = Text33.Text();
    r.fee = common::ShownAmount(M6).value_or(0);
    return r;
}

// The trimmed values are put into the shared SmsContext before the window opens; the fee is M6's
// formatted text rather than a number. AutomaticSmsDue has already put the status and template
// text there.
void Form1::HandOverToSms() {
    auto& ctx = app().Globals().SmsContext;
    ctx.gSmsSerialNo = std::string(common::TrimBlanks(Text1.Text()));
    ctx.gSmsCustomer = std::string(common::TrimBlanks(Text2.Text()));
    ctx.gSmsBrand = std::string(common::TrimBlanks(Combo3.Text()));
    ctx.gSmsModel = std::string(common::TrimBlanks(Combo2.Text()));
    ctx.gSmsRecordNo = std::string(common::TrimBlanks(Label14.Caption()));
    ctx.gSmsFee = std::string(common::TrimBlanks(M6.FormattedText()));
    if (!program::OpenScreen(
            app(), "frm_oto_sms",
            program::CallerHandOver{*this, std::string(kCallerCode), Text33.Text()})) {
        // No SMS window: as if it had closed at once, the print dialog follows.
        AutoSmsClosed();
    }
}

void Form1::AutoSmsClosed() {
    SetEnabled(true);
    TimerSms.SetEnabled(true);
}

}  // namespace kavorin::intake
