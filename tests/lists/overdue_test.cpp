// The overdue devices: the day list, the cut-off with and without Saturdays, the day column, the
// status choice and the title.

#include "common/Dates.h"
#include "lists/Form142.h"
#include "lists_support.h"

namespace kavorin::lists::testing {
namespace {

using std::chrono::March;
// The day the tests' clock stands at, Friday 15 March 2024; the expected cut-off dates are worked
// out from it with `WorkingDaysBack`.
constexpr std::chrono::year_month_day kToday{std::chrono::year{2024}, March, std::chrono::day{15}};
// Geltar is selected twice: column 4 shows the date as dd.mm.yyyy, and column 11, headed GÜN,
// shows the count of working days.
constexpr const char* kSelect =
    "SELECT gseveservis,Kayitno,adsoy,Gelyer,Geltar,Kategori,Marka,Model,SeriNo,Teknisyen,Durumu,"
    "Geltar FROM Kayit WHERE ";

// The values from `from` up to `to`, going by `step`; `to` is included only when a step lands on
// it.
std::vector<std::string> Range(int from, int to, int step = 1) {
    std::vector<std::string> out;
    for (int i = from; i <= to; i += step) out.push_back(std::to_string(i));
    return out;
}

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Worked cases: "15" gives 3 to 15 and then 20 to 100 in fives, 13 + 17 = 30 entries; "2" gives 7
// to 97 in fives; "100" and "1200" give every day from 3 up to the period; an empty period gives 5
// to 100 in fives.
TEST(OverdueDays, TheDayListFollowsTheWarningPeriod) {
    EXPECT_EQ(OverdueDayEntries("15"), Joined(Range(3, 15), Range(20, 100, 5)));
    EXPECT_EQ(OverdueDayEntries("15").size(), 30u);
    EXPECT_EQ(OverdueDayEntries("2"), Range(7, 97, 5));
    EXPECT_EQ(OverdueDayEntries("100"), Range(3, 100));
    EXPECT_EQ(OverdueDayEntries(""), Range(5, 100, 5));
    EXPECT_EQ(OverdueDayEntries("1200"), Range(3, 1200));
}

class OverdueTest : public ListsTest {
  protected:
    Form142& Open() {
        Form142& f = OpenFrom<Form142>("Command11");
        // After 250 ms the first query has run and the grid is filled.
        kit.Advance(250);
        return f;
    }
};

TEST_F(OverdueTest, OpensOnTheWarningPeriodAndListsWhatIsOverdue) {
    // Friday 15 March 2024; Saturdays do not count.
    const int friday = AddRecord("Geltar='2024-02-23'");  // 16 working days
    const int sunday = AddRecord("Geltar='2024-02-25'");  // a day off: 15
    AddRecord("Geltar='2024-02-26'");                     // 15: not yet
    AddRecord("Geltar='2024-02-01', Durumu='TESLİM EDİLECEK'");
    AddRecord("Geltar='2024-02-01', Durumu='TAMAMLANDI'");
    Form142& f = Open();
    EXPECT_EQ(f.Combo6.Text(), "15");
    // The day box holds the 30 entries that the "15" day list gives.
    EXPECT_EQ(f.Combo6.ListCount(), 30);
    // The cut-off comes from `WorkingDaysBack` with the period and the option flags. Records that
    // are to be delivered or are finished are both left out.
    EXPECT_EQ(f.Data5.RecordSource(),
              std::string(kSelect) +
                  "Geltar<=" + common::WorkingDaysBack("15", "1000000000", kToday) +
                  " AND Durumu <> 'TESLİM EDİLECEK' AND Durumu <> 'TAMAMLANDI' ORDER BY Geltar;");
    EXPECT_EQ(Numbers(f.Grid1),
              (std::vector<std::string>{std::to_string(friday), std::to_string(sunday)}));
    EXPECT_EQ(f.Grid1.TextMatrix(0, 11), "GÜN");
    // The GÜN column shows each record's count of working days, here 16 and 15.
    EXPECT_EQ(f.Grid1.TextMatrix(1, 11), "16");
    EXPECT_EQ(f.Grid1.TextMatrix(2, 11), "15");
    EXPECT_EQ(f.Grid1.TextMatrix(1, 4), "23.02.2024");
    // The caption puts the period between two pairs of spaces.
    EXPECT_EQ(f.Label55.Caption(), "TAMAMLANMAYAN CİHAZLAR  -  15  İŞ GÜNÜ");

    // The status list without "TESLİM EDİLECEK", a user-defined status at its end.
    EXPECT_EQ(f.Combo5.List(f.Combo5.ListCount() - 1), "KARGODA");
    EXPECT_EQ(f.Combo5.FindItem("TESLİM EDİLECEK"), -1);
}

TEST_F(OverdueTest, SaturdaysCountWithTheirOption) {
    // This option string is the one that makes Saturdays count.
    Settings("1000010000");
    const int tuesday = AddRecord("Geltar='2024-02-27'");  // 16 with Saturdays
    AddRecord("Geltar='2024-02-28'");                      // 15
    const int recent = AddRecord("Geltar='2024-03-01'");
    Form142& f = Open();
    EXPECT_EQ(Numbers(f.Grid1), std::vector<std::string>{std::to_string(tuesday)});
    EXPECT_EQ(f.Grid1.TextMatrix(1, 11), "16");
    // Choosing 3 days reruns the query after 250 ms; the 1 March record shows 13 days, with the
    // two Saturdays in them counted.
    kit.Select(f.Combo6, "3");
    kit.Advance(250);
    ASSERT_EQ(f.Grid1.Rows(), 4);
    EXPECT_EQ(f.Grid1.TextMatrix(3, 1), std::to_string(recent));
    EXPECT_EQ(f.Grid1.TextMatrix(3, 11), "13");  // 1 to 15 March with two Saturdays
    EXPECT_EQ(f.Label55.Caption(), "TAMAMLANMAYAN CİHAZLAR  -  3  İŞ GÜNÜ");
}

TEST_F(OverdueTest, AnEmptyWarningPeriodCutsOffToday) {
    // An empty warning period: the day box stays empty, its list starts at 5, and only a record
    // from today or earlier is listed.
    Settings("1000000000", "");
    const int today = AddRecord("Geltar='2024-03-15'");
    AddRecord("Geltar='2024-03-16'");
    Form142& f = Open();
    EXPECT_EQ(f.Combo6.Text(), "");
    EXPECT_EQ(f.Combo6.List(0), "5");
    EXPECT_EQ(Numbers(f.Grid1), std::vector<std::string>{std::to_string(today)});
    // A record from today counts as 1 day.
    EXPECT_EQ(f.Grid1.TextMatrix(1, 11), "1");
    EXPECT_EQ(f.Label55.Caption(), "TAMAMLANMAYAN CİHAZLAR  -    İŞ GÜNÜ");
}

TEST_F(OverdueTest, ALongWarningPeriodStopsTheCutOffAt999WorkingDays) {
    Settings("1000000000", "1200");
    Form142& f = Open();
    EXPECT_EQ(f.Combo6.Text(), "1200");
    // A period above 999 is held at 999 for the cut-off in the query, while the box and the
    // caption keep 1200.
    EXPECT_NE(f.Data5.RecordSource().find(
                  "Geltar<=" + common::WorkingDaysBack("999", "1000000000", kToday) + " AND"),
              std::string::npos);
    EXPECT_EQ(f.Label55.Caption(), "TAMAMLANMAYAN CİHAZLAR  -  1200  İŞ GÜNÜ");
}

TEST_F(OverdueTest, AChosenStatusReplacesTheExclusionsAndTypingChangesNothing) {
    const int waiting = AddRecord("Geltar='2024-02-01', Durumu='ONAY BEKLİYOR'");
    AddRecord("Geltar='2024-02-01'");
    Form142& f = Open();
    kit.Select(f.Combo5, "ONAY BEKLİYOR");
    kit.Select(f.Combo2, "MÜŞTERİ");
    kit.Select(f.Combo3, "ARÇELİK");
    kit.Select(f.Combo4, "TELEVİZYON");
    kit.Select(f.Combo1, "AHMET");
    kit.Advance(250);
    // A chosen status takes the place of the two exclusions. The filters join in a fixed order,
    // and the cut-off is written with a space before "<=" in this form.
    EXPECT_EQ(f.Data5.RecordSource(),
              std::string(kSelect) +
                  "Geltar <=" + common::WorkingDaysBack("15", "1000000000", kToday) +
                  " AND Durumu='ONAY BEKLİYOR' AND Gelyer = 'MÜŞTERİ' AND Marka='ARÇELİK' AND "
                  "kategori='TELEVİZYON' AND Teknisyen = 'AHMET' ORDER BY Geltar;");
    EXPECT_EQ(Numbers(f.Grid1), std::vector<std::string>{std::to_string(waiting)});

    // Typing into the day box leaves the period at 15 and starts no timer; only choosing from the
    // list reruns the query, and even then the grid waits for its 250 ms.
    kit.Type(f.Combo6, "9");
    EXPECT_EQ(f.Combo6.Text(), "15");
    EXPECT_FALSE(f.Timer1.Enabled());
    kit.Select(f.Combo6, "20");
    EXPECT_EQ(f.Grid1.Rows(), 1);
    kit.Advance(250);
    EXPECT_EQ(f.Label55.Caption(), "TAMAMLANMAYAN CİHAZLAR  -  20  İŞ GÜNÜ");

    kit.DblClickCell(f.Grid1, 1, 1);
    kit.Advance(5);
    auto* record = kit.app.IfLoaded<record::Form7>();
    ASSERT_TRUE(record);
    // The record screen receives this list's number, "142".
    EXPECT_EQ(record->Text9.Text(), "142");
}

}  // namespace
}  // namespace kavorin::lists::testing
