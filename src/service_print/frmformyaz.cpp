/*
 * Builds the print dialog and runs its prints from a record copied out of the screen that opened
 * it. The opener's hand-over gives a caller code and the opener itself. Form_Load reads the header
 * lines and the printer lists and starts Timer1; its single tick copies the record and picks the
 * number of copies for that caller. Each print button reads the copy, the header and its list's
 * printer name at click time, and shows the outcome only when it holds a message. Unloading tells
 * a known opener that the dialog closed and stores the three printer names in the program's
 * values.
 */
#include "service_print/frmformyaz.h"

#include "common/Numbers.h"
#include "common/PrinterList.h"
#include "platform/forms/Design.h"
#include "platform/print/Printer.h"
#include "program/MainScreen.h"
#include "program/ProgramValues.h"
#include "service_print/FormSettingsRules.h"
#include "service_print/ServiceLabel.h"

namespace kavorin::service_print {

namespace {

constexpr int kListHeight = 315;

}  // namespace

frmformyaz::frmformyaz(forms::App& app) : forms::Form(app, "frmformyaz") {
    forms::SetWindow(*this, forms::WindowKind::Dialog, "Servis Formu ve Barkod Etiketi Yazdır",
                     8775, 5550);
    forms::LayOut({
        {Frame25, "", 60, 0, 8655, 3135},
        {Frame1, "Barkod Yazıcı Seçimi", 180, 240, 8295, 795, &Frame25},
        {Combo1, "", 120, 300, 8055, kListHeight, &Frame1},
        {Frame3, "Servis Formu Yazıcı Seçimi", 180, 1140, 8295, 795, &Frame25},
        {Combo2, "", 120, 300, 8055, kListHeight, &Frame3},
        {Command1, "BARKOD ETİKETİ YAZDIR", 180, 2100, 2775, 915, &Frame25},
        {Command2, "SERVİS FORMU YAZDIR", 3540, 2100, 2655, 915, &Frame25},
        {Command4, "EKRANI KAPAT", 6840, 2100, 1635, 915, &Frame25},
        {Frame4, "", 60, 3195, 8655, 2295},
        {Frame6, "Antetli Servis Formu Yazıcı Seçimi", 180, 240, 8295, 795, &Frame4},
        {Combo3, "", 120, 300, 8055, kListHeight, &Frame6},
        // The brands' pictures are their names until their logos ship with the program.
        {Command7, "SELVARA", 180, 1200, 2415, 915, &Frame4},
        {Command9, "NORVEL", 3060, 1200, 2475, 915, &Frame4},
        {Command8, "TOVESK", 6060, 1200, 2415, 915, &Frame4},
    });
    // All three lists are sorted drop-down combos filled by ShowPrinters below.
    for (forms::ComboBox* list : {&Combo1, &Combo2, &Combo3}) {
        list->SetStyle(forms::ComboStyle::DropDownCombo);
        list->SetSorted(true);
    }
    for (forms::CommandButton* button : {&Command1, &Command2, &Command4})
        button->SetFontBold(true);

    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command4.Click = [this] { Command4_Click(); };
    Command7.Click = [this] { Command7_Click(); };
    Command9.Click = [this] { Command9_Click(); };
    Command8.Click = [this] { Command8_Click(); };
    Timer1.OnTimer = [this] { Timer1_Timer(); };
}

void frmformyaz::Form_Activate() {
    // The keyboard starts at the service-form button.
    if (!ActiveControl()) Command2.SetFocus();
}

void frmformyaz::Form_Load() {
    const program::ProgramValues& values = program::Values(app());
    // The letterhead lines come from form settings 22 to 24, followed by the two fixed titles.
    header_ = {values.ServiceFormSettings[22], values.ServiceFormSettings[23],
               values.ServiceFormSettings[24], kContractTitle, kFormTitle};
    const auto* printer = app().FindService<print::Printer>();
    common::ShowPrinters(Combo1, printer, values.printers.labels);
    common::ShowPrinters(Combo2, printer, values.printers.serviceForm);
    common::ShowPrinters(Combo3, printer, values.printers.letterhead);
    // The record is cleared on load, so a print before the timer's tick uses an empty record.
    record_ = {};
    Timer1.SetEnabled(true);
}

void frmformyaz::TakeHandOver(const PrintHandOver& handOver) {
    handOver_ = handOver;
    // The caller code kept here decides, at the timer's tick, whether anything is copied and which
    // copy setting applies.
    txtsec_ = handOver.callerCode;
}

void frmformyaz::Timer1_Timer() {
    // The timer is switched off first, so the copy step runs once.
    Timer1.SetEnabled(false);
    const Caller caller = CallerOf(txtsec_);
    // An unknown caller code copies nothing: the record stays empty and the copies text stays as
    // it was.
    if (caller == Caller::None) return;
    // Without an opener the record stays empty, but the copies text is still set.
    if (const PrintDialogOpener* opener = handOver_.opener.get())
        record_ = CopyRecord(opener->RecordForPrint(), caller);
    const auto& settings = program::Values(app()).ServiceFormSettings;
    // Intake uses setting 26 for the copies; every other caller uses setting 27.
    txtkopya_ = SettingNumberText(common::Val(settings[caller == Caller::Intake ? 26 : 27]));
}

bool frmformyaz::Form_Unload() {
    // Only a known caller's opener is told that the dialog closed.
    if (CallerOf(txtsec_) != Caller::None) {
        if (PrintDialogOpener* opener = handOver_.opener.get()) opener->PrintDialogClosed();
    }
    program::PrinterNames& printers = program::Values(app()).printers;
    // The lists' texts, even blank ones, replace the remembered printer names.
    printers.labels = Combo1.Text();
    printers.serviceForm = Combo2.Text();
    printers.letterhead = Combo3.Text();
    // The save is asked for only when the main screen is loaded; otherwise the names stay only in
    // the program's values.
    if (program::MainScreen* main = program::LoadedMainScreen(app())) main->SavePrinterNamesSoon();
    return false;
}

void frmformyaz::Report(const PrintOutcome& outcome) {
    if (outcome) MsgBox(outcome->text, forms::vbExclamation, outcome->title);
}

void frmformyaz::Command1_Click() {
    const auto& layout = program::Values(app()).ServiceLabelSettings;
    Report(PrintDeviceLabel(app().Service<print::Printer>(), Combo1.Text(), layout, record_));
}

void frmformyaz::Command2_Click() {
    PrintForm(PageOfSettings(program::Values(app()).ServiceFormSettings));
}

void frmformyaz::Command5_Click() {
    PrintForm(FormPage::A5);
}

void frmformyaz::Command6_Click() {
    PrintForm(FormPage::A4);
}

void frmformyaz::PrintForm(FormPage page) {
    // The job is built at click time, so it uses the current printer text, copies, record, header,
    // settings and user name.
    const ServiceFormJob job{Combo2.Text(),
                             txtkopya_,
                             record_,
                             header_,
                             program::Values(app()).ServiceFormSettings,
                             app().Globals().gUserName};
    Report(PrintServiceForm(app().Service<print::Printer>(), job, page));
}

void frmformyaz::PrintLetterhead(LetterheadBrand brand) {
    // The brand's enum value picks its layout among the letterhead layouts.
    const auto& layout = program::Values(app()).Letterhead[static_cast<std::size_t>(brand)];
    Report(PrintRecordLetterhead(app().Service<print::Printer>(), Combo3.Text(), layout, record_));
}

void frmformyaz::Command4_Click() {
    Unload();
}

}  // namespace kavorin::service_print
