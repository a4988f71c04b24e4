// A new data file prints from the first day: it holds what every printing settings screen writes
// as its defaults, and the first form, labels and invoice line come out.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "invoice_print/faturafrm1.h"
#include "invoice_print/faturafrm2.h"
#include "letterhead/asfayar.h"
#include "platform/print/RecordingPrinter.h"
#include "program/ProgramValues.h"
#include "program/ScreenRegistry.h"
#include "record/Form7.h"
#include "record/OpenRecordScreen.h"
#include "service_print/frm_ser_bar_ayar.h"
#include "service_print/frmformyaz.h"
#include "service_print/frmsersoz.h"
#include "shell/Form8.h"
#include "shell/Screens.h"
#include "stock/frm_par_bar_ayar.h"
#include "stock/frm_par_bar_yaz.h"
#include "support/ProgramFolder.h"
#include "support/ScreenTestKit.h"

namespace kavorin::service_print {
namespace {

using forms::testing::ScreenTestKit;
using kavorin::testing::NewInstallation;
using kavorin::testing::ProgramFolder;
using print::PrintItem;

class NewInstallationFile : public ::testing::Test {
  protected:
    NewInstallationFile() {
        folder.Install(kit.app);
        ProgramFolder::SignIn(kit.app, "AHMET");
        shell::RegisterScreens(kit.app);
        auto recording =
            std::make_unique<print::RecordingPrinter>(std::vector<std::string>{"KavorinPDF"});
        printer = recording.get();
        kit.app.SetService<print::Printer>(std::move(recording));
        main = &kit.app.Screen<shell::Form8>();
        main->Show();
        kit.Advance(1000);  // the start-up: the cache load reads the file's settings
        program::Values(kit.app).printers = {"KavorinPDF", "KavorinPDF", "KavorinPDF", "", ""};
    }

    // Every settings row of the file, by key.
    std::map<std::string, std::string> Settings() const {
        std::map<std::string, std::string> rows;
        auto rs = folder.Main().OpenRecordset("SELECT genkod, gentan FROM tblgeneltan;");
        for (; !rs.Eof(); rs.MoveNext()) rows[rs.Text("genkod")] = rs.Text("gentan");
        return rows;
    }

    ScreenTestKit kit;
    ProgramFolder folder{NewInstallation{}};
    print::RecordingPrinter* printer = nullptr;
    shell::Form8* main = nullptr;
};

// Saved without a change, each settings screen of printing writes exactly what the new file
// already holds: the file starts with the screens' own defaults.
TEST_F(NewInstallationFile, EachPrintingSettingsScreenSavedUntouchedChangesNothing) {
    const auto before = Settings();
    for (const char* key : {"126", "127", "128", "SBE_5", "SBE_21", "PBE_5", "FAT_GEN_14",
                            "ASF1_GEN_11", "ASF2_YAN_18", "ASF3_GEN_15"})
        EXPECT_NE(before.count(key), 0u) << key;
    struct Screen {
        forms::Menu* menu;
        std::function<void()> save;
    };
    const std::vector<Screen> screens = {
        {&main->serformayar, [&] { kit.Click(kit.app.Screen<frmsersoz>().Command1); }},
        {&main->seretktayar, [&] { kit.Click(kit.app.Screen<frm_ser_bar_ayar>().Command1); }},
        {&main->fatyazayar,
         [&] { kit.Click(kit.app.Screen<invoice_print::faturafrm1>().Command2); }},
        {&main->paretktayar,
         [&] { kit.Click(kit.app.Screen<stock::frm_par_bar_ayar>().Command1); }},
        {&main->antserform1, [&] { kit.Click(kit.app.Screen<letterhead::asfayar1>().Command2); }},
        {&main->antserform2, [&] { kit.Click(kit.app.Screen<letterhead::asfayar2>().Command2); }},
        {&main->antserform3, [&] { kit.Click(kit.app.Screen<letterhead::asfayar3>().Command2); }},
    };
    for (const Screen& screen : screens) {
        ASSERT_TRUE(kit.Choose(*screen.menu)) << screen.menu->Name();
        kit.Advance(300);
        screen.save();
        kit.Advance(300);
        EXPECT_EQ(kit.PendingMessages(), 0u) << screen.menu->Name();
        EXPECT_EQ(Settings(), before) << screen.menu->Name();
    }
}

// A user who has chosen no printer yet finds the system's default printer in every printer list
// of every screen, not an empty box.
TEST_F(NewInstallationFile, EveryPrinterListStartsAtTheDefaultPrinterForAUserWithoutChoices) {
    const std::vector<std::string> installed = {"VARSAYILAN", "Etiket"};
    kit.app.SetService<print::Printer>(std::make_unique<print::RecordingPrinter>(installed));
    program::Values(kit.app).printers = {};
    int lists = 0;
    for (const auto& row : shell::ProgramScreens()) {
        if (!row.load || row.name == std::string_view("Form8")) continue;
        ASSERT_NE(program::ScreenRegistry::Of(kit.app).Load(kit.app, row.name), nullptr)
            << row.name;
        kit.Advance(300);
        // A screen that closed itself while it loaded shows no list.
        const forms::Form* form = kit.app.FindForm(row.name);
        if (!form) continue;
        for (const forms::Control* c : form->Controls()) {
            const auto* list = dynamic_cast<const forms::ComboBox*>(c);
            if (!list) continue;
            std::set<std::string> items;
            for (int i = 0; i < list->ListCount(); ++i) items.insert(list->List(i));
            if (items != std::set<std::string>(installed.begin(), installed.end())) continue;
            ++lists;
            EXPECT_EQ(list->Text(), "VARSAYILAN") << row.name << "." << list->DisplayName();
        }
        if (forms::Form* still = kit.app.FindForm(row.name)) still->Unload();
        kit.Advance(300);
    }
    // The print dialog's three, both invoice screens, three letterhead and three label screens.
    EXPECT_EQ(lists, 11);
}

// The first record prints: one copy of the service form, a label with every row one under the
// other and the record's barcode; the first invoice keeps its line; a part label prints.
TEST_F(NewInstallationFile, TheFirstFormLabelInvoiceLineAndPartLabelPrint) {
    folder.Exec(
        "INSERT INTO Kayit (Durumu, gseveservis, Teslimalan, sonis, gelsay, Geltar, Gelsaat, "
        "Gelyer, adsoy, Ceptel, kategori, Marka, Model, SeriNo, Sikayet, garantibilgi, "
        "Teknisyen, partop, iscilik, nakliye, artespit, iskonto, kdv, toplam, odenen, kalan, "
        "ustsertop) VALUES ('TEKNİK SERVİSTE', 0, 'AHMET', 'AHMET', 1, '2024-03-14', '09:00', "
        "'MÜŞTERİ', 'ALİ VELİ', '5321234567', 'TELEVİZYON', 'VESTAL', 'A100', 'SN1', "
        "'GÖRÜNTÜ YOK', 'NG', '', 0, 0, 0, 0, 0, 0, 150, 0, 150, 0);");
    record::OpenRecordScreen(kit.app, program::RecordNumber(1), "13");
    kit.app.ProcessPending();
    kit.Advance(5);
    auto* record = kit.app.IfLoaded<record::Form7>();
    ASSERT_NE(record, nullptr);
    kit.Click(record->Command30);
    auto& dialog = kit.app.Screen<frmformyaz>();
    kit.Advance(100);

    kit.Click(dialog.Command2);
    kit.Click(dialog.Command1);
    EXPECT_EQ(kit.PendingMessages(), 0u) << kit.PopMessage()->text;
    const auto& documents = printer->Documents();
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(documents[0].sheets.size(), 1u);  // the form: one copy
    std::vector<const PrintItem*> rows;
    for (const PrintItem& item : documents[1].sheets.at(0).items)
        if (item.kind == PrintItem::Kind::Text && !item.text.empty()) rows.push_back(&item);
    std::vector<std::string> texts;
    for (const PrintItem* row : rows) texts.push_back(row->text);
    EXPECT_EQ(texts,
              (std::vector<std::string>{"FİRMA - SERVİS ADI", "MÜŞTERİ", "ALİ VELİ",
                                        "0 532 123 45 67 (Gsm)", "14.03.2024", "VESTAL A100", "SN1",
                                        "GARANTİSİZ", "GÖRÜNTÜ YOK", "150,00  TL", "00001"}));
    // The rows stand 3 mm apart, more than a line of their font: none runs into the next; the
    // record number under the bars comes last, below them all.
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_GE(rows[i]->y1 - rows[i - 1]->y1, printer->TextHeight("")) << rows[i]->text;

    ASSERT_TRUE(kit.Choose(main->mnfatyaz));
    auto& invoice = kit.app.Screen<invoice_print::faturafrm2>();
    kit.Advance(250);
    invoice.PostLine({"FSTR_EKLE", "", "X1", "Deneme satırı", "1", "100"});
    kit.Advance(250);
    kit.Advance(250);
    EXPECT_EQ(invoice.Grid1.Rows(), 2);
    EXPECT_EQ(kit.PendingMessages(), 0u);

    ASSERT_TRUE(kit.Choose(main->mnparetktyaz));
    auto& parts = kit.app.Screen<stock::frm_par_bar_yaz>();
    parts.Text1.SetText("P-1");
    parts.Text3.SetText("ADAPTÖR");
    kit.Click(parts.Command4);
    EXPECT_EQ(kit.PendingMessages(), 0u);
    ASSERT_EQ(documents.size(), 3u);
    std::vector<std::string> partTexts;
    for (const PrintItem& item : documents[2].sheets.at(0).items)
        if (item.kind == PrintItem::Kind::Text && !item.text.empty())
            partTexts.push_back(item.text);
    EXPECT_EQ(partTexts, (std::vector<std::string>{"FİRMA - SERVİS ADI", "P-1", "ADAPTÖR", "P-1"}));

    // A letterhead element placed on the new file's layout comes out in the layout's size.
    ASSERT_TRUE(kit.Choose(main->antserform2));
    auto& letterhead = kit.app.Screen<letterhead::asfayar2>();
    letterhead.Combo1.SetText("KavorinPDF");
    letterhead.txtyan[8].SetText("1000");
    letterhead.txtust[8].SetText("2000");
    kit.Click(letterhead.Command1);
    EXPECT_EQ(kit.PendingMessages(), 0u);
    ASSERT_EQ(documents.size(), 4u);
    const auto& brand = documents[3].sheets.at(0).items.at(0);
    EXPECT_EQ(brand.text, "NORVEL");
    EXPECT_EQ(brand.font.size, 8);
}

}  // namespace
}  // namespace kavorin::service_print
