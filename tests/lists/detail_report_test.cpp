// The detailed query report: its lists and defaults, the clear after every change, the run,
// opening a record, export and failures.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lists/Form145.h"
#include "record/Form7.h"
#include "search_support.h"

namespace kavorin::lists::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The same select as the query texts. The report shows the query it ran in Text1, so its text can
// be compared in full.
const std::string kSelect =
    "SELECT gseveservis,Kayitno,adsoy,Adres,evtel,ceptel,istel,email,"
    "Gelyer,Geltar,Kategori,Marka,Model,SeriNo,"
    "Gonyer,Sergontar,Sergeltar,Onarbittar,Teslimtar,onarbilgi,Durumu,"
    "Sikayet,Yapislem,Teknisyen,partop,iscilik,nakliye,artespit,toplam,"
    "ustsertop,takipno,teslimsekli,gelsay FROM Kayit WHERE Kayitno > 0 ";

// Returns a combo box's entries in list order, so tests can check both content and sorting.
std::vector<std::string> Entries(const forms::ComboBox& c) {
    std::vector<std::string> out;
    for (int i = 0; i < c.ListCount(); ++i) out.push_back(c.List(i));
    return out;
}

// Seeds the choice lists, the Model table and three records: a and b arrive in March 2024 and c on
// 28 February, so the default month run finds only a and b.
class DetailReportTest : public SearchTest {
  protected:
    void SetUp() override {
        auto& v = values();
        for (const char* d : {"MÜŞTERİ", "ALFA BAYİ", "ZEYTİN BAYİ"}) v.dealers.Add(d);
        for (const char* s : {"TEKNİK SERVİSTE", "PARÇA BEKLİYOR", "TESLİM EDİLECEK"})
            v.statuses.Add(s);
        for (const char* b : {"VESTEL", "SONY"}) v.brands.Add(b);
        v.technicians.Add("AHMET");
        v.deviceTypes.Add("TELEVİZYON");
        v.outsideServices.Add("MERKEZ");
        v.repairResults.Add("ONARILDI");
        // VESTEL A1 is stored twice and SONY2 is a different brand, so the VESTEL model list shows
        // A1 twice and SONY gets no models.
        folder.Exec(
            "INSERT INTO Model (Marka, Model) VALUES ('VESTEL', 'ZX'), ('VESTEL', 'A1'), "
            "('VESTEL', 'A1'), ('SONY2', 'X');");
        const std::string cols =
            "Durumu, Geltar, Teslimtar, Gelyer, adsoy, Marka, Model, garantibilgi, gseveservis, "
            "gelsay, gskargo, Evtel, toplam";
        // Only record a is on-site service, came twice and came by cargo. Only b has a delivery
        // date, and c has no total.
        a = AddRecord(cols,
                      "'TEKNİK SERVİSTE', '2024-03-20', NULL, 'MÜŞTERİ', 'ALİ', 'VESTEL', "
                      "'A1', 'SG', 1, 2, 1, '2125556677', 100");
        b = AddRecord(cols,
                      "'TAMAMLANDI', '2024-03-02', '2024-03-15', 'ALFA BAYİ', 'VELİ', "
                      "'SONY', 'X', 'YG', 0, 1, 0, '', 50.5");
        c = AddRecord(cols,
                      "'TEKNİK SERVİSTE', '2024-02-28', NULL, 'MÜŞTERİ', 'AYŞE', 'VESTEL', "
                      "'ZX', 'NG', 0, 1, 0, '', NULL");
    }
    // Opens through the menu route and advances 50 ms so the screen's opening timers finish before
    // the test acts.
    Form145& Open() {
        Form145& f = OpenByRoute<Form145>("detsorrap");
        kit.Advance(50);
        return f;
    }
    // The record numbers from column 1, data rows only.
    std::vector<std::string> Found(const Form145& f) const { return GridRows(f.Grid1, 1, 1); }
    std::string No(long long n) const { return std::to_string(n); }

    long long a = 0, b = 0, c = 0;
};

// Opening hides Form8 and shows only the grid header. Defaults are the month period (Op2) on the
// arrival date (Op5). Combo2 is sorted after HEPSİ, while Combo5 keeps the stored order with
// TAMAMLANDI appended.
TEST_F(DetailReportTest, OpensFromTheMenuEmptyWithItsDefaultsAndRunsTheMonthsArrivals) {
    Form145& f = OpenByRoute<Form145>("detsorrap");
    EXPECT_FALSE(kit.app.Screen<shell::Form8>().Visible());
    EXPECT_EQ(f.Caption(), kit.app.Globals().gAppTitle);
    kit.Advance(50);
    EXPECT_EQ(f.Grid1.Rows(), 1);
    EXPECT_EQ(f.Label66.Caption(), "");
    EXPECT_EQ(f.Grid1.TextMatrix(0, 1), "KAYIT NO");
    EXPECT_EQ(f.Grid1.TextMatrix(0, 32), "GELİŞ SAYISI");
    EXPECT_TRUE(f.Op2.Value());
    EXPECT_TRUE(f.Op5.Value());
    EXPECT_EQ(f.Combo9.Text(), "Mart");
    EXPECT_EQ(f.Combo8.Text(), "2024");
    EXPECT_EQ(f.Combo10.Text(), "2024");
    EXPECT_EQ(f.Combo11.Text(), "Geliş Tarihine Göre");
    EXPECT_THAT(Entries(f.Combo8), ElementsAre("2019", "2020", "2021", "2022", "2023", "2024"));
    EXPECT_THAT(Entries(f.Combo2), ElementsAre("HEPSİ", "ALFA BAYİ", "MÜŞTERİ", "ZEYTİN BAYİ"));
    EXPECT_THAT(Entries(f.Combo5), ElementsAre("HEPSİ", "TEKNİK SERVİSTE", "PARÇA BEKLİYOR",
                                               "TESLİM EDİLECEK", "TAMAMLANDI"));
    EXPECT_THAT(Entries(f.Combo6),
                ElementsAre("HEPSİ", "GARANTİLİ", "SERVİS GARANTİLİ", "GARANTİSİZ"));
    EXPECT_THAT(Entries(f.Combo14), ElementsAre("HEPSİ"));
    EXPECT_EQ(f.Combo11.ListCount(), 11);
    for (forms::ComboBox* list : {&f.Combo1, &f.Combo2, &f.Combo3, &f.Combo4, &f.Combo5, &f.Combo6,
                                  &f.Combo7, &f.Combo13, &f.Combo14, &f.Combo15, &f.Combo16})
        EXPECT_EQ(list->Text(), "HEPSİ") << list->Name();
    EXPECT_EQ(f.Grid1.ColWidth(2), 2800);
    EXPECT_EQ(f.Grid1.ColWidth(3), 0);
    ScreenTestKit::ExpectCleanLayout(f);

    // The March 2024 run lists b (2 March) before a (20 March) and counts 2.
    kit.Click(f.Command3);
    EXPECT_EQ(f.Text1.Text(),
              kSelect + " AND MONTH(Geltar)=3 AND YEAR(Geltar)=2024 ORDER BY Geltar;");
    EXPECT_THAT(Found(f), ElementsAre(No(b), No(a)));
    EXPECT_EQ(f.Label66.Caption(), "2 Kayıt Bulundu");
    EXPECT_EQ(f.Grid1.TextMatrix(1, 9), "02.03.2024");
    EXPECT_EQ(f.Grid1.TextMatrix(0, 20), "SERVİSTEKİ DURUMU");

    // Closing the report unloads it and shows Form8 again.
    kit.Click(f.Command2);
    EXPECT_FALSE(kit.app.IsLoaded<Form145>());
    EXPECT_TRUE(kit.app.Screen<shell::Form8>().Visible());
}

// Each change empties the grid to its header and clears the count. Changing a year, month or first
// day also selects its period option; changing the sort leaves the period chosen before.
TEST_F(DetailReportTest, EveryChangeOfAChoiceEmptiesTheGridAndPeriodInputsPickTheirPeriod) {
    Form145& f = Open();
    struct Change {
        const char* what;
        std::function<void()> make;
        forms::OptionButton* period;  // the period selected afterwards
    };
    const std::vector<Change> changes{
        {"filter", [&] { kit.Select(f.Combo2, "MÜŞTERİ"); }, &f.Op2},
        {"check", [&] { kit.Click(f.C16); }, &f.Op2},
        {"date field", [&] { kit.Click(f.Op6); }, &f.Op2},
        {"year list", [&] { kit.Select(f.Combo10, "2023"); }, &f.Op4},
        {"month", [&] { kit.Select(f.Combo9, "Ocak"); }, &f.Op2},
        {"first day",
         [&] {
             f.DT2.UserSetValue({2024, 3, 1});
         },
         &f.Op3},
        {"sort", [&] { kit.Select(f.Combo11, "Modele Göre"); }, &f.Op3},
        {"month year", [&] { kit.Select(f.Combo8, "2024"); }, &f.Op2},
    };
    // The query is run before each change, so an empty count afterwards proves the change cleared
    // it.
    for (const Change& ch : changes) {
        SCOPED_TRACE(ch.what);
        kit.Click(f.Command3);
        ASSERT_NE(f.Label66.Caption(), "");
        ch.make();
        kit.Advance(50);
        EXPECT_EQ(f.Grid1.Rows(), 1);
        EXPECT_EQ(f.Label66.Caption(), "");
        EXPECT_EQ(f.Grid1.TextMatrix(0, 1), "KAYIT NO");
        EXPECT_TRUE(ch.period->Value());
    }
}

// The brand's models are listed sorted with HEPSİ sorted in among them and duplicates kept. A
// brand with no models, or HEPSİ, leaves only HEPSİ.
TEST_F(DetailReportTest, ABrandListsItsModelsSortedWithAllAndAModelNarrowsTheBrand) {
    Form145& f = Open();
    kit.Select(f.Combo3, "VESTEL");
    EXPECT_THAT(Entries(f.Combo14), ElementsAre("A1", "A1", "HEPSİ", "ZX"));
    EXPECT_EQ(f.Combo14.Text(), "HEPSİ");
    kit.Click(f.Command3);
    EXPECT_THAT(Found(f), ElementsAre(No(a)));
    // c is a February record of model ZX, so model A1 in February finds nothing and the count
    // reads 0.
    kit.Select(f.Combo14, "A1");
    kit.Select(f.Combo9, "Şubat");
    kit.Click(f.Command3);
    EXPECT_THAT(Found(f), ElementsAre());
    EXPECT_EQ(f.Label66.Caption(), "0 Kayıt Bulundu");
    kit.Select(f.Combo3, "SONY");
    EXPECT_THAT(Entries(f.Combo14), ElementsAre("HEPSİ"));
    kit.Select(f.Combo3, "HEPSİ");
    EXPECT_THAT(Entries(f.Combo14), ElementsAre("HEPSİ"));
}

// Each case opens a fresh report, sets its choices, runs the query and closes, so choices never
// carry over between cases.
TEST_F(DetailReportTest, FiltersDateFormsAndFieldsSelectTheRightRecords) {
    struct Case {
        const char* what;
        std::function<void(Form145&)> set;
        std::vector<long long> found;
    };
    const std::vector<Case> cases{
        {"warranty code", [&](Form145& f) { kit.Select(f.Combo6, "SERVİS GARANTİLİ"); }, {a}},
        {"on-site", [&](Form145& f) { kit.Select(f.Combo16, "DIŞ SERVİS"); }, {a}},
        {"normal service", [&](Form145& f) { kit.Select(f.Combo16, "NORMAL SERVİS"); }, {b}},
        {"came more than once and by cargo",
         [&](Form145& f) {
             // C16 adds gelsay > 1 and C17 adds the cargo flag; only a has both.
             kit.Click(f.C16);
             kit.Click(f.C17);
         },
         {a}},
        {"status", [&](Form145& f) { kit.Select(f.Combo5, "TAMAMLANDI"); }, {b}},
        {"dealer", [&](Form145& f) { kit.Select(f.Combo2, "ALFA BAYİ"); }, {b}},
        {"one day",
         [&](Form145& f) {
             f.DT2.UserSetValue({2024, 2, 28});
             f.DT3.UserSetValue({2024, 2, 28});
         },
         {c}},
        {"first day after the last",
         [&](Form145& f) {
             // A first day later than the last one is still run and simply finds no record.
             f.DT2.UserSetValue({2024, 3, 2});
             f.DT3.UserSetValue({2024, 3, 1});
         },
         {}},
        {"year by customer",
         [&](Form145& f) {
             // By customer name for all of 2024 the order is ALİ, AYŞE, VELİ, that is a, c, b.
             kit.Select(f.Combo10, "2024");
             kit.Select(f.Combo11, "Müşteri Adına Göre");
         },
         {a, c, b}},
        {"delivered only",
         [&](Form145& f) {
             // Op6 switches to the delivery date, which only b has.
             kit.Click(f.Op6);
             kit.Select(f.Combo10, "2024");
         },
         {b}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Form145& f = Open();
        k.set(f);
        kit.Click(f.Command3);
        std::vector<std::string> expected;
        for (long long n : k.found) expected.push_back(No(n));
        EXPECT_EQ(Found(f), expected) << f.Text1.Text();
        kit.Click(f.Command2);
    }
}

// Runs both date forms against real rows on the edges: leap day, the last second of a month, year
// ends and a NULL date. The range form must select exactly what MONTH()/YEAR() select, and each
// period must match something.
TEST(DetailReportDates, TheRangeOfDaysSelectsTheSameRecordsAsTheMonthOrYear) {
    ProgramFolder folder;
    for (const char* day :
         {"2024-02-29", "2024-03-01", "2024-03-15", "2024-03-31", "2024-03-31 23:59:59",
          "2024-04-01", "2023-12-31", "2024-01-01", "2024-12-31", "2025-01-01"})
        folder.Exec(std::string("INSERT INTO Kayit (Geltar, Onarbittar, Teslimtar, Sergontar, "
                                "Sergeltar) VALUES ('") +
                    day + "', '" + day + "', '" + day + "', '" + day + "', '" + day + "');");
    folder.Exec("INSERT INTO Kayit (Geltar) VALUES (NULL);");
    for (auto field :
         {DetailDateField::Arrival, DetailDateField::RepairEnd, DetailDateField::Delivery,
          DetailDateField::SentOut, DetailDateField::BackIn}) {
        for (auto [period, month] :
             {std::pair{DetailPeriod::Month, 3u}, std::pair{DetailPeriod::Month, 12u},
              std::pair{DetailPeriod::Year, 1u}}) {
            DetailChoices c;
            c.dateField = field;
            c.period = period;
            c.month = month;
            c.monthYear = c.year = "2024";
            c.sort = "Kayıt Numarasına Göre";
            auto rows = [&](DateForm form) {
                std::vector<long long> found;
                auto rs = folder.Main().OpenRecordset(DetailQuery(c, form));
                for (; !rs.Eof(); rs.MoveNext()) found.push_back(rs.Integer(1));
                return found;
            };
            const auto calendar = rows(DateForm::Calendar);
            EXPECT_FALSE(calendar.empty());
            EXPECT_EQ(rows(DateForm::Range), calendar) << DetailQuery(c, DateForm::Range);
        }
    }
}

// A double-click before any run opens nothing. After the run, row 2 is a. Deleting b while the
// record is open does not change the list shown when the report returns, so it is not read again.
TEST_F(DetailReportTest, ADoubleClickOpensTheRecordAndTheReportComesBackUnchanged) {
    Form145& f = Open();
    kit.DblClick(f.Grid1);
    EXPECT_FALSE(kit.app.IsLoaded<record::Form7>());
    kit.Click(f.Command3);
    kit.ClickCell(f.Grid1, 2, 2);
    kit.DblClickCell(f.Grid1, 2, 2);
    kit.Advance(10);
    auto* record = kit.app.IfLoaded<record::Form7>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Text12.Text(), No(a));
    EXPECT_EQ(record->Text9.Text(), "145");
    EXPECT_FALSE(f.Visible());
    folder.Exec("DELETE FROM Kayit WHERE Kayitno = " + No(b) + ";");
    kit.Click(record->Command2);
    kit.Advance(100);
    EXPECT_TRUE(f.Visible());
    EXPECT_THAT(Found(f), ElementsAre(No(b), No(a)));
}

// The export includes the hidden columns in grid order and writes dates as dd.mm.yyyy.
TEST_F(DetailReportTest, ExportWritesTheHeaderAndThirtyTwoColumnsWithTheHiddenOnes) {
    Form145& f = Open();
    kit.Click(f.Command3);
    kit.Click(f.Command20);
    ASSERT_EQ(opened->Opened().size(), 1u);
    std::ifstream in(opened->Opened()[0]);
    std::string header;
    std::getline(in, header);
    EXPECT_THAT(header, HasSubstr("KAYIT NO;MÜŞTERİ ADI;ADRESİ;TELEFON;GSM;FAKS;E-MAİL;"
                                  "GELDİĞİ YER;GELİŞ TARİHİ"));
    EXPECT_THAT(header, HasSubstr(";TESLİM ŞEKLİ;GELİŞ SAYISI"));
    std::stringstream rest;
    rest << in.rdbuf();
    EXPECT_THAT(rest.str(), HasSubstr(No(a) + ";ALİ;"));
    EXPECT_THAT(rest.str(), HasSubstr(";MÜŞTERİ;20.03.2024;"));
}

// Renaming the table makes the run fail. The grid keeps only its header, redraw is turned back on
// and an exclamation message titled SORGULAMA HATASI is shown.
TEST_F(DetailReportTest, AFailedRunIsToldAndLeavesTheGridEmpty) {
    Form145& f = Open();
    folder.Exec("ALTER TABLE Kayit RENAME TO KayitEski;");
    kit.Click(f.Command3);
    EXPECT_EQ(f.Grid1.Rows(), 1);
    EXPECT_EQ(f.Label66.Caption(), "Sorgu Yapılamadı - Kayıtlar Okunamadı");
    EXPECT_TRUE(f.Grid1.Redraw());
    const auto m = kit.PopMessage();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->title, "SORGULAMA HATASI");
    EXPECT_EQ(m->icon, forms::MsgIcon::Exclamation);
}

// With character 3 of the user rights set to '0', the route shows a refusal, leaves Form8 visible
// and never loads the report.
TEST_F(DetailReportTest, WithoutItsRightTheReportDoesNotOpen) {
    kit.app.Globals().gUserRights[3] = '0';
    auto& f8 = kit.app.Screen<shell::Form8>();
    f8.Show();
    shell::OpenRoute(kit.app, *shell::FindRoute("detsorrap"));
    kit.app.ProcessPending();
    const auto m = kit.PopMessage();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text, "Detaylı Sorgu Raporu İçin Yetkiniz Yok...");
    EXPECT_FALSE(kit.app.IsLoaded<Form145>());
    EXPECT_TRUE(f8.Visible());
}

}  // namespace
}  // namespace kavorin::lists::testing
