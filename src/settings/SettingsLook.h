#pragma once
// What the screens of the settings and users share: their colours and the right of the
// user settings.

#include <string_view>

#include "platform/forms/Forms.h"

namespace kavorin::settings {

inline constexpr forms::Color kScreenBack = forms::Rgb(224, 223, 227);
inline constexpr forms::Color kEntryBack = forms::Rgb(255, 255, 192);
inline constexpr forms::Color kChosenBack = forms::Rgb(255, 255, 0);

// The right that opens the user settings.
inline constexpr int kUserSettingsRight = 21;

}  // namespace kavorin::settings
