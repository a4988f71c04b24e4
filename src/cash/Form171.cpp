/*
 * Edits one cash book entry, identified by a key in a hidden box. TakeHandOver must run first: it
 * fills the hidden key and caller boxes and the type list. Form_Load opens the database and starts
 * Timer1. The timer's single tick fills the payment kinds, decides whether deletion is offered,
 * and loads the row through forms::LoadRow into loaded_, recording its change count. GÜNCELLE and
 * GİRİŞİ SİL both refuse to act unless that load succeeded. The update writes through
 * SaveLoadedRow with the loaded change count. Whichever way the dialog closes, saved_ is passed to
 * the opener.
 */
#include "cash/Form171.h"

#include <initializer_list>

#include "cash/CashBook.h"
#include "cash/CashKeys.h"
#include "common/Dates.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "common/ValueBoxes.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Design.h"
#include "platform/forms/SaveEnd.h"
#include "program/MainDatabase.h"
#include "program/RowChanges.h"
#include "program/RowSaveTold.h"

namespace kavorin::cash {

namespace {

// The rights that HasRight checks before the delete button is shown, one for income entries and
// one for expense entries.
constexpr int kIncomeDeleteRight = 34;
constexpr int kExpenseDeleteRight = 35;

}  // namespace

Form171::Form171(forms::App& app) : forms::Form(app, "Form171") {
    forms::SetWindow(*this, forms::WindowKind::Fixed, "", 9000, 2760);
    forms::LayOut({
        {Label1, "Tarih", 120, 120, 1500, 240},
        {DT1, "", 120, 360, 1500, 330},
        {Label33, "Türü", 1740, 120, 2900, 240},
        {Combo1, "", 1740, 360, 2900, 330},
        {Label2, "Ödeme Şekli", 4760, 120, 2200, 240},
        {Combo2, "", 4760, 360, 2200, 330},
        {Label3, "Tutar", 7080, 120, 1800, 240},
        {M1, "", 7080, 360, 1800, 330},
        {Label4, "Açıklama", 120, 840, 1500, 240},
        {Text3, "", 120, 1080, 8760, 720},
        {Command2, "GİRİŞİ SİL", 120, 1980, 2400, 540},
        {Command1, "GÜNCELLE", 6480, 1980, 2400, 540},
    });
    for (forms::ComboBox* c : {&Combo1, &Combo2}) {
        // Drop-down lists accept only listed items, so a type or payment kind can only be one the
        // lists offer.
        c->SetStyle(forms::ComboStyle::DropDownList);
        c->SetSorted(true);
    }
    M1.SetAlignment(forms::Align::Right);
    common::MarkAmountBox(M1, "Tutar");
    Text3.SetMultiLine(true);
    Text3.SetScrollBars(2);
    Text3.SetMaxLength(100);
    Command2.SetVisible(false);
    // The hidden boxes carry the state between the steps; with no tab stop, Tab never lands on
    // them.
    for (forms::TextBox* t : {&Text4, &Text5, &Text2, &Text1}) {
        t->SetVisible(false);
        t->SetTabStop(false);
    }
    int tab = 0;
    // Tab order follows the screen, with the date first; the delete button comes last even while
    // it is hidden.
    for (forms::Control* c : std::initializer_list<forms::Control*>{&DT1, &Combo1, &Combo2, &M1,
                                                                    &Text3, &Command1, &Command2})
        c->SetTabIndex(tab++);

    Timer1.OnTimer = [this] { Timer1_Timer(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    M1.KeyPress = [this](int& k) { M1_KeyPress(k); };
    Text3.KeyPress = [this](int& k) { Text3_KeyPress(k); };
}

Form171::~Form171() = default;

void Form171::Form_Load() {
    M1.SetFormat(app().Globals().gMoneyFormat);
    Data2 = program::MainDbOrFailure(app());
    // The load runs on the timer's tick rather than here, after the handover has filled the hidden
    // boxes.
    Timer1.SetEnabled(true);
}

void Form171::TakeHandOver(const CashEntryEditHandOver& handOver) {
    handOver_ = handOver;
    SetCaption(handOver.caption);
    Label33.SetCaption(handOver.typeLabel);
    Text4.SetText(handOver.key);
    Text5.SetText(handOver.callerCode);
    // The types must be in the list before the load step, because that step picks the stored type
    // with FindItem.
    for (const std::string& type : handOver.types) Combo1.AddItem(type);
}

bool Form171::Form_Unload() {
    Timer1.SetEnabled(false);
    if (CashEntryEditOpener* opener = handOver_.opener.get()) opener->EntryEditClosed(saved_);
    return false;
}

std::optional<std::string> Form171::Key() const {
    const std::string key = common::Trimmed(Text4.Text());
    // Only an all-digit key is returned, because callers append it to the SQL text; " 42 " gives
    // "42", while "4a" gives nothing, so the load fails and a save uses "0".
    if (!common::AllDigits(key)) return std::nullopt;
    return key;
}

void Form171::Timer1_Timer() {
    // Disabled first, so the load runs only once.
    Timer1.SetEnabled(false);
    AddPaymentKinds(Combo2);
    const auto& g = app().Globals();
    // Caller "170" needs the income deletion right, and caller "17" needs the expense one; with
    // any other caller code the button stays hidden.
    Command2.SetVisible(g.HasRight(Income() ? kIncomeDeleteRight : kExpenseDeleteRight) &&
                        (Income() || Text5.Text() == "17"));
    forms::LoadRow(*this, loaded_, [&] {
        const auto key = Key();
        // A missing key or a missing row returns false, which loaded_ records; MayWrite then
        // blocks both buttons.
        if (!key) return false;
        db::Recordset row(Data2, "SELECT * FROM Kasa WHERE kasaid =" + *key);
        if (row.Eof()) return false;
        // Kept so SaveLoadedRow can compare it against the row's count at save time.
        loadedChangeCount_ = program::ChangeCountOf(row);
        Text2.SetText(row.Text("kasauser"));
        const auto day = common::ReadDate(row.Text("kasatarih"));
        // A stored date that cannot be read shows today's date instead.
        DT1.SetValue(day ? common::ToForms(day->date) : app().Now().DateOnly());
        M1.SetText(row.IsNull("kasatutar") ? std::string("0")
                                           : common::NumberText(row.Number("kasatutar")));
        Text3.SetText(row.Text("kasabilgi"));
        Combo1.SetListIndex(Combo1.FindItem(row.Text("kasaturu")));
        Text1.SetText(row.Text("kasaodeme"));
        const std::string payment = PaymentText(Text1.Text());
        // A stored payment code that maps to no known kind leaves nothing selected, so GÜNCELLE
        // will ask for a payment kind.
        Combo2.SetListIndex(PaymentCode(payment).empty() ? -1 : Combo2.FindItem(payment));
        return true;
    });
}

void Form171::Command1_Click() {
    if (!forms::MayWrite(*this, loaded_)) return;
    const auto& g = app().Globals();
    const std::string& owner = Text2.Text();
    // An entry written without a user name belongs to no user: only a manager may change it.
    const bool mayChange = owner.empty() ? IsManager(g) : owner == g.gUserName;
    if (!mayChange) {
        MsgBox(Income() ? "Bu Gelir Girişini Başka Kullanıcı Yaptığından Güncelleyemezsiniz.."
                        : "Bu Gider Girişini Başka Kullanıcı Yaptığından Güncelleyemezsiniz..",
               forms::vbExclamation);
        return;
    }
    // The chosen kind's code is written into the hidden box, and the row's kasaodeme is taken from
    // that box.
    Text1.SetText(PaymentCode(Combo2.Text()));
    if (Combo1.ListIndex() < 0) {
        MsgBox(Label33.Caption() + "nü Belirtin..", forms::vbExclamation);
        return;
    }
    if (Combo2.ListIndex() < 0) {
        MsgBox("Ödeme Şeklini Belirtin..", forms::vbExclamation);
        return;
    }
    // The amount is read as the entry screens read it, so "0,50" is an amount like any other.
    if (M1.Text().empty()) {
        MsgBox("Tutarı Belirtin..", forms::vbExclamation);
        return;
    }
    const auto amount = common::TakeAmount(M1);
    if (!amount) return;
    // TakeAmount accepted the text, but a zero or negative amount is still refused.
    if (*amount <= 0) {
        MsgBox("Tutarı Kontrol Edin..", forms::vbExclamation);
        return;
    }
    program::RowSaveResult result = program::RowSaveResult::Saved;
    const forms::SaveEnd end = forms::RunSave(
        *this,
        [&] {
            // Yields Missing, with nothing written, when the row was deleted after it was loaded.
            result = program::SaveLoadedRow(
                         Data2, "SELECT * FROM Kasa WHERE kasaid =" + Key().value_or("0"),
                         loadedChangeCount_,
                         [&](db::Recordset& row) {
                             row.SetDate("kasatarih", DayText(DT1.Value()));
                             row.Set("kasatutar", *amount);
                             row.Set("kasabilgi", Text3.Text());
                             row.Set("kasaturu", Combo1.Text());
                             row.Set("kasaodeme", Text1.Text());
                         })
                         .result;
            return program::TellRowSave(*this, result);
        },
        {}, "KAYDETME HATASI");
    // Passed to the opener on unload, so the opener knows the entry changed.
    saved_ = forms::Written(end);
    // A failed or refused save keeps what the user typed; an entry deleted meanwhile closes.
    if (saved_ || result == program::RowSaveResult::Missing) Unload();
}

void Form171::Command2_Click() {
    if (!forms::MayWrite(*this, loaded_)) return;
    if (!AskToDelete(Income() ? "Gelir Girişi Silinsinmi..?" : "Gider Girişi Silinsinmi..?"))
        return;
    const forms::SaveEnd end = forms::RunSave(
        *this,
        [&] {
            // A row that is already gone is not an error: the lambda still returns true, so the
            // dialog closes and the opener reloads its list.
            db::Recordset row(Data2, "SELECT * FROM Kasa WHERE kasaid =" + Key().value_or("0"));
            if (!row.Eof()) row.Delete();
            return true;
        },
        {}, "SİLME HATASI");
    saved_ = forms::Written(end);
    if (saved_) Unload();
}

void Form171::M1_KeyPress(int& keyAscii) {
    // Uses the same amount filter as the entry screens.
    AmountKeyPress(*this, M1, keyAscii);
}

void Form171::Text3_KeyPress(int& keyAscii) {
    NoteKeyPress(*this, keyAscii);
}

}  // namespace kavorin::cash
