/*
 * Builds the fixed waiting window shown while the server is reached: a styled title, a centred
 * line for the place and a centred line asking to wait. Reaching writes the place into its line
 * and then calls Working.
 */
#include "shell/frmsunucu.h"

#include "platform/forms/Design.h"

namespace kavorin::shell {

namespace {

constexpr int kWidth = 6600;
constexpr int kHeight = 1800;

}  // namespace

frmsunucu::frmsunucu(forms::App& app) : WorkWindow(app, "frmsunucu") {
    forms::SetWindow(*this, forms::WindowKind::Fixed, "Sunucuya Bağlanılıyor", kWidth, kHeight);
    // clang-format off
    forms::LayOut({
        {lblbaslik, "VERİ TABANI SUNUCUSUNA BAĞLANILIYOR", 240, 240, 6120, 360},
        {lblyer, "", 240, 720, 6120, 300},
        {lbluyari, "Lütfen bekleyin.", 240, 1200, 6120, 300},
    });
    // clang-format on
    Style(lblbaslik);
    for (forms::Label* label : {&lblyer, &lbluyari}) label->SetAlignment(forms::Align::Center);
}

void frmsunucu::Reaching(const std::string& place) {
    lblyer.SetCaption(place);
    Working();
}

}  // namespace kavorin::shell
