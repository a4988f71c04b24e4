// The end-of-day report: the query of the option, day and lists, the fee total and count, the
// record screen opened from it, and a new query after a save there.

#include "record/Form7.h"
#include "reports/Form144.h"
#include "reports_support.h"

namespace kavorin::reports::testing {
namespace {

using forms::DateTime;

class EndOfDay : public ReportTest {
  protected:
    Form144& Show() { return Open<Form144>(); }
};

constexpr const char* kFields =
    "SELECT gseveservis,Kayitno,adsoy,Gelyer,Geltar,Kategori,Marka,Model,SeriNo,Onarbittar,"
    "Teslimtar,toplam FROM Kayit WHERE ";

TEST_F(EndOfDay, QueryOfEachOptionAndList) {
    Form144& f = Show();
    EXPECT_TRUE(f.Op3.Value());
    EXPECT_EQ(f.Label55.Caption(), "GÜN SONU RAPORU - Teslim Edilen Cihazlar");
    EXPECT_EQ(f.DayQuery(), std::string(kFields) + "Teslimtar=#3/15/2024# ORDER BY Geltar;");

    kit.Click(f.Op1);
    kit.Select(f.Combo6, "MEHMET");
    kit.Select(f.Combo3, "VESTEL");
    kit.Select(f.Combo4, "TELEVİZYON");
    EXPECT_EQ(f.DayQuery(), std::string(kFields) +
                                "Geltar=#3/15/2024# AND Marka='VESTEL' AND kategori='TELEVİZYON' "
                                "AND Teknisyen='MEHMET' ORDER BY Geltar;");
    kit.Click(f.Op2);
    kit.Select(f.Combo3, 0);
    kit.Select(f.Combo4, 0);
    kit.Advance(300);
    EXPECT_EQ(f.DayQuery(), std::string(kFields) +
                                "Onarbittar=#3/15/2024# AND Teknisyen='MEHMET' ORDER BY Geltar;");
    EXPECT_EQ(f.Label55.Caption(), "GÜN SONU RAPORU - Onarımı Biten Cihazlar");
}

TEST_F(EndOfDay, ListCountAndFeeTotal) {
    AddRecord("Teslimtar='2024-03-15', toplam=1234.5, Geltar='2024-03-10'");
    const int early = AddRecord("Teslimtar='2024-03-15', toplam=10.004, Geltar='2024-03-01'");
    AddRecord("Teslimtar='2024-03-15'");
    AddRecord("Teslimtar='2024-03-14', toplam=99");
    AddRecord();
    Form144& f = Show();
    ASSERT_EQ(f.Grid1.Rows(), 4);
    // Ordered by arrival, whatever the day's field.
    EXPECT_EQ(f.Grid1.TextMatrix(1, 1), std::to_string(early));
    EXPECT_EQ(f.Grid1.TextMatrix(0, 11), "TOPLAM");
    EXPECT_EQ(f.Label66.Caption(), "Toplam 3 Kayıt Bulundu");
    // Each fee rounded to two decimals; shown as a plain number.
    EXPECT_EQ(f.Label8.Caption(), "1244,5");

    // A day without records.
    f.DT1.UserSetValue(DateTime::Date(2024, 3, 13));
    EXPECT_EQ(f.Grid1.Rows(), 1);
    kit.Advance(300);
    EXPECT_EQ(f.Grid1.Rows(), 1);
    EXPECT_EQ(f.Label66.Caption(), "Toplam 0 Kayıt Bulundu");
    EXPECT_EQ(f.Label8.Caption(), "0");
    kit.DblClickCell(f.Grid1, 0, 1);
    EXPECT_FALSE(kit.app.IsLoaded<record::Form7>());
    // Arrivals of the 14th: every record but the one of the 10th and the 1st.
    kit.Click(f.Op1);
    f.DT1.UserSetValue(DateTime::Date(2024, 3, 14));
    kit.Advance(300);
    EXPECT_EQ(f.Label66.Caption(), "Toplam 3 Kayıt Bulundu");
    EXPECT_EQ(f.Label8.Caption(), "99");
}

TEST_F(EndOfDay, RecordScreenSaveQueriesAgain) {
    const int no = AddRecord(
        "Teslimtar='2024-03-15', Sikayet='GÖRÜNTÜ YOK', Ceptel='5321234567', Gelsaat='09:00', "
        "gelsay=1, Durumu='TAMAMLANDI', Yapislem='EKRAN DEĞİŞTİ', onarbilgi='ONARILDI', "
        "Onarbittar='2024-03-14', partop=0, iscilik=0, nakliye=0, artespit=0, iskonto=0, kdv=0, "
        "toplam=0, odenen=0, kalan=0, ustsertop=0");
    Form144& f = Show();
    ASSERT_EQ(f.Grid1.Rows(), 2);
    kit.DblClickCell(f.Grid1, 1, 2);
    kit.Advance(10);
    auto* record = kit.app.IfLoaded<record::Form7>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Text12.Text(), std::to_string(no));
    EXPECT_EQ(record->Text9.Text(), "144");
    EXPECT_FALSE(f.Visible());
    // Closed without a save: the list stays as it was.
    kit.Close(*record);
    EXPECT_TRUE(f.Visible());
    EXPECT_FALSE(f.Timer1.Enabled());
    // A save: the list is queried again.
    kit.DblClickCell(f.Grid1, 1, 2);
    kit.Advance(10);
    record = kit.app.IfLoaded<record::Form7>();
    ASSERT_NE(record, nullptr);
    kit.Click(record->Command1);
    while (auto m = kit.PopMessage()) ADD_FAILURE() << m->text;
    EXPECT_FALSE(kit.app.IsLoaded<record::Form7>());
    EXPECT_TRUE(f.Timer1.Enabled());
    kit.Advance(300);
    EXPECT_EQ(f.Grid1.Rows(), 2);
}

TEST_F(EndOfDay, ExportLeavesTheFlagOut) {
    AddRecord("Teslimtar='2024-03-15'");
    Form144& f = Show();
    values.optionFlags = "1000000001";
    kit.Click(f.Command20);
    ASSERT_EQ(excelFake->Saved().size(), 1u);
    const excel::Worksheet& sheet = excelFake->Saved()[0].second.Sheet(1);
    ASSERT_NE(sheet.CellAt(1, 1), nullptr);
    EXPECT_EQ(sheet.CellAt(1, 1)->text, "KAYIT NO");
    EXPECT_EQ(sheet.CellAt(1, 3)->text, "GELDİĞİ YER");
    EXPECT_EQ(sheet.CellAt(1, 11)->text, "TOPLAM");
    kit.Click(f.Command2);
    EXPECT_FALSE(kit.app.IsLoaded<Form144>());
}

}  // namespace
}  // namespace kavorin::reports::testing
