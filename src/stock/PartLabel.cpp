/*
 * Builds the part label's print jobs, either from the saved layout or from the settings screen's
 * boxes, and prints them; it also computes the on-screen sample. Every layout element is text read
 * as a number through common::Val. PartLabelOf and TestPartLabel both place the six rows through
 * SetPlaces and add barcodes through BarcodeOf. PrintPartLabels and PrintPartTestLabel first check
 * that the job puts something on paper, then run one printer document that draws with
 * DrawPartLabel. PreviewPartLabel reads the same elements, with its own rules for what is shown.
 */
#include "stock/PartLabel.h"

#include <algorithm>
#include <cmath>

#include "common/Numbers.h"
#include "common/Utf8.h"
#include "platform/print/Printer.h"

namespace kavorin::stock {

namespace {

namespace E = PartElement;

// The titles of rows 2, 5 and 6 on a printed label and on the sample.
constexpr const char* kCodeTitle = "Parça Kodu : ";
constexpr const char* kPriceTitle = "S. Fiyatı :";
constexpr const char* kSamplePriceTitle = "S. Fiyatı : ";
constexpr const char* kDrawerTitle = "Çekmece No : ";

constexpr const char* kPartCodeSample = "123456";
constexpr const char* kSerialSample = "123456789012345";

double Number(const PartLabelLayout& layout, int i) {
    return common::Val(layout[static_cast<std::size_t>(i)]);
}

// The characters [start, start + count) of the text, trimmed; empty outside it.
std::string Slice(const std::u32string& text, double start, double count) {
    // A count below 1, or a start at or past the end, gives an empty line: for a 3-character text,
    // a start of 3 returns nothing.
    if (count < 1 || start >= static_cast<double>(text.size())) return {};
    const auto from = static_cast<std::size_t>(std::max(0.0, start));
    // Capping the count before the cast keeps a huge double inside size_t. substr then stops at
    // the text's end.
    const auto n = static_cast<std::size_t>(std::min(count, 1e9));
    return common::Trimmed(common::ToUtf8(std::u32string_view(text).substr(from, n)));
}

void SetPlaces(std::array<LabelRow, kPartLabelRows>& rows, const PartLabelLayout& layout) {
    for (int k = 1; k <= kPartLabelRows; ++k) {
        rows[k - 1].top = Number(layout, E::RowTop(k));
        rows[k - 1].side = Number(layout, E::RowSide(k));
    }
}

LabelBarcode BarcodeOf(const PartLabelLayout& layout, std::string text) {
    return {Number(layout, E::BarcodeSide), Number(layout, E::BarcodeTop),
            Number(layout, E::BarHeight), Number(layout, E::ModuleWidth) / 10, std::move(text)};
}

}  // namespace

NameLines SplitName(std::string_view name, double lineChars) {
    // Infinity and NaN become 0, so they fall into the empty result below, as any count under 1
    // does.
    const double n = std::isfinite(lineChars) ? common::RoundHalfEven(lineChars) : 0;
    if (n < 1) return {};
    // Characters are counted in the UTF-32 text, not in bytes. With 12 per line, "NOTEBOOK LCD
    // EKRAN" splits into "NOTEBOOK LCD" and "EKRAN", the second trimmed of its leading blank.
    const std::u32string text = common::ToU32(name);
    return {Slice(text, 0, n), Slice(text, n, n)};
}

void DrawPartLabel(print::Printer& printer, const PartLabelJob& job) {
    service_print::DrawLabelParts(printer, job.fontSize, job.bold, job.rows, job.barcodes);
}

PartLabelJob PartLabelOf(const PartLabelLayout& layout, const PartLabelTexts& t) {
    PartLabelJob job;
    job.fontSize = Number(layout, E::FontSize);
    // Only 1 or 0 sets the weight. Any other value leaves bold empty, and the printer keeps its
    // current weight.
    if (Number(layout, E::Bold) == 1) job.bold = true;
    if (Number(layout, E::Bold) == 0) job.bold = false;
    SetPlaces(job.rows, layout);
    // The header row is the stored text as it is, not trimmed like the other rows.
    job.rows[0].text = layout[E::Header];
    job.rows[2].text = common::Trimmed(t.nameLine1);
    job.rows[3].text = common::Trimmed(t.nameLine2);
    const double titled = Number(layout, E::Titled);
    // Any other value of the titled element leaves rows 2, 5 and 6 without text, even though their
    // places are set.
    if (titled == 0 || titled == 1) {
        const bool withTitles = titled == 1;
        job.rows[1].text = (withTitles ? kCodeTitle : "") + common::Trimmed(t.code);
        job.rows[4].text = (withTitles ? kPriceTitle : "") + common::Trimmed(t.price);
        job.rows[5].text = (withTitles ? kDrawerTitle : "") + common::Trimmed(t.drawer);
    }
    // Only a value of exactly 1 adds the part code barcode. A value of 2 (serial number) adds
    // nothing on this path.
    if (Number(layout, E::Barcode) == 1) job.barcodes.push_back(BarcodeOf(layout, t.code));
    return job;
}

service_print::PrintOutcome PrintPartLabels(print::Printer& printer, const PartLabelJob& job,
                                            double copies) {
    // The emptiness check comes first, so an empty label gets its own message even when the copy
    // count is also below 1.
    if (service_print::LabelPlacesNothing(job.rows, job.barcodes.size()))
        return service_print::PrintMessage{std::string(kEmptyPartLabel), {}};
    if (copies < 1) return service_print::PrintMessage{std::string(kNoPartLabelCopies), {}};
    return service_print::RunDocument(printer, service_print::kLabelPrinterTexts, [&] {
        // A fractional count prints its whole part (2.7 gives 2 pages). Every label, the last
        // included, is followed by NewPage.
        for (int i = 1; i <= copies; ++i) {
            DrawPartLabel(printer, job);
            printer.NewPage();
        }
    });
}

// Row 2's sample code equals kPartCodeSample, which is the barcode text of the test label.
std::array<std::string, kPartLabelRows> PartLabelSamples(const LabelBoxes& boxes, bool titled) {
    return {boxes[E::Header],
            std::string(titled ? kCodeTitle : "") + "123456",
            "NOTEBOOK LCD EKRAN",
            "BLUETOOTH KULAKLIK",
            std::string(titled ? kSamplePriceTitle : "") + "12,34",
            std::string(titled ? kDrawerTitle : "") + "A-20"};
}

PartLabelPreview PreviewPartLabel(const LabelBoxes& boxes, const LabelChoices& choices) {
    const auto number = [&](int i) { return common::Val(boxes[static_cast<std::size_t>(i)]); };
    PartLabelPreview preview;
    // The sample never draws text smaller than 5, whatever the box holds.
    preview.fontSize = std::max(5.0, number(E::FontSize));
    preview.bold = choices.bold;
    preview.texts = PartLabelSamples(boxes, choices.titled);
    for (int k = 1; k <= kPartLabelRows; ++k) {
        const double top = number(E::RowTop(k));
        const double side = number(E::RowSide(k));
        // A row shows in the sample only when both its top and its side are non-zero, so a row
        // left at 0 on either axis is hidden.
        preview.rows[k - 1] = {top != 0 && side != 0, side, top};
    }
    const double top = number(E::BarcodeTop);
    const double side = number(E::BarcodeSide);
    // The barcode also needs a barcode choice (1 or 2) to show.
    preview.barcode = {choices.barcode != 0 && top != 0 && side != 0, side, top};
    // Worked example: a bar height of 10 gives 15, and a module width of 3 gives 21 in the sample.
    preview.barcodeHeight = number(E::BarHeight) * 15 / 10;
    preview.barcodeWidth = number(E::ModuleWidth) * 14 / 2;
    return preview;
}

// Unlike the sample, the test label keeps the font size as typed, with no floor of 5.
PartLabelJob TestPartLabel(const LabelBoxes& boxes, const LabelChoices& choices,
                           bool serialBarcode) {
    PartLabelJob job;
    job.fontSize = common::Val(boxes[E::FontSize]);
    job.bold = choices.bold;
    SetPlaces(job.rows, boxes);
    const auto samples = PartLabelSamples(boxes, choices.titled);
    for (int k = 0; k < kPartLabelRows; ++k)
        job.rows[k].text = common::Trimmed(samples[static_cast<std::size_t>(k)]);
    if (choices.barcode == 1) job.barcodes.push_back(BarcodeOf(boxes, kPartCodeSample));
    // Both barcodes can be added: the part code's first, then the serial number's.
    if (serialBarcode) job.barcodes.push_back(BarcodeOf(boxes, kSerialSample));
    return job;
}

service_print::PrintOutcome PrintPartTestLabel(print::Printer& printer,
                                               std::string_view printerName,
                                               const PartLabelJob& job) {
    const auto& texts = service_print::kTestLabelPrinterTexts;
    // A message from choosing the printer is returned before the label is checked for content.
    if (auto message = service_print::ChoosePrinter(printer, printerName, texts)) return message;
    if (service_print::LabelPlacesNothing(job.rows, job.barcodes.size()))
        return service_print::PrintMessage{std::string(kEmptyPartLabel), {}};
    // A single label, with no NewPage after it.
    return service_print::RunDocument(printer, texts, [&] { DrawPartLabel(printer, job); });
}

}  // namespace kavorin::stock
