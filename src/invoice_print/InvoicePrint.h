#pragma once
// The print of an invoice on pre-printed invoice paper: the buyer, the dates, the lines and the
// totals, each at the place the invoice layout gives it, on one sheet; and the layout settings
// screen's test page, the sample texts at the places its boxes show.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "invoice_print/InvoiceLayout.h"
#include "platform/forms/Globals.h"
#include "service_print/PrintOutcome.h"

namespace kavorin::print {
class Printer;
}

namespace kavorin::invoice_print {

using service_print::PrintOutcome;
using LayoutArray = forms::OneBased<std::string, kInvoiceSettings>;

// The three layout arrays, as the program-wide values hold them.
struct InvoiceLayout {
    LayoutArray X;
    LayoutArray Y;
    LayoutArray General;
};

// One line as the invoice screen shows it: code, description, quantity, the unit price without
// VAT (column "B.FİYAT") and the amount.
struct InvoiceLine {
    std::string code;
    std::string description;
    std::string quantity;
    std::string unitPrice;
    std::string amount;
};

// What the invoice screen holds when its print button is pressed: texts as shown.
struct InvoiceDocument {
    std::string name;
    std::string address;
    std::string phones;
    std::string taxOffice;
    std::string taxNo;
    std::string issueDate;     // short date form
    std::string issueTime;     // HH:mm:ss
    std::string dispatchDate;  // short date form
    std::vector<InvoiceLine> lines;
    std::string subTotal;
    std::string vatRate;  // as typed
    std::string vat;
    std::string total;
    std::string words;
    std::string printerName;  // untrimmed
};

// The first check the invoice fails, in the order the print makes them: no line, no name,
// address, tax office or tax number, a total below zero (an amount in words cannot say it).
// nullopt when the invoice may be printed; the printer is checked by the print.
std::optional<std::string> InvoiceRefusal(const InvoiceDocument& invoice);

inline constexpr std::string_view kNegativeTotal = "FATURA GENEL TOPLAMI SIFIRDAN KÜÇÜK OLAMAZ";
// What a print of a layout with no element placed shows instead of an empty sheet.
inline constexpr std::string_view kEmptyInvoiceLayout =
    "FATURADA YERİ BELİRTİLMİŞ BİR ALAN YOK, FATURA YAZDIRILMADI..\n\n"
    "Ayarlar > Yazdırma Ayarları > Fatura Formu Ayarları";
// ... and one with a font size of 0 or less, whose text would come out at the printer's smallest.
inline constexpr std::string_view kNoInvoiceFontSize =
    "FATURANIN YAZI BÜYÜKLÜĞÜ BELİRTİLMEMİŞ, FATURA YAZDIRILMADI..\n\n"
    "Ayarlar > Yazdırma Ayarları > Fatura Formu Ayarları";

// The invoice on the printer of exactly that name, with the layout: the refusal, the printer's
// message, kEmptyInvoiceLayout or kNoInvoiceFontSize (no title), or "Hata No : <number>" titled
// "YAZDIRMA HATASI" for a failure while drawing (482 and 32755 quietly); a failed print is dropped,
// never handed to the printer.
PrintOutcome PrintInvoice(print::Printer& printer, const InvoiceDocument& invoice,
                          const InvoiceLayout& layout);

// One element of the test page: printed or not, its place and its text.
struct PlacedText {
    bool printed = false;
    double x = 0;
    double y = 0;
    std::string text;
};

struct InvoiceTestPage {
    double fontSize = 0;
    bool bold = false;
    std::array<PlacedText, kInvoiceElements> items;  // element i at [i - 1]
};

// The test page of the layout settings screen on the printer of exactly that name; refused as
// the invoice is when it places nothing or has no font size.
PrintOutcome PrintInvoiceTestPage(print::Printer& printer, std::string_view printerName,
                                  const InvoiceTestPage& page);

}  // namespace kavorin::invoice_print
