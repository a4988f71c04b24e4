#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/print/PrintDevice.h"
#include "platform/print/RecordingPrinter.h"

namespace kavorin::print {
namespace {

using Kind = PrintItem::Kind;

// A small form: a bold title, an empty spacer line, a caption, a frame line and a bar.
void DrawForm(Printer& printer) {
    printer.SetFontName("Tahoma");
    printer.SetFontBold(true);
    printer.SetFontSize(8);
    printer.SetCurrentX(500);
    printer.SetCurrentY(300);
    printer.Print("SERVİS FORMU");
    printer.SetFontSize(3);
    printer.Print("");
    printer.SetFontBold(false);
    printer.SetFontSize(8);
    printer.SetCurrentX(500);
    printer.Print("MÜŞTERİ ADI");
    printer.Line(300, 100, 11300, 100);
    printer.FillBox(100, 200, 125, 800);
}

TEST(RecordingPrinter, RecordsTextLinesAndBoxesWithTheFontInForce) {
    RecordingPrinter printer({"Lazer", "Etiket"});
    ASSERT_TRUE(printer.SelectPrinter("Lazer"));
    DrawForm(printer);

    const auto items = printer.Items();
    ASSERT_EQ(items.size(), 5u);
    // The text's top left corner is the position; a line moves Y down one line height
    // (8 pt: 192 twips, 3 pt: 72 twips) and X back to 0.
    EXPECT_EQ(items[0].kind, Kind::Text);
    EXPECT_EQ(items[0].text, "SERVİS FORMU");
    EXPECT_EQ(items[0].x1, 500);
    EXPECT_EQ(items[0].y1, 300);
    EXPECT_EQ(items[0].font, (FontState{"Tahoma", 8, true, false, false}));
    EXPECT_EQ(items[1].text, "");
    EXPECT_EQ(items[1].x1, 0);
    EXPECT_EQ(items[1].y1, 492);
    EXPECT_EQ(items[2].x1, 500);
    EXPECT_EQ(items[2].y1, 564);
    EXPECT_FALSE(items[2].font.bold);
    EXPECT_EQ(items[3].kind, Kind::Line);
    EXPECT_EQ((std::array{items[3].x1, items[3].y1, items[3].x2, items[3].y2}),
              (std::array{300.0, 100.0, 11300.0, 100.0}));
    EXPECT_EQ(items[4].kind, Kind::Box);
    EXPECT_EQ(printer.CurrentX(), 125);
    EXPECT_EQ(printer.CurrentY(), 800);

    printer.NewPage();
    printer.EndDoc();
    ASSERT_EQ(printer.Documents().size(), 1u);
    EXPECT_EQ(printer.Documents()[0].printer, "Lazer");
    EXPECT_EQ(printer.Documents()[0].state, RecordedDocument::State::Ended);
    EXPECT_EQ(printer.Documents()[0].sheets.size(), 1u);  // the last NewPage adds no sheet
}

TEST(RecordingPrinter, OneSheetPerCopyAndNothingForAnEmptyDocument) {
    RecordingPrinter printer;
    for (int copy = 0; copy < 3; ++copy) {
        DrawForm(printer);
        printer.NewPage();
    }
    printer.EndDoc();
    ASSERT_EQ(printer.Documents().size(), 1u);
    const auto& sheets = printer.Documents()[0].sheets;
    ASSERT_EQ(sheets.size(), 3u);
    EXPECT_EQ(sheets[2].items.size(), sheets[0].items.size());

    // A run with no copies ends a document that never started.
    printer.NewPage();
    printer.EndDoc();
    EXPECT_EQ(printer.Documents().size(), 1u);
}

TEST(RecordingPrinter, SelectionIsExactAndTheFontStaysWithTheCurrentPrinter) {
    RecordingPrinter printer({"Lazer", "Etiket"});
    EXPECT_EQ(printer.DeviceName(), "Lazer");  // the first one is the default
    EXPECT_FALSE(printer.SelectPrinter("Etiket "));
    EXPECT_FALSE(printer.SelectPrinter("etiket"));
    EXPECT_EQ(printer.DeviceName(), "Lazer");
    EXPECT_EQ(printer.PrinterNames(), (std::vector<std::string>{"Lazer", "Etiket"}));

    printer.SetFontBold(true);
    printer.SetFontSize(12);
    printer.Print("A");
    printer.EndDoc();
    ASSERT_TRUE(printer.SelectPrinter("Lazer"));  // the same printer again keeps its font
    printer.Print("B");
    printer.EndDoc();
    ASSERT_TRUE(printer.SelectPrinter("Etiket"));  // another printer starts from its own
    printer.Print("C");
    printer.EndDoc();

    const auto items = printer.Items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[1].font.bold);
    EXPECT_EQ(items[1].font.size, 12);
    EXPECT_EQ(items[2].font, FontState{});
    EXPECT_EQ(printer.Documents()[2].printer, "Etiket");
}

TEST(RecordingPrinter, MetricsFollowTheScaleMode) {
    RecordingPrinter printer;
    printer.SetFontSize(10);
    EXPECT_DOUBLE_EQ(printer.TextWidth("İŞÇİ"), 400);  // characters, not bytes
    EXPECT_DOUBLE_EQ(printer.TextHeight("x"), 240);
    printer.SetPaperSize(PaperSize::A5);
    printer.SetOrientation(Orientation::Landscape);
    EXPECT_NEAR(printer.ScaleWidth(), (210 - 10) * kTwipsPerMillimeter, 1e-9);

    printer.SetCurrentX(1440);
    printer.SetScaleMode(ScaleMode::Millimeters);
    EXPECT_NEAR(printer.CurrentX(), 25.4, 1e-9);  // the position keeps its place
    EXPECT_NEAR(printer.ScaleWidth(), 200, 1e-9);
    EXPECT_NEAR(printer.TextWidth("AB"), 200 / kTwipsPerMillimeter, 1e-9);
    printer.SetCurrentX(12.5);
    printer.SetCurrentY(7);
    printer.Print("12345");
    const auto item = printer.Items().at(0);
    EXPECT_EQ(item.scale, ScaleMode::Millimeters);
    EXPECT_EQ(item.x1, 12.5);
    EXPECT_NEAR(printer.CurrentY(), 7 + 240 / kTwipsPerMillimeter, 1e-9);
    EXPECT_EQ(printer.Documents()[0].sheets[0].setup.paper, PaperSize::A5);
}

TEST(RecordingPrinter, FailureStopsDrawingAndKeepsWhatWasDrawn) {
    RecordingPrinter printer;
    printer.FailAfter(3, {kPrinterErrorNumber, "Yazıcı hatası"});  // document + two texts
    try {
        DrawForm(printer);
        FAIL() << "no failure";
    } catch (const PrintError& error) {
        EXPECT_EQ(error.Number(), kPrinterErrorNumber);
        EXPECT_EQ(error.Description(), "Yazıcı hatası");
    }
    EXPECT_EQ(printer.Texts(), (std::vector<std::string>{"SERVİS FORMU", ""}));

    // The document stays open after a failure until it is ended or dropped.
    EXPECT_EQ(printer.Documents()[0].state, RecordedDocument::State::Open);
    printer.KillDoc();
    EXPECT_EQ(printer.Documents()[0].state, RecordedDocument::State::Killed);
}

// A document still open when the printer goes (the program ends) is handed to the printer; an end
// that fails then is written to the log, as nobody can be told any more.
TEST(RecordingPrinter, ADocumentLeftOpenIsEndedAtTheEndAndItsFailureLogged) {
    ::testing::internal::CaptureStderr();
    {
        RecordingPrinter printer;
        printer.Print("YARIM");
        printer.FailEnd({kPrinterErrorNumber, "Yazıcı hatası: belge yazıcıya gönderilemedi"});
    }
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Açık kalan yazdırma işi program kapanırken yazıcıya gönderilemedi. [482: "
                       "Yazıcı hatası: belge yazıcıya gönderilemedi]"),
              std::string::npos)
        << log;
}

TEST(RecordingPrinter, FontSizeBelowOnePointPrintsAtOnePoint) {
    RecordingPrinter printer;
    for (const double size : {0.0, -4.0}) {
        printer.SetFontSize(size);
        EXPECT_EQ(printer.Font().size, 1);
    }
}

TEST(RecordingPrinter, NoPrinterInstalledFailsWithThePrinterError) {
    RecordingPrinter printer(std::vector<std::string>{});
    EXPECT_EQ(printer.DeviceName(), "");
    try {
        printer.Print("x");
        FAIL() << "no failure";
    } catch (const PrintError& error) {
        EXPECT_EQ(error.Number(), kPrinterErrorNumber);
    }
}

}  // namespace
}  // namespace kavorin::print

namespace kavorin::print {
namespace {

// A device that counts how often the system's printers are asked for.
class CountingDevice : public PrintDevice {
  public:
    explicit CountingDevice(int& asked) : asked_(asked) {}
    std::vector<std::string> InstalledPrinters() const override {
        ++asked_;
        return {"HP", "PDF"};
    }
    std::string DefaultPrinter() const override {
        ++asked_;
        return "PDF";
    }
    AreaSize PrintableArea(const PageSetup&) const override { return {100, 100}; }
    double TextWidth(std::string_view, const FontState&, const PageSetup&) const override {
        return 1;
    }
    double LineHeight(const FontState&, const PageSetup&) const override { return 1; }
    void BeginDocument(const PageSetup&) override {}
    void BeginSheet(const PageSetup&) override {}
    void DrawText(double, double, std::string_view, const FontState&, const PageSetup&) override {}
    void DrawLine(double, double, double, double, const PageSetup&) override {}
    void FillBox(double, double, double, double, const PageSetup&) override {}
    void EndDocument() override {}
    void AbortDocument() override {}

  private:
    int& asked_;
};

// Paper and orientation belong to one job: the next document on the same printer starts on the
// printer's own, also after a job that set them and printed nothing. The font stays.
TEST(RecordingPrinter, EveryDocumentStartsOnThePrintersOwnPage) {
    RecordingPrinter printer({"Lazer"});
    printer.SetPaperSize(PaperSize::A5);
    printer.SetOrientation(Orientation::Landscape);
    printer.SetFontSize(12);
    printer.Print("FORM");
    printer.NewPage();
    printer.Print("FORM 2");
    printer.EndDoc();
    printer.SetPaperSize(PaperSize::A5);
    printer.SetOrientation(Orientation::Landscape);
    printer.KillDoc();  // a job that ended before printing
    ASSERT_TRUE(printer.SelectPrinter("Lazer"));
    printer.Print("ETİKET");
    printer.EndDoc();
    const auto& documents = printer.Documents();
    ASSERT_EQ(documents.size(), 2u);
    for (const auto& sheet : documents[0].sheets) {
        EXPECT_EQ(sheet.setup.paper, PaperSize::A5);
        EXPECT_EQ(sheet.setup.orientation, Orientation::Landscape);
    }
    EXPECT_EQ(documents[1].sheets[0].setup.paper, PaperSize::A4);
    EXPECT_EQ(documents[1].sheets[0].setup.orientation, Orientation::Portrait);
    EXPECT_EQ(documents[1].sheets[0].items[0].font.size, 12);
}

TEST(DevicePrinter, AsksTheSystemForItsPrintersOnlyWhenOneIsNeeded) {
    int asked = 0;
    DevicePrinter printer(std::make_unique<CountingDevice>(asked));
    printer.SetPaperSize(PaperSize::A5);
    printer.SetFontSize(12);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(printer.DeviceName(), "PDF");  // the default, looked up once
    EXPECT_EQ(printer.GetPaperSize(), PaperSize::A5);
    EXPECT_EQ(printer.DeviceName(), "PDF");
    EXPECT_EQ(asked, 1);

    int asked2 = 0;
    DevicePrinter other(std::make_unique<CountingDevice>(asked2));
    other.SetPaperSize(PaperSize::A5);
    EXPECT_TRUE(other.SelectPrinter("PDF"));  // the default again: its settings stay
    EXPECT_EQ(other.GetPaperSize(), PaperSize::A5);
    EXPECT_TRUE(other.SelectPrinter("HP"));
    EXPECT_EQ(other.DeviceName(), "HP");
    EXPECT_EQ(other.GetPaperSize(), PaperSize::A4);
}

}  // namespace
}  // namespace kavorin::print
