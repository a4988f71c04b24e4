#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/print/PrintDevice.h"

namespace kavorin::print {

// One drawing step as the recording printer saw it, in the scale unit of its time. A text's
// (x1, y1) is the top left corner of its line; lines and boxes run from (x1, y1) to (x2, y2).
struct PrintItem {
    enum class Kind { Text, Line, Box };
    Kind kind = Kind::Text;
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    std::string text;
    FontState font;
    ScaleMode scale = ScaleMode::Twips;
};

struct RecordedSheet {
    PageSetup setup;
    std::vector<PrintItem> items;
};

struct RecordedDocument {
    enum class State { Open, Ended, Killed };
    std::string printer;
    State state = State::Open;
    std::vector<RecordedSheet> sheets;
};

// A printer for tests: it records every document, sheet and drawing step with the font in force.
// Its metric is simple and exact: a character is `size` × 10 twips wide (half an em), a line is
// `size` × 24 twips high; the printable area is the paper less 5 mm on every side.
class RecordingPrinter : public DevicePrinter {
  public:
    explicit RecordingPrinter(std::vector<std::string> installedPrinters = {"Test Yazıcısı"});

    const std::vector<RecordedDocument>& Documents() const;
    // Every drawing step of every document, in order.
    std::vector<PrintItem> Items() const;
    // The texts printed, in order.
    std::vector<std::string> Texts() const;

    // After `steps` more successful device steps (starting a document or sheet, drawing) the
    // next one fails with this failure, once.
    void FailAfter(std::size_t steps, Failure failure);
    // The next end of a document fails with this failure, once (the document is dropped).
    void FailEnd(Failure failure);

  private:
    class Recorder;
    Recorder* recorder_;
};

}  // namespace kavorin::print
