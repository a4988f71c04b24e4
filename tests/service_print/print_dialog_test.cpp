/*
 * Drives the print dialog frmformyaz end to end through the PrintScreens fixture. The intake or
 * the record screen opens it, and 100 ms later it copies the caller's record. Its buttons then
 * print the service form, the barcode label or the letterhead on the RecordingPrinter, and the
 * tests read back the recorded documents and texts. While open, the dialog disables its caller. On
 * closing it enables the caller again, stores the chosen printer names in the program values and
 * arms the main screen's Timer20. Error paths come back as "text | title | !" strings through
 * NextMessage.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "intake/Form1.h"
#include "record/Form7.h"
#include "record/OpenRecordScreen.h"
#include "service_print/LetterheadPrint.h"
#include "service_print/ServiceForm.h"
#include "service_print/ServiceLabel.h"
#include "service_print/print_screens_support.h"

namespace kavorin::service_print::testing {
namespace {

using print::Orientation;
using print::PaperSize;

// Collects a combo box's entries in list order, so a whole list can be compared with one vector.
std::vector<std::string> Items(const forms::ComboBox& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.ListCount(); ++i) items.push_back(list.List(i));
    return items;
}

// True when text equals, exactly, one of the texts the recording printer reports; a partial match
// does not count.
bool Printed(const print::RecordingPrinter& p, const std::string& text) {
    const auto texts = p.Texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(PrintScreens, AfterAnIntakeItCopiesTheNewRecordPrintsAndHandsTheScreenBack) {
    // Setting 19 "1" picks the A5 form, which gives two landscape sheets below, and setting 22
    // becomes the header's company. Setting 26 gives the copies after an intake; 27 holds a
    // different value, so the "2" read later shows that this caller uses 26.
    values.ServiceFormSettings[19] = "1";
    values.ServiceFormSettings[22] = "ÇAĞRI TEKNİK";
    values.ServiceFormSettings[26] = "2";
    values.ServiceFormSettings[27] = "3";
    // Fills label settings 21 to 33 with 5, 10, … 65 and settings 41 to 53 with 3, for k = 1 to
    // 13.
    for (int k = 1; k <= 13; ++k) {
        values.ServiceLabelSettings[static_cast<std::size_t>(20 + k)] = std::to_string(5 * k);
        values.ServiceLabelSettings[static_cast<std::size_t>(40 + k)] = "3";
    }
    values.ServiceLabelSettings[5] = "8";
    values.ServiceLabelSettings[9] = "1";
    auto& intake = kit.Open<intake::Form1>();
    kit.Advance(100);
    intake.Text2.SetText("AYŞE KAYA");
    intake.Text32.SetText("2125556677");
    intake.Text33.SetText("5321112233");
    intake.Combo4.SetText("TELEVİZYON");
    intake.Combo3.SetText("VESTAL");
    intake.Combo2.SetText("32X100");
    intake.Text1.SetText("SN123");
    intake.Text8.SetText("GÖRÜNTÜ YOK");
    // With C32 ticked, the copy reads "GARANTİSİZ" with the no-warranty mark, and M6 "0,50"
    // becomes the fee "0,50  TL".
    intake.C32.SetValue(forms::vbChecked);
    intake.M6.SetText("0,50");
    // Saving must raise no message; a successful intake opens the print dialog by itself.
    kit.Click(intake.Command1);
    ASSERT_EQ(kit.PendingMessages(), 0u) << NextMessage();

    frmformyaz* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->Visible());
    EXPECT_EQ(dialog->Caption(), "Servis Formu ve Barkod Etiketi Yazdır");
    // The dialog is placed relative to its caller: 6800 right and 5800 down from the intake
    // screen, against 8000 and 2300 from the record screen in the next test.
    EXPECT_EQ(dialog->Left(), intake.Left() + 6800);
    EXPECT_EQ(dialog->Top(), intake.Top() + 5800);
    EXPECT_FALSE(intake.Enabled());
    // Caller code "1" is the code CallerOf maps to Caller::Intake.
    EXPECT_EQ(dialog->CallerCode(), "1");
    EXPECT_EQ(dialog->Header().company, "ÇAĞRI TEKNİK");
    // The three lists hold the installed printers in alphabetical order; a cached name that no
    // printer has is shown all the same.
    const std::vector<std::string> sorted = {"Antet", "Lazer A4", "Zebra Etiket"};
    // Combo1 is the label printer, Combo2 the form printer and Combo3 the letterhead printer. They
    // are preset from slots 0, 1 and 4 of values.printers, and only Combo1 and Combo3 have their
    // lists checked here.
    EXPECT_EQ(Items(dialog->Combo1), sorted);
    EXPECT_EQ(Items(dialog->Combo3), sorted);
    EXPECT_EQ(dialog->Combo1.Text(), "Zebra Etiket");
    EXPECT_EQ(dialog->Combo2.Text(), "Lazer A4");
    EXPECT_EQ(dialog->Combo3.Text(), "Yok Yazıcı");

    // The copy runs 100 ms after opening.
    EXPECT_EQ(dialog->Record(), RecordCopy{});
    kit.Advance(100);
    const RecordCopy& r = dialog->Record();
    // The record number is padded to five digits. Both phones are set, and the mobile number wins
    // the label phone, grouped and followed by "(Gsm)".
    EXPECT_EQ(r.recordNo, "00001");
    EXPECT_EQ(r.customer, "AYŞE KAYA");
    EXPECT_EQ(r.brandModel, "VESTAL 32X100");
    EXPECT_EQ(r.labelPhone, "0 532 111 22 33 (Gsm)");
    EXPECT_EQ(r.warranty, "GARANTİSİZ");
    EXPECT_EQ(r.noWarrantyMark, "X");
    EXPECT_EQ(r.fee, "0,50  TL");
    // The copy count comes from setting 26 ("2"), not 27 ("3"), because the caller is the intake.
    EXPECT_EQ(dialog->Copies(), "2");

    kit.Click(dialog->Command2);  // A5, two copies
    ASSERT_EQ(printer->Documents().size(), 1u);
    const auto& form = printer->Documents()[0];
    EXPECT_EQ(form.printer, "Lazer A4");
    // One document holds a sheet per copy, and the A5 form prints on its side.
    EXPECT_EQ(form.sheets.size(), 2u);
    EXPECT_EQ(form.sheets[0].setup.orientation, Orientation::Landscape);
    EXPECT_TRUE(Printed(*printer, "KAYIT NO : 00001"));
    EXPECT_TRUE(Printed(*printer, "0,50  TL"));
    EXPECT_TRUE(Printed(*printer, "AHMET"));  // the signed-in user under the signature

    kit.Click(dialog->Command1);  // the label
    ASSERT_EQ(printer->Documents().size(), 2u);
    // Each print starts its own document on the printer named in its own list.
    EXPECT_EQ(printer->Documents()[1].printer, "Zebra Etiket");
    EXPECT_TRUE(Printed(*printer, "Müşteri Adı : AYŞE KAYA"));

    kit.Click(dialog->Command7);  // the letterhead printer is not installed
    // The message names the printer as typed, with the program's title and the exclamation icon.
    EXPECT_EQ(NextMessage(), "Yok Yazıcı ADLI YAZICI BULUNAMADI | Kavorin | !");

    // Choosing "Antet" for the form and then closing with Command4 stores each list's text. The
    // letterhead name "Yok Yazıcı" is stored even though no printer has it.
    dialog->Combo2.SetText("Antet");
    kit.Click(dialog->Command4);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_TRUE(intake.Enabled());
    EXPECT_EQ(values.printers.serviceForm, "Antet");
    EXPECT_EQ(values.printers.letterhead, "Yok Yazıcı");
    EXPECT_TRUE(main->Timer20.Armed());
    // The intake screen clears itself for the next device.
    kit.Advance(100);
    // "000000" is the empty record number, which CopyRecord turns into "" for an intake.
    EXPECT_EQ(intake.Label14.Caption(), "000000");
    EXPECT_EQ(intake.Text2.Text(), "");
}

TEST_F(PrintScreens, FromTheRecordScreenItPrintsWhatTheScreenShows) {
    // Stores record 1 straight in the Kayit table, so the record screen has a record to open and
    // show.
    folder.Exec(
        "INSERT INTO Kayit (Durumu, gseveservis, Teslimalan, sonis, gelsay, Geltar, Gelsaat, "
        "Gelyer, adsoy, Ceptel, Evtel, kategori, Marka, Model, SeriNo, Sikayet, garantibilgi, "
        "Teknisyen, partop, iscilik, nakliye, artespit, iskonto, kdv, toplam, odenen, kalan, "
        "ustsertop) VALUES ('TEKNİK SERVİSTE', 0, 'AHMET', 'AHMET', 1, '2024-03-14', '09:00', "
        "'MÜŞTERİ', 'ALİ VELİ', '5321234567', '2125556677', 'TELEVİZYON', 'VESTAL', 'A100', "
        "'SN1', 'GÖRÜNTÜ YOK', 'YG', '', 0, 0, 0, 0, 0, 0, 150, 0, 150, 0);");
    // Setting 27 gives the copies when the record screen is the caller; setting 1 is the first
    // contract line of the A4 form.
    values.ServiceFormSettings[27] = "1";
    values.ServiceFormSettings[1] = "MADDE BİR";
    record::OpenRecordScreen(kit.app, program::RecordNumber(1), "13");
    kit.app.ProcessPending();
    kit.Advance(5);
    auto* screen = kit.app.IfLoaded<record::Form7>();
    ASSERT_NE(screen, nullptr);
    screen->Text10.SetText("KART DEĞİŞTİ");  // edited, not saved

    // Command30 is the record screen's button that opens the print dialog.
    kit.Click(screen->Command30);
    frmformyaz* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Left(), screen->Left() + 8000);
    EXPECT_EQ(dialog->Top(), screen->Top() + 2300);
    EXPECT_FALSE(screen->Enabled());
    kit.Advance(100);
    const RecordCopy& r = dialog->Record();
    EXPECT_EQ(r.recordNo, "00001");
    // The copy takes what the screen shows, not what is stored: the unsaved Text10 edit, the phone
    // and the fee as formatted on screen.
    EXPECT_EQ(r.workDone, "KART DEĞİŞTİ");
    EXPECT_EQ(r.mobilePhone, screen->Text34.Text());
    // Both phones are stored, and the mobile one wins the label phone.
    EXPECT_EQ(r.labelPhone, "0 532 123 45 67 (Gsm)");
    EXPECT_EQ(r.warranty, "GARANTİLİ");
    EXPECT_EQ(r.warrantedMark, "X");
    EXPECT_EQ(r.fee, screen->M6.FormattedText() + "  TL");
    EXPECT_EQ(dialog->Copies(), "1");

    kit.Click(dialog->Command2);  // setting 19 empty: A4 with the contract
    ASSERT_EQ(printer->Documents().size(), 1u);
    // Setting 27 "1" gives a single sheet, upright because the page is A4.
    EXPECT_EQ(printer->Documents()[0].sheets.size(), 1u);
    EXPECT_EQ(printer->Documents()[0].sheets[0].setup.orientation, Orientation::Portrait);
    EXPECT_TRUE(Printed(*printer, "MADDE BİR"));
    EXPECT_TRUE(Printed(*printer, "KART DEĞİŞTİ"));

    // Closing the window rather than pressing Command4 also re-enables the caller and arms
    // Timer20.
    kit.Close(*dialog);
    EXPECT_TRUE(screen->Enabled());
    EXPECT_TRUE(main->Timer20.Armed());
}

TEST_F(PrintScreens, EachPrintShowsItsPrinterMessage) {
    values.ServiceFormSettings[26] = "1";
    // Opens the dialog directly with an empty hand-over record and caller code "1"; setting 26 "1"
    // gives the intake copy count.
    program::OpenScreen(kit.app, "frmformyaz", PrintHandOver{{}, "1"});
    frmformyaz* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    kit.Advance(100);
    struct Case {
        forms::ComboBox* list;
        forms::CommandButton* button;
        const char* printer;
        const char* message;
    };
    // Printer names are compared exactly. A name of blanks alone counts as no printer, while a
    // different case or a trailing blank is a printer that is not found. The form and label
    // messages differ in wording.
    for (const Case& c :
         {Case{&dialog->Combo2, &dialog->Command2, "  ",
               "Servis Formu Yazıcısını Belirtmelisiniz.. | Kavorin | !"},
          Case{&dialog->Combo2, &dialog->Command2, "lazer a4",
               "lazer a4 ADLI YAZICI BULUNAMADI | Kavorin | !"},
          Case{&dialog->Combo1, &dialog->Command1, "",
               "BARKOD ETİKETİNİN YAZDIRILACAĞI YAZICIYI BELİRTMELİSİNİZ.. | Kavorin | !"},
          Case{&dialog->Combo1, &dialog->Command1, "Zebra Etiket ",
               "Zebra Etiket ADLI BARKOD YAZICISI BULUNAMADI | Kavorin | !"}}) {
        c.list->SetText(c.printer);
        kit.Click(*c.button);
        EXPECT_EQ(NextMessage(), c.message) << c.printer;
    }
    // A failure while drawing: the message titled "YAZDIRMA HATASI", nothing printed.
    dialog->Combo2.SetText("Lazer A4");
    // Makes the recording printer fail with error 57 and its text partway through the next print.
    printer->FailAfter(5, {57, "Aygıt G/Ç hatası"});
    dialog->Command6_Click();  // the A4 print of the hidden button
    EXPECT_EQ(NextMessage(), "Hata No  :57\n\nAçıklama : Aygıt G/Ç hatası | YAZDIRMA HATASI | !");
    // After the failure the copy count stays 1, the one document is killed rather than ended, and
    // exactly one message was raised.
    EXPECT_EQ(dialog->Copies(), "1");
    ASSERT_EQ(printer->Documents().size(), 1u);
    EXPECT_EQ(printer->Documents()[0].state, print::RecordedDocument::State::Killed);
    EXPECT_EQ(kit.PendingMessages(), 0u);
}

// Every print sets up its own page, on one and the same printer, in any order: a label after a
// form on its side (A5) comes out upright on the printer's own paper.
TEST_F(PrintScreens, EveryPrintHasItsOwnPageSetUp) {
    values.ServiceFormSettings[25] = "1";  // the form sets its paper size
    values.ServiceFormSettings[26] = "1";
    values.ServiceLabelSettings[7] = "SERVİS";
    values.ServiceLabelSettings[21] = "3";
    values.ServiceLabelSettings[41] = "3";
    program::OpenScreen(kit.app, "frmformyaz", PrintHandOver{{}, "1"});
    frmformyaz* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    kit.Advance(100);
    dialog->Combo1.SetText("Lazer A4");
    dialog->Combo2.SetText("Lazer A4");
    struct Job {
        const char* page;  // setting 19 for a form, nothing for a label
        PaperSize paper;
        Orientation orientation;
    };
    // Labels alternate with A5 and A4 forms on the same printer. This checks that a label always
    // gets A4 portrait, the printer's own paper, whatever page the print before it set.
    const std::vector<Job> jobs = {{nullptr, PaperSize::A4, Orientation::Portrait},
                                   {"1", PaperSize::A5, Orientation::Landscape},
                                   {nullptr, PaperSize::A4, Orientation::Portrait},
                                   {nullptr, PaperSize::A4, Orientation::Portrait},
                                   {"0", PaperSize::A4, Orientation::Portrait},
                                   {"1", PaperSize::A5, Orientation::Landscape},
                                   {"0", PaperSize::A4, Orientation::Portrait},
                                   {nullptr, PaperSize::A4, Orientation::Portrait}};
    for (const Job& job : jobs) {
        // Only form jobs change setting 19; a label job leaves it as the previous form set it, and
        // that must not affect the label.
        if (job.page) values.ServiceFormSettings[19] = job.page;
        kit.Click(job.page ? dialog->Command2 : dialog->Command1);
    }
    EXPECT_EQ(kit.PendingMessages(), 0u);
    const auto& documents = printer->Documents();
    ASSERT_EQ(documents.size(), jobs.size());
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        // Only the first sheet of each document is checked, since its setup is the one that print
        // chose.
        const print::PageSetup& setup = documents[i].sheets.at(0).setup;
        EXPECT_EQ(setup.paper, jobs[i].paper) << i;
        EXPECT_EQ(setup.orientation, jobs[i].orientation) << i;
    }
}

// A print that would put nothing on paper says so, and starts no document.
TEST_F(PrintScreens, APrintThatWouldPutNothingOnPaperSaysSo) {
    program::OpenScreen(kit.app, "frmformyaz", PrintHandOver{{}, "1"});
    frmformyaz* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    kit.Advance(100);  // no copies after an intake: setting 26 is empty
    dialog->Combo3.SetText("Antet");
    struct Case {
        forms::CommandButton* button;
        std::string_view message;
    };
    // Each button checks for content before opening a document: the form for a copy count, the
    // label for a device, the letterhead for text.
    for (const Case& c :
         {Case{&dialog->Command2, kNoFormCopies}, Case{&dialog->Command1, kEmptyDeviceLabel},
          Case{&dialog->Command7, kEmptyLetterhead}}) {
        kit.Click(*c.button);
        EXPECT_EQ(NextMessage(), std::string(c.message) + " | Kavorin | !");
    }
    // None of the three refused prints started a document.
    EXPECT_TRUE(printer->Documents().empty());
}

TEST_F(PrintScreens, WithoutPrintersTheListsShowTheCachedNamesAndTheLayoutIsClean) {
    // Replaces the fixture's printer service with one that lists no printers.
    kit.app.SetService<print::Printer>(
        std::make_unique<print::RecordingPrinter>(std::vector<std::string>{}));
    program::OpenScreen(kit.app, "frmformyaz", PrintHandOver{{}, "9"});
    frmformyaz* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Combo2.ListCount(), 0);
    // The list is empty, yet its text still shows the cached form printer name.
    EXPECT_EQ(dialog->Combo2.Text(), "Lazer A4");
    kit.Advance(100);
    EXPECT_EQ(dialog->Record(), RecordCopy{});  // caller code 9: nothing to copy
    ScreenTestKit::ExpectCleanLayout(*dialog);
    kit.Close(*dialog);
    // Closing writes back the label printer name its list showed, even though no printer has it.
    EXPECT_EQ(values.printers.labels, "Zebra Etiket");
}

}  // namespace
}  // namespace kavorin::service_print::testing
