#pragma once
// The cash posting of a saved parts sale invoice ("Satışı Kasaya İşle"): books its amount as an
// income.

#include "cash/CashPosting.h"

namespace kavorin::cash {

class Form219 : public CashPosting {
  public:
    explicit Form219(forms::App& app);
};

}  // namespace kavorin::cash
