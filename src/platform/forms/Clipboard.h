#pragma once
// The clipboard of the entry fields: plain text only. The front end puts the system clipboard
// behind it; tests and headless runs use MemoryClipboard. Install it as a service of the
// application: app.SetService<Clipboard>(std::make_unique<MemoryClipboard>()).

#include <string>
#include <utility>

namespace kavorin::forms {

class Clipboard {
  public:
    virtual ~Clipboard() = default;
    // The text on the clipboard, UTF-8; "" when it holds none.
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

// A clipboard kept in memory.
class MemoryClipboard : public Clipboard {
  public:
    explicit MemoryClipboard(std::string text = {}) : text_(std::move(text)) {}
    std::string Text() const override { return text_; }
    void SetText(const std::string& text) override { text_ = text; }

  private:
    std::string text_;
};

}  // namespace kavorin::forms
