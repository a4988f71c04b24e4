#pragma once
// The income entry screen ("Servis Gelir Girişi"), opened from the main screen's menu entry
// kasgelyap: adds "GELIR" rows to the cash book and lists those of the chosen month.

#include "cash/CashEntryScreen.h"

namespace kavorin::cash {

class Form170 : public CashEntryScreen {
  public:
    explicit Form170(forms::App& app);
};

}  // namespace kavorin::cash
