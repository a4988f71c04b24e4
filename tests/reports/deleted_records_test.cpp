// The deleted-records report: the log entries of deleted records, newest first, by user.

#include "reports/Form150.h"
#include "reports_support.h"

namespace kavorin::reports::testing {
namespace {

// Writes one log entry for a record with a fixed date, time and customer text, varying only the
// user and the code.
class DeletedRecords : public ReportTest {
  protected:
    void Log(int record, const char* user, const char* code) {
        folder.Exec(
            "INSERT INTO oprhar (opharkayno, ophartarih, opharsaat, opharuser, opharack, "
            "opharkod) VALUES (" +
            std::to_string(record) + ", '2024-03-14', '10:15:00', '" + user +
            "', 'ALİ VELİ - SN1', '" + code + "');");
    }
};

// Only CKS and DKS entries are listed, by opharno descending, so the last logged (11) comes first
// and OPH and CHG are left out. Dates show as 14.03.2024, and codes show as the words below.
TEST_F(DeletedRecords, NewestFirstByUser) {
    Log(7, "AHMET", "CKS");
    Log(8, "AYŞE", "OPH");
    Log(9, "AYŞE", "CKS");
    Log(10, "AHMET", "CHG");
    Log(11, "AHMET", "DKS");
    auto& f = Open<Form150>();
    EXPECT_EQ(f.DeletedQuery(),
              "SELECT opharno,opharkayno,ophartarih,opharsaat,opharuser,opharkod,opharack FROM "
              "oprhar WHERE (opharkod = 'CKS' OR opharkod = 'DKS') ORDER BY opharno DESC;");
    ASSERT_EQ(f.Grid1.Rows(), 4);
    const char* expected[3][6] = {
        {"11", "14.03.2024", "10:15:00", "AHMET", "DIŞ SERVİS KAYDI SİLİNDİ", "ALİ VELİ - SN1"},
        {"9", "14.03.2024", "10:15:00", "AYŞE", "CİHAZ KAYDI SİLİNDİ", "ALİ VELİ - SN1"},
        {"7", "14.03.2024", "10:15:00", "AHMET", "CİHAZ KAYDI SİLİNDİ", "ALİ VELİ - SN1"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 6; ++c) EXPECT_EQ(f.Grid1.TextMatrix(r + 1, c + 1), expected[r][c]);
    EXPECT_EQ(f.Grid1.TextMatrix(0, 6), "MÜŞTERİ ADI - CİHAZ SERİ NO");
    EXPECT_EQ(f.Label66.Caption(), "Toplam 3 Kayıt Bulundu");

    // Choosing a user empties the grid at once, then refills it after 300 ticks with that user's
    // rows only, and adds a user clause to the query.
    kit.Select(f.Combo9, "AYŞE");
    EXPECT_EQ(f.Grid1.Rows(), 1);
    kit.Advance(300);
    ASSERT_EQ(f.Grid1.Rows(), 2);
    EXPECT_EQ(f.Grid1.TextMatrix(1, 1), "9");
    EXPECT_NE(f.DeletedQuery().find(" AND opharuser='AYŞE' ORDER BY"), std::string::npos);

    // With no entries left the grid keeps only its header, and the count reads 0.
    folder.Exec("DELETE FROM oprhar;");
    kit.Select(f.Combo9, "AHMET");
    kit.Advance(300);
    EXPECT_EQ(f.Grid1.Rows(), 1);
    EXPECT_EQ(f.Label66.Caption(), "Toplam 0 Kayıt Bulundu");
}

TEST_F(DeletedRecords, ExportShowsTheWords) {
    Log(7, "AHMET", "CKS");
    auto& f = Open<Form150>();
    // The option flags are set after the screen opens; the export writes one workbook whose row 2,
    // column 5 holds the word, not the code CKS.
    values.optionFlags = "1000000001";
    kit.Click(f.Command20);
    ASSERT_EQ(excelFake->Saved().size(), 1u);
    const excel::Worksheet& sheet = excelFake->Saved()[0].second.Sheet(1);
    ASSERT_NE(sheet.CellAt(2, 5), nullptr);
    EXPECT_EQ(sheet.CellAt(2, 5)->text, "CİHAZ KAYDI SİLİNDİ");
    kit.Click(f.Command2);
    EXPECT_FALSE(kit.app.IsLoaded<Form150>());
}

}  // namespace
}  // namespace kavorin::reports::testing
