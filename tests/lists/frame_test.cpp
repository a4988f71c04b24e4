// The frame every device list shares, seen through the devices-in-service list: opening from the
// main screen, the timed query and its texts, filters, brand and model, the record screen, the
// export, a failed query and closing.

#include <fstream>
#include <sstream>

#include "lists/Form13.h"
#include "lists_support.h"
#include "platform/excel/ExcelService.h"
#include "platform/shell/Shell.h"

namespace kavorin::lists::testing {
namespace {

// The list's query prefix, with no row cap. Column 0 is gseveservis and column 1 the record
// number; each expected query adds its conditions and order to this prefix.
constexpr const char* kHead =
    "SELECT gseveservis,Kayitno,adsoy,Gelyer,Geltar,Kategori,Marka,Model,SeriNo,Durumu,Teknisyen,"
    "Toplam FROM Kayit WHERE ";

// Opens Form13 through the main screen's Command5. The list queries 250 ms after a change.
class FrameTest : public ListsTest {
  protected:
    Form13& Open() {
        Form13& f = OpenFrom<Form13>("Command5");
        // One full interval, so the first query has run.
        kit.Advance(250);
        return f;
    }
    // Chooses an entry and lets the query run.
    void Choose(forms::ComboBox& list, std::string_view entry) {
        // Select fails for an entry that is not in the list, and this expectation reports it.
        EXPECT_TRUE(kit.Select(list, entry)) << entry;
        kit.Advance(250);
    }
};

TEST_F(FrameTest, OpensFromTheMainScreenAndQueriesOneIntervalLater) {
    // Five records. The completed one must be left out, and the rest come back in ascending
    // arrival order: early, deliver, onSite, late.
    const int late = AddRecord("Geltar='2024-03-05', adsoy='GEÇ GELEN'");
    const int early = AddRecord("Geltar='2024-03-01', toplam=106.2");
    AddRecord("Durumu='TAMAMLANDI', Geltar='2024-02-01'");
    const int onSite = AddRecord("Durumu='DIŞ SERVİS YAPILACAK', Geltar='2024-03-03'");
    const int deliver = AddRecord("Durumu='TESLİM EDİLECEK', Geltar='2024-03-02'");

    shell::Form8& main = Main();
    Form13& f = OpenFrom<Form13>("Command5");
    EXPECT_TRUE(f.Visible());
    EXPECT_FALSE(main.Visible());
    EXPECT_EQ(f.Caption(), kit.app.Globals().gAppTitle);
    // frmkont holds "frmkont" while a query waits, and is emptied once the query has run.
    EXPECT_EQ(f.frmkont.Text(), "frmkont");
    EXPECT_EQ(f.Label55.Caption(), "SERVİSTEKİ CİHAZLAR");
    EXPECT_EQ(f.Label66.Caption(), "Toplam 0 Kayıt Bulundu");
    EXPECT_EQ(f.Grid1.Rows(), 1);
    EXPECT_EQ(f.Grid1.TextMatrix(0, 1), "KAYIT NO");
    EXPECT_EQ(f.Grid1.ToolTipText(), "  DETAYLI KAYIT BİLGİSİ İÇİN İLGİLİ SATIRA ÇİFT TIKLAYIN  ");
    for (forms::ComboBox* list :
         {&f.Combo1, &f.Combo2, &f.Combo3, &f.Combo4, &f.Combo5, &f.Combo6, &f.Combo7, &f.Combo8})
        EXPECT_EQ(list->Text(), "HEPSİ") << list->Name();
    // Dealers come from the musteri table with "MÜŞTERİ" added, sorted, after "HEPSİ".
    EXPECT_EQ(Entries(f.Combo2),
              (std::vector<std::string>{"HEPSİ", "AKSU TİCARET", "MÜŞTERİ", "YILDIZ ELEKTRONİK"}));
    EXPECT_EQ(Entries(f.Combo7),
              (std::vector<std::string>{"HEPSİ", "GARANTİLİ CİHAZ", "GARANTİSİZ CİHAZ",
                                        "SERVİS GARANTİLİ"}));
    EXPECT_EQ(f.Combo5.ListCount(), 11);  // "HEPSİ", eight fixed, one user-defined, the last
    EXPECT_EQ(Entries(f.Combo6), std::vector<std::string>{"HEPSİ"});

    // At 249 ms the grid is still only the header row; the query runs at 250.
    kit.Advance(249);
    EXPECT_EQ(f.Grid1.Rows(), 1);
    kit.Advance(1);
    EXPECT_EQ(f.Data5.RecordSource(),
              std::string(kHead) + "Durumu <> 'TAMAMLANDI' ORDER BY Geltar;");
    EXPECT_EQ(Numbers(f.Grid1),
              (std::vector<std::string>{std::to_string(early), std::to_string(deliver),
                                        std::to_string(onSite), std::to_string(late)}));
    // Column 0 is the 0 of gseveservis. The date reads day.month.year, and the total 106.2 shows
    // with a decimal comma.
    EXPECT_EQ(Row(f.Grid1, 1),
              (std::vector<std::string>{"0", std::to_string(early), "ALİ VELİ", "MÜŞTERİ",
                                        "01.03.2024", "TELEVİZYON", "ARÇELİK", "A100", "SN1",
                                        "TEKNİK SERVİSTE", "AHMET", "106,2"}));
    EXPECT_EQ(Row(f.Grid1, 0),
              (std::vector<std::string>{"", "KAYIT NO", "MÜŞTERİ ADI", "GELDİĞİ YER",
                                        "GELİŞ TARİHİ", "CİHAZ TÜRÜ", "MARKA", "MODEL", "SERİ NO",
                                        "SERVİSTEKİ DURUMU", "TEKNİSYEN", "TOPLAM"}));
    // Columns 0, 3 (GELDİĞİ YER) and 10 (TEKNİSYEN) are hidden with width 0.
    const int widths[] = {0, 1000, 2800, 0, 1400, 2050, 1800, 2000, 2000, 2200, 0, 1000};
    for (int c = 0; c < 12; ++c) EXPECT_EQ(f.Grid1.ColWidth(c), widths[c]) << c;
    for (int c : {1, 4, 11}) EXPECT_EQ(f.Grid1.ColAlignment(c), forms::flexAlignCenterCenter);
    // The title gains the chosen status, or "HEPSİ" when no status is chosen.
    EXPECT_EQ(f.Label55.Caption(), "SERVİSTEKİ CİHAZLAR - HEPSİ");
    EXPECT_EQ(f.Label66.Caption(), "Toplam 4 Kayıt Bulundu");
    EXPECT_EQ(f.frmkont.Text(), "");
    // The timer stops after one run.
    EXPECT_FALSE(f.Timer1.Enabled());
}

TEST_F(FrameTest, EveryFilterJoinsTheQueryInItsOrder) {
    // Only this record meets all eight filters. Each of the next two records lacks either the
    // garantibilgi code or the Gonyer value.
    const int match = AddRecord(
        "Durumu='PARÇA BEKLİYOR', Gelyer='YILDIZ ELEKTRONİK', garantibilgi='SG', "
        "Gonyer='MERKEZ SERVİS'");
    AddRecord("Durumu='PARÇA BEKLİYOR', Gelyer='YILDIZ ELEKTRONİK', garantibilgi='SG'");
    AddRecord("Durumu='PARÇA BEKLİYOR', Gelyer='YILDIZ ELEKTRONİK', Gonyer='MERKEZ SERVİS'");
    Form13& f = Open();
    kit.Select(f.Combo5, "PARÇA BEKLİYOR");
    kit.Select(f.Combo2, "YILDIZ ELEKTRONİK");
    kit.Select(f.Combo3, "ARÇELİK");
    kit.Select(f.Combo6, "A100");
    kit.Select(f.Combo1, "AHMET");
    kit.Select(f.Combo4, "TELEVİZYON");
    kit.Select(f.Combo7, "SERVİS GARANTİLİ");
    kit.Select(f.Combo8, "MERKEZ SERVİS");
    kit.Advance(250);
    // Combo5, 2, 3, 6, 1, 4, 7 and 8 add conditions on status, dealer, brand, model, technician,
    // category, garantibilgi and Gonyer, in that order. "SERVİS GARANTİLİ" becomes the code SG.
    EXPECT_EQ(f.Data5.RecordSource(),
              std::string(kHead) +
                  "Durumu ='PARÇA BEKLİYOR' AND Gelyer='YILDIZ ELEKTRONİK' AND Marka='ARÇELİK' "
                  "AND Model ='A100' AND Teknisyen='AHMET' AND kategori='TELEVİZYON' AND "
                  "garantibilgi = 'SG' AND Gonyer='MERKEZ SERVİS' ORDER BY Geltar;");
    EXPECT_EQ(Numbers(f.Grid1), std::vector<std::string>{std::to_string(match)});
    EXPECT_EQ(f.Label55.Caption(), "SERVİSTEKİ CİHAZLAR - PARÇA BEKLİYOR");

    // The warranty entries by position; back at "HEPSİ" no condition.
    for (auto [entry, code] : {std::pair{"GARANTİLİ CİHAZ", "YG"}, {"GARANTİSİZ CİHAZ", "NG"}}) {
        Choose(f.Combo7, entry);
        EXPECT_NE(f.Data5.RecordSource().find(std::string("garantibilgi = '") + code + "'"),
                  std::string::npos);
    }
    Choose(f.Combo7, "HEPSİ");
    EXPECT_EQ(f.Data5.RecordSource().find("garantibilgi"), std::string::npos);
}

TEST_F(FrameTest, AChoiceEmptiesTheGridAndChangesWithinTheIntervalRunOneQuery) {
    AddRecord();
    const int waiting = AddRecord("Durumu='PARÇA BEKLİYOR'");
    Form13& f = Open();
    // The header plus the two records.
    ASSERT_EQ(f.Grid1.Rows(), 3);
    kit.Select(f.Combo5, "PARÇA BEKLİYOR");
    // A choice empties the grid and starts the timer.
    EXPECT_EQ(f.Grid1.Rows(), 1);
    EXPECT_TRUE(f.Timer1.Enabled());
    kit.Advance(200);
    kit.Select(f.Combo4, "TELEVİZYON");  // within the interval: the same wait goes on
    // 250 ms after the first choice, a single query carries both filters.
    kit.Advance(50);
    EXPECT_FALSE(f.Timer1.Enabled());
    EXPECT_EQ(Numbers(f.Grid1), std::vector<std::string>{std::to_string(waiting)});
    EXPECT_NE(f.Data5.RecordSource().find("AND kategori='TELEVİZYON'"), std::string::npos);
    // Column 9 holds the status.
    EXPECT_EQ(f.Grid1.TextMatrix(1, 9), "PARÇA BEKLİYOR");
}

TEST_F(FrameTest, TheModelFilterFollowsTheBrand) {
    AddRecord("Model='ZETA'");
    const int a100 = AddRecord();
    Form13& f = Open();
    // Choosing a brand refills Combo6 from the Model table with that brand's models.
    Choose(f.Combo3, "ARÇELİK");
    // Sorted, "HEPSİ" in its alphabetical place, and chosen.
    EXPECT_EQ(Entries(f.Combo6), (std::vector<std::string>{"A100", "HEPSİ", "ZETA"}));
    EXPECT_EQ(f.Combo6.Text(), "HEPSİ");
    // Both records are ARÇELİK, so the brand filter alone keeps both.
    EXPECT_EQ(f.Grid1.Rows(), 3);
    EXPECT_NE(f.Data5.RecordSource().find("AND Marka='ARÇELİK' ORDER"), std::string::npos);
    Choose(f.Combo6, "A100");
    EXPECT_EQ(Numbers(f.Grid1), std::vector<std::string>{std::to_string(a100)});
    // VESTEL's only model is V1.
    Choose(f.Combo3, "VESTEL");
    EXPECT_EQ(Entries(f.Combo6), (std::vector<std::string>{"HEPSİ", "V1"}));
    Choose(f.Combo3, "HEPSİ");
    // With every brand allowed, Combo6 holds only "HEPSİ".
    EXPECT_EQ(Entries(f.Combo6), std::vector<std::string>{"HEPSİ"});
    EXPECT_EQ(f.Grid1.Rows(), 3);
}

TEST_F(FrameTest, AQuotedValueStaysAValue) {
    // A dealer whose name holds an apostrophe, stored with SQL's doubled quote.
    folder.Exec("INSERT INTO musteri (mstrkod, mstrunvan) VALUES ('S','O''NEİL');");
    const int quoted = AddRecord("Gelyer='O''NEİL'");
    AddRecord();
    Form13& f = Open();
    Choose(f.Combo2, "O'NEİL");
    // The quote is doubled again in the query, so it stays part of the value.
    EXPECT_NE(f.Data5.RecordSource().find("Gelyer='O''NEİL'"), std::string::npos);
    EXPECT_EQ(Numbers(f.Grid1), std::vector<std::string>{std::to_string(quoted)});
}

TEST_F(FrameTest, ADoubleClickOpensTheRecordAndASaveQueriesAgain) {
    AddRecord();
    const int second = AddRecord("Geltar='2024-03-02'");
    Form13& f = Open();
    // Row 2 is second, the later arrival.
    kit.ClickCell(f.Grid1, 2, 2);
    kit.DblClickCell(f.Grid1, 2, 2);
    kit.Advance(5);
    auto* record = kit.app.IfLoaded<record::Form7>();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Text12.Text(), std::to_string(second));
    // This list passes its number, 13, where the device search passes 9.
    EXPECT_EQ(record->Text9.Text(), "13");
    EXPECT_FALSE(f.Visible());

    // Closed without a save: shown with the same rows, no new query.
    kit.Click(record->Command2);
    EXPECT_TRUE(f.Visible());
    // No timer and the same three rows: closing without a save does not query.
    EXPECT_FALSE(f.Timer1.Enabled());
    EXPECT_EQ(f.Grid1.Rows(), 3);

    // Saved with another status: the list queries again, its filters unchanged.
    Choose(f.Combo4, "TELEVİZYON");
    kit.DblClickCell(f.Grid1, 1, 1);
    kit.Advance(5);
    record = kit.app.IfLoaded<record::Form7>();
    ASSERT_TRUE(record);
    // Saving a new status with Command1 closes the record, shows the list again and starts its
    // timer.
    kit.Select(record->Combo8, "PARÇA BEKLİYOR");
    kit.Click(record->Command1);
    EXPECT_FALSE(kit.app.IsLoaded<record::Form7>());
    EXPECT_TRUE(f.Visible());
    EXPECT_TRUE(f.Timer1.Enabled());
    kit.Advance(250);
    // The record stays listed, since only completed records are left out, and row 1 shows its new
    // status.
    EXPECT_EQ(f.Grid1.TextMatrix(1, 9), "PARÇA BEKLİYOR");
    EXPECT_EQ(f.Combo4.Text(), "TELEVİZYON");
}

TEST_F(FrameTest, AnEmptyListOpensNothing) {
    Form13& f = Open();
    EXPECT_EQ(f.Label66.Caption(), "Toplam 0 Kayıt Bulundu");
    EXPECT_EQ(f.Grid1.Rows(), 1);
    // Row 0 is the header, so there is nothing to open.
    kit.DblClickCell(f.Grid1, 0, 1);
    EXPECT_FALSE(kit.app.IsLoaded<record::Form7>());
}

TEST_F(FrameTest, AFailedQueryEndsIdleAtTheHeaderRowAndIsNotRetried) {
    AddRecord();
    Form13& f = Open();
    ASSERT_EQ(f.Grid1.Rows(), 2);
    // With the table renamed, the next query fails.
    folder.Exec("ALTER TABLE Kayit RENAME TO Kayit_eski;");
    kit.Select(f.Combo4, "TELEVİZYON");
    kit.Advance(250);
    // The grid keeps only its header row and texts. The timer is off, so nothing is retried, and
    // the count label reports the failure.
    EXPECT_EQ(f.Grid1.Rows(), 1);
    EXPECT_EQ(f.Grid1.TextMatrix(0, 1), "KAYIT NO");
    EXPECT_EQ(f.frmkont.Text(), "");
    EXPECT_FALSE(f.Timer1.Enabled());
    EXPECT_EQ(f.Label66.Caption(), "Sorgu Yapılamadı - Kayıtlar Okunamadı");
    folder.Exec("ALTER TABLE Kayit_eski RENAME TO Kayit;");
}

TEST_F(FrameTest, TheExportWritesEveryColumnButTheFirst) {
    AddRecord("Gelyer='YILDIZ ELEKTRONİK'");
    // Recording fakes of the shell and Excel services are installed before the list opens, so they
    // capture the files the export opens and saves.
    auto shellOwned = std::make_unique<shell::RecordingShell>();
    auto& shellFake = *shellOwned;
    kit.app.SetService<shell::ShellService>(std::move(shellOwned));
    auto excelOwned = std::make_unique<excel::RecordingExcel>();
    auto& excelFake = *excelOwned;
    kit.app.SetService<excel::ExcelService>(std::move(excelOwned));
    Form13& f = Open();

    // Option 10 off: a CSV file.
    kit.Click(f.Command20);
    ASSERT_EQ(shellFake.Opened().size(), 1u);
    std::ifstream in(shellFake.Opened()[0]);
    std::string header, row;
    // std::getline leaves the \r of each CRLF line ending, which is why the header ends in it.
    std::getline(in, header);
    std::getline(in, row);
    EXPECT_EQ(header,
              "KAYIT NO;MÜŞTERİ ADI;GELDİĞİ YER;GELİŞ TARİHİ;CİHAZ TÜRÜ;MARKA;MODEL;SERİ NO;"
              "SERVİSTEKİ DURUMU;TEKNİSYEN;TOPLAM\r");
    // The row starts with the record number. The hidden dealer column is written too, while column
    // 0 is not.
    EXPECT_EQ(row.substr(0, row.find(";ALİ")), f.Grid1.TextMatrix(1, 1));
    EXPECT_NE(row.find(";YILDIZ ELEKTRONİK;"), std::string::npos);
    // The mouse pointer is back to default after writing.
    EXPECT_EQ(f.MousePointer(), forms::MousePointer::Default);
    // It says where the file went; and when the desktop cannot open it, that too.
    const auto told = kit.PopMessage();
    ASSERT_TRUE(told);
    EXPECT_EQ(told->text, "DOSYA KAYDEDİLDİ :\n\n" + shellFake.Opened()[0]);
    EXPECT_EQ(told->icon, forms::MsgIcon::Information);
    // From here on, the fake shell fails its opens with kNoAssociation and this description.
    shellFake.SetResult(Failure{shell::kNoAssociation, "Bu dosyayı açacak bir program bulunamadı"});
    kit.Advance(0);  // the first export's turn comes back
    kit.Click(f.Command20);
    ASSERT_EQ(shellFake.Opened().size(), 2u);
    const auto warned = kit.PopMessage();
    ASSERT_TRUE(warned);
    // The file is still saved, and the message adds the shell's description of the failure.
    EXPECT_EQ(warned->text, "DOSYA KAYDEDİLDİ, ANCAK AÇILAMADI..\n\n" + shellFake.Opened()[1] +
                                "\n\nAçıklama : Bu dosyayı açacak bir program bulunamadı");
    EXPECT_EQ(warned->title, "DOSYA AÇMA HATASI");
    EXPECT_EQ(warned->icon, forms::MsgIcon::Exclamation);

    // Option 10 on: a workbook, hidden columns included.
    folder.Exec("UPDATE tblgeneltan SET gentan='1000000001' WHERE genkod='92';");
    program::Values(kit.app).optionFlags = "1000000001";
    kit.Advance(0);
    kit.Click(f.Command20);
    ASSERT_EQ(excelFake.Saved().size(), 1u);
    // Sheet 1 has headers in row 1 from column 1, including the hidden GELDİĞİ YER, and nothing in
    // column 12. So grid column 0 is left out, and every other column is written.
    const excel::Worksheet& sheet = excelFake.Saved()[0].second.Sheet(1);
    EXPECT_EQ(sheet.CellAt(1, 1)->text, "KAYIT NO");
    EXPECT_EQ(sheet.CellAt(1, 3)->text, "GELDİĞİ YER");
    EXPECT_EQ(sheet.CellAt(1, 11)->text, "TOPLAM");
    EXPECT_EQ(sheet.CellAt(2, 3)->text, "YILDIZ ELEKTRONİK");
    EXPECT_EQ(sheet.CellAt(1, 12), nullptr);
    EXPECT_EQ(kit.PopMessage()->text,
              "DOSYA KAYDEDİLDİ :\n\n" + excelFake.Saved()[0].first.string());
}

TEST_F(FrameTest, ClosingShowsTheMainScreenAndDropsAPendingQuery) {
    Form13& f = Open();
    shell::Form8& main = Main();
    kit.Select(f.Combo4, "TELEVİZYON");
    // Command2 closes the list while its query is still waiting.
    kit.Click(f.Command2);
    EXPECT_FALSE(kit.app.IsLoaded<Form13>());
    EXPECT_TRUE(main.Visible());
    // Time passes with the dropped query; nothing reaches the unloaded list.
    kit.Advance(500);
    // Opened again: built afresh, every filter at "HEPSİ".
    Form13& g = OpenFrom<Form13>("Command19");
    EXPECT_EQ(g.Combo4.Text(), "HEPSİ");
}

TEST_F(FrameTest, TheWheelScrollsTheGridUnderThePointer) {
    // 60 records; with the header the grid has 61 rows.
    for (int i = 0; i < 60; ++i) AddRecord();
    Form13& f = Open();
    const forms::Rect grid = f.Grid1.BoundsInForm();
    // One downward notch (-120) over the grid scrolls it down from row 1.
    f.MouseWheel(0, -120, grid.left + 100, grid.top + 400);
    EXPECT_EQ(f.Grid1.TopRow(), 4);  // 3 rows a notch from 50 rows on
    const forms::Rect filter = f.Combo4.BoundsInForm();
    // Over a filter list the wheel leaves the grid alone.
    f.MouseWheel(0, -120, filter.left + 10, filter.top + 10);
    EXPECT_EQ(f.Grid1.TopRow(), 4);
    f.MouseWheel(0, 120, grid.left + 100, grid.top + 400);
    // One upward notch scrolls back to row 1.
    EXPECT_EQ(f.Grid1.TopRow(), 1);
}

}  // namespace
}  // namespace kavorin::lists::testing
