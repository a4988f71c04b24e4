#pragma once
// The system clipboard behind the entry fields' clipboard service.

#include "platform/forms/Clipboard.h"

namespace kavorin::qt {

// Line breaks go out as "\n", as the desktop's programs expect; the fields take any kind back.
class QtClipboard : public forms::Clipboard {
  public:
    std::string Text() const override;
    void SetText(const std::string& text) override;
};

}  // namespace kavorin::qt
