/*
 * Checks and prints an invoice, and the layout screen's test page, through the shared
 * service_print steps. These choose the printer by exact name, refuse a sheet that would be blank
 * or has no font size, then draw inside RunDocument. DrawInvoice reads every place from the
 * layout's text arrays. The head elements 1 to 9 and the totals 15 to 19 each print at their own X
 * and Y; the line columns 10 to 14 print at their own X below the Y of element 10. The test page
 * instead prints each of its 19 items at the place the item carries.
 */
#include "invoice_print/InvoicePrint.h"

#include <algorithm>
#include <cmath>

#include "common/Numbers.h"
#include "common/Text.h"
#include "common/Utf8.h"
#include "platform/print/Printer.h"

namespace kavorin::invoice_print {

namespace {

namespace G = InvoiceGeneral;
using service_print::PrinterTexts;
using service_print::PrintMessage;

// These are the texts the shared printer steps show for an unnamed or missing printer, plus the
// error prefix and the error title.
constexpr PrinterTexts kTexts = {kNoInvoicePrinter, " ADLI YAZICI BULUNAMADI",
                                 "Hata No :", "YAZDIRMA HATASI", true};
constexpr service_print::BlankPageTexts kBlankTexts = {kEmptyInvoiceLayout, kNoInvoiceFontSize};

// Returns element i of a one-based layout array, read as a number.
double At(const LayoutArray& array, int i) {
    return common::Val(array[static_cast<std::size_t>(i)]);
}

// Prints the text with its left edge, or its right edge, at x on the current line y.
void PrintAt(print::Printer& printer, int element, double x, double y, const std::string& text) {
    printer.SetCurrentY(y);
    // For a right edge the text starts its own width to the left of x: with x 9000 and a width of
    // 1200, it starts at 7800.
    printer.SetCurrentX(Element(element).edge == Edge::Right ? x - printer.TextWidth(text) : x);
    printer.Print(text);
}

// An element at 0 or below on either axis is not printed.
bool Placed(const InvoiceLayout& layout, int i) {
    return At(layout.X, i) > 0 && At(layout.Y, i) > 0;
}

// Whether an invoice puts nothing on paper: no element of the head or the totals is placed and
// no line column has its X (the lines take the Y of the block).
bool PlacesNothing(const InvoiceLayout& layout) {
    for (int i = 1; i <= kInvoiceElements; ++i) {
        const bool lineColumn = i >= kFirstLineElement && i <= kLastLineElement;
        // A line column counts by its X alone, since its Y is taken from element 10.
        if (lineColumn ? At(layout.X, i) > 0 : Placed(layout, i)) return false;
    }
    return true;
}

void DrawInvoice(print::Printer& printer, const InvoiceDocument& invoice,
                 const InvoiceLayout& layout) {
    printer.SetScaleMode(print::ScaleMode::Twips);
    printer.SetFontSize(At(layout.General, G::FontSize));
    const double bold = At(layout.General, G::Bold);
    // Any value other than 1 or 0 leaves the printer's bold setting as it is.
    if (bold == 1 || bold == 0) printer.SetFontBold(bold == 1);

    const std::string& split = layout.General[G::AddressLength];
    // The texts are kept in element order, so element i prints head[i - 1]; the address is cut
    // into its two lines by the AddressLength setting.
    const std::array<std::string, 9> head = {common::Trimmed(invoice.name),
                                             common::SplitHead(invoice.address, split),
                                             common::SplitTail(invoice.address, split),
                                             common::Trimmed(invoice.phones),
                                             common::Trimmed(invoice.taxOffice),
                                             common::Trimmed(invoice.taxNo),
                                             invoice.issueDate,
                                             invoice.issueTime,
                                             invoice.dispatchDate};
    const auto placed = [&](int i) { return Placed(layout, i); };
    for (int i = 1; i <= 9; ++i)
        if (placed(i))
            PrintAt(printer, i, At(layout.X, i), At(layout.Y, i),
                    head[static_cast<std::size_t>(i - 1)]);

    // The lines: one row each, two line heights apart, the first one line below the block's Y.
    printer.SetCurrentX(At(layout.X, kFirstLineElement));
    printer.SetCurrentY(At(layout.Y, kFirstLineElement));
    // The empty print moves CurrentY one line below the block's Y, where the first row goes.
    // Rounding keeps each row on whole twips.
    printer.Print("");
    double row = std::round(printer.CurrentY());
    for (const InvoiceLine& line : invoice.lines) {
        const std::array<const std::string*, 5> columns = {
            &line.code, &line.description, &line.quantity, &line.unitPrice, &line.amount};
        for (int i = kFirstLineElement; i <= kLastLineElement; ++i) {
            // A column without an X is skipped on every row.
            if (At(layout.X, i) <= 0) continue;
            PrintAt(printer, i, At(layout.X, i), row,
                    *columns[static_cast<std::size_t>(i - kFirstLineElement)]);
        }
        // Each PrintAt has set Y back to the row, and its print has already moved a line down;
        // this empty print adds the second line of the gap.
        printer.Print("");
        row = std::round(printer.CurrentY());
    }

    const std::array<const std::string*, 5> totals = {&invoice.subTotal, &invoice.vatRate,
                                                      &invoice.vat, &invoice.total, &invoice.words};
    // Elements 15 to 19 take the subtotal, VAT rate, VAT, total and words, in that order.
    for (int i = 15; i <= kInvoiceElements; ++i)
        if (placed(i))
            PrintAt(printer, i, At(layout.X, i), At(layout.Y, i),
                    *totals[static_cast<std::size_t>(i - 15)]);
    printer.NewPage();
}

}  // namespace

std::optional<std::string> InvoiceRefusal(const InvoiceDocument& invoice) {
    // The checks return on the first failure, so an invoice with no lines reports that before a
    // missing name.
    if (invoice.lines.empty()) return "FATURA BİLGİSİ BELİRTMEDİNİZ";
    const std::pair<const std::string*, const char*> required[] = {
        {&invoice.name, "MÜŞTERİ ADINI BELİRTMEDİNİZ"},
        {&invoice.address, "ADRES BİLGİSİNİ BELİRTMEDİNİZ"},
        {&invoice.taxOffice, "VERGİ DAİRESİNİ BELİRTMEDİNİZ"},
        {&invoice.taxNo, "VERGİ NUMARASINI BELİRTMEDİNİZ"},
    };
    for (const auto& [text, message] : required)
        if (common::TrimBlanks(*text).empty()) return message;
    // A total that does not read as a number counts as 0 and passes.
    if (common::ReadRegional(invoice.total).value_or(0) < 0) return std::string(kNegativeTotal);
    return std::nullopt;
}

PrintOutcome PrintInvoice(print::Printer& printer, const InvoiceDocument& invoice,
                          const InvoiceLayout& layout) {
    // The refusal is shown with no title.
    if (auto refusal = InvoiceRefusal(invoice)) return PrintMessage{std::move(*refusal), {}};
    if (PrintOutcome refused = service_print::ChoosePrinter(printer, invoice.printerName, kTexts))
        return refused;
    if (auto blank = service_print::BlankPage(!PlacesNothing(layout),
                                              At(layout.General, G::FontSize), kBlankTexts))
        return PrintMessage{std::string(*blank), {}};
    return service_print::RunDocument(printer, kTexts,
                                      [&] { DrawInvoice(printer, invoice, layout); });
}

PrintOutcome PrintInvoiceTestPage(print::Printer& printer, std::string_view printerName,
                                  const InvoiceTestPage& page) {
    if (PrintOutcome refused = service_print::ChoosePrinter(printer, printerName, kTexts))
        return refused;
    if (auto blank = service_print::BlankPage(
            std::ranges::any_of(page.items, [](const PlacedText& item) { return item.printed; }),
            page.fontSize, kBlankTexts))
        return PrintMessage{std::string(*blank), {}};
    return service_print::RunDocument(printer, kTexts, [&] {
        printer.SetScaleMode(print::ScaleMode::Twips);
        printer.SetFontSize(page.fontSize);
        printer.SetFontBold(page.bold);
        for (int i = 1; i <= kInvoiceElements; ++i) {
            const PlacedText& item = page.items[static_cast<std::size_t>(i - 1)];
            if (item.printed) PrintAt(printer, i, item.x, item.y, item.text);
        }
    });
}

}  // namespace kavorin::invoice_print
