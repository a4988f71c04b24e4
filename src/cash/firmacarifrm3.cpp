/*
 * Corrects or deletes one firm ledger invoice whose key comes from the list. TakeHandOver keeps
 * the key in the hidden txtfcid, Form_Load starts Timer1, and the tick reads that row into the
 * controls and records the outcome in loaded_. Saving and deleting both check loaded_ through
 * MayWrite first, and each looks the row up again by its key.
 */
#include "cash/firmacarifrm3.h"

#include <cmath>
#include <initializer_list>

#include "cash/CashBook.h"
#include "common/Dates.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Design.h"
#include "program/MainDatabase.h"

namespace kavorin::cash {

firmacarifrm3::firmacarifrm3(forms::App& app)
    : FirmInvoiceScreen(app, "firmacarifrm3", "Firma Cari Hesap Fatura Güncelle -Sil") {
    forms::LayOut({{Command3, " FATURAYI SİL", 2840, 2760, 2000, 540}});
    Command3.SetVisible(false);
    for (forms::TextBox* t : {&Text3, &txtfcid}) {
        t->SetVisible(false);
        t->SetTabStop(false);
    }
    // The option buttons come before the other fields in this screen's tab order.
    afterOption_ = &Command1;
    int tab = 0;
    for (forms::Control* c :
         std::initializer_list<forms::Control*>{&Combo1, &Option1, &Option2, &Text1, &DT1, &M1,
                                                &Text2, &Command1, &Command3, &Command2})
        c->SetTabIndex(tab++);
    Timer1.OnTimer = [this] { Timer1_Timer(); };
    Command3.Click = [this] { Command3_Click(); };
}

void firmacarifrm3::Form_Load() {
    Data1 = program::MainDbOrFailure(app());
    Prepare(Data1);
    Timer1.SetEnabled(true);
}

void firmacarifrm3::TakeHandOver(const FirmInvoiceHandOver& handOver) {
    FirmInvoiceScreen::TakeHandOver(handOver);
    txtfcid.SetText(handOver.key);
}

std::string firmacarifrm3::RowQuery() const {
    // The key text is rounded half to even, so "12" reads as 12 and "12.5" also as 12.
    const auto key = static_cast<long long>(common::RoundHalfEven(common::Val(txtfcid.Text())));
    return "SELECT * FROM tblfirmacari WHERE fcid = " + std::to_string(key);
}

void firmacarifrm3::Timer1_Timer() {
    Timer1.SetEnabled(false);
    const bool found = forms::LoadRow(*this, loaded_, [&] {
        db::Recordset row(Data1, RowQuery());
        if (row.Eof()) return false;
        M1.SetText(row.Text("fcfattoplam"));
        const auto day = common::ReadDate(row.Text("fcfattarih"));
        // An unreadable invoice date shows today instead.
        DT1.SetValue(day ? common::ToForms(day->date) : app().Now().DateOnly());
        Text1.SetText(row.Text("fcfatno"));
        Text2.SetText(row.Text("fcfatbilgi"));
        Text3.SetText(row.Text("fcfattipi"));
        Combo1.SetText(row.Text("fcfirma"));
        // An unknown type code leaves both options as they were.
        if (Text3.Text() == "ALIS") Option1.SetValue(true);
        if (Text3.Text() == "SATIS") Option2.SetValue(true);
        return true;
    });
    // A read failure has already been reported, and the screen closes.
    if (loaded_.Failure()) return;  // told, and the screen closes
    if (!found) {
        MsgBox("Fatura Bilgisi Bulunamadı..", forms::vbExclamation);
        Unload();
        return;
    }
    // The delete button appears only to a manager, and only after the invoice was found.
    if (IsManager(app().Globals())) Command3.SetVisible(true);
}

program::RowSaveResult firmacarifrm3::Store() {
    // The type code follows the option: Option1 gives ALIS, anything else gives SATIS.
    Text3.SetText(Option1.Value() ? "ALIS" : "SATIS");
    // A row deleted since it was read is not written again.
    db::Recordset row(Data1, RowQuery());
    if (row.Eof()) return program::RowSaveResult::Missing;
    row.Edit();
    WriteFields(row);
    row.Update();
    return program::RowSaveResult::Saved;
}

bool firmacarifrm3::MayStore() {
    return forms::MayWrite(*this, loaded_);
}

void firmacarifrm3::Command3_Click() {
    if (!forms::MayWrite(*this, loaded_)) return;
    if (!AskToDelete("Fatura Silinsinmi ?")) return;
    const forms::SaveEnd end = forms::RunSave(
        *this,
        [&] {
            db::Recordset row(Data1, RowQuery());
            // A row already gone still counts as deleted, so the list is refreshed and the screen
            // closes either way.
            if (!row.Eof()) row.Delete();
            return true;
        },
        {}, "SİLME HATASI");
    if (!forms::Written(end)) return;
    RefreshList();
    Unload();
}

}  // namespace kavorin::cash
