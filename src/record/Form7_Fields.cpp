// The record screen's field behaviour: keys, clicks, the service kind, the check boxes and the
// automatic status changes.

#include <string>

#include "common/Dates.h"
#include "common/EntryKeys.h"
#include "common/Keys.h"
#include "common/Utf8.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "platform/shell/Shell.h"
#include "record/Form7.h"
#include "record/RecordText.h"
#include "record/StatusWords.h"

namespace kavorin::record {

namespace {

// The background colour given back to the service-kind option that is not chosen.
constexpr forms::Color kScreenBack = forms::Rgb(224, 223, 227);

}  // namespace

// Binds each control's events to its handlers. Each assignment replaces any earlier handler for
// that event, so a control bound twice for the same event keeps the later one.
void Form7::WireEvents() {
    // Free texts: Turkish upper case, Enter moves on.
    auto upper = [this](int& k) {
        // Enter is swallowed (set to 0) and moves the focus on. Every other key goes through the
        // upper-case filter, and its result is the key used.
        if (k == forms::vbKeyReturn) {
            k = 0;
            MoveFocusOn();
            return;
        }
        k = static_cast<int>(common::UpperKeyFilter(static_cast<char32_t>(k)));
    };
    // Combo6 is a list, yet it takes free upper-case text like the text boxes.
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &Text2, &Text6, &Text8, &Text10, &Text20, &Text23, &Text25, &Combo6})
        c->KeyPress = upper;
    // Lists whose text must come from the list, and the on-site date.
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &Combo3, &Combo4, &Combo8, &Combo9, &Combo11, &Combo12, &Text5})
        c->KeyPress = [this](int& k) { common::PickOnlyKeyPress(app(), k); };
    // Typed dates: Enter completes a short date or refuses one that is no date, in the words of
    // the save's check of that field.
    const std::pair<forms::TextBox*, const char*> dateBoxes[] = {
        {&Text21, "Geliş Tarihini Belirtmediniz..."},
        {&Text24, "Satın Alma Tarihi Yanlış Girildi"},
        {&Text36, "Onarım Bitiş Tarihi Yanlış Girildi"},
        {&Text35, "Teslim Tarihi Yanlış Girildi"}};
    // Text21's refusal says the date was not given; the other three say it was entered wrongly.
    for (const auto& [box, refusal] : dateBoxes) common::WireDateBox(app(), *box, refusal);

    // Text24 gets no click handler, so clicking it never fills in today.
    for (forms::TextBox* t : {&Text21, &Text5, &Text36, &Text35})
        t->Click = [this, t] { DateBox_Click(*t); };
    for (forms::TextBox* t : {&Text49, &Text4}) t->Click = [this, t] { TimeBox_Click(*t); };
    // A pick in these lists only moves the focus; Combo3, Combo8, Combo9 and Combo11 have their
    // own handlers, which also move it.
    for (forms::ComboBox* c : {&Combo1, &Combo2, &Combo4, &Combo5, &Combo6, &Combo12})
        c->Click = [this] { MoveFocusOn(); };
    Combo3.Click = [this] { Combo3_Click(); };
    Combo8.Click = [this] { Combo8_Click(); };
    Combo9.Click = [this] { Combo9_Click(); };
    Combo11.Click = [this] { Combo11_Click(); };
    Text36.Change = [this] { Text36_Change(); };
    Text35.Change = [this] { Text35_Change(); };
    // A date the box takes in, and not only typed text, runs the same status rule.
    Text35.DateTaken = [this] { Text35_Change(); };

    // Pairs and triples of check boxes that allow at most one ticked box.
    auto exclusive = [](forms::CheckBox& box, std::initializer_list<forms::CheckBox*> others) {
        // The boxes are copied into a vector because the initializer_list's array ends with the
        // exclusive call. The box is captured by reference, which holds because the check boxes
        // are members of the screen.
        box.Click = [&box, list = std::vector<forms::CheckBox*>(others)] {
            // Unticking never touches the others, so every box of a group may be clear.
            if (!box.Checked()) return;
            for (forms::CheckBox* o : list) o->SetValue(forms::vbUnchecked);
        };
    };
    exclusive(C13, {&C14});
    exclusive(C14, {&C13});
    exclusive(C30, {&C31, &C32});
    exclusive(C31, {&C30, &C32});
    exclusive(C32, {&C30, &C31});
    Check2.Click = [this] { Check2_Click(); };
    Check4.Click = [this] { Check4_Click(); };
    Option1.Click = [this] { Option1_Click(); };
    Option2.Click = [this] { Option2_Click(); };
    Text39.DblClick = [this] { Text39_DblClick(); };

    // Buttons.
    Command1.Click = [this] { SaveRecord(); };
    Command2.Click = [this] { Command2_Click(); };
    Command5.Click = [this] { Command5_Click(); };
    Command6.Click = [this] { Command6_Click(); };
    Command7.Click = [this] { Command7_Click(); };
    Command10.Click = [this] { Command10_Click(); };
    Command11.Click = [this] { Command11_Click(); };
    Command12.Click = [this] { Command12_Click(); };
    Command13.Click = [this] { Command13_Click(); };
    Command16.Click = [this] { Command16_Click(); };
    Command17.Click = [this] { Command17_Click(); };
    Command20.Click = [this] { Command20_Click(); };
    Command21.Click = [this] { Command21_Click(); };
    Command27.Click = [this] { Command27_Click(); };
    Command30.Click = [this] { Command30_Click(); };
    Command33.Click = [this] { Command33_Click(); };
    Command40.Click = [this] { Command40_Click(); };
    Command42.Click = [this] { Command42_Click(); };
    Command50.Click = [this] { Command50_Click(); };
    Command60.Click = [this] { Command60_Click(); };
    Command61.Click = [this] { Command61_Click(); };
    Command62.Click = [this] { Command62_Click(); };

    // Used parts, fees and payments.
    Command8.Click = [this] { ChargeUsedParts(); };
    Command9.Click = [this] { AppendUsedPartsToWork(); };
    Grid1.DblClick = [this] { RemoveUsedPart(); };
    // M5, M7, M8 and M10 get no key filter here.
    for (forms::MaskedBox* m : {&M1, &M2, &M3, &M4, &M9, &M6})
        m->KeyPress = [this, m](int& k) { MoneyBox_KeyPress(*m, k); };
    M8.Change = [this] { M8_Change(); };

    // One-shot steps.
    Timer1.OnTimer = [this] { LoadRecord(); };
    Timer2.OnTimer = [this] { Timer2_Timer(); };
    Timer3.OnTimer = [this] { LoadUsedParts(); };
    Timer5.OnTimer = [this] { ComputeFees(); };
    Timer6.OnTimer = [this] { ComputePayments(); };
    Timer7.OnTimer = [this] { ApplySpareDeviceHandover(); };
    TimerSms.OnTimer = [this] { CloseAfterSms(); };
}

void Form7::DateBox_Click(forms::TextBox& box) {
    // Unlike the outside-service dialog, any text that is not a valid date is replaced with today.
    if (!common::IsDate(box.Text())) box.SetText(TodayText());
}

void Form7::TimeBox_Click(forms::TextBox& box) {
    if (box.Text().empty()) box.SetText(NowTimeText());
}

void Form7::Combo3_Click() {
    Combo2.Clear();
    try {
        // The model list is refilled for the chosen brand, with the brand text passed through
        // SqlText.
        db::Recordset rs = mainDb.OpenRecordset("SELECT * FROM Model WHERE Marka='" +
                                                db::SqlText(Combo3.Text()) + "';");
        for (; !rs.Eof(); rs.MoveNext()) Combo2.AddItem(rs.Text("Model"));
    } catch (const db::DbError&) {
        // The model list stays empty; a model can still be typed.
    }
    MoveFocusOn();
}

void Form7::Combo8_Click() {
    // While GateOpen holds, picking awaiting approval or sent out opens the matching pop-up at
    // once, as Command33 would.
    if (GateOpen() && (Combo8.Text() == kAwaitingApproval || Combo8.Text() == kSentOut))
        Command33_Click();
    MoveFocusOn();
}

void Form7::Combo9_Click() {
    // A pick in Combo9 moves the status from in service to repairing; any other status is left as
    // it is.
    if (GateOpen() && Combo8.Text() == kInService) Combo8.SetText(kRepairing);
    MoveFocusOn();
}

void Form7::Combo11_Click() {
    // A pick in Combo11 fills the repair-end date with today, unless a date is already there or
    // the status is completed.
    if (GateOpen() && !common::IsDate(Text36.Text()) &&
        common::Trimmed(Combo8.Text()) != kCompleted)
        Text36.SetText(TodayText());
    MoveFocusOn();
}

void Form7::Text36_Change() {
    // A valid repair-end date sets the status to deliver unless it is already completed. When
    // Text35_Change copies the delivery date here, the status is already completed and stays so.
    if (GateOpen() && common::IsDate(Text36.Text()) && common::Trimmed(Combo8.Text()) != kCompleted)
        Combo8.SetText(kToDeliver);
}

void Form7::Text35_Change() {
    if (!GateOpen() || !common::IsDate(Text35.Text())) return;
    // Any valid delivery date sets the status to completed before the repair-end date is looked
    // at.
    Combo8.SetText(kCompleted);
    // The delivery date becomes the repair-end date only once it is whole (a four-digit year, or
    // a date the box has taken), so a half-typed date is never left behind in the repair-end box.
    if (!common::IsDate(Text36.Text()) && Text35.HoldsWholeDate()) {
        Text36.SetText(Text35.Text());
        Text36.MarkDateTaken();
    }
}

void Form7::Option1_Click() {
    // Option1 disables Text4, Text5, Combo12 and Command17, the calendar button of Text5; Option2
    // enables them again.
    for (forms::Control* c :
         std::initializer_list<forms::Control*>{&Text4, &Text5, &Combo12, &Command17})
        c->SetEnabled(false);
    Option1.SetBackColor(forms::vbYellow);
    Option2.SetBackColor(kScreenBack);
    MoveFocusOn();
}

void Form7::Option2_Click() {
    for (forms::Control* c :
         std::initializer_list<forms::Control*>{&Text4, &Text5, &Combo12, &Command17})
        c->SetEnabled(true);
    Option2.SetBackColor(forms::vbYellow);
    Option1.SetBackColor(kScreenBack);
    // Only while GateOpen holds does choosing Option2 fill an invalid date with today and an empty
    // time with now.
    if (GateOpen()) {
        if (!common::IsDate(Text5.Text())) Text5.SetText(TodayText());
        if (Text4.Text().empty()) Text4.SetText(NowTimeText());
    }
    MoveFocusOn();
}

void Form7::Check2_Click() {
    if (!GateOpen() || !Check2.Checked()) return;
    if (Combo8.Text() == kCompleted) {
        MsgBox("Servis Durumu TAMAMLANDI Olan Müşteriye Yedek Cihaz Veremezsiniz",
               forms::vbExclamation);
        Check2.SetValue(forms::vbUnchecked);
        return;
    }
    // Ticking opens the spare-lend screen and disables this one. If the screen cannot open, the
    // tick is undone, so the box never shows a spare that was not lent.
    if (program::OpenScreen(app(), "Form76", record_ledgers::SpareLendHandOver{*this},
                            program::Over(*this, 800, 7500))) {
        SetEnabled(false);
    } else {
        Check2.SetValue(forms::vbUnchecked);  // closed without a pick
    }
}

void Form7::Check4_Click() {
    if (!GateOpen()) return;
    // Ticking opens the cargo pop-up for Text26 and Text22; unticking clears both boxes.
    if (Check4.Checked()) {
        Command42_Click();
    } else {
        Text26.SetText("");
        Text22.SetText("");
    }
}

void Form7::Text39_DblClick() {
    if (common::Trimmed(Text39.Text()).empty()) return;
    // Nothing happens for a blank address or when the app has no shell service.
    if (auto* shell = app().FindService<shell::ShellService>())
        shell->Open("mailto:" + Text39.Text());
}

}  // namespace kavorin::record
