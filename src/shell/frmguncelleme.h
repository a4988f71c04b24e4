#pragma once
// The window of the first start after an update: shown from the first moment the data files
// are brought up to this version until the work ends, with what is being done and a bar. It
// cannot be closed half-way.

#include <string_view>

#include "platform/db/Schema.h"
#include "shell/WorkWindow.h"

namespace kavorin::shell {

class frmguncelleme : public WorkWindow, public db::UpgradeProgress {
  public:
    explicit frmguncelleme(forms::App& app);

    // Shows the window (the first time), what is being done and the bar, and lets the window
    // draw itself before the work goes on.
    void Report(std::string_view what, double done) override;

    forms::Label lblbaslik{*this, "lblbaslik"};
    forms::Label lblne{*this, "lblne"};
    forms::ProgressBar ProgressBar1{*this, "ProgressBar1"};
    forms::Label lbluyari{*this, "lbluyari"};
};

}  // namespace kavorin::shell
