#pragma once
// A device list of one status that the main screen chooses when it opens it: the opener hands
// over the title (`Label55`) and the status (the hidden `Text33`), which stay until the list
// closes. The one-status list and the approval lists are built on it.

#include <string>

#include "lists/DeviceList.h"
#include "program/CommonHandOvers.h"
#include "program/HandOver.h"

namespace kavorin::lists {

class StatusList : public DeviceList, public program::TakesHandOver<program::StatusListHandOver> {
  public:
    StatusList(forms::App& app, std::string name, const ListDesign& design);

    // The opener's writes: the title, then the status. The screen has loaded (its query timer
    // is on), so the first query reads the status.
    void TakeHandOver(const program::StatusListHandOver& handOver) override;

    forms::TextBox Text33{*this, "Text33"};

  protected:
    // The design's head, the status and "'".
    std::string Head() const override;
};

}  // namespace kavorin::lists
