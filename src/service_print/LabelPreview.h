#pragma once
// The label settings screen's rules over its boxes: the sample texts, the live sample of the
// label, the corrections of the save and the test label's job.

#include <array>
#include <string>

#include "service_print/ServiceLabel.h"

namespace kavorin::service_print {

// The screen's boxes: box i holds element i of the label layout as text.
using LabelBoxes = forms::OneBased<std::string, 60>;

// What the screen's check boxes and options stand for (boxes 8, 9 and 20).
struct LabelChoices {
    bool bold = false;    // "Yazılar Koyu Yazdırılsın"
    bool titled = false;  // "Yazılar Başlıklı Yazdırılsın"
    int barcode = 0;      // 0 none, 1 record number, 2 serial number
};

// The sample text of rows 1 to 13 (index 0 is row 1): the header of box 7, sample values, with
// the titles of rows 2 to 8 when the rows print titled.
std::array<std::string, kLabelRows> LabelSamples(const LabelBoxes& boxes, bool titled);

// Where a sample stands on the preview, in millimetres.
struct PreviewPlace {
    bool visible = false;
    double left = 0;
    double top = 0;
};
struct LabelPreviewModel {
    double fontSize = 5;  // points, never below 5: the box itself is corrected at save and test
    bool bold = false;
    std::array<std::string, kLabelRows> texts;
    std::array<PreviewPlace, kLabelRows> rows;
    PreviewPlace barcode;
    double barcodeWidth = 0;   // millimetres
    double barcodeHeight = 0;  // millimetres
};
// The preview: a row shows when its top and side are both other than 0 (a negative place lies
// outside the drawing area); the barcode picture when a barcode is chosen and both of its
// places are other than 0, 1.5 times the bar height high and 7 times the module width wide.
LabelPreviewModel PreviewLabel(const LabelBoxes& boxes, const LabelChoices& choices);

// The corrections of the save and the test label: bar height at least 1 (else 5), module width
// 1 to 10 (below 1: 3), font size at least 5 and a characters-per-row of 0 made 50.
void CorrectSizes(LabelBoxes& boxes);
// All the save's corrections: the sizes, an empty header made "FİRMA - SERVİS ADI", and boxes 8,
// 9 and 20 from the choices.
void CorrectForSave(LabelBoxes& boxes, const LabelChoices& choices);
inline constexpr const char* kDefaultLabelHeader = "FİRMA - SERVİS ADI";

// The test label of boxes already corrected: the samples at the boxes' places, the barcode of
// "123456" or "123456789012345" as chosen.
LabelJob TestLabel(const LabelBoxes& boxes, const LabelChoices& choices);

}  // namespace kavorin::service_print
