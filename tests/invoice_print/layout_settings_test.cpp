/*
 * Tests for the invoice layout settings screen, which is opened from the main menu. The screen
 * loads the stored X, Y and general settings into its boxes and previews each placed element on a
 * picture at half scale. It can also print a test page of sample texts, or save the boxes back as
 * FAT_ setting rows. Each test opens the screen through the main menu, changes boxes, then checks
 * the preview, the recording printer or the stored settings.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "invoice_print/InvoiceLayout.h"
#include "invoice_print/faturafrm1.h"
#include "service_print/print_screens_support.h"

namespace kavorin::invoice_print {
namespace {

using forms::testing::ScreenTestKit;
using InvoiceLayoutScreen = service_print::testing::PrintScreens;

// Element numbers 1 to kInvoiceElements whose preview label is visible, in ascending order, so a
// test can compare the whole placed set in one check.
std::vector<int> Shown(faturafrm1& s) {
    std::vector<int> out;
    for (int i = 1; i <= kInvoiceElements; ++i)
        if (s.Label1[i].Visible()) out.push_back(i);
    return out;
}

TEST_F(InvoiceLayoutScreen, OpensFromTheMenuWithTheStoredLayoutAndHidesTheMainScreen) {
    values.InvoiceX[1] = "600";
    values.InvoiceY[1] = "900.5";
    values.InvoiceY[10] = "5000";
    values.InvoiceY[12] = "1";  // follows the code column
    values.InvoiceGeneral[11] = "10";
    values.InvoiceGeneral[1] = "1";
    values.printers.invoice = "Lazer A4";
    Choose(main->fatyazayar);
    auto* s = kit.app.IfLoaded<faturafrm1>();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(main->Visible());
    EXPECT_EQ(s->Caption(), "Fatura Yazdırma Ayarları");
    ScreenTestKit::ExpectCleanLayout(*s);
    EXPECT_EQ(s->txtust[1].Text(), "900.5");
    // An X missing from the stored layout shows as 0.
    EXPECT_EQ(s->txtyan[2].Text(), "0");
    // The stored Y of 1 for element 12 is replaced by the code column's Y 10 of 5000.
    EXPECT_EQ(s->txtust[12].Text(), "5000");
    // Only element 1 has an X, so it alone is previewed, even though elements 10 and 12 have a Y.
    EXPECT_EQ(Shown(*s), std::vector<int>{1});
    // The preview is at half scale: X 600 becomes 300 and Y 900.5 becomes 450 before conversion to
    // the picture's twips.
    EXPECT_EQ(s->Label1[1].Left(), s->Picture1.ToTwipsX(300));
    EXPECT_EQ(s->Label1[1].Top(), s->Picture1.ToTwipsY(450));
    EXPECT_EQ(s->Label1[7].Caption(), "15.03.2024");
    EXPECT_EQ(s->Label1[8].Caption(), "10:30:01");  // the start-up took a second
    EXPECT_TRUE(s->Check1.Checked());
    EXPECT_EQ(s->Combo1.Text(), "Lazer A4");
    EXPECT_EQ(s->Combo1.List(0), "Antet");  // sorted
    // The preview font starts at 8.25 and takes the stored size only after the first 100 ms tick:
    // size 10 less one gives 9.
    EXPECT_EQ(s->Label1[3].Font().size, 8.25);
    kit.Advance(100);
    EXPECT_EQ(s->Label1[3].Font().size, 9);  // the font size less one

    // Closing without touching the printer stores nothing and shows the main screen again.
    const bool armed = main->Timer20.Armed();
    kit.Close(*s);
    EXPECT_FALSE(kit.app.IsLoaded<faturafrm1>());
    EXPECT_TRUE(main->Visible());
    EXPECT_EQ(main->Timer20.Armed(), armed);
}

TEST_F(InvoiceLayoutScreen, ThePreviewFollowsEveryChange) {
    Choose(main->fatyazayar);
    auto* s = kit.app.IfLoaded<faturafrm1>();
    ASSERT_NE(s, nullptr);
    kit.Advance(100);
    // Positions are capped as they are set: X 20000 becomes 11700 and Y 17000 becomes 16600, and
    // the label then stands at half of each, 5850 and 8300.
    s->txtyan[1].SetText("20000");
    s->txtust[1].SetText("17000");
    EXPECT_EQ(s->txtyan[1].Text(), "11700");
    EXPECT_EQ(s->txtust[1].Text(), "16600");
    EXPECT_EQ(s->Label1[1].Left(), s->Picture1.ToTwipsX(5850));
    EXPECT_EQ(s->Label1[1].Top(), s->Picture1.ToTwipsY(8300));

    // The Y of the code column carries the other line columns with it, over the limit too.
    for (int i = 10; i <= 14; ++i) s->txtyan[i].SetText(std::to_string(1000 * (i - 9)));
    // Typing 3000 into the code column's Y sets columns 11 to 14 to the same value, and their
    // labels stand at 1500, half of it.
    s->txtust[10].SetText("");
    kit.Type(s->txtust[10], "3000");
    for (int i = 11; i <= 14; ++i) EXPECT_EQ(s->txtust[i].Text(), "3000") << i;
    EXPECT_EQ(Shown(*s), (std::vector<int>{1, 10, 11, 12, 13, 14}));
    EXPECT_EQ(s->Label1[14].Top(), s->Picture1.ToTwipsY(1500));
    // Over the limit, the capped 16600 is what gets copied to every line column.
    s->txtust[10].SetText("18000");
    for (int i = 10; i <= 14; ++i) EXPECT_EQ(s->txtust[i].Text(), "16600") << i;
    // The Ys of columns 11 to 14 refuse typing and change only through column 10.
    kit.Type(s->txtust[12], "5");  // not editable
    EXPECT_EQ(s->txtust[12].Text(), "16600");
    s->txtyan[1].SetText("");
    EXPECT_FALSE(s->Label1[1].Visible());

    // Each typed font size previews one point smaller, with halves going as listed: 8.5 gives 8,
    // 7.5 gives 6, and an empty box also gives 6.
    for (const auto& [typed, size] : std::vector<std::pair<const char*, double>>{
             {"10", 9}, {"8.5", 8}, {"7.5", 6}, {"", 6}, {"13", 12}}) {
        s->txtgen[11].SetText(typed);
        EXPECT_EQ(s->Label1[9].Font().size, size) << typed;
    }
    // Check1 is the bold setting; checking it turns the preview bold.
    kit.Click(s->Check1);
    EXPECT_TRUE(s->Label1[9].Font().bold);
}

TEST_F(InvoiceLayoutScreen, TheTestPrintPrintsTheBoxesWithTheSamples) {
    Choose(main->fatyazayar);
    auto* s = kit.app.IfLoaded<faturafrm1>();
    ASSERT_NE(s, nullptr);
    // A blank printer name is refused first. A name with a trailing blank is not found, while the
    // message quotes it trimmed.
    s->Combo1.SetText(" ");
    kit.Click(s->Command1);
    EXPECT_EQ(NextMessage(), "FATURA YAZICISINI BELİRTMEDİNİZ | Kavorin | !");
    s->Combo1.SetText("Antet ");
    kit.Click(s->Command1);
    EXPECT_EQ(NextMessage(), "Antet ADLI YAZICI BULUNAMADI | Kavorin | !");

    s->Combo1.SetText("Antet");
    s->txtyan[6].SetText("1000");
    s->txtust[6].SetText("2000");
    s->txtyan[18].SetText("9000");
    s->txtust[18].SetText("400.5");
    for (const char* size : {"0", "", "-2"}) {  // text of no size would waste the form
        s->txtgen[11].SetText(size);
        kit.Click(s->Command1);
        EXPECT_EQ(NextMessage(),
                  "FATURANIN YAZI BÜYÜKLÜĞÜ BELİRTİLMEMİŞ, FATURA YAZDIRILMADI..\n\n"
                  "Ayarlar > Yazdırma Ayarları > Fatura Formu Ayarları | Kavorin | !")
            << size;
        // A refused size prints nothing at all.
        EXPECT_TRUE(printer->Items().empty());
    }
    s->txtgen[11].SetText("10");
    kit.Click(s->Check1);
    kit.Click(s->Command1);
    EXPECT_EQ(kit.PendingMessages(), 0u) << NextMessage();
    const auto items = printer->Items();
    // Only the two elements placed here, 6 and 18, print their samples.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, "123 456 7890");
    EXPECT_EQ(items[0].x1, 1000);
    EXPECT_EQ(items[0].y1, 2000);
    EXPECT_EQ(items[1].text, "118,00");
    EXPECT_EQ(items[1].x1, 9000 - 600);  // the grand total ends at X
    // The Y keeps its fraction: 400.5 is printed as typed.
    EXPECT_EQ(items[1].y1, 400.5);
    EXPECT_TRUE(items[1].font.bold);
    EXPECT_EQ(items[1].font.size, 10);
    // Nothing is stored.
    EXPECT_EQ(Count("SELECT * FROM tblgeneltan WHERE genkod LIKE 'FAT_*';"), 0);
    // The test print also leaves the in-memory layout untouched.
    EXPECT_EQ(values.InvoiceX[6], "");
}

TEST_F(InvoiceLayoutScreen, TheSaveStoresSeventyFiveKeysAndTheArrays) {
    values.InvoiceX[20] = "77abc";  // a spare element goes through as its number
    values.InvoiceGeneral[20] = " keep ";
    values.InvoiceGeneral[2] = "1";
    values.InvoiceGeneral[3] = "2";
    Choose(main->fatyazayar);
    auto* s = kit.app.IfLoaded<faturafrm1>();
    ASSERT_NE(s, nullptr);
    // Each box is stored as the number it starts with: "1500abc" gives 1500, " 12,5" gives 12,
    // "ab" gives 0, and "-200" keeps its sign.
    s->txtyan[1].SetText("1500abc");
    s->txtust[1].SetText(" 12,5");
    s->txtyan[2].SetText("-200");
    s->txtust[2].SetText("ab");
    // General setting 12 typed as 0 is stored as 40, and setting 14 is trimmed to 15.
    s->txtgen[12].SetText("0");
    s->txtgen[14].SetText(" 15 ");
    s->Combo1.SetText("Antet");
    kit.Click(s->Command2);
    EXPECT_EQ(kit.PendingMessages(), 0u) << NextMessage();
    EXPECT_FALSE(kit.app.IsLoaded<faturafrm1>());
    EXPECT_TRUE(main->Visible());
    EXPECT_EQ(Count("SELECT * FROM tblgeneltan WHERE genkod LIKE 'FAT_*';"), 75);
    // Settings the test leaves alone land as listed: bold 0, font size 8, setting 3 goes from 2 to
    // 0 while setting 2 keeps 1, and GEN_25 is written empty.
    const std::vector<std::pair<const char*, const char*>> saved = {
        {"FAT_YAN_1", "1500"}, {"FAT_UST_1", "12"},    {"FAT_YAN_2", "-200"}, {"FAT_UST_2", "0"},
        {"FAT_YAN_20", "77"},  {"FAT_GEN_20", "keep"}, {"FAT_GEN_1", "0"},    {"FAT_GEN_2", "1"},
        {"FAT_GEN_3", "0"},    {"FAT_GEN_4", "0"},     {"FAT_GEN_10", "1"},   {"FAT_GEN_11", "8"},
        {"FAT_GEN_12", "40"},  {"FAT_GEN_14", "15"},   {"FAT_UST_13", "0"},   {"FAT_GEN_25", ""}};
    for (const auto& [key, value] : saved) EXPECT_EQ(Setting(key), value) << key;
    EXPECT_EQ(values.InvoiceX[1], "1500");
    EXPECT_EQ(values.InvoiceGeneral[12], "40");
    EXPECT_EQ(values.InvoiceGeneral[14], "15");
    // The printer chosen goes to the per-user printer file a second later.
    EXPECT_EQ(values.printers.invoice, "Antet");
    EXPECT_TRUE(main->Timer20.Armed());

    // A second save edits the rows and adds none.
    Choose(main->fatyazayar);
    s = kit.app.IfLoaded<faturafrm1>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->txtgen[14].Text(), "15");
    // The code column's Y is saved for the line columns too, so FAT_UST_14 takes 4000.
    s->txtust[10].SetText("4000");
    kit.Click(s->Command2);
    // The second save updates the existing rows in place, so the count stays at 75.
    EXPECT_EQ(Count("SELECT * FROM tblgeneltan WHERE genkod LIKE 'FAT_*';"), 75);
    EXPECT_EQ(Setting("FAT_UST_14"), "4000");
}

}  // namespace
}  // namespace kavorin::invoice_print
