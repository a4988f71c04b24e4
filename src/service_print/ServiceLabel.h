#pragma once
// The device label: up to thirteen text rows and one Code 128 barcode, each at its own position
// in millimetres, as the label layout (the "SBE_" settings) places them; the label print of the
// print dialog and the test label of the label settings screen.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/forms/Globals.h"
#include "service_print/PrintOutcome.h"
#include "service_print/RecordCopy.h"

namespace kavorin::print {
class Printer;
}

namespace kavorin::service_print {

// The label layout, element i the setting "SBE_" followed by i.
using LabelSettings = forms::OneBased<std::string, 60>;

inline constexpr int kLabelRows = 13;
// Elements of the layout.
namespace LabelElement {
inline constexpr int BarHeight = 3;
inline constexpr int ModuleWidth = 4;  // tenths of a millimetre
inline constexpr int FontSize = 5;
inline constexpr int ComplaintWidth = 6;
inline constexpr int Header = 7;
inline constexpr int Bold = 8;
inline constexpr int Titled = 9;
inline constexpr int Barcode = 20;  // 0 none, 1 record number, 2 serial number
inline constexpr int BarcodeTop = 40;
inline constexpr int BarcodeSide = 60;
// Row k (1 to 13) has its top in element 20 + k and its side in element 40 + k.
constexpr int RowTop(int k) {
    return 20 + k;
}
constexpr int RowSide(int k) {
    return 40 + k;
}
}  // namespace LabelElement

// The titles of rows 2 to 8 (index 0 is row 2) when the rows print with titles.
inline constexpr std::array<const char*, 7> kLabelTitles = {
    "Bayi Adı : ",    "Müşteri Adı : ",   "Telefon No : ",   "Geliş Tarihi : ",
    "Marka Model : ", "Cihaz Seri No : ", "Garanti Bilgi : "};

// One label as the printer draws it, in millimetres.
struct LabelRow {
    double top = 0;
    double side = 0;
    std::optional<std::string> text;  // nothing: the row prints nothing
};
struct LabelBarcode {
    double side = 0;
    double top = 0;
    double barHeight = 0;
    double moduleWidth = 0;
    std::string text;
};
struct LabelJob {
    double fontSize = 0;
    std::optional<bool> bold;  // nothing: the printer keeps its weight
    std::array<LabelRow, kLabelRows> rows;
    std::optional<LabelBarcode> barcode;
};

// The device label of a record with a saved layout. Complaint row k holds characters
// (k - 1) * n + 1 to k * n of the complaint, n the characters per row.
LabelJob DeviceLabel(const LabelSettings& layout, const RecordCopy& record);

// Prints the device label on the printer of that name.
PrintOutcome PrintDeviceLabel(print::Printer& printer, std::string_view printerName,
                              const LabelSettings& layout, const RecordCopy& record);
// Prints the test label of the settings screen on the printer of that name.
PrintOutcome PrintTestLabel(print::Printer& printer, std::string_view printerName,
                            const LabelJob& job);

// Draws a label as one document; throws what the printer or the barcode throws.
void DrawLabel(print::Printer& printer, const LabelJob& job);

// The drawing that every barcode label shares (the device label, the part label): the scale in
// millimetres, the font size of every text, the weight (kept when not given), each row with a
// text and a place above 0 at its place, then each barcode with its text under it.
void DrawLabelParts(print::Printer& printer, double fontSize, std::optional<bool> bold,
                    std::span<const LabelRow> rows, std::span<const LabelBarcode> barcodes);

// Whether a label puts nothing on paper: no row with a text has a place above 0 and no barcode
// is drawn (a layout never set up).
bool LabelPlacesNothing(std::span<const LabelRow> rows, std::size_t barcodes);

// What a label print shows instead of printing an empty label.
inline constexpr std::string_view kEmptyDeviceLabel =
    "ETİKETTE YERİ BELİRTİLMİŞ BİR SATIR YA DA BARKOD YOK, ETİKET YAZDIRILMADI..\n\n"
    "Ayarlar > Yazdırma Ayarları > Servis Etiketi Ayarları";

// The printer messages of a label print and of a test label.
inline constexpr PrinterTexts kLabelPrinterTexts{
    "BARKOD ETİKETİNİN YAZDIRILACAĞI YAZICIYI BELİRTMELİSİNİZ..",
    " ADLI BARKOD YAZICISI BULUNAMADI", "Hata No :", "YAZDIRMA HATASI"};
inline constexpr PrinterTexts kTestLabelPrinterTexts{"BARKOD YAZICISINI BELİRTMEDİNİZ",
                                                     " ADLI YAZICI BULUNAMADI",
                                                     "Hata No :", "BARKOD ETİKETİ YAZDIRMA HATASI"};

}  // namespace kavorin::service_print
