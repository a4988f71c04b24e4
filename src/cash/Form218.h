#pragma once
// The cash posting of a saved parts purchase invoice ("Kasaya İşle"): books its amount as an
// expense.

#include "cash/CashPosting.h"

namespace kavorin::cash {

class Form218 : public CashPosting {
  public:
    explicit Form218(forms::App& app);
};

}  // namespace kavorin::cash
