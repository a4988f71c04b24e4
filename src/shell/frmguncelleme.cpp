/*
 * Builds the update window at a fixed 7200×2400 size, with a title, a step line, a progress bar
 * and a warning. The database upgrade feeds it through `Report`, which sets the step text and the
 * bar and then calls `Working` to show the window once and let it draw.
 */
#include "shell/frmguncelleme.h"

#include <string>

#include "platform/forms/Design.h"

namespace kavorin::shell {

namespace {

constexpr int kWidth = 7200;
constexpr int kHeight = 2400;

}  // namespace

frmguncelleme::frmguncelleme(forms::App& app) : WorkWindow(app, "frmguncelleme") {
    forms::SetWindow(*this, forms::WindowKind::Fixed, "Kavorin", kWidth, kHeight);
    // clang-format off
    forms::LayOut({
        {lblbaslik, "VERİ DOSYALARI YENİ SÜRÜME GETİRİLİYOR", 240, 240, 6720, 360},
        {lblne, "", 240, 780, 6720, 300},
        {ProgressBar1, "", 240, 1200, 6720, 360},
        {lbluyari, "Lütfen bekleyin; iş bitmeden program kapatılamaz.", 240, 1800, 6720, 300},
    });
    // clang-format on
    Style(lblbaslik);
    lbluyari.SetAlignment(forms::Align::Center);
    ProgressBar1.SetMin(0);
    ProgressBar1.SetMax(100);
}

void frmguncelleme::Report(std::string_view what, double done) {
    lblne.SetCaption(std::string(what));
    // `done` is a fraction; for example, 0.5 gives 50 on the 0–100 range set in the constructor.
    ProgressBar1.SetValue(done * 100);
    Working();
}

}  // namespace kavorin::shell
