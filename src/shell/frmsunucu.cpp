#include "shell/frmsunucu.h"

#include "platform/forms/Design.h"

namespace kavorin::shell {

namespace {

constexpr int kWidth = 6600;
constexpr int kHeight = 1800;

}  // namespace

frmsunucu::frmsunucu(forms::App& app) : forms::Form(app, "frmsunucu") {
    forms::SetWindow(*this, forms::WindowKind::Fixed, "Sunucuya Bağlanılıyor", kWidth, kHeight);
    // clang-format off
    forms::LayOut({
        {lblbaslik, "VERİ TABANI SUNUCUSUNA BAĞLANILIYOR", 240, 240, 6120, 360},
        {lblyer, "", 240, 720, 6120, 300},
        {lbluyari, "Lütfen bekleyin.", 240, 1200, 6120, 300},
    });
    // clang-format on
    SetControlBox(false);
    lblbaslik.SetFont({"Verdana", 9.75, true, false, false});
    for (forms::Label* label : {&lblbaslik, &lblyer, &lbluyari})
        label->SetAlignment(forms::Align::Center);
}

bool frmsunucu::Form_Unload() {
    return reaching_;
}

void frmsunucu::Reaching(const std::string& place) {
    reaching_ = true;
    lblyer.SetCaption(place);
    Show();
    app().DoEvents();
}

void frmsunucu::Finish() {
    reaching_ = false;
    Unload();
}

}  // namespace kavorin::shell
