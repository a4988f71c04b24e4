#pragma once
// What the screens of the settings and users share: their colours and the check of the right
// that a screen needs when it opens.

#include <string_view>

#include "platform/forms/Forms.h"

namespace kavorin::settings {

inline constexpr forms::Color kScreenBack = forms::Rgb(224, 223, 227);
inline constexpr forms::Color kEntryBack = forms::Rgb(255, 255, 192);
inline constexpr forms::Color kChosenBack = forms::Rgb(255, 255, 0);

// The right that opens the definitions and the options.
inline constexpr int kGeneralSettingsRight = 22;
// The right that opens the user settings.
inline constexpr int kUserSettingsRight = 21;

// Whether the signed-in user holds the right; without it the screen says so, and the caller
// closes it.
bool MayOpen(forms::Form& screen, int right);

}  // namespace kavorin::settings
