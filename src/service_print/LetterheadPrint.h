#pragma once
// The letterhead service forms: a service record printed onto the pre-printed service form of
// one of three appliance brands, each of 18 elements at the place that the brand's layout gives
// it, in the layout's font size and weight. The layout settings screens' test print draws the
// same page from what their boxes show.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "service_print/PrintOutcome.h"
#include "service_print/RecordCopy.h"

namespace kavorin::program {
struct LetterheadLayout;
}

namespace kavorin::service_print {

// The three appliance brands of the letterhead forms.
enum class LetterheadBrand { Selvara = 1, Norvel = 2, Tovesk = 3 };

inline constexpr int kLetterheadElements = 18;  // printed elements; 19 to 25 are spare
inline constexpr int kLetterheadSettings = 25;  // elements of each layout array

// The general settings of a layout that the print reads.
namespace LetterheadGeneral {
inline constexpr int Bold = 1;          // "1" bold, "0" regular
inline constexpr int FontSize = 11;     // points
inline constexpr int LineWidth = 12;    // characters per line of the two-line fields
inline constexpr int ServiceCode = 15;  // the workshop's authorised service code of the brand
}  // namespace LetterheadGeneral

// One element of the page: printed or left out, its top left corner in twips and its text.
struct LetterheadItem {
    bool printed = false;
    double x = 0;
    double y = 0;
    std::string text;
};

struct LetterheadPage {
    double fontSize = 0;
    std::optional<bool> bold;                               // none: the printer keeps its boldness
    std::array<LetterheadItem, kLetterheadElements> items;  // element i at [i - 1]
};

// A text cut into two lines of n characters (n rounded half to even): characters 1 to n and
// n + 1 to 2n, untrimmed; what follows is dropped. Throws std::invalid_argument when n is
// negative.
std::pair<std::string, std::string> CutInTwoLines(std::string_view text, double n);

// The page of a record: places, font, boldness and service code from the brand's layout, each
// value trimmed, the address, complaint and work done cut at the layout's characters per line.
// An element is printed when its X and Y both read as numbers above 0.
LetterheadPage RecordLetterheadPage(const program::LetterheadLayout& layout,
                                    const RecordCopy& record);

// One page on the printer of exactly that name: "<noPrinter>" when the name is blank,
// "<name> ADLI YAZICI BULUNAMADI" when no printer has it; a failure while composing or drawing
// drops the document and shows "Hata No : <number>" titled "YAZDIRMA HATASI" (482 and 32755
// quietly). A page with no element placed, or with a font size of 0 or less, prints nothing
// and says so (kEmptyLetterhead, kNoLetterheadFontSize).
PrintOutcome PrintLetterheadPage(print::Printer& printer, std::string_view printerName,
                                 std::string_view noPrinter,
                                 const std::function<LetterheadPage()>& compose);

// The print dialog's letterhead button: the record on the brand's form.
PrintOutcome PrintRecordLetterhead(print::Printer& printer, std::string_view printerName,
                                   const program::LetterheadLayout& layout,
                                   const RecordCopy& record);

inline constexpr std::string_view kNoLetterheadPrinter =
    "ANTETLİ SERVİS FORMU YAZICISINI BELİRTMEDİNİZ";
inline constexpr std::string_view kEmptyLetterhead =
    "BU ANTETLİ SERVİS FORMUNDA YERİ BELİRTİLMİŞ BİR ALAN YOK, FORM YAZDIRILMADI..\n\n"
    "Ayarlar > Yazdırma Ayarları > Antetli Servis Formları";
inline constexpr std::string_view kNoLetterheadFontSize =
    "ANTETLİ SERVİS FORMUNUN YAZI BÜYÜKLÜĞÜ BELİRTİLMEMİŞ, FORM YAZDIRILMADI..\n\n"
    "Ayarlar > Yazdırma Ayarları > Antetli Servis Formları";

}  // namespace kavorin::service_print
