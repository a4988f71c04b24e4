#pragma once
// The small windows the start shows while it works before any screen stands (reaching the
// server, bringing the data files up to date): no close box, a bold centred title, and closing
// refused until the work ends.

#include "platform/forms/Forms.h"

namespace kavorin::shell {

class WorkWindow : public forms::Form {
  public:
    using forms::Form::Form;

    // Refused while the work runs.
    bool Form_Unload() override { return working_; }

    // The work has ended: the window closes.
    void Finish() {
        working_ = false;
        Unload();
    }

  protected:
    // Gives the window its look: no close box, `title` bold and centred.
    void Style(forms::Label& title) {
        SetControlBox(false);
        title.SetFont({"Verdana", 9.75, true, false, false});
        title.SetAlignment(forms::Align::Center);
    }

    // Shows the window (the first time) and lets it draw itself before the work goes on.
    void Working() {
        if (!working_) {
            working_ = true;
            Show();
        }
        app().DoEvents();
    }

  private:
    bool working_ = false;
};

}  // namespace kavorin::shell
