/*
 * Records every document, sheet and drawing step that a DevicePrinter sends to its device, so
 * tests can inspect them, and can make a chosen step throw a PrintError. RecordingPrinter gives
 * ownership of a private Recorder device to its DevicePrinter base and keeps a raw pointer to it
 * for reading the record and arming failures. Recorder adds each BeginDocument as a new document
 * with a first sheet, each BeginSheet as a sheet of the last document and each drawing step as an
 * item of that last sheet, so calls must come in that order. Measurements come from fixed formulas
 * on the font size, not from a real device.
 */
#include "platform/print/RecordingPrinter.h"

#include <utility>

namespace kavorin::print {

namespace {

// Taken from each of the four sides of the paper.
constexpr double kMarginMm = 5.0;
// Per point of font size. A 12-point character is 12 × 10 = 120 twips wide before conversion to
// the scale unit.
constexpr double kCharWidthTwipsPerPoint = 10.0;
// A 12-point line is 12 × 24 = 288 twips high.
constexpr double kLineHeightTwipsPerPoint = 24.0;

// Counts code points by skipping UTF-8 continuation bytes (10xxxxxx). "é" is two bytes but counts
// once.
std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (const unsigned char c : text) {
        if ((c & 0xC0) != 0x80) ++count;  // UTF-8 lead bytes
    }
    return count;
}

// A4 is 210 × 297 mm, and any other paper is taken as 148 × 210. Landscape swaps the sides.
AreaSize PaperMm(PaperSize paper, Orientation orientation) {
    AreaSize mm = paper == PaperSize::A4 ? AreaSize{210, 297} : AreaSize{148, 210};
    if (orientation == Orientation::Landscape) std::swap(mm.width, mm.height);
    return mm;
}

}  // namespace

class RecordingPrinter::Recorder : public PrintDevice {
  public:
    explicit Recorder(std::vector<std::string> printers) : printers_(std::move(printers)) {}

    std::vector<std::string> InstalledPrinters() const override { return printers_; }
    std::string DefaultPrinter() const override {
        return printers_.empty() ? std::string() : printers_.front();
    }

    AreaSize PrintableArea(const PageSetup& setup) const override {
        const AreaSize mm = PaperMm(setup.paper, setup.orientation);
        // Scale units per millimetre. A4 portrait leaves 200 × 287 mm, each side multiplied by
        // this.
        const double unit = kTwipsPerMillimeter / TwipsPerUnit(setup.scale);
        return {(mm.width - 2 * kMarginMm) * unit, (mm.height - 2 * kMarginMm) * unit};
    }
    double TextWidth(std::string_view text, const FontState& font,
                     const PageSetup& setup) const override {
        // Five characters at 12 pt give 5 × 12 × 10 = 600 twips, divided by the twips in one unit
        // of the setup's scale.
        return static_cast<double>(CharacterCount(text)) * font.size * kCharWidthTwipsPerPoint /
               TwipsPerUnit(setup.scale);
    }
    double LineHeight(const FontState& font, const PageSetup& setup) const override {
        return font.size * kLineHeightTwipsPerPoint / TwipsPerUnit(setup.scale);
    }

    // Step runs before anything is recorded, so a step that fails leaves no trace. The new
    // document starts with one sheet of this setup, so drawing before any BeginSheet lands on it.
    void BeginDocument(const PageSetup& setup) override {
        Step();
        documents_.push_back({setup.printer, RecordedDocument::State::Open, {{setup, {}}}});
    }
    void BeginSheet(const PageSetup& setup) override {
        Step();
        documents_.back().sheets.push_back({setup, {}});
    }
    void DrawText(double x, double y, std::string_view text, const FontState& font,
                  const PageSetup& setup) override {
        Step();
        Add({PrintItem::Kind::Text, x, y, 0, 0, std::string(text), font, setup.scale});
    }
    void DrawLine(double x1, double y1, double x2, double y2, const PageSetup& setup) override {
        Step();
        Add({PrintItem::Kind::Line, x1, y1, x2, y2, {}, {}, setup.scale});
    }
    void FillBox(double x1, double y1, double x2, double y2, const PageSetup& setup) override {
        Step();
        Add({PrintItem::Kind::Box, x1, y1, x2, y2, {}, {}, setup.scale});
    }
    // Only FailEnd can make this fail, because EndDocument does not call Step. The failure is used
    // up before the throw, so the next end succeeds.
    void EndDocument() override {
        if (endFailure_) {
            Failure failure = std::move(*endFailure_);
            endFailure_.reset();
            documents_.back().state = RecordedDocument::State::Killed;
            throw PrintError(std::move(failure));
        }
        documents_.back().state = RecordedDocument::State::Ended;
    }
    void AbortDocument() override { documents_.back().state = RecordedDocument::State::Killed; }

    const std::vector<RecordedDocument>& Documents() const { return documents_; }
    // Replaces any failure already armed and restarts the count.
    void FailAfter(std::size_t steps, Failure failure) {
        stepsBeforeFailure_ = steps;
        failure_ = std::move(failure);
    }
    void FailEnd(Failure failure) { endFailure_ = std::move(failure); }

  private:
    // With FailAfter(2, f), the next two steps count down and pass, and the third throws f and
    // disarms. FailAfter(0, f) fails the very next step.
    void Step() {
        if (!failure_) return;
        if (stepsBeforeFailure_ > 0) {
            --stepsBeforeFailure_;
            return;
        }
        Failure failure = std::move(*failure_);
        failure_.reset();
        throw PrintError(std::move(failure));
    }
    // Goes to the last sheet of the last document.
    void Add(PrintItem item) { documents_.back().sheets.back().items.push_back(std::move(item)); }

    std::vector<std::string> printers_;
    std::vector<RecordedDocument> documents_;
    std::size_t stepsBeforeFailure_ = 0;
    std::optional<Failure> failure_;
    std::optional<Failure> endFailure_;
};

// Device() returns the device the base now owns, which is the Recorder just made, so the downcast
// holds. recorder_ is set after the base is built.
RecordingPrinter::RecordingPrinter(std::vector<std::string> installedPrinters)
    : DevicePrinter(std::make_unique<Recorder>(std::move(installedPrinters))),
      recorder_(static_cast<Recorder*>(&Device())) {}

const std::vector<RecordedDocument>& RecordingPrinter::Documents() const {
    return recorder_->Documents();
}

// Flattens in document order, then sheet order, and includes ended and killed documents alike.
std::vector<PrintItem> RecordingPrinter::Items() const {
    std::vector<PrintItem> items;
    for (const auto& document : Documents()) {
        for (const auto& sheet : document.sheets) {
            items.insert(items.end(), sheet.items.begin(), sheet.items.end());
        }
    }
    return items;
}

std::vector<std::string> RecordingPrinter::Texts() const {
    std::vector<std::string> texts;
    for (const auto& item : Items()) {
        if (item.kind == PrintItem::Kind::Text) texts.push_back(item.text);
    }
    return texts;
}

void RecordingPrinter::FailAfter(std::size_t steps, Failure failure) {
    recorder_->FailAfter(steps, std::move(failure));
}

void RecordingPrinter::FailEnd(Failure failure) {
    recorder_->FailEnd(std::move(failure));
}

}  // namespace kavorin::print
