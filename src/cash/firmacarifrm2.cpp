/*
 * Adds a new invoice to the firm ledger: the shared invoice screen prepares the controls on Data1,
 * and Store writes them into one newly added row.
 */
#include "cash/firmacarifrm2.h"

#include <initializer_list>

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "program/MainDatabase.h"

namespace kavorin::cash {

firmacarifrm2::firmacarifrm2(forms::App& app)
    : FirmInvoiceScreen(app, "firmacarifrm2", "Firma Cari Hesap Fatura Ekle") {
    Combo1.SetSorted(true);
    int tab = 0;
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &Combo1, &Text1, &M1, &Text2, &Command1, &DT1, &Command2, &Option1, &Option2})
        c->SetTabIndex(tab++);
}

void firmacarifrm2::Form_Load() {
    Data1 = program::MainDbOrFailure(app());
    Prepare(Data1);
}

program::RowSaveResult firmacarifrm2::Store() {
    // The query is used only to get a recordset of the table to add to.
    db::Recordset row(Data1, "SELECT * FROM tblfirmacari WHERE fcid = 0");
    row.AddNew();
    WriteFields(row);
    row.Update();
    return program::RowSaveResult::Saved;
}

}  // namespace kavorin::cash
