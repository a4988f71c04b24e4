// The service record table's module: a row added, read back and saved, the single-column writes
// and the visits of a device.
#include <gtest/gtest.h>

#include "intake/ServiceRecord.h"
#include "platform/db/Recordset.h"
#include "support/ProgramFolder.h"

namespace kavorin::intake {
namespace {

using kavorin::testing::ProgramFolder;

ServiceRecordRow NewRow() {
    ServiceRecordRow row;
    row.status = std::string(kStatusInWorkshop);
    row.arrivalDate = "2024-03-11";
    row.arrivalTime = "09:15";
    row.customer = "AYŞE KAYA";
    row.serialNo = "SN1";
    row.model = "M1";
    row.warranty = "NG";
    row.addedBy = row.lastChangedBy = "AHMET";
    return row;
}

TEST(ServiceRecord, AddedRowReadsBackWithItsNullsAndDefaults) {
    ProgramFolder folder;
    const auto& db = folder.Main();
    ServiceRecordRow in = NewRow();
    in.toplam = 150.0;
    const program::RecordNumber no = AddServiceRecord(db, in);
    ASSERT_TRUE(no.IsSet());

    const auto row = LoadServiceRecord(db, no);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->arrivalDate, "11.03.2024");
    EXPECT_EQ(row->arrivalTime, "09:15");
    EXPECT_EQ(row->customer, "AYŞE KAYA");
    EXPECT_EQ(row->status, "TEKNİK SERVİSTE");
    EXPECT_EQ(row->serviceDate, std::nullopt);  // normal service: Null
    EXPECT_EQ(row->approval, std::nullopt);     // not written by the intake
    EXPECT_EQ(row->visit, 1);
    EXPECT_EQ(row->toplam.Text(), "150");
    EXPECT_EQ(row->odenen.Text(), "0");
    EXPECT_EQ(row->invoiceDate, "");
    EXPECT_FALSE(LoadServiceRecord(db, program::RecordNumber(no.Value() + 1)));
}

TEST(ServiceRecord, SaveLeavesAnEmptyArrivalTimeAndServiceDateAsStored) {
    ProgramFolder folder;
    const auto& db = folder.Main();
    ServiceRecordRow in = NewRow();
    in.onSite = true;
    in.serviceDate = "2024-03-20";
    const program::RecordNumber no = AddServiceRecord(db, in);

    ServiceRecordRow row = *LoadServiceRecord(db, no);
    row.arrivalTime.reset();
    row.serviceDate.reset();
    row.technician = "MEHMET";
    row.approval = "3";
    row.repairEnd = "15.03.2024";
    SaveServiceRecord(db, no, row);
    const auto saved = LoadServiceRecord(db, no);
    EXPECT_EQ(saved->arrivalTime, "09:15");
    EXPECT_EQ(saved->serviceDate, "20.03.2024");
    EXPECT_EQ(saved->technician, "MEHMET");
    EXPECT_EQ(saved->approval, "3");
    EXPECT_EQ(db.OpenRecordset("SELECT Onarbittar FROM Kayit").Value(0).StoredText(), "2024-03-15");

    row.serviceDate = "";  // back to normal service: Null
    SaveServiceRecord(db, no, row);
    EXPECT_EQ(LoadServiceRecord(db, no)->serviceDate, std::nullopt);
}

TEST(ServiceRecord, SingleColumnWritesAndVisits) {
    ProgramFolder folder;
    const auto& db = folder.Main();
    ServiceRecordRow in = NewRow();
    const program::RecordNumber first = AddServiceRecord(db, in);
    in.arrivalDate = "2024-03-01";
    const program::RecordNumber second = AddServiceRecord(db, in);

    WriteSpareLent(db, first, true);
    WritePayments(db, first, 40, 60);
    WriteSerialNo(db, first, "SNOC" + first.Text());
    WriteSpareLent(db, program::RecordNumber(999), true);  // no such record: nothing
    const auto row = LoadServiceRecord(db, first);
    EXPECT_TRUE(row->spareLent);
    EXPECT_EQ(row->odenen.Text(), "40");
    EXPECT_EQ(row->kalan.Text(), "60");
    EXPECT_EQ(row->serialNo, "SNOC" + first.Text());

    EXPECT_EQ(CountVisits(db, "SN1", "M1"), 1);
    EXPECT_EQ(CountVisits(db, "SN1'", "M1"), 0);
    WriteSerialNo(db, first, "SN1");
    NumberVisits(db, "SN1", "M1");
    EXPECT_EQ(LoadServiceRecord(db, second)->visit, 1);  // the earlier arrival
    EXPECT_EQ(LoadServiceRecord(db, first)->visit, 2);

    folder.Exec("UPDATE Kayit SET Durumu='TAMAMLANDI', kalan=5 WHERE Kayitno=" + first.Text());
    EXPECT_TRUE(OwesOnCompletedRecord(db, "AYŞE KAYA"));
    EXPECT_FALSE(OwesOnCompletedRecord(db, "AYŞE' OR '1'='1"));
    EXPECT_TRUE(DeleteServiceRecord(db, first));
    EXPECT_FALSE(DeleteServiceRecord(db, first));
}

}  // namespace
}  // namespace kavorin::intake
