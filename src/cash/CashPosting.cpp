/*
 * Runs one invoice's cash posting of either kind, taking its differences from the
 * CashPostingDesign. TakeHandOver fills the total, key and note from the invoice screen. Form_Load
 * fills the type list, then chooses the design's own type and the cash option. A save checks the
 * inputs and calls Post, which updates the invoice row and adds the Kasa row under one
 * transaction. The form unloads after a written save, and every unload tells the opener through
 * CashPostingClosed.
 */
#include "cash/CashPosting.h"

#include <initializer_list>

#include "cash/CashBook.h"
#include "cash/CashKeys.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "common/ValueBoxes.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Design.h"
#include "platform/forms/SaveEnd.h"
#include "program/MainDatabase.h"
#include "program/ProgramValues.h"

namespace kavorin::cash {

namespace {

// Amounts of an invoice as stored, to the kuruş (one that does not fit is kept as it stands).
double Kurus(double amount) {
    return common::RoundToKurus(amount).value_or(amount);
}

}  // namespace

CashPosting::CashPosting(forms::App& app, std::string name, const CashPostingDesign& design)
    : forms::Form(app, std::move(name)), design_(design) {
    forms::SetWindow(*this, forms::WindowKind::Fixed, design.caption, 7080, 3960);
    forms::LayOut({
        {Label55, design.title, 120, 120, 6840, 360},
        {Frame1, "Ödeme Şekli", 120, 600, 6840, 660},
        {Option1, kPaymentKinds[0].optionCaption, 120, 270, 2100, 300, &Frame1},
        {Option2, kPaymentKinds[1].optionCaption, 2340, 270, 2100, 300, &Frame1},
        {Option3, kPaymentKinds[2].optionCaption, 4560, 270, 2100, 300, &Frame1},
        {Label33, design.typeLabel, 120, 1380, 3000, 240},
        {Combo1, "", 120, 1620, 3000, 330},
        {Label1, "Tarih", 3240, 1380, 1700, 240},
        {DT1, "", 3240, 1620, 1700, 330},
        {Label2, "Toplam Tutar", 5060, 1380, 1900, 240},
        {M1, "", 5060, 1620, 1900, 330},
        {Label3, "Açıklama", 120, 2100, 3000, 240},
        {Text3, "", 120, 2340, 6840, 330},
        {Command1, " ÖDEMEYİ KASAYA KAYDET", 3600, 2880, 3360, 600},
    });
    Label55.SetAlignment(forms::Align::Center);
    Label55.SetFont({"Tahoma", 10, true});
    Combo1.SetStyle(forms::ComboStyle::DropDownList);
    M1.SetAlignment(forms::Align::Right);
    common::MarkAmountBox(M1, "Toplam Tutar");
    Text3.SetMaxLength(100);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Text5, &M2, &Text1}) {
        c->SetVisible(false);
        c->SetTabStop(false);
    }
    int tab = 0;
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &Option1, &Option2, &Option3, &Combo1, &DT1, &M1, &Text3, &Command1})
        c->SetTabIndex(tab++);

    Command1.Click = [this] { Command1_Click(); };
    M1.KeyPress = [this](int& k) { M1_KeyPress(k); };
    Text3.KeyPress = [this](int& k) { Text3_KeyPress(k); };
}

CashPosting::~CashPosting() = default;

void CashPosting::Form_Load() {
    Text3.SetText("");
    const std::string& money = app().Globals().gMoneyFormat;
    M1.SetFormat(money);
    M2.SetFormat(money);
    // Data2 is the main database itself, not a data control, so Post opens its transaction and
    // recordsets on it directly.
    Data2 = program::MainDbOrFailure(app());
    const program::ProgramValues& values = program::Values(app());
    (design_.incomeTypes ? values.incomeTypes : values.expenseTypes).CopyTo(Combo1);
    // NewIndex is the index AddItem gave the own type, so that type starts chosen.
    Combo1.AddItem(design_.ownType);
    Combo1.SetListIndex(Combo1.NewIndex());
    DT1.SetValue(app().Now().DateOnly());
    // The cash option starts chosen, so a save with no change posts code P.
    Option1.SetValue(true);
}

void CashPosting::TakeHandOver(const stock_invoices::CashPostingHandOver& handOver) {
    // The whole hand-over is kept for Form_Unload, which reaches the opener through it. The total
    // also fills the hidden M2.
    handOver_ = handOver;
    M1.SetText(handOver.total);
    M2.SetText(handOver.total);
    Text5.SetText(handOver.invoiceKey);
    Text3.SetText(handOver.description);
}

bool CashPosting::Form_Unload() {
    // A hand-over whose opener is empty is skipped. Otherwise the opener is told on every unload,
    // whether the save ran or not.
    if (stock_invoices::CashPostingOpener* opener = handOver_.opener.get())
        opener->CashPostingClosed();
    return false;
}

void CashPosting::Command1_Click() {
    // Option2 gives K, Option3 gives B, and anything else, Option1 included, gives P.
    Text1.SetText(Option2.Value() ? "K" : Option3.Value() ? "B" : "P");
    // This tests the text rather than ListIndex, because the list starts with the own type already
    // chosen.
    if (Combo1.Text().empty()) {
        MsgBox(std::string(design_.typeLabel) + "nü Belirtin..", forms::vbExclamation);
        return;
    }
    if (M1.Text().empty()) {
        MsgBox("Toplam Tutarı Belirtin..", forms::vbExclamation);
        return;
    }
    if (common::Trimmed(Text3.Text()).empty()) Text3.SetText(Combo1.Text());
    const auto amount = common::TakeAmount(M1);
    if (!amount) return;
    // Zero or a negative amount refuses the save. The amount posted is the typed one, which may
    // differ from the total handed over.
    if (*amount <= 0) {
        MsgBox("Toplam Tutarı Kontrol Edin..", forms::vbExclamation);
        return;
    }
    const forms::SaveEnd end = forms::RunSave(
        *this,
        [&] {
            Post(*amount);
            return true;
        },
        {}, "KAYDETME HATASI");
    // Not written, or not known whether: the posting stays open with what was typed.
    if (forms::Written(end)) Unload();
}

void CashPosting::Post(double amount) {
    // Commit is the last step, so a throw from either write leaves the transaction uncommitted.
    db::Transaction tx(Data2);
    const std::string key = common::Trimmed(Text5.Text());
    // Only an all-digit key is put into the query text. Any other key skips the invoice update,
    // and the cash row is still added.
    if (common::AllDigits(key)) {
        db::Recordset invoice(Data2, "SELECT * FROM ASFATURA WHERE asfatid = " + key);
        // When no invoice has that key, only the cash row is added.
        if (!invoice.Eof()) {
            // For example, total 1000, paid 200 and 300 posted give paid 500 and remaining 500. An
            // overpayment gives a negative remaining.
            const double paid = invoice.Number("asfatodenen") + amount;
            const double remaining = invoice.Number("asfattoplam") - paid;
            invoice.Edit();
            invoice.Set("asfatkalan", Kurus(remaining));
            invoice.Set("asfatodenen", Kurus(paid));
            invoice.Update();
        }
    }
    // The cash row carries the same amount as the invoice change, inside the same transaction.
    AddCashEntry(Data2, {DayText(DT1.Value()), app().Globals().gUserName, amount, Text3.Text(),
                         std::string(design_.kind), Combo1.Text(), Text1.Text()});
    tx.Commit();
}

void CashPosting::M1_KeyPress(int& keyAscii) {
    AmountKeyPress(*this, M1, keyAscii);
}

void CashPosting::Text3_KeyPress(int& keyAscii) {
    NoteKeyPress(*this, keyAscii);
}

}  // namespace kavorin::cash
