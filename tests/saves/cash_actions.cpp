// The write actions of the cash book and of the firm accounts.

#include "SaveSweep.h"
#include "cash/Form17.h"
#include "cash/Form170.h"
#include "cash/Form171.h"
#include "cash/firmacarifrm1.h"
#include "cash/firmacarifrm2.h"
#include "cash/firmacarifrm3.h"

namespace kavorin::saves {
namespace {

using cash::firmacarifrm1;
using cash::firmacarifrm2;
using cash::firmacarifrm3;
using cash::Form17;
using cash::Form170;
using cash::Form171;

// The only table the cash-book rows list, so the sweep's before-and-after rows for these actions
// are those of Kasa alone.
const std::vector<std::string> kCashTables{"Kasa"};
// The firm-account rows are judged by this one table.
const std::vector<std::string> kFirmTables{"tblfirmacari"};

// An entry screen of the cash book with its types, after its month list was read.
template <class Screen>
Screen& EntryScreen(SaveBench& b) {
    // The types go into the program's values before the screen opens, so they are in place when it
    // loads, and TypeEntry later selects them by their text.
    program::ProgramValues& values = program::Values(b.kit.app);
    values.incomeTypes.Add("KİRA GELİRİ");
    values.expenseTypes.Add("ELEKTRİK");
    auto& f = b.kit.Open<Screen>();
    // Advancing the kit's clock lets the screen read its month list before the row goes on.
    b.kit.Advance(200);
    return f;
}

// Fills a new entry as a user does, as part of prepare, so none of its statements are counted; it
// serves Form170 and Form17 alike, as both have these fields.
template <class Screen>
void TypeEntry(SaveBench& b, const char* type) {
    Screen& f = EntryScreen<Screen>(b);
    b.kit.Select(f.Combo1, type);
    b.kit.Select(f.Combo2, "NAKIT ODEME");
    f.M1.SetText("50");
    f.Text3.SetText("NOT");
}

// An income entry of the signed-in user, opened in the edit dialog from the month list.
Live<Form171> EntryDialog(SaveBench& b) {
    // The row goes in before the list opens, so the list reads it and shows it as its first row.
    b.folder.Exec(
        "INSERT INTO Kasa (kasaislem, kasaturu, kasaodeme, kasatutar, kasatarih, kasauser, "
        "kasabilgi) VALUES ('GELIR', 'KİRA GELİRİ', 'P', 80, '2024-03-02', 'AHMET', 'ESKİ');");
    auto& list = EntryScreen<Form170>(b);
    // Double-clicking row 1 at column 3 opens the entry in Form171, and the advance lets the
    // dialog load.
    b.kit.DblClickCell(list.Grid1, 1, 3);
    b.kit.Advance(200);
    // The dialog is handed back as a Live because a save or a deletion closes and frees it.
    return b.Loaded<Form171>();
}

// The firm account list with one invoice of the month.
firmacarifrm1& FirmList(SaveBench& b) {
    // The invoice is stored before the list opens, so the list shows it as its first row.
    b.folder.Exec(
        "INSERT INTO tblfirmacari (fcfirma, fcfattipi, fcfattarih, fcfatno, fcfattoplam, "
        "fcfatbilgi, fcekleyen, fcektarih) VALUES ('AYDIN LTD', 'ALIS', '2024-03-05', 'A-1', "
        "1000, 'NOT', 'VELİ', '2024-03-05');");
    auto& list = b.kit.Open<firmacarifrm1>();
    b.kit.Advance(250);
    return list;
}

// What a user fills in before saving a firm invoice.
void FirmInvoiceFields(cash::FirmInvoiceScreen& f) {
    // Shared by the new-invoice screen and the edit screen, which both take a FirmInvoiceScreen.
    f.Combo1.SetText("BETA AŞ");
    f.Option2.SetValue(true);
    f.Text1.SetText("S-1");
    f.M1.SetText("250");
}

Live<firmacarifrm3> FirmInvoice(SaveBench& b) {
    // Row 1, column 1 of the list opens the invoice in firmacarifrm3.
    b.kit.DblClickCell(FirmList(b).Grid1, 1, 1);
    b.kit.Advance(150);
    return b.Loaded<firmacarifrm3>();
}

std::vector<WriteAction> CashActions() {
    return {
        {"cash_income_entry", kCashTables,
         [](SaveBench& b) { TypeEntry<Form170>(b, "KİRA GELİRİ"); },
         [](SaveBench& b) { b.kit.Click(b.Loaded<Form170>()->Command1); }},
        {"cash_expense_entry", kCashTables, [](SaveBench& b) { TypeEntry<Form17>(b, "ELEKTRİK"); },
         [](SaveBench& b) { b.kit.Click(b.Loaded<Form17>()->Command1); }},
        {"cash_entry_change", kCashTables, [](SaveBench& b) { EntryDialog(b)->M1.SetText("75"); },
         [](SaveBench& b) { b.kit.Click(b.Loaded<Form171>()->Command1); }},
        {"cash_entry_deletion", kCashTables,
         [](SaveBench& b) {
             EntryDialog(b);
             // The yes is given in prepare, ahead of the counted click, so a question asked by the
             // delete button is answered within the action itself.
             b.kit.Answer(forms::vbYes);
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<Form171>()->Command2); }},
        {"firm_invoice", kFirmTables,
         [](SaveBench& b) {
             // Command1 of the list opens firmacarifrm2 for a new invoice, which is then filled in
             // without saving.
             b.kit.Click(FirmList(b).Command1);
             FirmInvoiceFields(*b.Loaded<firmacarifrm2>());
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<firmacarifrm2>()->Command1); }},
        {"firm_invoice_change", kFirmTables,
         [](SaveBench& b) { FirmInvoice(b)->M1.SetText("1200"); },
         [](SaveBench& b) { b.kit.Click(b.Loaded<firmacarifrm3>()->Command1); }},
        {"firm_invoice_deletion", kFirmTables,
         [](SaveBench& b) {
             FirmInvoice(b);
             b.kit.Answer(forms::vbYes);
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<firmacarifrm3>()->Command3); }},
    };
}

// Runs these rows in the sweep and adds them to the reach check.
KAVORIN_SAVE_SWEEP(Cash, CashActions);

// Each open double-clicks a list row, so the dialog's load meets the fault, and tryWrite then
// tries a save and a deletion.
std::vector<FailedLoad> CashLoads() {
    return {
        {"cash_entry_dialog", kCashTables,
         [](SaveBench& b) {
             b.folder.Exec(
                 "INSERT INTO Kasa (kasaislem, kasaturu, kasaodeme, kasatutar, kasatarih, "
                 "kasauser) VALUES ('GELIR', 'KİRA GELİRİ', 'P', 80, '2024-03-02', 'AHMET');");
             EntryScreen<Form170>(b);
         },
         [](SaveBench& b) { b.kit.DblClickCell(b.Loaded<Form170>()->Grid1, 1, 3); },
         [](SaveBench& b) {
             const auto d = b.Loaded<Form171>();
             // A failed load may leave no dialog open, and then there is nothing for the user to
             // try.
             if (!d) return;
             d->M1.SetText("5");
             b.kit.Click(d->Command1);
             // A save that succeeds closes and frees the dialog, so it is checked again before the
             // deletion is tried.
             if (!d) return;  // saved and closed
             b.kit.Answer(forms::vbYes);
             b.kit.Click(d->Command2);
         }},
        {"firm_invoice", kFirmTables, [](SaveBench& b) { FirmList(b); },
         [](SaveBench& b) { b.kit.DblClickCell(b.Loaded<firmacarifrm1>()->Grid1, 1, 1); },
         [](SaveBench& b) {
             const auto f = b.Loaded<firmacarifrm3>();
             // As with the cash dialog, a failed load may leave no invoice screen open.
             if (!f) return;
             FirmInvoiceFields(*f);
             b.kit.Click(f->Command1);
             if (!f) return;  // saved and closed
             b.kit.Answer(forms::vbYes);
             b.kit.Click(f->Command3);
         }},
    };
}

// Runs these loads in the failed-load sweep and adds them to the reach check.
KAVORIN_LOAD_SWEEP(Cash, CashLoads);

}  // namespace
}  // namespace kavorin::saves
