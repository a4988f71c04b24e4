/*
 * Builds, loads and closes the service record screen and takes the side dialogs' answers. The
 * constructor sets the working fields, length limits and events; Form_Load fills the lists and
 * opens the main database. Most dialog callbacks only fill hidden fields and start a one-shot
 * timer (Timer1, Timer3, Timer6, Timer7, TimerSms), so the real work runs on the tick after the
 * callback returns. Text9 holds the caller code used to hide and show the opener. frmkont set to
 * "KAYDET" marks a just-saved record: unloading then asks nothing and asks the caller to refresh.
 */
#include "record/Form7.h"

#include <string>

#include "common/Dates.h"
#include "common/EntryKeys.h"
#include "common/Numbers.h"
#include "common/Text.h"
#include "common/Utf8.h"
#include "common/ValueBoxes.h"
#include "platform/db/DbError.h"
#include "platform/forms/Dialogs.h"
#include "program/ColumnLengths.h"
#include "program/MainDatabase.h"
#include "program/MainScreen.h"
#include "program/ProgramValues.h"
#include "record/Callers.h"
#include "record/RecordText.h"

namespace kavorin::record {

Form7::Form7(forms::App& app) : forms::Form(app, "Form7") {
    LayOut();
    // Each fee box is marked as an amount box under the name its refusals give it.
    for (const FeeBox& f : FeeBoxes()) common::MarkAmountBox(f.box, std::string(f.name));
    // The stored texts of the working fields.
    Text12.SetText("12");
    Text9.SetText("Text9");
    frmkont.SetText("frmkont");
    txtdurum.SetText("txtdurum");
    Text60.SetText("onaybilgi");
    Text33.SetText("geliş sayısı");
    txtyedek.SetText("txtyedek");

    struct Limit {
        forms::TextBox& box;
        int max;
    };
    for (const Limit& l :
         {Limit{Text4, 5}, {Text49, 5},   {Text2, 50},   {Text32, 15}, {Text34, 15}, {Text37, 15},
          {Text6, 100},    {Text39, 50},  {Text11, 15},  {Text1, 25},  {Text23, 15}, {Text8, 200},
          {Text25, 100},   {Text20, 100}, {Text10, 250}, {Text36, 10}, {Text35, 10}, {Text17, 15},
          {Text47, 15},    {Text26, 15},  {Text22, 15}}) {
        // Typed text stops at these lengths; for example, Text10 takes 250 characters and Text4
        // takes 5.
        l.box.SetMaxLength(l.max);
    }
    // The list texts are cut to their fields by the save; they take no more when typed either.
    program::LimitToColumns({{Combo1, "Kayit.Gelyer"},
                             {Combo2, "Kayit.Model"},
                             {Combo3, "Kayit.Marka"},
                             {Combo4, "Kayit.kategori"},
                             {Combo5, "Kayit.teslimsekli"},
                             {Combo6, "Kayit.satan"},
                             {Combo8, "Kayit.Durumu"},
                             {Combo9, "Kayit.Teknisyen"},
                             {Combo10, "Kayit.Gonyer"},
                             {Combo11, "Kayit.onarbilgi"},
                             {Combo12, "Kayit.dsrvbolge"}});
    // The four long note boxes (100 to 250 characters) are multi-line with scroll bars.
    for (forms::TextBox* t : {&Text8, &Text25, &Text20, &Text10}) {
        t->SetMultiLine(true);
        t->SetScrollBars(2);
    }
    WireEvents();
}

Form7::~Form7() = default;

void Form7::Form_Load() {
    auto& g = app().Globals();
    for (forms::MaskedBox* m : {&M1, &M2, &M3, &M4, &M5, &M6, &M7, &M8, &M9, &M10})
        m->SetFormat(g.gMoneyFormat);

    struct Gate {
        forms::Control& control;
        int right;
    };
    for (const Gate& r : {Gate{Frame17, 32},
                          {Frame18, 20},
                          {Frame19, 2},
                          {Frame28, 31},
                          {Command7, 18},
                          {Frame45, 49},
                          {Command21, 10},
                          {Command20, 40}}) {
        // A control is enabled only when the user holds the right of that number; for example,
        // Command20 needs right 40.
        r.control.SetEnabled(g.HasRight(r.right));
    }

    mainDb = program::MainDbOrFailure(app());
    // The used-parts grid reads through the same main database connection as the record row.
    Data10.SetDatabase(mainDb);

    const program::ProgramValues& values = program::Values(app());
    values.statuses.CopyTo(Combo8);
    // "TAMAMLANDI" is added after the program's status list, so it is always the last status
    // choice.
    Combo8.AddItem("TAMAMLANDI");
    values.brands.CopyTo(Combo3);
    values.dealers.CopyTo(Combo1);
    values.deviceTypes.CopyTo(Combo4);
    for (const char* way : {"ELDEN", "KARGO", "KURYE", "ADRESE"}) Combo5.AddItem(way);
    values.sellerFirms.CopyTo(Combo6);
    values.technicians.CopyTo(Combo9);
    values.outsideServices.CopyTo(Combo10);
    values.onSiteRegions.CopyTo(Combo12);
    values.repairResults.CopyTo(Combo11);

    // The record load runs on Timer1's first tick, after Form_Load has returned; OpenVisit reloads
    // through the same timer.
    Timer1.SetEnabled(true);
}

bool Form7::Form_Unload() {
    // Returning true cancels the unload when the user chose to stay.
    if (!MayCloseUnsaved()) return true;
    Data2.Close();
    if (program::MainScreen* main = program::LoadedMainScreen(app())) main->RecountSoon();
    // The opener is refreshed only after a save.
    ShowCaller(app(), Text9.Text(), frmkont.Text() == "KAYDET");
    return false;
}

bool Form7::MayCloseUnsaved() {
    // Nothing to lose: the record was not read, or it was just saved or deleted.
    if (!loaded_.IsRead() || frmkont.Text() == "KAYDET") return true;
    // The status question comes only with option 7 on, and compares the trimmed texts, so blanks
    // alone do not count. Declining it returns false without asking about the fees.
    if (OptionOn(7) && common::Trimmed(txtdurum.Text()) != common::Trimmed(Combo8.Text()) &&
        !forms::AskToCloseUnsaved(
            *this, "CİHAZIN SERVİSTEKİ DURUMUNU DEĞİŞTİRDİNİZ , KAYDETMEDEN ÇIKACAKMISINIZ ?"))
        return false;
    return !FeesChanged() ||
           forms::AskToCloseUnsaved(
               *this, "ÜCRET BİLGİLERİNİ DEĞİŞTİRDİNİZ , KAYDETMEDEN ÇIKACAKMISINIZ ?");
}

void Form7::LoadUsedParts() {
    // The timer is stopped first so that the tick runs once. The opener is hidden only after the
    // grid is filled.
    Timer3.SetEnabled(false);
    FillUsedPartsGrid();
    HideCaller(app(), Text9.Text());
}

void Form7::Timer2_Timer() {
    // At Timer2's 750 ms interval, the warning line is shown for 0.75 s and hidden for 0.75 s.
    Label27.SetVisible(!Label27.Visible());
}

void Form7::AutoSmsClosed() {
    SetEnabled(true);
    // TimerSms's tick, CloseAfterSms, stops the timer and unloads the screen.
    TimerSms.SetEnabled(true);
}

void Form7::CloseAfterSms() {
    TimerSms.SetEnabled(false);
    Unload();
}

void Form7::Command2_Click() {
    Unload();
}

// ---- What the dialogs read and ask ----

std::string Form7::DealerName() const {
    return Combo1.Text();
}

bool Form7::Warranted() const {
    // Either warranty box counts as warranted.
    return C30.Checked() || C31.Checked();
}

bool Form7::NormalService() const {
    return Option1.Value();
}

record_ledgers::RecordSide::PaymentTexts Form7::Payments() const {
    return {M6.FormattedText(), M7.FormattedText(), M8.FormattedText()};
}

void Form7::UsedPartsChanged() {
    // Timer3 refills the grid and hides the opener again.
    Grid1.MarkQueryAfterSave();
    Timer3.SetEnabled(true);
}

void Form7::PaymentsChanged() {
    paymentsAfterSave_ = true;
    Timer6.SetEnabled(true);
}

void Form7::SparePicked(const record_ledgers::SparePick* pick) {
    // A null pick means the lend dialog ended without a device: Check2 is cleared and Timer7 is
    // not started.
    if (!pick) {
        Check2.SetValue(forms::vbUnchecked);
        return;
    }
    // "K" here and "S" in CancelSpareLending tell Timer7's step which way the device goes.
    Text13.SetText("K");
    txtyedek.SetText(pick->ycid);
    Text14.SetText(pick->brand);
    Text15.SetText(pick->model);
    Text16.SetText(pick->serial);
    Timer7.SetEnabled(true);
}

void Form7::CancelSpareLending() {
    Text13.SetText("S");
    Timer7.SetEnabled(true);
}

void Form7::OpenVisit(program::RecordNumber visit) {
    // The visit is loaded by the same Timer1 path as the first record.
    Text12.SetText(visit.Text());
    Timer1.SetEnabled(true);
}

// ---- Helpers ----

// A choice that opened a dialog over the screen (the approval kind, the outside service) leaves
// the focus where it is: the Tab would reach the dialog and move its focus away from the option
// it opened on.
void Form7::MoveFocusOn() {
    // The Tab is pressed only while the screen takes input, so no Tab is sent while a dialog keeps
    // the screen disabled.
    if (AcceptsInput()) common::PressKey(app(), forms::vbKeyTab, true);
}

std::string Form7::TodayText() const {
    const auto now = common::FromForms(app().Now());
    // An app time that does not convert gives an empty text.
    return now ? common::DateText(now->date) : std::string();
}

std::string Form7::NowTimeText() const {
    const auto now = common::FromForms(app().Now());
    return now ? common::FormatTime(*now) : std::string();
}

program::RecordNumber Form7::RecordNumber() const {
    return program::RecordNumber::FromText(Text12.Text());
}

bool Form7::OptionOn(int n) const {
    return program::Values(app()).OptionOn(n);
}

}  // namespace kavorin::record
