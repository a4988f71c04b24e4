#include "shell/Form8.h"

namespace kavorin::shell {

Form8::Form8(forms::App& app) : forms::Form(app, "Form8") {
    FrameCache.SetVisible(false);
    for (forms::Control* c : Controls()) {
        if (c != &FrameCache && c->Kind() != forms::ControlKind::CommandButton &&
            c->Kind() != forms::ControlKind::Timer && c != &Label1 && c != &StatusBar1) {
            c->SetContainer(FrameCache);
        }
    }
}

Form8::~Form8() = default;

void Form8::Form_Load() { Text1.SetText(app().Globals().gMainDbPath); }

bool Form8::Form_Unload() { return false; }

std::string Form8::TextDoldur(std::string_view tdSqlStr, std::string_view tdAlanStr) {
    return {};
}

std::string Form8::KomboDoldur(forms::ComboBox& kdObj, std::string_view kdSqlStr,
                               std::string_view kdAlanStr) {
    return {};
}

}  // namespace kavorin::shell
