// The write actions of the parts invoices (the purchase and the sale with their cash postings, and
// the deletion of an invoice line from the invoice report) and of the invoice printing settings.

#include "SaveSweep.h"
#include "cash/CashPosting.h"
#include "invoice_print/faturafrm1.h"
#include "stock_invoices/Form205.h"
#include "stock_invoices/Form206.h"
#include "stock_invoices/Form207.h"
#include "stock_invoices/Form210.h"
#include "stock_invoices/InvoiceHandOvers.h"

namespace kavorin::saves {
namespace {

using stock_invoices::Form205;
using stock_invoices::Form206;
using stock_invoices::Form207;
using stock_invoices::Form210;

const std::vector<std::string> kInvoiceTables{"ASFATURA", "ASPARCA", "Parca", "parcahar", "Kasa"};

// Types the header and one line of an invoice screen and adds the line.
void TypeInvoice(SaveBench& b, stock_invoices::InvoiceScreen& f, forms::TextBox& price) {
    f.Combo1.SetText("ACME");
    f.Text2.SetText("F-9");
    f.Text4.SetText("P-1");
    f.Text5.SetText("KABLO");
    f.Text6.SetText("2");
    price.SetText("7");
    b.kit.Click(f.Command2);
}

Form206& Purchase(SaveBench& b) {
    b.AddPart("P-1", "KABLO", 5);
    auto& f = b.kit.Open<Form206>();
    b.kit.Advance(100);
    TypeInvoice(b, f, f.M1);
    return f;
}

Form207& Sale(SaveBench& b) {
    b.AddPart("P-1", "KABLO", 5);
    auto& f = b.kit.Open<Form207>();
    b.kit.Advance(100);
    TypeInvoice(b, f, f.M5);
    return f;
}

// A purchase invoice with a line of the part, and the invoice report.
void LineAndReport(SaveBench& b) {
    b.AddPart("P-1", "KABLO", 5);
    b.folder.Exec(
        "INSERT INTO ASFATURA (asfattip, asfatfirma, asfatfatno, asfatfattar, asfattoplam, "
        "asfatodenen, asfatkalan) VALUES ('A', 'ACME', 'F1', '2024-03-15', 14, 0, 14);");
    b.folder.Exec(
        "INSERT INTO ASPARCA (asparfatid, asparfatno, aspartip, asparkodu, asparadi, asparadet, "
        "asparafiyat) VALUES (" +
        std::to_string(b.Number("SELECT MAX(asfatid) FROM ASFATURA")) +
        ", 'F1', 'A', 'P-1', 'KABLO', 2, 7);");
    b.kit.Open<Form205>();
    b.kit.Advance(300);
}

// The line opened in the line deletion screen, as the report's lines open it.
void OpenLine(SaveBench& b) {
    program::OpenScreen(
        b.kit.app, "Form210",
        stock_invoices::LineDeletionHandOver{
            *b.Loaded<Form205>(), std::to_string(b.Number("SELECT MAX(asparid) FROM ASPARCA")),
            std::to_string(b.Number("SELECT MAX(asfatid) FROM ASFATURA"))});
}

std::vector<WriteAction> InvoiceActions() {
    return {
        {"purchase_invoice", kInvoiceTables, [](SaveBench& b) { Purchase(b); },
         [](SaveBench& b) { b.kit.Click(b.Loaded<Form206>()->Command1); }},
        // A line added to an invoice of the number that is stored already.
        {"purchase_invoice_addition", kInvoiceTables,
         [](SaveBench& b) {
             b.folder.Exec(
                 "INSERT INTO ASFATURA (asfattip, asfatfirma, asfatfatno, asfatfattar, "
                 "asfattoplam, asfatodenen, asfatkalan) VALUES ('A', 'ACME', 'F-9', '2024-03-15', "
                 "14, 0, 14);");
             Purchase(b);
             b.kit.Answer(forms::vbYes);
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<Form206>()->Command1); }},
        {"sale_invoice", kInvoiceTables, [](SaveBench& b) { Sale(b); },
         [](SaveBench& b) { b.kit.Click(b.Loaded<Form207>()->Command1); }},
        {"purchase_cash_posting", kInvoiceTables,
         [](SaveBench& b) {
             b.kit.Click(Purchase(b).Command1);
             b.kit.Advance(100);
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<cash::CashPosting>("Form218")->Command1); }},
        {"sale_cash_posting", kInvoiceTables,
         [](SaveBench& b) {
             b.kit.Click(Sale(b).Command1);
             b.kit.Advance(100);
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<cash::CashPosting>("Form219")->Command1); }},
        {"invoice_layout",
         {"tblgeneltan"},
         [](SaveBench& b) {
             auto& s = b.kit.Open<invoice_print::faturafrm1>();
             b.kit.Advance(100);
             s.txtyan[1].SetText("1500");
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<invoice_print::faturafrm1>()->Command2); }},
        {"invoice_line_deletion", kInvoiceTables,
         [](SaveBench& b) {
             LineAndReport(b);
             OpenLine(b);
             b.kit.Advance(250);
             b.kit.Answer(forms::vbYes);
         },
         [](SaveBench& b) { b.kit.Click(b.Loaded<Form210>()->Command14); }},
    };
}

KAVORIN_SAVE_SWEEP(Invoices, InvoiceActions);

std::vector<FailedLoad> InvoiceLoads() {
    return {
        {"invoice_line", kInvoiceTables, LineAndReport, OpenLine,
         [](SaveBench& b) {
             if (const auto d = b.Loaded<Form210>()) {
                 b.kit.Answer(forms::vbYes);
                 b.kit.Click(d->Command14);
             }
         }},
    };
}

KAVORIN_LOAD_SWEEP(Invoices, InvoiceLoads);

}  // namespace
}  // namespace kavorin::saves
