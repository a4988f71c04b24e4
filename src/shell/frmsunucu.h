#pragma once
// The small window of the start on a server: shown while the program reaches the database server
// that Data/sunucu.conf names (up to its connection time-out when the server does not answer),
// saying where it is going, so that the screen does not stand empty meanwhile. It cannot be
// closed; the start closes it when the server answered or the reason why not is to be told.

#include <string>

#include "shell/WorkWindow.h"

namespace kavorin::shell {

class frmsunucu : public WorkWindow {
  public:
    explicit frmsunucu(forms::App& app);

    // Shows the window with where the server is (`place`) and lets it draw itself before the
    // connection waits.
    void Reaching(const std::string& place);

    forms::Label lblbaslik{*this, "lblbaslik"};
    forms::Label lblyer{*this, "lblyer"};
    forms::Label lbluyari{*this, "lbluyari"};
};

}  // namespace kavorin::shell
