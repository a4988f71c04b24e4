#pragma once
// The part label: up to six text rows (the header, the part code, the name on two lines, the
// sale price, the drawer) and a Code 128 barcode of the part code, each at its own place in
// millimetres as the part label layout (the "PBE_" settings) puts them; the split of a name into
// its two lines, the label of a part, the test label and the same-size sample of the settings.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "service_print/LabelPreview.h"
#include "service_print/ServiceLabel.h"

namespace kavorin::stock {

using service_print::LabelBarcode;
using service_print::LabelBoxes;
using service_print::LabelChoices;
using service_print::LabelRow;
using service_print::PreviewPlace;

// The layout, element i the setting "PBE_" followed by i.
using PartLabelLayout = forms::OneBased<std::string, 60>;

inline constexpr int kPartLabelRows = 6;
// Elements of the layout.
namespace PartElement {
inline constexpr int BarHeight = 3;
inline constexpr int ModuleWidth = 4;  // tenths of a millimetre
inline constexpr int FontSize = 5;
inline constexpr int LineChars = 6;  // characters per name line
inline constexpr int Header = 7;
inline constexpr int Bold = 8;
inline constexpr int Titled = 9;
inline constexpr int Barcode = 20;  // 0 none, 1 part code, 2 serial number
inline constexpr int BarcodeTop = 40;
inline constexpr int BarcodeSide = 60;
// Row k (1 to 6) has its top in element 20 + k and its side in element 40 + k.
constexpr int RowTop(int k) {
    return 20 + k;
}
constexpr int RowSide(int k) {
    return 40 + k;
}
}  // namespace PartElement

// The two name lines: characters 1 to n and n + 1 to 2n of the name, each trimmed; the rest is
// not printed. A count below 1 (negative ones included) gives two empty lines.
struct NameLines {
    std::string first;
    std::string second;
};
NameLines SplitName(std::string_view name, double lineChars);

// One part label as the printer draws it.
struct PartLabelJob {
    double fontSize = 0;
    std::optional<bool> bold;  // nothing: the printer keeps its weight
    std::array<LabelRow, kPartLabelRows> rows;
    std::vector<LabelBarcode> barcodes;
};

// Draws one label on the current page of the current printer; throws what the printer or the
// barcode throws.
void DrawPartLabel(print::Printer& printer, const PartLabelJob& job);

// What the label printing screen's boxes hold.
struct PartLabelTexts {
    std::string code;
    std::string nameLine1;
    std::string nameLine2;
    std::string price;
    std::string drawer;
};
// The label of a part with the saved layout: the rows titled by setting 9 ("1" titled, "0"
// plain, rows 2, 5 and 6 empty otherwise), the weight by setting 8 and the barcode of the
// untrimmed code when setting 20 is "1".
PartLabelJob PartLabelOf(const PartLabelLayout& layout, const PartLabelTexts& texts);

// Prints `copies` labels, one page each, on the current printer as one document; an interrupted
// print is dropped. A label that puts nothing on paper (no row placed, no barcode) and a count of
// copies below 1 give their message instead.
service_print::PrintOutcome PrintPartLabels(print::Printer& printer, const PartLabelJob& job,
                                            double copies);

inline constexpr std::string_view kEmptyPartLabel =
    "ETİKETTE YERİ BELİRTİLMİŞ BİR SATIR YA DA BARKOD YOK, ETİKET YAZDIRILMADI..\n\n"
    "Ayarlar > Yazdırma Ayarları > Parça Etiketi Ayarları";
inline constexpr std::string_view kNoPartLabelCopies =
    "KOPYA SAYISI 1'DEN KÜÇÜK, ETİKET YAZDIRILMADI..";

// The sample texts of rows 1 to 6 of the settings screen: the header box's text, then the sample
// values, titled when asked.
std::array<std::string, kPartLabelRows> PartLabelSamples(const LabelBoxes& boxes, bool titled);

// The sample of the settings screen (same rules as the device label's).
struct PartLabelPreview {
    double fontSize = 5;
    bool bold = false;
    std::array<std::string, kPartLabelRows> texts;
    std::array<PreviewPlace, kPartLabelRows> rows;
    PreviewPlace barcode;
    double barcodeWidth = 0;
    double barcodeHeight = 0;
};
PartLabelPreview PreviewPartLabel(const LabelBoxes& boxes, const LabelChoices& choices);

// The test label of corrected boxes: the samples, the barcode of "123456" when the part code
// barcode is chosen, then that of "123456789012345" when the serial number one is.
PartLabelJob TestPartLabel(const LabelBoxes& boxes, const LabelChoices& choices,
                           bool serialBarcode);
service_print::PrintOutcome PrintPartTestLabel(print::Printer& printer,
                                               std::string_view printerName,
                                               const PartLabelJob& job);

}  // namespace kavorin::stock
