/*
 * Builds a device label from the label settings and the record copy, and draws it in millimetres.
 * Each print entry first chooses the printer. It then refuses a label that would place nothing,
 * and runs the drawing as one document. DrawLabelParts takes the rows and barcodes as spans, and
 * LabelPlacesNothing uses the same placement test, so the refusal matches what would be drawn.
 */
#include "service_print/ServiceLabel.h"

#include <algorithm>

#include "common/Code128.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "platform/print/Printer.h"

namespace kavorin::service_print {

namespace {

// Slice k (1 to 4) of the complaint: `width` characters from character (k - 1) * width + 1,
// untrimmed; empty beyond the text and for a width below one.
std::string ComplaintSlice(const std::u32string& complaint, double width, int k) {
    // The width is rounded half to even, so 12.5 gives 12. The string is counted in UTF-32 units,
    // so a multi-byte letter counts as one character.
    const double n = common::RoundHalfEven(width);
    if (n < 1) return {};
    // For k = 2 and n = 30, the slice starts at 30; substr stops at the end of the text.
    const double start = (k - 1) * n;
    if (start >= static_cast<double>(complaint.size())) return {};
    return common::ToUtf8(std::u32string_view(complaint).substr(static_cast<std::size_t>(start),
                                                                static_cast<std::size_t>(n)));
}

}  // namespace

LabelJob DeviceLabel(const LabelSettings& layout, const RecordCopy& r) {
    namespace E = LabelElement;
    const auto number = [&](int i) { return common::Val(layout[static_cast<std::size_t>(i)]); };
    LabelJob job;
    job.fontSize = number(E::FontSize);
    // Only 1 or 0 sets bold. Any other value leaves it unset, and DrawLabelParts then keeps the
    // printer's current bold.
    if (number(E::Bold) == 1) job.bold = true;
    if (number(E::Bold) == 0) job.bold = false;
    for (int k = 1; k <= kLabelRows; ++k) {
        job.rows[k - 1].top = number(E::RowTop(k));
        job.rows[k - 1].side = number(E::RowSide(k));
    }
    job.rows[0].text = layout[E::Header];
    const std::array<const std::string*, 7> fields = {&r.dealer,      &r.customer,   &r.labelPhone,
                                                      &r.arrivalDate, &r.brandModel, &r.serialNo,
                                                      &r.warranty};
    const double titled = number(E::Titled);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string value = common::Trimmed(*fields[i]);
        // A Titled setting other than 0 or 1 leaves rows 1 to 7 without text, so they are skipped
        // when drawing.
        if (titled == 0) job.rows[i + 1].text = value;
        if (titled == 1) job.rows[i + 1].text = kLabelTitles[i] + value;
    }
    const std::u32string complaint = common::ToU32(r.complaint);
    for (int k = 1; k <= 4; ++k) {
        std::string slice = ComplaintSlice(complaint, number(E::ComplaintWidth), k);
        // Rows 8 to 11 hold the complaint; an empty slice leaves its row without text.
        if (!slice.empty()) job.rows[7 + k].text = std::move(slice);
    }
    // The fee is set even when it is empty, so the row counts as having text.
    job.rows[12].text = r.fee;
    const double content = number(E::Barcode);
    // Content 1 prints the record number and 2 the serial number; any other value prints no
    // barcode.
    if (content == 1 || content == 2) {
        job.barcode =
            LabelBarcode{number(E::BarcodeSide), number(E::BarcodeTop), number(E::BarHeight),
                         number(E::ModuleWidth) / 10, content == 1 ? r.recordNo : r.serialNo};
    }
    return job;
}

void DrawLabelParts(print::Printer& printer, double fontSize, std::optional<bool> bold,
                    std::span<const LabelRow> rows, std::span<const LabelBarcode> barcodes) {
    printer.SetScaleMode(print::ScaleMode::Millimeters);
    printer.SetFontSize(fontSize);
    if (bold) printer.SetFontBold(*bold);
    for (const LabelRow& row : rows) {
        // A row needs both positions above zero and a text; an empty text still counts.
        if (!(row.top > 0 && row.side > 0) || !row.text) continue;
        printer.SetCurrentX(row.side);
        printer.SetCurrentY(row.top);
        printer.Print(*row.text);
    }
    for (const LabelBarcode& code : barcodes) {
        double x = code.side;
        common::PrintCode128(printer, x, code.top, code.barHeight, code.text, code.moduleWidth,
                             fontSize, true);
    }
}

bool LabelPlacesNothing(std::span<const LabelRow> rows, std::size_t barcodes) {
    return barcodes == 0 && std::none_of(rows.begin(), rows.end(), [](const LabelRow& row) {
               return row.top > 0 && row.side > 0 && row.text;
           });
}

void DrawLabel(print::Printer& printer, const LabelJob& job) {
    std::span<const LabelBarcode> barcodes;
    // A one-element span over the optional's value, or an empty span without a barcode.
    if (job.barcode) barcodes = std::span<const LabelBarcode>(&*job.barcode, 1);
    DrawLabelParts(printer, job.fontSize, job.bold, job.rows, barcodes);
}

PrintOutcome PrintDeviceLabel(print::Printer& printer, std::string_view printerName,
                              const LabelSettings& layout, const RecordCopy& record) {
    if (auto message = ChoosePrinter(printer, printerName, kLabelPrinterTexts)) return message;
    const LabelJob job = DeviceLabel(layout, record);
    // Checked before RunDocument, so an empty label never starts a document.
    if (LabelPlacesNothing(job.rows, job.barcode ? 1 : 0))
        return PrintMessage{std::string(kEmptyDeviceLabel), {}};
    return RunDocument(printer, kLabelPrinterTexts, [&] { DrawLabel(printer, job); });
}

PrintOutcome PrintTestLabel(print::Printer& printer, std::string_view printerName,
                            const LabelJob& job) {
    // The test label has its own printer texts but shares the empty-label message.
    if (auto message = ChoosePrinter(printer, printerName, kTestLabelPrinterTexts)) return message;
    if (LabelPlacesNothing(job.rows, job.barcode ? 1 : 0))
        return PrintMessage{std::string(kEmptyDeviceLabel), {}};
    return RunDocument(printer, kTestLabelPrinterTexts, [&] { DrawLabel(printer, job); });
}

}  // namespace kavorin::service_print
