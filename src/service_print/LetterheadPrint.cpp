/*
 * Builds a letterhead page from a brand's layout and a copied record, and prints one page.
 * Printing first lets ChoosePrinter refuse, then runs compose inside RunDocument, so a failure
 * while composing is reported like a drawing failure. An empty or sizeless page is turned into a
 * message, and no drawing happens for it. Draw writes each printed item at its twips position.
 */
#include "service_print/LetterheadPrint.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "common/Numbers.h"
#include "common/Utf8.h"
#include "platform/print/Printer.h"
#include "program/ProgramValues.h"

namespace kavorin::service_print {

namespace {

namespace G = LetterheadGeneral;

// The failure texts of the letterhead print: the number follows the header with a blank in front
// when it is not negative.
PrinterTexts Texts(std::string_view noPrinter) {
    return {noPrinter, " ADLI YAZICI BULUNAMADI", "Hata No :", "YAZDIRMA HATASI", true};
}

void Draw(print::Printer& printer, const LetterheadPage& page) {
    // Twips let the layout's X and Y values be used as given.
    printer.SetScaleMode(print::ScaleMode::Twips);
    printer.SetFontSize(page.fontSize);
    // Boldness changes only when the layout says exactly 0 or 1.
    if (page.bold) printer.SetFontBold(*page.bold);
    for (const LetterheadItem& item : page.items) {
        if (!item.printed) continue;
        printer.SetCurrentX(static_cast<float>(item.x));
        printer.SetCurrentY(static_cast<float>(item.y));
        printer.Print(item.text);
    }
}

}  // namespace

std::pair<std::string, std::string> CutInTwoLines(std::string_view text, double n) {
    const double width = common::RoundHalfEven(n);
    // Rounding comes first: -0.5 rounds to 0 and passes, while -0.6 rounds to -1 and throws.
    if (width < 0) throw std::invalid_argument("Geçersiz yordam çağrısı veya bağımsız değişken");
    // The cut counts code points, so a two-byte letter such as "İ" counts as one character.
    const std::u32string chars = common::ToU32(text);
    const auto take = [&](double from) {
        // A start past the text gives an empty line. Example: "ABCDEFG" with n = 3 gives "ABC" and
        // "DEF", and "G" is dropped.
        if (from >= static_cast<double>(chars.size())) return std::string();
        const auto start = static_cast<std::size_t>(from);
        // The cap keeps a huge width from overflowing the conversion to size_t; substr then stops
        // at the text's end.
        const auto count = static_cast<std::size_t>(std::min(width, 1e9));
        return common::ToUtf8(std::u32string_view(chars).substr(start, count));
    };
    return {take(0), take(width)};
}

LetterheadPage RecordLetterheadPage(const program::LetterheadLayout& layout,
                                    const RecordCopy& record) {
    const auto& general = layout.General;
    LetterheadPage page;
    page.fontSize = common::Val(general[G::FontSize]);
    const double bold = common::Val(general[G::Bold]);
    // Any other value, such as 2, leaves page.bold empty.
    if (bold == 1 || bold == 0) page.bold = bold == 1;

    // One width serves the address, the complaint and the work done.
    const double width = common::Val(general[G::LineWidth]);
    const auto [address1, address2] = CutInTwoLines(record.address, width);
    const auto [complaint1, complaint2] = CutInTwoLines(record.complaint, width);
    const auto [work1, work2] = CutInTwoLines(record.workDone, width);
    // Entry i - 1 is the text of layout element i, so this order must match the element numbers.
    // The service code comes from the layout, not the record.
    const std::array<const std::string*, kLetterheadElements> texts = {&record.customer,
                                                                       &address1,
                                                                       &address2,
                                                                       &record.homePhone,
                                                                       &record.mobilePhone,
                                                                       &general[G::ServiceCode],
                                                                       &record.serialNo,
                                                                       &record.brand,
                                                                       &record.model,
                                                                       &record.arrivalDate,
                                                                       &record.deliveryDate,
                                                                       &record.invoiceDate,
                                                                       &record.warrantedMark,
                                                                       &record.noWarrantyMark,
                                                                       &complaint1,
                                                                       &complaint2,
                                                                       &work1,
                                                                       &work2};
    for (int i = 1; i <= kLetterheadElements; ++i) {
        LetterheadItem& item = page.items[static_cast<std::size_t>(i - 1)];
        item.x = common::Val(layout.X[static_cast<std::size_t>(i)]);
        item.y = common::Val(layout.Y[static_cast<std::size_t>(i)]);
        // An item left out still keeps its X and Y.
        item.printed = item.x > 0 && item.y > 0;
        // Trimming also strips the blanks left at the edges of each cut line.
        item.text = common::Trimmed(*texts[static_cast<std::size_t>(i - 1)]);
    }
    return page;
}

PrintOutcome PrintLetterheadPage(print::Printer& printer, std::string_view printerName,
                                 std::string_view noPrinter,
                                 const std::function<LetterheadPage()>& compose) {
    const PrinterTexts texts = Texts(noPrinter);
    // A refusal, such as a blank or unknown printer name, returns before any document starts.
    if (PrintOutcome refused = ChoosePrinter(printer, printerName, texts)) return refused;
    // Composing may fail (a negative line width), which the document's failure path reports.
    std::optional<std::string_view> nothingPrinted;
    PrintOutcome outcome = RunDocument(printer, texts, [&] {
        const LetterheadPage page = compose();
        nothingPrinted =
            BlankPage(std::ranges::any_of(page.items,
                                          [](const LetterheadItem& item) { return item.printed; }),
                      page.fontSize, {kEmptyLetterhead, kNoLetterheadFontSize});
        if (!nothingPrinted) Draw(printer, page);
    });
    // A failure from the document takes priority; the empty-page message is returned only when the
    // run itself succeeded.
    if (!outcome && nothingPrinted) return PrintMessage{std::string(*nothingPrinted), {}};
    return outcome;
}

PrintOutcome PrintRecordLetterhead(print::Printer& printer, std::string_view printerName,
                                   const program::LetterheadLayout& layout,
                                   const RecordCopy& record) {
    // The layout and record are captured by reference, which is sound because compose runs within
    // this call.
    return PrintLetterheadPage(printer, printerName, kNoLetterheadPrinter,
                               [&] { return RecordLetterheadPage(layout, record); });
}

}  // namespace kavorin::service_print
