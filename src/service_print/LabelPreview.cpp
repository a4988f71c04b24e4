/*
 * Turns the label setting boxes into a screen preview and a test print job, and corrects the boxes
 * before they are saved. The preview and the job both take their texts from LabelSamples and read
 * each position with Number. In those texts, row 0 is the header box and the later rows are fixed
 * samples, each optionally behind its title. CorrectForSave runs CorrectSizes first, then fills a
 * blank header and writes the three choices into their boxes.
 */
#include "service_print/LabelPreview.h"

#include <algorithm>

#include "common/Numbers.h"
#include "common/Utf8.h"

namespace kavorin::service_print {

namespace {

namespace E = LabelElement;

// One sample for each row after the header row.
constexpr std::array<const char*, kLabelRows - 1> kSamples = {
    "ÖRNEK BAYİ",
    "ÖRNEK MÜŞTERİ",
    "0 532 123 45 67",
    "12.03.2015",
    "ÖRNEK MARKA MODEL",
    "123456789012345",
    "GARANTİ DIŞI",
    "ŞİKAYET BİLGİSİ 1. SATIR",
    "ŞİKAYET BİLGİSİ 2. SATIR",
    "ŞİKAYET BİLGİSİ 3. SATIR",
    "ŞİKAYET BİLGİSİ 4. SATIR",
    "123,00 TL",
};
constexpr const char* kRecordNumberSample = "123456";
constexpr const char* kSerialNumberSample = "123456789012345";

double Number(const LabelBoxes& boxes, int i) {
    return common::Val(boxes[static_cast<std::size_t>(i)]);
}

}  // namespace

std::array<std::string, kLabelRows> LabelSamples(const LabelBoxes& boxes, bool titled) {
    std::array<std::string, kLabelRows> texts;
    texts[0] = boxes[E::Header];
    for (std::size_t i = 1; i < kLabelRows; ++i) {
        texts[i] = kSamples[i - 1];
        // A title is put in front only for rows that have one in kLabelTitles.
        if (titled && i <= kLabelTitles.size()) texts[i] = kLabelTitles[i - 1] + texts[i];
    }
    return texts;
}

LabelPreviewModel PreviewLabel(const LabelBoxes& boxes, const LabelChoices& choices) {
    LabelPreviewModel preview;
    // The preview font is never under 5, though the box itself is left unchanged; the test job
    // uses the box value as it is.
    preview.fontSize = std::max(5.0, Number(boxes, E::FontSize));
    preview.bold = choices.bold;
    preview.texts = LabelSamples(boxes, choices.titled);
    for (int k = 1; k <= kLabelRows; ++k) {
        const double top = Number(boxes, E::RowTop(k));
        const double side = Number(boxes, E::RowSide(k));
        // A row is drawn only when both its top and its side are nonzero; a 0 in either one hides
        // it.
        preview.rows[k - 1] = {top != 0 && side != 0, side, top};
    }
    const double top = Number(boxes, E::BarcodeTop);
    const double side = Number(boxes, E::BarcodeSide);
    preview.barcode = {choices.barcode != 0 && top != 0 && side != 0, side, top};
    // A bar height of 5 gives 7.5, and a module width of 3 gives 21 in the preview.
    preview.barcodeHeight = 1.5 * Number(boxes, E::BarHeight);
    preview.barcodeWidth = 7 * Number(boxes, E::ModuleWidth);
    return preview;
}

void CorrectSizes(LabelBoxes& boxes) {
    if (Number(boxes, E::BarHeight) < 1) boxes[E::BarHeight] = "5";
    if (Number(boxes, E::ModuleWidth) < 1) boxes[E::ModuleWidth] = "3";
    // Checked after the lower bound, so a width of 0 becomes 3 and one of 12 becomes 10; the
    // complaint width below is replaced only when it is exactly 0.
    if (Number(boxes, E::ModuleWidth) > 10) boxes[E::ModuleWidth] = "10";
    if (Number(boxes, E::FontSize) < 5) boxes[E::FontSize] = "5";
    if (Number(boxes, E::ComplaintWidth) == 0) boxes[E::ComplaintWidth] = "50";
}

void CorrectForSave(LabelBoxes& boxes, const LabelChoices& choices) {
    CorrectSizes(boxes);
    if (common::TrimBlanks(boxes[E::Header]).empty()) boxes[E::Header] = kDefaultLabelHeader;
    boxes[E::Bold] = choices.bold ? "1" : "0";
    boxes[E::Titled] = choices.titled ? "1" : "0";
    // Any barcode choice other than 1 or 2 is stored as "0".
    boxes[E::Barcode] = choices.barcode == 1 ? "1" : choices.barcode == 2 ? "2" : "0";
}

LabelJob TestLabel(const LabelBoxes& boxes, const LabelChoices& choices) {
    LabelJob job;
    job.fontSize = Number(boxes, E::FontSize);
    job.bold = choices.bold;
    const auto samples = LabelSamples(boxes, choices.titled);
    for (int k = 1; k <= kLabelRows; ++k) {
        job.rows[k - 1] = {Number(boxes, E::RowTop(k)), Number(boxes, E::RowSide(k)),
                           common::Trimmed(samples[k - 1])};
    }
    // Choice 1 prints the record number sample and choice 2 the serial number sample; the module
    // width is divided by 10, so 3 becomes 0.3.
    if (choices.barcode == 1 || choices.barcode == 2) {
        job.barcode =
            LabelBarcode{Number(boxes, E::BarcodeSide), Number(boxes, E::BarcodeTop),
                         Number(boxes, E::BarHeight), Number(boxes, E::ModuleWidth) / 10,
                         choices.barcode == 1 ? kRecordNumberSample : kSerialNumberSample};
    }
    return job;
}

}  // namespace kavorin::service_print
