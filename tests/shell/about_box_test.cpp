// The About box: its text, the fading colours of the scroller, the scrolling with its wrap and
// pause, the click areas and the return to the main screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/shell/Shell.h"
#include "shell/Form8.h"
#include "shell/frmhak.h"
#include "support/ScreenTestKit.h"

namespace kavorin::shell {
namespace {

using forms::Rgb;
using forms::testing::ScreenTestKit;

// Drawing and text sizes are in twips, and the tests convert them with this factor.
constexpr int kTwipsPerPixel = 15;

class AboutBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Every line of the scroller's font is 16 pixels high.
        kit.app.SetTextMeasurer([](const forms::FontInfo&, std::string_view text) {
            return forms::TextSize{static_cast<int>(text.size()) * 100, 16 * kTwipsPerPixel};
        });
        // The application owns the shell after the move; the raw pointer is kept to set results
        // and read what was opened.
        auto recording = std::make_unique<RecordingShell>();
        shell = recording.get();
        kit.app.SetService<ShellService>(std::move(recording));
        main = &kit.Open<Form8>();
        main->SetCaption("Kavorin Teknik Servis");
    }

    // Opens the box the way the main screen's menu does.
    frmhak& OpenAbout() {
        frmhak& f = kit.Open<frmhak>();
        // The menu hides the main screen when it opens the box, and closing must show it again.
        main->Hide();
        return f;
    }

    // The top of line 0 as the last tick drew it, in pixels.
    static int DrawnTopOf(const frmhak& f, const std::string& line) {
        // The first text operation with this text gives its top, from twips to pixels; -1000 means
        // the line was not drawn at all.
        for (const forms::DrawOp& op : f.PicShow.Drawing()) {
            if (op.text == line) return op.y1 / kTwipsPerPixel;
        }
        return -1000;
    }

    ScreenTestKit kit;
    RecordingShell* shell = nullptr;
    Form8* main = nullptr;
};

TEST_F(AboutBoxTest, OpensWithTheMainCaptionAndTheAboutText) {
    frmhak& f = OpenAbout();

    EXPECT_EQ(f.Caption(), "Kavorin Teknik Servis");
    EXPECT_EQ(f.ScaleWidth(), 11985);
    EXPECT_EQ(f.ScaleHeight(), 5715);
    EXPECT_FALSE(f.MinButton());
    EXPECT_FALSE(f.MaxButton());
    EXPECT_FALSE(f.Picture().Empty());
    EXPECT_EQ(f.PicShow.ScaleWidth(), 433);
    EXPECT_EQ(f.PicShow.ScaleHeight(), 209);
    EXPECT_EQ(f.PicShow.BackColor(), Rgb(252, 175, 3));
    EXPECT_EQ(f.PicShow.Font(), (forms::FontInfo{"Tahoma", 9.75, true, false, false}));
    EXPECT_EQ(f.WebLabel.ToolTipText(), " https://www.kavorin.com.tr ");
    EXPECT_EQ(f.MailLabel.ToolTipText(), " destek@kavorin.com.tr ");
    EXPECT_TRUE(f.Timer1.Enabled());
    EXPECT_EQ(f.Timer1.Interval(), 30);
    EXPECT_EQ(f.ScrollOffset(), 209);

    const std::vector<std::string>& lines = f.AboutLines();
    ASSERT_EQ(lines.size(), 42u);
    const std::vector<std::string> features = {
        "   - STOK MODÜLÜ",
        "   - ONLINE WEB MODÜLÜ",
        "   - TOPLU SMS GÖNDERME",
        "   - DIŞ SERVİS KONTROLÜ",
        "   - YEDEK CİHAZ KONTROLÜ",
        "   - ÇOK KULLANICI DESTEĞİ",
        "   - BARKOD ETİKET BASTIRABİLME",
        "   - KASA ve CARİ HESAP KONTROLÜ",
        "   - KULLANICI YETKİLENDİRME",
        "   - ÇIKMAYAN CİHAZ KONTROLÜ",
        "   - GRAFİKSEL RAPOR ALABİLME",
        "   - DETAYLI RAPORLAMA SEÇENEKLERİ",
        "   - PARÇA GARANTİ TAKİP KONTROLÜ",
        "   - SABİT MÜŞTERİ ve BAYİ KONTROLÜ",
        "   - CİHAZLARI SINIFLANDIRABİLME",
        "   - OTOMATİK DATABASE YEDEKLEME",
        "   - ANLAŞILIR, ESNEK PROGRAM AYARLARI",
    };
    EXPECT_EQ(lines[0], "Teknik Servisler İçin Cihaz ve Müşteri Takip Programı");
    EXPECT_FALSE(lines[2].empty());
    EXPECT_EQ(lines[5], "ÖZELLİKLERİ :");
    for (std::size_t i = 0; i < features.size(); ++i) EXPECT_EQ(lines[7 + 2 * i], features[i]);
    for (std::size_t i : {1, 3, 4, 6, 8, 24, 40, 41}) EXPECT_EQ(lines[i], "") << i;

    ScreenTestKit::ExpectCleanLayout(f);
}

TEST_F(AboutBoxTest, ColourHelpers) {
    int r = -1, g = -1, b = -1;
    SplitRgb(Rgb(252, 175, 3), r, g, b);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{252, 175, 3}));

    const forms::Color a = Rgb(10, 200, 30);
    const forms::Color z = Rgb(250, 0, 130);
    EXPECT_EQ(BlendColor(a, z, 0), a);
    EXPECT_EQ(BlendColor(a, z, 1), z);
    // Halves go to the even number; a negative channel counts by its size, above 255 as 255.
    EXPECT_EQ(BlendColor(Rgb(0, 0, 0), Rgb(5, 7, 0), 0.5), Rgb(2, 4, 0));
    EXPECT_EQ(BlendColor(Rgb(0, 0, 255), Rgb(0, 0, 0), 1.5), Rgb(0, 0, 128));
    EXPECT_EQ(BlendColor(Rgb(0, 0, 0), Rgb(200, 0, 0), 1.5), Rgb(255, 0, 0));
}

TEST_F(AboutBoxTest, LinesFadeToBlackNearTheEdges) {
    frmhak& f = OpenAbout();
    // The timer is stopped so no tick draws between Cls and the check.
    f.Timer1.SetEnabled(false);
    struct Case {
        int y;
        int blue;
    };
    // Full blue holds well inside the area, at 100 and 35; it fades toward black near the top edge
    // (20, 0, −20) and near the bottom (175, 190, 208).
    const Case cases[] = {{100, 255}, {35, 255},  {20, 185},  {0, 93},    {-20, 0},
                          {-50, 139}, {-55, 255}, {175, 248}, {190, 138}, {208, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        f.PicShow.Cls();
        DrawFadedText(f.PicShow, "SATIR", 33, c.y, Rgb(0, 0, 0), Rgb(0, 0, 255), Rgb(0, 0, 0),
                      1.0 / 6);
        ASSERT_EQ(f.PicShow.Drawing().size(), 1u);
        const forms::DrawOp& op = f.PicShow.Drawing()[0];
        EXPECT_EQ(op.color, Rgb(0, 0, c.blue));
        EXPECT_EQ(op.type, forms::DrawOp::Type::TextInRect);
        EXPECT_EQ(op.text, "SATIR");
        // Each line is drawn in a rectangle from its left and top to the scroller's far corner of
        // 433 × 209 pixels.
        EXPECT_EQ(op.x1, 33 * kTwipsPerPixel);
        EXPECT_EQ(op.y1, c.y * kTwipsPerPixel);
        EXPECT_EQ(op.x2, 433 * kTwipsPerPixel);
        EXPECT_EQ(op.y2, 209 * kTwipsPerPixel);
    }
}

TEST_F(AboutBoxTest, TextScrollsUpAndStartsAgainFromTheBottom) {
    frmhak& f = OpenAbout();
    const std::string first = f.AboutLines()[0];

    kit.Advance(30);
    EXPECT_TRUE(f.PicShow.Drawing().empty()) << "line 0 starts at the bottom edge";
    kit.Advance(10 * 30);
    EXPECT_EQ(DrawnTopOf(f, first), 199);
    kit.Advance(100 * 30);
    EXPECT_EQ(DrawnTopOf(f, first), 99);
    EXPECT_EQ(DrawnTopOf(f, "ÖZELLİKLERİ :"), 99 + 5 * 16);

    // With lines 16 pixels high the text has passed when the offset + 20 is below -41 * 16.
    int ticks = 0;
    // The 2000-tick bound turns a scroller that never gets there into a failure rather than a
    // hang; −677 + 20 = −657 is the first offset below −656.
    while (f.ScrollOffset() > -677 && ticks < 2000) {
        kit.Advance(30);
        ++ticks;
    }
    ASSERT_EQ(f.ScrollOffset(), -677);
    kit.Advance(30);
    // The wrap sets the offset to 208, not 209.
    EXPECT_EQ(f.ScrollOffset(), 208);
    kit.Advance(30);
    EXPECT_EQ(DrawnTopOf(f, first), 208);
}

TEST_F(AboutBoxTest, ClickOnTheScrollerPausesAndResumes) {
    frmhak& f = OpenAbout();
    kit.Advance(5 * 30);
    const int offset = f.ScrollOffset();

    // A click toggles the pause, so ten ticks leave the offset where it was and the second click
    // resumes it by one pixel per tick.
    kit.Click(f.PicShow);
    kit.Advance(10 * 30);
    EXPECT_EQ(f.ScrollOffset(), offset);

    kit.Click(f.PicShow);
    kit.Advance(30);
    EXPECT_EQ(f.ScrollOffset(), offset - 1);
}

TEST_F(AboutBoxTest, ClickAreasOpenTheWebSiteAndTheMail) {
    frmhak& f = OpenAbout();
    kit.Click(f.WebLabel);
    // The mail click meets a failing shell, yet no message is queued, as checked below.
    shell->SetResult(Failure{kNoAssociation, "Uygulama yok"});
    kit.Click(f.MailLabel);

    // The web address is opened without the tooltip's spaces, and the mail address gets "mailto:".
    EXPECT_EQ(shell->Opened(), (std::vector<std::string>{"https://www.kavorin.com.tr",
                                                         "mailto:destek@kavorin.com.tr"}));
    EXPECT_EQ(kit.PendingMessages(), 0u);
}

TEST_F(AboutBoxTest, ClosingShowsTheMainScreenAndReopeningStartsAtTheBottom) {
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused);
        frmhak& f = OpenAbout();
        EXPECT_FALSE(main->Visible());
        kit.Advance(20 * 30);
        if (paused) kit.Click(f.PicShow);

        kit.Close(f);

        EXPECT_FALSE(kit.app.IsLoaded<frmhak>());
        EXPECT_TRUE(main->Visible());
        // A reopened box starts at 209 whether the closed one was paused or not.
        EXPECT_EQ(OpenAbout().ScrollOffset(), 209);
        // Closing the reopened box lets the next pass open a new one.
        kit.Close(kit.app.Screen<frmhak>());
    }
}

}  // namespace
}  // namespace kavorin::shell
