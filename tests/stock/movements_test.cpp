// The parts movement report and the stock part picker: the report's query texts, its opening,
// the warranty column, the exit filters and a part picked in the picker.

#include "stock/Form209.h"
#include "stock/Form3.h"
#include "stock/MovementQuery.h"
#include "stock/stock_support.h"

namespace kavorin::stock::testing {
namespace {

// This is the shared SELECT of the movement query: each expected query is this prefix followed by
// a WHERE tail.
constexpr const char* kHead =
    "SELECT pharid,phartarih,pharuser,phartipi,pharparkod,pharparad,pharstokadet,pharadet,"
    "pharkalan,pharfatno,pharcihazno,phargarcihaz,pharkodu,phardetay,pharfiyat FROM parcahar "
    "WHERE ";

TEST(MovementQueryTest, JoinsPeriodPartExitFiltersAndKind) {
    MovementFilter range;
    range.from = forms::DateTime::Date(2024, 3, 5);
    // A start date later than the end date is used as given, with no swap, as the first expected
    // tail shows.
    range.to = forms::DateTime::Date(2024, 3, 1);
    // "HEPSİ" adds no part clause. Because the kind here is not exits, the place and warranty
    // filters add nothing either.
    range.partName = "HEPSİ";
    range.place = "BAYI";
    range.warranty = "GARANTİLİ";
    MovementFilter month = range;
    // Month 2 of "2024" spans #2/1/2024# to #2/29/2024#, taking the leap-year last day.
    month.period = MovementPeriod::Month;
    month.month = 2;
    month.monthYear = "2024";
    month.kind = MovementKind::Exits;
    month.partName = "KABLO";
    // The code " K'1 " is trimmed and its quote doubled, giving 'K''1'.
    month.partCode = " K'1 ";
    MovementFilter year = range;
    year.period = MovementPeriod::Year;
    year.year = "2023";
    // Entries add phartipi ='GIRIS', and the GARANTİSİZ warranty is ignored because the kind is
    // not exits.
    year.kind = MovementKind::Entries;
    year.warranty = "GARANTİSİZ";
    MovementFilter unwarranted = month;
    // "HEPSİ" drops the pharkodu clause, while GARANTİSİZ becomes phargarcihaz = FALSE.
    unwarranted.place = "HEPSİ";
    unwarranted.warranty = "GARANTİSİZ";

    const std::pair<MovementFilter, std::string> cases[] = {
        {range, "phartarih >= #3/5/2024# AND phartarih <= #3/1/2024# ORDER BY pharid;"},
        {month,
         "phartarih >= #2/1/2024# AND phartarih <= #2/29/2024# AND pharparkod ='K''1' AND "
         "pharkodu ='BAYI' AND phargarcihaz = TRUE AND phartipi ='CIKIS' ORDER BY pharid;"},
        {year,
         "phartarih >= #1/1/2023# AND phartarih <= #12/31/2023# AND phartipi ='GIRIS' ORDER BY "
         "pharid;"},
        {unwarranted,
         "phartarih >= #2/1/2024# AND phartarih <= #2/29/2024# AND pharparkod ='K''1' AND "
         "phargarcihaz = FALSE AND phartipi ='CIKIS' ORDER BY pharid;"},
    };
    for (const auto& [filter, tail] : cases) EXPECT_EQ(MovementQuery(filter), kHead + tail);
}

class MovementsTest : public StockTest {
  protected:
    // Inserts one parcahar row with stock, amount and remainder set to 1, 1 and 0. The warranty is
    // written as 1 or 0, and a null party as SQL NULL.
    void AddMove(const char* day, const char* kind, const char* code, bool warranted,
                 const char* party) {
        folder.Exec(
            std::string("INSERT INTO parcahar (phartarih,pharuser,phartipi,pharparkod,"
                        "pharstokadet,pharadet,pharkalan,phargarcihaz,pharkodu) VALUES ('") +
            day + "','AHMET','" + kind + "','" + code + "',1,1,0," + (warranted ? "1" : "0") + "," +
            (party ? "'" + std::string(party) + "'" : "NULL") + ");");
    }
    Form3& OpenReport() {
        EXPECT_TRUE(kit.Choose(main->parhareket));
        auto* report = kit.app.IfLoaded<Form3>();
        EXPECT_NE(report, nullptr);
        kit.Advance(260);
        return *report;
    }
    // Row 0 holds the headers, so the cells are read from row 1 down.
    static std::vector<std::string> Column(const forms::FlexGrid& g, int col) {
        std::vector<std::string> cells;
        for (int r = 1; r < g.Rows(); ++r) cells.push_back(std::string(g.TextMatrix(r, col)));
        return cells;
    }
};

// Only the three moves of the 15th are shown on opening. Column 11 reads EVET for the warranted
// exit, empty for the entry and HAYIR for the unwarranted exit.
TEST_F(MovementsTest, OpensOnTodayAndShowsWarrantyOnExits) {
    AddMove("2024-03-15", "CIKIS", "A", true, "CIHAZ");
    AddMove("2024-03-15", "GIRIS", "B", false, nullptr);
    AddMove("2024-03-15", "CIKIS", "B", false, "BAYI");
    AddMove("2024-03-14", "CIKIS", "A", false, "DIGER");
    Form3& r = OpenReport();
    EXPECT_FALSE(main->Visible());
    EXPECT_EQ(r.Frame3.Caption(), "Parça Giriş - Çıkış Hareketleri");
    EXPECT_FALSE(r.Combo1.Enabled());
    EXPECT_EQ(Column(r.Grid1, 11), (std::vector<std::string>{"EVET", "", "HAYIR"}));
    EXPECT_EQ(r.Grid1.TextMatrix(0, 11), "GARANTİ");

    // Exits of this month to a dealer.
    kit.Click(r.Option3);
    // Option3 with Combo4 entry 2 lists the three exits, including the one of the 14th, and
    // enables Combo1.
    kit.Select(r.Combo4, 2);
    kit.Advance(260);
    EXPECT_TRUE(r.Combo1.Enabled());
    EXPECT_TRUE(r.Op2.Value());
    EXPECT_EQ(Column(r.Grid1, 4), (std::vector<std::string>{"A", "B", "A"}));
    // Choosing "BAYI" keeps only the exit whose pharkodu is BAYI, part B, and the frame caption
    // changes.
    kit.Select(r.Combo1, "BAYI");
    kit.Advance(260);
    EXPECT_EQ(Column(r.Grid1, 4), (std::vector<std::string>{"B"}));
    EXPECT_EQ(r.Frame3.Caption(), "Parça Çıkış Hareketleri");
    // Entries: the exit filters stay selected and no longer narrow the report.
    kit.Click(r.Option2);
    kit.Advance(260);
    EXPECT_FALSE(r.Combo1.Enabled());
    EXPECT_EQ(Column(r.Grid1, 4), (std::vector<std::string>{"B"}));
    EXPECT_EQ(Column(r.Grid1, 11), (std::vector<std::string>{""}));

    kit.Click(r.Command2);
    EXPECT_TRUE(main->Visible());
}

TEST_F(MovementsTest, PickerNarrowsTheReportToOnePart) {
    AddPart("AB-1", "EKRAN", 0);
    AddPart("AB-2", "KABLO", 0);
    AddPart("CD-1", "KART", 0);
    AddMove("2024-03-15", "GIRIS", "AB-1", false, nullptr);
    AddMove("2024-03-15", "GIRIS", "AB-2", false, nullptr);
    Form3& r = OpenReport();
    kit.Click(r.Command12);
    auto* picker = kit.app.IfLoaded<Form209>();
    ASSERT_NE(picker, nullptr);
    // The picker's Text1 shows the part count, 3. Its grid holds a header plus the three parts,
    // and the report is disabled while the picker is open.
    EXPECT_EQ(picker->Text1.Text(), "3");
    EXPECT_FALSE(r.Enabled());
    EXPECT_EQ(picker->Grid1.Rows(), 4);
    // The box changed last decides the list.
    kit.Type(picker->Text3, "ka");
    EXPECT_EQ(Column(picker->Grid1, 1), (std::vector<std::string>{"AB-2", "CD-1"}));
    // Typing in the code box then replaces the name filter, and "AB" lists AB-1 and AB-2.
    kit.Type(picker->Text2, "AB");
    EXPECT_EQ(Column(picker->Grid1, 1), (std::vector<std::string>{"AB-1", "AB-2"}));
    // Double-clicking row 2 picks AB-2: the picker closes, the report is enabled again, and its
    // code and name boxes are filled.
    kit.DblClickCell(picker->Grid1, 2, 1);
    EXPECT_EQ(kit.app.IfLoaded<Form209>(), nullptr);
    EXPECT_TRUE(r.Enabled());
    EXPECT_EQ(r.Text5.Text(), "AB-2");
    EXPECT_EQ(r.Text1.Text(), "KABLO");
    kit.Advance(260);
    EXPECT_EQ(Column(r.Grid1, 4), (std::vector<std::string>{"AB-2"}));

    // Closing without a pick leaves the filter; "HEPSİ" shows every part again.
    kit.Click(r.Command12);
    // Command2 closes the picker without a pick, so AB-2 stays as the filter.
    kit.Click(kit.app.IfLoaded<Form209>()->Command2);
    EXPECT_EQ(r.Text5.Text(), "AB-2");
    // Command11 sets the part back to "HEPSİ", and both parts' entries are listed again.
    kit.Click(r.Command11);
    kit.Advance(260);
    EXPECT_EQ(Column(r.Grid1, 4), (std::vector<std::string>{"AB-1", "AB-2"}));
}

}  // namespace
}  // namespace kavorin::stock::testing
