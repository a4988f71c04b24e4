/*
 * Drives the service-form and service-label settings screens through the ScreenTestKit, over a
 * program folder whose tblgeneltan table holds the settings. Each test seeds the table or the
 * in-memory arrays in values, opens a screen from the main screen, works its controls and timers,
 * then checks the stored rows, the arrays and what a later print uses. Saving writes every element
 * of its family and closes the screen, which makes the main screen visible again. Closing without
 * saving, or a save refused by the database, leaves both table and arrays untouched.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "service_print/frm_ser_bar_ayar.h"
#include "service_print/frmsersoz.h"
#include "service_print/print_screens_support.h"

namespace kavorin::service_print::testing {
namespace {

// Screen positions are in twips, 1440 to the inch, so millimetres are scaled by 1440 / 25.4 and
// rounded; 10 mm gives 566.93, which rounds to 567.
int Twips(double mm) {
    return static_cast<int>(std::lround(mm * 1440.0 / 25.4));
}

// Form-setting codes are "1xx": box i of txtsoz is stored under 100 + i.
TEST_F(PrintScreens, ServiceFormSettingsLoadSaveAndReachTheNextPrint) {
    folder.Exec(
        "INSERT INTO tblgeneltan (genkod, gentan) VALUES ('101', '  MADDE BİR  '), "
        "('119', '1'), ('126', '2'), ('128', '12'), ('129', '1'), ('121', '1'), ('130', '');");
    Choose(main->serformayar);
    auto* screen = kit.app.IfLoaded<frmsersoz>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->Visible());
    EXPECT_FALSE(main->Visible());
    EXPECT_EQ(screen->Caption(), "Yazdırma Ayarları");
    EXPECT_EQ(screen->txtsoz[1].Text(), "  MADDE BİR  ");
    // The stored empty value for 130 shows as "0", and box 35, never stored, shows its own number.
    EXPECT_EQ(screen->txtsoz[30].Text(), "0");
    EXPECT_EQ(screen->txtsoz[35].Text(), "35");
    EXPECT_TRUE(screen->Op3.Value());
    EXPECT_TRUE(screen->Check1.Checked());
    EXPECT_FALSE(screen->Check2.Checked());
    EXPECT_EQ(screen->Combo1.Text(), "2");
    EXPECT_EQ(screen->Combo2.Text(), "");
    EXPECT_EQ(screen->Combo3.Text(), "12");
    EXPECT_EQ(screen->Combo1.ListCount(), 5);
    EXPECT_EQ(screen->Combo3.List(0), "9");
    EXPECT_EQ(screen->Combo3.List(screen->Combo3.ListCount() - 1), "30");
    ScreenTestKit::ExpectCleanLayout(*screen);

    // The keyboard starts at the company line; Enter moves on and leaves the text alone;
    // quotes are taken as typed.
    EXPECT_EQ(screen->ActiveControl(), &screen->txtsoz[22]);
    kit.Type(screen->txtsoz[22], "O'NEİL SERVİS");
    kit.Enter(screen->txtsoz[22]);
    EXPECT_EQ(screen->txtsoz[22].Text(), "O'NEİL SERVİS");
    EXPECT_EQ(screen->ActiveControl(), &screen->txtsoz[23]);
    screen->txtsoz[20].SetText("-150");
    // Choosing Op4 instead of Op3 saves 119 as "0", and the later print then uses A4 paper.
    screen->Op4.SetValue(true);
    screen->Check2.SetValue(forms::vbChecked);
    kit.Click(screen->Command1);

    EXPECT_FALSE(kit.app.IsLoaded<frmsersoz>());
    EXPECT_TRUE(main->Visible());
    // The save writes all forty form settings, one row per code, though only seven rows were
    // seeded.
    EXPECT_EQ(Count("SELECT * FROM tblgeneltan;"), 40);
    const std::vector<std::pair<const char*, const char*>> saved = {{"101", "  MADDE BİR  "},
                                                                    {"119", "0"},
                                                                    {"120", "-150"},
                                                                    {"121", "1"},
                                                                    {"122", "O'NEİL SERVİS"},
                                                                    {"125", "1"},
                                                                    {"126", "2"},
                                                                    {"127", "1"},
                                                                    {"128", "12"},
                                                                    {"129", "1"},
                                                                    {"130", "0"},
                                                                    {"140", "40"}};
    for (const auto& [key, value] : saved) EXPECT_EQ(Setting(key), value) << key;
    EXPECT_EQ(values.ServiceFormSettings[22], "O'NEİL SERVİS");
    EXPECT_EQ(values.ServiceFormSettings[20], "-150");

    // The print dialog opened afterwards uses the new lines, paper and tolerance at once.
    program::OpenScreen(kit.app, "frmformyaz", PrintHandOver{{}, "1"});
    kit.Advance(100);
    EXPECT_EQ(Dialog()->Header().company, "O'NEİL SERVİS");
    kit.Click(Dialog()->Command2);
    ASSERT_EQ(printer->Documents().size(), 1u);
    EXPECT_EQ(printer->Documents()[0].sheets[0].setup.paper, print::PaperSize::A4);
    const auto items = printer->Items();
    const auto company = std::find_if(items.begin(), items.end(),
                                      [](const auto& i) { return i.text == "O'NEİL SERVİS"; });
    ASSERT_NE(company, items.end());
    // The expected position includes the -150 typed into box 20.
    EXPECT_EQ(company->x1, 400 - 150 + 100);
}

// Only closing the screen, so nothing may reach the table or the settings array.
TEST_F(PrintScreens, ServiceFormSettingsClosedWithoutSavingWriteNothing) {
    Choose(main->serformayar);
    auto* screen = kit.app.IfLoaded<frmsersoz>();
    ASSERT_NE(screen, nullptr);
    screen->txtsoz[22].SetText("DEĞİŞTİ");
    kit.Close(*screen);
    EXPECT_FALSE(kit.app.IsLoaded<frmsersoz>());
    EXPECT_TRUE(main->Visible());
    EXPECT_EQ(Count("SELECT * FROM tblgeneltan;"), 0);
    EXPECT_EQ(values.ServiceFormSettings[22], "");
}

TEST_F(PrintScreens, LabelSettingsPreviewTestLabelAndSave) {
    // The label layout is seeded in the array before the screen opens, so the screen shows it on
    // load.
    auto& layout = values.ServiceLabelSettings;
    layout[1] = "  AYRILMIŞ ";
    layout[3] = "8";
    layout[4] = "15";
    layout[5] = "1";
    layout[7] = "ÇAĞRI SERVİS";
    layout[20] = "1";
    layout[21] = "10";
    layout[41] = "5.5";
    layout[22] = "0";  // row 2 is left out
    layout[42] = "5";
    layout[23] = "20";
    layout[43] = "-3";  // row 3 lies left of the label
    layout[40] = "60";
    layout[60] = "4";
    Choose(main->seretktayar);
    auto* screen = kit.app.IfLoaded<frm_ser_bar_ayar>();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(main->Visible());
    EXPECT_EQ(screen->Caption(), "Servis Etiketi Yazdırma Ayarları");
    EXPECT_EQ(screen->Combo1.List(0), "Zebra Etiket");  // in the system's order
    EXPECT_EQ(screen->Combo1.Text(), "Zebra Etiket");
    EXPECT_TRUE(screen->Option1.Value());
    EXPECT_EQ(screen->txtbar[1].Text(), "  AYRILMIŞ ");
    ScreenTestKit::ExpectCleanLayout(*screen);

    // The preview, 250 ms later: the font of a size being typed is drawn at 5 points, the box
    // keeps what was typed.
    EXPECT_FALSE(screen->Label1.Visible());
    // The preview is drawn only after the 250 ms timer has run.
    kit.Advance(250);
    EXPECT_TRUE(screen->Label1.Visible());
    EXPECT_EQ(screen->Label1.Caption(), "ÇAĞRI SERVİS");
    EXPECT_EQ(screen->Label1.Left(), Twips(5.5));
    EXPECT_EQ(screen->Label1.Top(), Twips(10));
    EXPECT_EQ(screen->Label1.Font().size, 5);
    EXPECT_EQ(screen->txtbar[5].Text(), "1");
    EXPECT_FALSE(screen->Label2.Visible());
    EXPECT_TRUE(screen->Label3.Visible());
    EXPECT_EQ(screen->Label3.Left(), Twips(-3));
    EXPECT_TRUE(screen->imgbarkod.Visible());
    // The preview's barcode is drawn 12 mm high, while element 3 of the layout is 8.
    EXPECT_EQ(screen->imgbarkod.Height(), Twips(12));
    kit.Click(screen->Option3);
    kit.Click(screen->Check2);
    kit.Advance(250);
    EXPECT_FALSE(screen->imgbarkod.Visible());
    // The Check2 click turns titled rows on, so row 3's sample carries its title.
    EXPECT_EQ(screen->Label3.Caption(), "Müşteri Adı : ÖRNEK MÜŞTERİ");

    // The test label: the sizes corrected first, only rows with both places above 0, no
    // barcode with "Barkod Yazdırılmasın".
    kit.Click(screen->Option2);
    kit.Click(screen->Command3);
    EXPECT_EQ(kit.PendingMessages(), 0u) << NextMessage();
    // Printing the test label corrects the boxes on the screen first: font size 1 becomes 5, and
    // 15 in box 4 becomes 10.
    EXPECT_EQ(screen->txtbar[5].Text(), "5");
    EXPECT_EQ(screen->txtbar[4].Text(), "10");
    ASSERT_EQ(printer->Documents().size(), 1u);
    EXPECT_EQ(printer->Documents()[0].printer, "Zebra Etiket");
    // Only row 1 is printed: row 2 has top 0, row 3 has a negative side and the other rows have no
    // place; choice 2 adds the serial sample.
    EXPECT_EQ(printer->Texts(), (std::vector<std::string>{"ÇAĞRI SERVİS", "123456789012345"}));
    screen->Combo1.SetText("Yok");
    kit.Click(screen->Command3);
    EXPECT_EQ(NextMessage(), "Yok ADLI YAZICI BULUNAMADI | Kavorin | !");

    // The save: all sixty elements, trimmed, in the table and the array; the screen closes.
    screen->txtbar[7].SetText("   ");
    kit.Click(screen->Command1);
    EXPECT_FALSE(kit.app.IsLoaded<frm_ser_bar_ayar>());
    EXPECT_TRUE(main->Visible());
    // Label settings are stored under the key "SBE_" followed by the element number.
    EXPECT_EQ(Count("SELECT * FROM tblgeneltan WHERE genkod LIKE 'SBE_*';"), 60);
    const std::vector<std::pair<const char*, const char*>> saved = {
        {"SBE_1", "AYRILMIŞ"}, {"SBE_4", "10"}, {"SBE_6", "50"}, {"SBE_7", "FİRMA - SERVİS ADI"},
        {"SBE_8", "0"},        {"SBE_9", "1"},  {"SBE_20", "2"}, {"SBE_43", "-3"},
        {"SBE_59", ""}};
    for (const auto& [key, value] : saved) EXPECT_EQ(Setting(key), value) << key;
    EXPECT_EQ(layout[7], "FİRMA - SERVİS ADI");
    EXPECT_EQ(layout[20], "2");
    // The printer chosen on the screen is not kept.
    EXPECT_EQ(values.printers.labels, "Zebra Etiket");
}

TEST_F(PrintScreens, AFailedLabelSaveKeepsTheScreenAndWritesNothing) {
    // The database refuses the insert of SBE_33 only, which is partway through the sixty elements.
    folder.Refuse("refuse", "BEFORE INSERT", "tblgeneltan", "disk dolu", "NEW.genkod = 'SBE_33'");
    Choose(main->seretktayar);
    auto* screen = kit.app.IfLoaded<frm_ser_bar_ayar>();
    ASSERT_NE(screen, nullptr);
    screen->txtbar[21].SetText("12");
    kit.Click(screen->Command1);
    const auto message = kit.PopMessage();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->title, "KAYDETME HATASI");
    EXPECT_NE(message->text.find("Hata No  :"), std::string::npos);
    EXPECT_TRUE(kit.app.IsLoaded<frm_ser_bar_ayar>());
    EXPECT_EQ(screen->txtbar[21].Text(), "12");
    // No row at all is stored, so the elements written before SBE_33 are not kept either.
    EXPECT_EQ(Count("SELECT * FROM tblgeneltan;"), 0);
    EXPECT_EQ(values.ServiceLabelSettings[21], "");
}

}  // namespace
}  // namespace kavorin::service_print::testing
