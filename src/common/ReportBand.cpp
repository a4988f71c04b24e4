/*
 * Paints a report screen's title band: the band and both labels in one red, the labels in bold
 * white, the count right-aligned, and the choices frame white.
 */
#include "common/ReportBand.h"

namespace kavorin::common {

void StyleReportBand(forms::Frame& band, forms::Label& title, forms::Label& count,
                     forms::Frame& choices) {
    constexpr forms::Color kRed = forms::Rgb(192, 0, 0);
    band.SetBackColor(kRed);
    for (forms::Label* l : {&title, &count}) {
        l->SetBackColor(kRed);
        l->SetForeColor(forms::vbWhite);
        l->SetFontBold(true);
    }
    count.SetAlignment(forms::Align::Right);
    choices.SetBackColor(forms::vbWhite);
}

}  // namespace kavorin::common
