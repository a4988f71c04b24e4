/*
 * Turns the steps of a print into its outcome: an empty optional when the print went through or
 * ended quietly, otherwise one message for the screen. ChoosePrinter and BlankPage check things
 * before any drawing starts. RunDocument runs the drawing, ends or drops the document, and uses
 * FailureOf to turn the exception into a number and a text.
 */
#include "service_print/PrintOutcome.h"

#include "common/Code128.h"
#include "common/Utf8.h"
#include "platform/print/Printer.h"

namespace kavorin::service_print {

bool EndsQuietly(int number) {
    return number == kCancelledPrintNumber || number == print::kPrinterErrorNumber;
}

Failure FailureOf(const std::exception& e) {
    // The platform failure is tested first, so it keeps its own number and text.
    if (const auto* platform = dynamic_cast<const PlatformError*>(&e)) return platform->AsFailure();
    if (dynamic_cast<const common::Code128Error*>(&e))
        return {kBadArgumentNumber, "Barkod bu metni yazamaz"};
    if (dynamic_cast<const std::overflow_error*>(&e)) return {kOverflowNumber, "Taşma"};
    // Any other exception counts as a bad argument and shows its own what() text.
    return {kBadArgumentNumber, e.what()};
}

PrintOutcome ChoosePrinter(print::Printer& printer, std::string_view name, const PrinterTexts& t) {
    const std::string_view trimmed = common::TrimBlanks(name);
    if (trimmed.empty()) return PrintMessage{std::string(t.noPrinter), {}};
    // The untrimmed name is selected, but the message shows the trimmed one.
    if (!printer.SelectPrinter(name))
        return PrintMessage{std::string(trimmed) + std::string(t.notFoundSuffix), {}};
    return std::nullopt;
}

std::optional<std::string_view> BlankPage(bool placesSomething, double fontSize,
                                          const BlankPageTexts& texts) {
    if (!placesSomething) return texts.nothingPlaced;
    // Written as a negation, so a NaN size also counts as having no size.
    if (!(fontSize > 0)) return texts.noFontSize;
    return std::nullopt;
}

PrintOutcome RunDocument(print::Printer& printer, const PrinterTexts& texts,
                         const std::function<void()>& draw) {
    try {
        draw();
        printer.EndDoc();
        return std::nullopt;
    } catch (const std::exception& e) {
        try {
            // The document is killed so the half-drawn page is not printed.
            printer.KillDoc();
        } catch (const std::exception&) {
            // The document is gone either way; the failure that stopped the drawing is reported.
        }
        const Failure failure = FailureOf(e);
        if (EndsQuietly(failure.number)) return std::nullopt;
        // With blankBeforeNumber set, 482 becomes " 482", while -5 stays "-5".
        const std::string number = (texts.blankBeforeNumber && failure.number >= 0 ? " " : "") +
                                   std::to_string(failure.number);
        return PrintMessage{
            std::string(texts.failureHeader) + number + "\n\nAçıklama : " + failure.description,
            std::string(texts.failureTitle)};
    }
}

}  // namespace kavorin::service_print
