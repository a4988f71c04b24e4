#pragma once
// The intake screen's lend dialog: hands the picked spare device to the intake screen `Form1`,
// whose save lends it under the new record.

#include "record_ledgers/SpareLendDialog.h"

namespace kavorin::record_ledgers {

class Form34 : public SpareLendDialog {
  public:
    explicit Form34(forms::App& app) : SpareLendDialog(app, "Form34") {}
};

}  // namespace kavorin::record_ledgers
