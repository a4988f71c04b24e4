#pragma once
// The record screen's lend dialog: hands the picked spare device to the record screen `Form7`,
// whose one-shot `Timer7` then lends it under the record.

#include "record_ledgers/SpareLendDialog.h"

namespace kavorin::record_ledgers {

class Form76 : public SpareLendDialog {
  public:
    explicit Form76(forms::App& app) : SpareLendDialog(app, "Form76") {}
};

}  // namespace kavorin::record_ledgers
