/*
 * Checks whether the signed-in user holds the given right, warning and refusing with false when
 * they don't.
 */
#include "settings/SettingsLook.h"

namespace kavorin::settings {

bool MayOpen(forms::Form& screen, int right) {
    if (screen.app().Globals().HasRight(right)) return true;
    screen.MsgBox("Bu İşlem İçin Yetkiniz Yok...", forms::vbExclamation);
    return false;
}

}  // namespace kavorin::settings
