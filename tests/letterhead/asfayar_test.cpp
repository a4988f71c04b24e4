/*
 * Drives the letterhead service-form settings screens asfayar1 to asfayar3 through the
 * print-screens fixture. Each test seeds values.Letterhead[n], then opens the screen with Choose
 * on the main screen's menu entry. It then checks the preview labels, the test print on the
 * recording printer and the settings rows the save writes. The kit's Advance runs the screen's
 * timers, so font size changes show only after time has been advanced. Shown reduces the preview
 * to the list of visible label indexes, so the expected set can be compared as strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "letterhead/asfayar.h"
#include "service_print/print_screens_support.h"

namespace kavorin::letterhead {
namespace {

using forms::testing::ScreenTestKit;
using service_print::testing::PrintScreens;
using LetterheadScreens = PrintScreens;

// Collects the indexes 1 to 18 of Label1 whose labels are visible, as strings, so a test can
// compare the preview's shown set with a literal list.
std::vector<std::string> Shown(asfayar& s) {
    std::vector<std::string> out;
    for (int i = 1; i <= 18; ++i)
        if (s.Label1[i].Visible()) out.push_back(std::to_string(i));
    return out;
}

// With nothing stored for layout 3, every offset box shows "0", the size box is empty and no
// preview label is visible. Labels 7 and 8 still carry fixed sample text.
TEST_F(LetterheadScreens, AnEmptyLayoutOpensWithZerosNoPreviewAndTheStoredPrinter) {
    Choose(main->antserform3);
    auto* screen = kit.app.IfLoaded<asfayar3>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(main->Visible());
    EXPECT_EQ(screen->Caption(), "Antetli Servis Formu Ayarları - Tovesk");
    ScreenTestKit::ExpectCleanLayout(*screen);
    EXPECT_EQ(screen->txtyan[1].Text(), "0");
    EXPECT_EQ(screen->txtust[25].Text(), "0");
    EXPECT_EQ(screen->txtgen[11].Text(), "");
    EXPECT_TRUE(Shown(*screen).empty());
    EXPECT_FALSE(screen->Check1.Checked());
    EXPECT_EQ(screen->Label1[6].Caption(), "");
    EXPECT_EQ(screen->Label1[7].Caption(), "1382-1141-1910");
    EXPECT_EQ(screen->Label1[8].Caption(), "TOVESK");
    EXPECT_EQ(screen->Combo1.Text(), "Yok Yazıcı");
    EXPECT_EQ(screen->Combo1.List(0), "Zebra Etiket");  // the system's order
    kit.Advance(100);
    EXPECT_EQ(screen->Label1[1].Font().size, 8.25);  // a size of -1 is not applied

    // Closing without touching the printer stores nothing.
    const bool armed = main->Timer20.Armed();
    // The timer's armed state is captured before closing and compared afterwards, so the test
    // asserts only that closing leaves Timer20 as it was, not a particular state.
    kit.Close(*screen);
    EXPECT_FALSE(kit.app.IsLoaded<asfayar3>());
    EXPECT_EQ(main->Timer20.Armed(), armed);
}

// Stored offsets are shown on Picture1 at half scale. X 600 lands at 300, and Y 900.5 is expected
// at 450, so the fraction does not survive. The box itself still shows "900.5".
TEST_F(LetterheadScreens, ThePreviewFollowsEveryChange) {
    values.Letterhead[1].General[11] = "10";
    values.Letterhead[1].General[15] = "SV-55";
    values.Letterhead[1].General[1] = "1";
    values.Letterhead[1].X[2] = "600";
    values.Letterhead[1].Y[2] = "900.5";
    Choose(main->antserform1);
    auto* s = kit.app.IfLoaded<asfayar1>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->txtust[2].Text(), "900.5");
    EXPECT_EQ(Shown(*s), std::vector<std::string>{"2"});
    EXPECT_EQ(s->Label1[2].Left(), s->Picture1.ToTwipsX(300));
    EXPECT_EQ(s->Label1[2].Top(), s->Picture1.ToTwipsY(450));
    EXPECT_EQ(s->Label1[6].Caption(), "SV-55");
    EXPECT_TRUE(s->Check1.Checked());
    EXPECT_TRUE(s->Label1[3].Font().bold);
    EXPECT_EQ(s->Label1[3].Font().size, 8.25);
    // The bold flag from General[1] applies at once, while the stored size 10 appears as 9 only
    // after the timer has run.
    kit.Advance(100);
    EXPECT_EQ(s->Label1[3].Font().size, 9);

    // Offsets past the page are pulled back in the box itself. 12000 becomes 11700 and 17000
    // becomes 16600, and the label follows at half: 5850 and 8300.
    s->txtyan[1].SetText("12000");
    s->txtust[1].SetText("17000");
    EXPECT_EQ(s->txtyan[1].Text(), "11700");
    EXPECT_EQ(s->txtust[1].Text(), "16600");
    EXPECT_EQ(s->Label1[1].Left(), s->Picture1.ToTwipsX(5850));
    EXPECT_EQ(s->Label1[1].Top(), s->Picture1.ToTwipsY(8300));
    // "150abc" is read as its leading number 150, giving 75 on the preview. "1" would be 0.5, and
    // the label's top is expected to be 0.
    s->txtyan[4].SetText("150abc");
    s->txtust[4].SetText("1");
    EXPECT_EQ(s->Label1[4].Left(), s->Picture1.ToTwipsX(75));
    EXPECT_EQ(s->Label1[4].Top(), 0);
    // A negative offset hides label 2, while labels 1 and 4, whose offsets were set above, stay
    // visible.
    s->txtyan[2].SetText("-5");
    EXPECT_EQ(Shown(*s), (std::vector<std::string>{"1", "4"}));

    // Each pair is a typed size and the font size label 9 is expected to take, covering a
    // fraction, an empty box and a comma decimal.
    for (const auto& [typed, size] : std::vector<std::pair<const char*, double>>{
             {"8.5", 8}, {"7.5", 6}, {"", 6}, {"1,5", 6}, {"13", 12}}) {
        s->txtgen[11].SetText(typed);
        EXPECT_EQ(s->Label1[9].Font().size, size) << typed;
    }
    // Unticking Check1 clears bold on the preview but keeps the last applied size 12.
    kit.Click(s->Check1);
    EXPECT_FALSE(s->Label1[9].Font().bold);
    EXPECT_EQ(s->Label1[9].Font().size, 12);
    kit.Type(s->txtgen[15], "X");
    EXPECT_EQ(s->Label1[6].Caption(), s->txtgen[15].Text());
}

// The test print uses the screen's current, unsaved values and needs a printer name that is
// non-blank and exactly matches an installed printer.
TEST_F(LetterheadScreens, TheTestPrintPrintsTheScreensLayoutWithTheSamples) {
    Choose(main->antserform2);
    auto* s = kit.app.IfLoaded<asfayar2>();
    ASSERT_NE(s, nullptr);
    s->Combo1.SetText("  ");
    kit.Click(s->Command1);
    EXPECT_EQ(NextMessage(), "SERVİS FORMU YAZICISINI BELİRTMEDİNİZ | Kavorin | !");
    // The trailing space is kept in the lookup, so "Antet " is not found, while "  " alone counts
    // as no printer at all.
    s->Combo1.SetText("Antet ");
    kit.Click(s->Command1);
    EXPECT_EQ(NextMessage(), "Antet ADLI YAZICI BULUNAMADI | Kavorin | !");

    s->Combo1.SetText("Antet");
    s->txtyan[8].SetText("1000");
    s->txtust[8].SetText("2000");
    s->txtyan[13].SetText("3000");
    s->txtust[13].SetText("400.5");
    s->txtgen[15].SetText(" KOD ");
    s->txtyan[6].SetText("10");
    s->txtust[6].SetText("20");
    s->txtgen[11].SetText("");  // size 0: no default here, and no blank form either
    // With no size the whole print is refused: a message is shown and the recording printer
    // receives no items.
    kit.Click(s->Command1);
    EXPECT_EQ(NextMessage(),
              "ANTETLİ SERVİS FORMUNUN YAZI BÜYÜKLÜĞÜ BELİRTİLMEMİŞ, FORM YAZDIRILMADI..\n\n"
              "Ayarlar > Yazdırma Ayarları > Antetli Servis Formları | Kavorin | !");
    EXPECT_TRUE(printer->Items().empty());
    s->txtgen[11].SetText("9");
    // Three items are printed. The form code is printed untrimmed, sample NORVEL sits at label 8's
    // offsets 1000 and 2000, and sample X at label 13 keeps the unrounded y of 400.5.
    kit.Click(s->Command1);
    EXPECT_EQ(kit.PendingMessages(), 0u) << NextMessage();
    const auto items = printer->Items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, " KOD ");  // as typed
    EXPECT_EQ(items[1].text, "NORVEL");
    EXPECT_EQ(items[1].x1, 1000);
    EXPECT_EQ(items[1].y1, 2000);
    EXPECT_EQ(items[2].text, "X");
    EXPECT_EQ(items[2].y1, 400.5);
    EXPECT_FALSE(items[0].font.bold);
    EXPECT_EQ(items[0].font.size, 9);
    // Nothing is stored.
    EXPECT_EQ(Count("SELECT * FROM tblgeneltan WHERE genkod LIKE 'ASF*';"), 0);
    EXPECT_EQ(values.Letterhead[2].X[8], "");
}

// The save writes one ASF3_ row per key, 75 in all, and none with index 0. It copies the same
// values into values.Letterhead[3], stores the printer name, arms Timer20 and closes the screen.
TEST_F(LetterheadScreens, TheSaveStoresTheBrandsSeventyFiveKeysAndTheArrays) {
    values.Letterhead[3].X[20] = "77abc";  // a spare element goes through as its number
    values.Letterhead[3].General[20] = " keep ";
    Choose(main->antserform3);
    auto* s = kit.app.IfLoaded<asfayar3>();
    ASSERT_NE(s, nullptr);
    // Typed text is stored as numbers. "1500abc" becomes 1500, " 12,5" becomes 12, "-200" is kept
    // and "ab" becomes 0.
    s->txtyan[1].SetText("1500abc");
    s->txtust[1].SetText(" 12,5");
    s->txtyan[2].SetText("-200");
    s->txtust[2].SetText("ab");
    // A size of "0" is stored as 40 and the empty size box as 8, as the expectations below show.
    // Text values such as GEN_15 are trimmed.
    s->txtgen[12].SetText("0");
    s->txtgen[15].SetText("  TV-01 ");
    s->Combo1.SetText("Antet");
    kit.Click(s->Command2);
    EXPECT_EQ(kit.PendingMessages(), 0u) << NextMessage();
    EXPECT_FALSE(kit.app.IsLoaded<asfayar3>());
    EXPECT_EQ(Count("SELECT * FROM tblgeneltan WHERE genkod LIKE 'ASF3_*';"), 75);
    EXPECT_EQ(Count("SELECT * FROM tblgeneltan WHERE genkod LIKE 'ASF3_*_0';"), 0);
    const std::vector<std::pair<const char*, const char*>> saved = {
        {"ASF3_YAN_1", "1500"}, {"ASF3_UST_1", "12"},  {"ASF3_YAN_2", "-200"},
        {"ASF3_UST_2", "0"},    {"ASF3_GEN_1", "0"},   {"ASF3_GEN_4", "0"},
        {"ASF3_GEN_10", "1"},   {"ASF3_GEN_11", "8"},  {"ASF3_GEN_12", "40"},
        {"ASF3_GEN_15", "TV-01"}, {"ASF3_YAN_20", "77"}, {"ASF3_GEN_20", "keep"},
        {"ASF3_GEN_13", ""}};
    for (const auto& [key, value] : saved) EXPECT_EQ(Setting(key), value) << key;
    EXPECT_EQ(values.Letterhead[3].General[11], "8");
    EXPECT_EQ(values.Letterhead[3].X[1], "1500");
    EXPECT_EQ(values.printers.letterhead, "Antet");
    EXPECT_TRUE(main->Timer20.Armed());

    // Opened again it shows what was saved; a second save edits the same rows.
    Choose(main->antserform3);
    s = kit.app.IfLoaded<asfayar3>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->txtyan[1].Text(), "1500");
    EXPECT_EQ(s->txtgen[15].Text(), "TV-01");
    s->txtyan[1].SetText("900");
    kit.Click(s->Command2);
    EXPECT_EQ(Count("SELECT * FROM tblgeneltan WHERE genkod LIKE 'ASF3_*';"), 75);
    EXPECT_EQ(Setting("ASF3_YAN_1"), "900");
    EXPECT_EQ(Count("SELECT * FROM tblgeneltan WHERE genkod LIKE 'ASF1_*';"), 0);
}

}  // namespace
}  // namespace kavorin::letterhead
