// The on-site service list: modes, scope and dates with their corrections, filters, titles, the
// name search, the record screen beside it, and the work sheet.

#include <fstream>

#include "lists/Form146.h"
#include "lists/WorkSheet.h"
#include "lists_support.h"
#include "platform/excel/ExcelService.h"

namespace kavorin::lists::testing {
namespace {

// The column list and the fixed on-site condition; `Query` puts it between "SELECT " and `kOrder`,
// so each expected record source is written from its extra conditions alone, and each of them
// starts with " AND".
constexpr const char* kFields =
    "gseveservis,Kayitno,Geltar,adsoy,Adres,Evtel,Ceptel,istel,Kategori,Marka,Model,SeriNo,"
    "dsrvtarih,dsrvsaat,Sikayet,dsrvbolge,Teknisyen,Durumu FROM Kayit WHERE gseveservis = True";
// Region comes first and date second, so a KUZEY job comes before both MERKEZ jobs, and within
// MERKEZ the 12 March job comes before the 20 March one.
constexpr const char* kOrder = " ORDER BY dsrvbolge,dsrvtarih ASC;";

// Every date in these tests falls in 2024, and the form opens with both date pickers on 15 March,
// the same day `AddJob` gives its jobs by default.
forms::DateTime Day(int month, int day) {
    return forms::DateTime::Date(2024, month, day);
}

class OnSiteTest : public ListsTest {
  protected:
    // An on-site job, its defaults changed by `set` (in an UPDATE of its own: one statement
    // may not set a column twice).
    int AddJob(const std::string& set) {
        // The `set` text goes into the SQL as it is, so callers must write quoted SQL literals or
        // NULL. The record number comes back from `AddRecord`.
        const int no = AddRecord(
            "gseveservis=1, Durumu='DIŞ SERVİS YAPILACAK', dsrvtarih='2024-03-15', "
            "dsrvsaat='14:00', Adres='ÇARŞI CAD. 5'");
        folder.Exec("UPDATE Kayit SET " + set + " WHERE Kayitno = " + std::to_string(no) + ";");
        return no;
    }
    Form146& Open() {
        // A wait of 500 ms lets Timer1 fire, so the first query's rows are in the grid when the
        // caller gets the form; the first test shows that nothing is read at 499 ms.
        Form146& f = OpenFrom<Form146>("Command10");
        kit.Advance(500);
        return f;
    }
    std::string Query(const std::string& conditions) const {
        return std::string("SELECT ") + kFields + conditions + kOrder;
    }
};

// Only the three on-site jobs in the waiting status are listed. The completed job, the job waiting
// for parts and the record without gseveservis are all left out.
TEST_F(OnSiteTest, OpensWaitingOnEveryDateAndListsByRegionThenDate) {
    const int north = AddJob("dsrvbolge='KUZEY', dsrvtarih='2024-03-10'");
    const int centreLate = AddJob("dsrvbolge='MERKEZ', dsrvtarih='2024-03-20'");
    const int centre = AddJob("dsrvbolge='MERKEZ', dsrvtarih='2024-03-12'");
    AddJob("Durumu='TAMAMLANDI'");
    AddJob("Durumu='PARÇA BEKLİYOR'");
    AddRecord("Durumu='DIŞ SERVİS YAPILACAK'");  // not an on-site record

    shell::Form8& main = Main();
    // The form is opened directly, not through `Open`, so that its state before the timer fires
    // can be checked.
    Form146& f = OpenFrom<Form146>("Command10");
    EXPECT_FALSE(main.Visible());
    EXPECT_TRUE(f.Option1.Value());
    EXPECT_TRUE(f.Option3.Value());
    EXPECT_TRUE(f.Command21.Enabled());
    EXPECT_EQ(f.DT1.Value(), Day(3, 15));
    EXPECT_EQ(f.DT2.Value(), Day(3, 15));
    EXPECT_EQ(f.Label55.Caption(), "BEKLEYEN DIŞ SERVİSLER");
    EXPECT_EQ(f.Grid1.TextMatrix(0, 14), "ŞİKAYETİ - ARIZA BİLGİSİ");
    kit.Advance(499);
    EXPECT_TRUE(f.Timer1.Enabled());
    kit.Advance(1);
    // Once the timer fires, the waiting query runs with no date condition and the title gains "-
    // HEPSİ".
    EXPECT_EQ(f.Data5.RecordSource(), Query(" AND Durumu = 'DIŞ SERVİS YAPILACAK'"));
    EXPECT_EQ(Numbers(f.Grid1),
              (std::vector<std::string>{std::to_string(north), std::to_string(centre),
                                        std::to_string(centreLate)}));
    EXPECT_EQ(f.Label55.Caption(), "BEKLEYEN DIŞ SERVİSLER - HEPSİ");
    EXPECT_EQ(f.Label66.Caption(), "Toplam 3 Kayıt Bulundu");
    EXPECT_EQ(f.Grid1.TextMatrix(0, 2), "KAYIT TARİHİ ");
    // Row 1 is the KUZEY job: its dsrvtarih shows as dd.mm.yyyy in column 12 and its time in
    // column 13.
    EXPECT_EQ(f.Grid1.TextMatrix(1, 12), "10.03.2024");
    EXPECT_EQ(f.Grid1.TextMatrix(1, 13), "14:00");
    for (int c : {1, 12, 13, 15, 16})
        EXPECT_EQ(f.Grid1.ColAlignment(c), forms::flexAlignCenterCenter);

    // The record screen opens beside the list, which stays shown.
    kit.DblClickCell(f.Grid1, 2, 1);
    // The record screen opens a few milliseconds after the double click. Text9 receives the list's
    // own number, "146", and Text12 the number of the row's record; row 2 holds the 12 March
    // MERKEZ job.
    kit.Advance(5);
    auto* record = kit.app.IfLoaded<record::Form7>();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Text9.Text(), "146");
    EXPECT_EQ(record->Text12.Text(), std::to_string(centre));
    EXPECT_TRUE(f.Visible());
}

TEST_F(OnSiteTest, TheMenuEntryOpensTheList) {
    shell::Form8& main = Main();
    // The menu entry is looked up by its control name; if the control is not a `forms::Menu`,
    // `dynamic_cast` gives null and the assertion stops the test.
    auto* entry = dynamic_cast<forms::Menu*>(main.FindControl("dserrap"));
    ASSERT_TRUE(entry);
    kit.Choose(*entry);
    EXPECT_TRUE(kit.app.IsLoaded<Form146>());
    EXPECT_FALSE(main.Visible());
}

TEST_F(OnSiteTest, FiltersAndTheDateRangeJoinTheQuery) {
    const int match = AddJob("dsrvbolge='MERKEZ', dsrvtarih='2024-03-14'");
    AddJob("dsrvbolge='MERKEZ', dsrvtarih='2024-03-18'");
    Form146& f = Open();
    // Option4 makes the waiting mode use the date pickers, which is why the date conditions appear
    // in the query.
    kit.Click(f.Option4);
    f.DT1.UserSetValue(Day(3, 12));
    f.DT2.UserSetValue(Day(3, 16));
    kit.Select(f.Combo5, "MERKEZ");
    kit.Select(f.Combo4, "TELEVİZYON");
    kit.Select(f.Combo6, "AHMET");
    // The conditions are joined in a fixed order whatever order the boxes were set in: the dates
    // as Jet #m/d/yyyy# literals, then region, category and technician. Only the 14 March MERKEZ
    // job falls inside 12 to 16 March.
    kit.Advance(500);
    EXPECT_EQ(f.Data5.RecordSource(),
              Query(" AND Durumu = 'DIŞ SERVİS YAPILACAK' AND dsrvtarih >= #3/12/2024# AND "
                    "dsrvtarih <= #3/16/2024# AND dsrvbolge='MERKEZ' AND Kategori='TELEVİZYON' AND "
                    "Teknisyen='AHMET'"));
    EXPECT_EQ(Numbers(f.Grid1), std::vector<std::string>{std::to_string(match)});
    EXPECT_EQ(f.Label55.Caption(), "BEKLEYEN DIŞ SERVİSLER - 12.03.2024 / 16.03.2024");

    // The waiting mode has no cap; a last day before the first is left inverted: nothing found.
    f.DT2.UserSetValue(Day(4, 30));
    EXPECT_EQ(f.DT1.Value(), Day(3, 12));
    f.DT2.UserSetValue(Day(3, 1));
    EXPECT_EQ(f.DT1.Value(), Day(3, 12));
    kit.Advance(500);
    // One row is the heading row alone: 12 March to 1 March matches nothing.
    EXPECT_EQ(f.Grid1.Rows(), 1);
    // A first day after the last pulls the last along.
    f.DT1.UserSetValue(Day(3, 14));
    EXPECT_EQ(f.DT2.Value(), Day(3, 14));
}

TEST_F(OnSiteTest, TheFinishedModeListsCompletedJobsInARangeOfTenDays) {
    const int done = AddJob("Durumu='TAMAMLANDI'");
    AddJob("Durumu='TAMAMLANDI', dsrvtarih='2024-03-14'");
    Form146& f = Open();
    // The first day is moved off 15 March before the mode changes, so the check below shows that
    // the finished mode puts both dates back to 15 March.
    f.DT1.UserSetValue(Day(3, 1));
    kit.Click(f.Option2);
    EXPECT_EQ(f.DT1.Value(), Day(3, 15));
    EXPECT_EQ(f.DT2.Value(), Day(3, 15));
    EXPECT_FALSE(f.Option3.Value());
    EXPECT_FALSE(f.Option3.Enabled());
    EXPECT_TRUE(f.Option4.Value());
    // The work sheet button is off in this mode, and the grid is cleared to its heading until the
    // timer runs the new query.
    EXPECT_FALSE(f.Command21.Enabled());
    EXPECT_EQ(f.Grid1.Rows(), 1);
    kit.Advance(500);
    // The finished query always carries the date range, so the 14 March job is left out and only
    // `done` (15 March) is listed.
    EXPECT_EQ(f.Data5.RecordSource(),
              Query(" AND Durumu = 'TAMAMLANDI' AND dsrvtarih >= #3/15/2024# AND dsrvtarih <= "
                    "#3/15/2024#"));
    EXPECT_EQ(Numbers(f.Grid1), std::vector<std::string>{std::to_string(done)});
    EXPECT_EQ(f.Label55.Caption(), "BİTEN DIŞ SERVİSLER - 15.03.2024 / 15.03.2024");

    // The range never spans more than ten days.
    f.DT1.UserSetValue(Day(3, 1));
    EXPECT_EQ(f.DT2.Value(), Day(3, 11));
    f.DT2.UserSetValue(Day(3, 20));
    EXPECT_EQ(f.DT1.Value(), Day(3, 10));
    f.DT1.UserSetValue(Day(3, 5));
    EXPECT_EQ(f.DT2.Value(), Day(3, 15));

    // Back to waiting: everything again, the work sheet possible.
    kit.Click(f.Option1);
    EXPECT_TRUE(f.Option3.Value());
    EXPECT_TRUE(f.Option3.Enabled());
    EXPECT_TRUE(f.Command21.Enabled());
    EXPECT_EQ(f.DT1.Value(), Day(3, 15));
}

TEST_F(OnSiteTest, TheNameSearchFindsOnSiteRecordsByTheirNamesBeginning) {
    // `other` is on site but waiting for parts; the name search finds it anyway, so it does not
    // filter by the list's status. It does keep to on-site records (AYDIN SOY is left out) and to
    // names that begin with the text (MEHMET AY is left out).
    const int other = AddJob("adsoy='AYŞE KARA', Durumu='PARÇA BEKLİYOR'");
    const int waiting = AddJob("adsoy='AYHAN EK'");
    AddJob("adsoy='MEHMET AY'");
    AddRecord("adsoy='AYDIN SOY'");  // not on-site
    Form146& f = Open();
    kit.Type(f.Text1, "ay");
    // Typed text is turned to upper case in the box.
    EXPECT_EQ(f.Text1.Text(), "AY");
    EXPECT_EQ(f.Grid1.Rows(), 1);
    // The search runs 1000 ms after the last key, through Timer2; at 999 ms the grid is still
    // untouched.
    kit.Advance(999);
    EXPECT_EQ(f.Grid1.Rows(), 1);
    kit.Advance(1);
    // `waiting` was added after `other`, yet it is listed first: the newest record comes first.
    EXPECT_EQ(Numbers(f.Grid1),
              (std::vector<std::string>{std::to_string(waiting), std::to_string(other)}));
    EXPECT_EQ(f.Label66.Caption(), "Toplam 2 Kayıt Bulundu");
    EXPECT_EQ(f.Label55.Caption(), "BEKLEYEN DIŞ SERVİSLER - HEPSİ");
    EXPECT_FALSE(f.Timer2.Enabled());

    // Emptied: nothing runs, the count stays.
    f.Text1.SetText("");
    kit.Advance(1000);
    EXPECT_EQ(f.Grid1.Rows(), 1);
    EXPECT_EQ(f.Label66.Caption(), "Toplam 2 Kayıt Bulundu");

    // A pasted apostrophe is a letter of the name.
    f.Text1.SetText("O'NE");
    kit.Advance(1000);
    EXPECT_EQ(f.Grid1.Rows(), 1);

    // After a save on the record screen the list query's rows come back.
    f.Text1.SetText("AYHAN");
    kit.Advance(1000);
    kit.DblClickCell(f.Grid1, 1, 1);
    kit.Advance(5);
    auto* record = kit.app.IfLoaded<record::Form7>();
    ASSERT_TRUE(record);
    kit.Click(record->Command1);
    kit.Advance(500);
    EXPECT_EQ(f.Data5.RecordSource(), Query(" AND Durumu = 'DIŞ SERVİS YAPILACAK'"));
    EXPECT_EQ(f.Grid1.Rows(), 3);
}

TEST_F(OnSiteTest, TheNameSearchShowsTheLatest250) {
    // Three inserts of 100 each make 300 completed on-site records named ZEKİ.
    for (int i = 0; i < 3; ++i)
        folder.Exec(
            "INSERT INTO Kayit (gseveservis, Durumu, adsoy) SELECT 1, 'TAMAMLANDI', "
            "'ZEKİ' FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
            "WHERE i < 100) SELECT i FROM n) AS numbers;");
    Form146& f = Open();
    kit.Type(f.Text1, "Z");
    kit.Advance(1000);
    // 251 rows are the heading and 250 records. Newest first, that means records 300 down to 51,
    // and records 1 to 50 are dropped; this relies on the new folder numbering its records from 1.
    ASSERT_EQ(f.Grid1.Rows(), 251);
    EXPECT_EQ(f.Grid1.TextMatrix(1, 1), "300");
    EXPECT_EQ(f.Grid1.TextMatrix(250, 1), "51");
}

class WorkSheetTest : public OnSiteTest {
  protected:
    WorkSheetTest() {
        // The app owns the recording service; the fixture keeps only a raw pointer to read what it
        // recorded.
        auto owned = std::make_unique<excel::RecordingExcel>();
        excel = owned.get();
        kit.app.SetService<excel::ExcelService>(std::move(owned));
    }
    // Each saved entry pairs a path with its workbook. This reads sheet 1 of the last save, so it
    // may only be called after at least one save.
    const excel::Worksheet& Sheet() const { return excel->Saved().back().second.Sheet(1); }
    std::string Text(int row, int col) const {
        const excel::Cell* c = Sheet().CellAt(row, col);
        return c ? c->text : "<none>";
    }
    excel::RecordingExcel* excel = nullptr;
};

TEST_F(WorkSheetTest, WritesTheJobsUnderTheirHeading) {
    const int first = AddJob(
        "adsoy='ALİ VELİ', Evtel='2121234567', Ceptel='5321234567', istel='', Marka='VESTEL', "
        "Model='V1', Sikayet='SOĞUTMUYOR', dsrvbolge='KUZEY'");
    const int second = AddJob("Ceptel='5321234567', Evtel=NULL, istel=NULL, dsrvbolge='MERKEZ'");
    Form146& f = Open();
    // The desktop has no program for it: the one message says where it went and that too.
    excel->SetResult(Failure{shell::kNoAssociation, "Bu dosyayı açacak bir program bulunamadı"});
    kit.Click(f.Command21);
    ASSERT_EQ(excel->Saved().size(), 1u);
    const auto& path = excel->Saved()[0].first;
    // The name is made by the same rule that the WorkSheetName test checks, from the clock of the
    // test kit.
    EXPECT_EQ(path.filename().string(), "DIS SERVIS RAPORU - 153202410301.xlsx");
    EXPECT_EQ(path.parent_path().string(), kit.app.Globals().gReportsDir);
    // The path is noted in txtexcel, opened exactly once, and the mouse pointer is set back to its
    // default afterwards.
    EXPECT_EQ(f.txtexcel.Text(), path.string());
    EXPECT_EQ(excel->Opened(), std::vector<std::filesystem::path>{path});
    EXPECT_EQ(f.MousePointer(), forms::MousePointer::Default);
    // Only one message comes up. It gives the saved path and the reason the file could not be
    // opened.
    ASSERT_EQ(kit.PendingMessages(), 1u);
    EXPECT_EQ(kit.PopMessage()->text,
              "DOSYA KAYDEDİLDİ, ANCAK AÇILAMADI..\n\n" + path.string() +
                  "\n\nAçıklama : Bu dosyayı açacak bir program bulunamadı");

    // Row 1 is the heading: the region in column 1, the company line with the report title in
    // column 3, and the technician in column 7, each showing HEPSİ when nothing is chosen.
    EXPECT_EQ(Text(1, 1), "BÖLGE : HEPSİ");
    EXPECT_EQ(Text(1, 3), "ÖRNEK TEKNİK SERVİS - DIŞ SERVİS RAPORU");
    EXPECT_EQ(Text(1, 7), "TEKNİSYEN : HEPSİ");
    // The phone column joins each number as "0 ddd ddd dd dd " with a trailing space and skips an
    // empty istel. Brand and model are joined by a space, and so are date and time. The second
    // job's NULL Evtel leaves only a leading space before its mobile number.
    const std::vector<std::string> row3 = {
        std::to_string(first), "ALİ VELİ",  "0 212 123 45 67 0 532 123 45 67 ",
        "ÇARŞI CAD. 5",        "VESTEL V1", "SOĞUTMUYOR",
        "15.03.2024 14:00"};
    for (int c = 1; c <= 7; ++c) EXPECT_EQ(Text(3, c), row3[c - 1]) << c;
    EXPECT_EQ(Text(4, 1), std::to_string(second));
    EXPECT_EQ(Text(4, 3), " 0 532 123 45 67 ");
    // Only two jobs exist, so row 5 has no cell.
    EXPECT_EQ(Text(5, 1), "<none>");

    // A region and a technician chosen: their names alone.
    kit.Select(f.Combo5, "MERKEZ");
    kit.Select(f.Combo6, "AHMET");
    kit.Advance(500);
    kit.Click(f.Command21);
    EXPECT_EQ(Text(1, 1), "MERKEZ");
    EXPECT_EQ(Text(1, 7), "AHMET");
    EXPECT_EQ(Text(3, 1), std::to_string(second));
}

TEST_F(WorkSheetTest, AnEmptyListGivesTheHeadingAloneAndTheCompanyLineMayBeEmpty) {
    // Removing the settings row with genkod 122 leaves the company line empty, so the title begins
    // with " - ".
    folder.Exec("DELETE FROM tblgeneltan WHERE genkod='122';");
    Form146& f = Open();
    kit.Click(f.Command21);
    EXPECT_EQ(Text(1, 3), " - DIŞ SERVİS RAPORU");
    EXPECT_EQ(Text(3, 1), "<none>");
    // Row 2 holds the column headings even when there are no jobs.
    EXPECT_EQ(Text(2, 1), "KAYIT NO");
}

// The day, month, hour, minute and second without leading zeros, as every report's name is
// written; a name taken gets a number rather than overwriting the sheet before.
TEST(WorkSheetName, RunTogetherWithoutLeadingZerosAndNeverOverwritten) {
    const auto dir = std::filesystem::temp_directory_path() / "kv_worksheet_name";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // 2 January 2024 at 03:04:05. Run together without leading zeros, that gives 2, 1, 2024, 3, 4
    // and 5, which is "212024345".
    const common::DateTime when{std::chrono::year{2024} / 1 / 2,
                                std::chrono::seconds{3 * 3600 + 4 * 60 + 5}};
    const auto path = UniqueWorkSheetPath(dir, when);
    EXPECT_EQ(path.filename().string(), "DIS SERVIS RAPORU - 212024345.xlsx");
    // Creating a file under that name makes the next call add " (2)" rather than return a path
    // that already exists.
    std::ofstream(path) << "x";
    EXPECT_EQ(UniqueWorkSheetPath(dir, when).filename().string(),
              "DIS SERVIS RAPORU - 212024345 (2).xlsx");
    std::filesystem::remove_all(dir);
}

// A workbook that cannot be written: its failure is shown and the path stays noted.
class FailingExcel : public excel::ExcelService {
  public:
    // Every save throws with the message text that the test below expects to see shown; Open
    // answers with no failure.
    std::filesystem::path Save(const excel::Workbook&, const std::filesystem::path&,
                               std::string_view) override {
        throw excel::ExcelError(excel::kExcelError, "Dosya yazılamadı");
    }
    void Open(const std::filesystem::path&, shell::OpenAnswer answer) override {
        answer(std::nullopt);
    }
};

TEST_F(OnSiteTest, AWorkSheetThatCannotBeWrittenSaysWhy) {
    kit.app.SetService<excel::ExcelService>(std::make_unique<FailingExcel>());
    Form146& f = Open();
    kit.Click(f.Command21);
    const auto m = kit.PopMessage();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text, "Dosya yazılamadı");
    EXPECT_EQ(m->title, "EXCEL'E YAZDIRMA HATASI");
    EXPECT_EQ(m->icon, forms::MsgIcon::Exclamation);
    // The path stays noted in txtexcel even though the save failed, and the pointer is set back to
    // its default.
    EXPECT_NE(f.txtexcel.Text().find("DIS SERVIS RAPORU - "), std::string::npos);
    EXPECT_EQ(f.MousePointer(), forms::MousePointer::Default);
}

TEST_F(OnSiteTest, EnterInTheNameBoxMovesOnAndEnterOnTheGridOpensTheRow) {
    const int job = AddJob("adsoy='AYHAN EK'");
    Form146& f = Open();
    ASSERT_TRUE(f.Text1.SetFocus());
    kit.Type(f.Text1, "ay");
    // Enter in the name box moves the focus on to the work sheet button, leaving the typed text in
    // upper case.
    kit.Enter(f.Text1);
    EXPECT_EQ(f.Text1.Text(), "AY");
    EXPECT_EQ(f.ActiveControl(), &f.Command21);
    kit.Advance(1000);
    ASSERT_TRUE(f.Grid1.SetFocus());
    // Enter on the grid opens the record of the current row, as a double click does.
    kit.Enter(f.Grid1);
    kit.Advance(5);
    auto* record = kit.app.IfLoaded<record::Form7>();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Text12.Text(), std::to_string(job));
}

}  // namespace
}  // namespace kavorin::lists::testing
