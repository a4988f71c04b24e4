#pragma once
// The expense entry screen ("Servis Gider Girişi"), opened from the main screen's menu entry
// kasgidyap: adds "GIDER" rows to the cash book and lists those of the chosen month.

#include "cash/CashEntryScreen.h"

namespace kavorin::cash {

class Form17 : public CashEntryScreen {
  public:
    explicit Form17(forms::App& app);
};

}  // namespace kavorin::cash
