// The service record table's module: a row added, read back and saved, the single-column writes
// and the visits of a device.
#include <gtest/gtest.h>

#include <functional>

#include "intake/ServiceRecord.h"
#include "platform/db/Recordset.h"
#include "record_ledgers/RecordPayments.h"
#include "support/ProgramFolder.h"
#include "support/StatementFaults.h"

namespace kavorin::intake {
namespace {

using kavorin::testing::ProgramFolder;

// A minimal row that AddServiceRecord accepts. The date is given year first but reads back as
// "11.03.2024".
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
    // The total is set so the read-back can show 150 as "150" and the paid amount defaulting to
    // "0".
    in.toplam = 150.0;
    const program::RecordNumber no = AddServiceRecord(db, in);
    // Stops the test if the add failed, since every later line loads by this number.
    ASSERT_TRUE(no.IsSet());

    const auto row = LoadServiceRecord(db, no);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->arrivalDate, "11.03.2024");
    EXPECT_EQ(row->arrivalTime, "09:15");
    EXPECT_EQ(row->customer, "AYŞE KAYA");
    EXPECT_EQ(row->status, "TEKNİK SERVİSTE");
    EXPECT_EQ(row->serviceDate, std::nullopt);  // normal service: Null
    EXPECT_EQ(row->approval, std::nullopt);     // not written by the intake
    // A first add stores visit 1 without NumberVisits being called.
    EXPECT_EQ(row->visit, 1);
    EXPECT_EQ(row->toplam.Text(), "150");
    EXPECT_EQ(row->odenen.Text(), "0");
    EXPECT_EQ(row->invoiceDate, "");
    // The next number has no row, so the load returns an empty result instead of a row.
    EXPECT_FALSE(LoadServiceRecord(db, program::RecordNumber(no.Value() + 1)));
}

// On save, an unset optional (reset) leaves the stored value as it is, while an empty string
// writes Null. Both cases are checked here on the same record.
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
    // The new changeCount is copied back into the row; otherwise the next save of this row would
    // look changed elsewhere and be rejected.
    row.changeCount = SaveServiceRecord(db, no, row).changeCount;
    const auto saved = LoadServiceRecord(db, no);
    EXPECT_EQ(saved->arrivalTime, "09:15");
    EXPECT_EQ(saved->serviceDate, "20.03.2024");
    EXPECT_EQ(saved->technician, "MEHMET");
    EXPECT_EQ(saved->approval, "3");
    // Given as day.month.year but stored as year-month-day, read raw here to see the stored form.
    EXPECT_EQ(db.OpenRecordset("SELECT Onarbittar FROM Kayit").Value(0).StoredText(), "2024-03-15");

    row.serviceDate = "";  // back to normal service: Null
    SaveServiceRecord(db, no, row);
    EXPECT_EQ(LoadServiceRecord(db, no)->serviceDate, std::nullopt);
}

TEST(ServiceRecord, ASaveOfARowChangedSinceItWasLoadedWritesNothing) {
    ProgramFolder folder;
    const auto& db = folder.Main();
    const program::RecordNumber no = AddServiceRecord(db, NewRow());
    const std::string where = " WHERE Kayitno=" + no.Text() + ";";
    ServiceRecordRow first = *LoadServiceRecord(db, no);
    // Keeps the old changeCount, so after first is saved this copy is out of date.
    ServiceRecordRow second = first;
    first.technician = "BİRİNCİ";
    const program::RowSave saved = SaveServiceRecord(db, no, first);
    EXPECT_TRUE(saved.Saved());
    // A successful save raises changeCount by exactly one and stores the new value.
    EXPECT_EQ(saved.changeCount, first.changeCount + 1);
    EXPECT_EQ(LoadServiceRecord(db, no)->changeCount, saved.changeCount);
    second.technician = "İKİNCİ";
    second.customer = "BAŞKASI";
    // Rejected as a whole: neither the technician nor the customer from the stale copy is written.
    EXPECT_EQ(SaveServiceRecord(db, no, second).result, program::RowSaveResult::ChangedElsewhere);
    EXPECT_EQ(LoadServiceRecord(db, no)->technician, "BİRİNCİ");
    EXPECT_EQ(LoadServiceRecord(db, no)->customer, "AYŞE KAYA");

    // Which writes count as a change: every field a user edits, whoever writes it; not the
    // background marks, the paid amounts (taken from the cash book) or the visit numbers.
    const struct {
        const char* name;
        std::function<void()> write;
        bool counts;
    } writers[] = {
        {"web upload's sent flag", [&] { folder.Exec("UPDATE Kayit SET webdurum='H'" + where); },
         false},
        {"payments", [&] { record_ledgers::SettleRecordPayments(db, no); }, false},
        {"spare device lent", [&] { WriteSpareLent(db, no, true); }, false},
        {"visits", [&] { folder.Exec("UPDATE Kayit SET gelsay=4" + where); }, false},
        {"serial number", [&] { WriteSerialNo(db, no, "SN2"); }, true},
        {"status by another program", [&] { folder.Exec("UPDATE Kayit SET Durumu='X'" + where); },
         true},
        {"a fee", [&] { folder.Exec("UPDATE Kayit SET iscilik=iscilik" + where); }, true},
    };
    // Each writer gets a fresh row. A counting write raises changeCount, so the save below with
    // the old count must fail; a non-counting write leaves the count alone and the save goes
    // through.
    for (const auto& w : writers) {
        SCOPED_TRACE(w.name);
        ServiceRecordRow row = *LoadServiceRecord(db, no);
        w.write();
        EXPECT_EQ(LoadServiceRecord(db, no)->changeCount, row.changeCount + (w.counts ? 1 : 0));
        row.workDone = w.name;
        EXPECT_EQ(SaveServiceRecord(db, no, row).Saved(), !w.counts);
    }

    // Once the row is gone, a save reports Missing rather than ChangedElsewhere.
    DeleteServiceRecord(db, no);
    EXPECT_EQ(SaveServiceRecord(db, no, first).result, program::RowSaveResult::Missing);
}

TEST(ServiceRecord, SingleColumnWritesAndVisits) {
    ProgramFolder folder;
    const auto& db = folder.Main();
    ServiceRecordRow in = NewRow();
    in.toplam = 100.0;
    const program::RecordNumber first = AddServiceRecord(db, in);
    in.arrivalDate = "2024-03-01";
    const program::RecordNumber second = AddServiceRecord(db, in);

    WriteSpareLent(db, first, true);
    // A 40 entry in the cash book for the first record. Settling sets the paid amount to 40 and
    // the remainder to 100 - 40 = 60.
    folder.Exec("INSERT INTO Kasa (kasakayno, kasatutar) VALUES (" + first.Text() + ", 40);");
    record_ledgers::SettleRecordPayments(db, first);
    WriteSerialNo(db, first, "SNOC" + first.Text());
    // The number 999 has no row; the write must change nothing and raise no error.
    WriteSpareLent(db, program::RecordNumber(999), true);  // no such record: nothing
    const auto row = LoadServiceRecord(db, first);
    EXPECT_TRUE(row->spareLent);
    EXPECT_EQ(row->odenen.Text(), "40");
    EXPECT_EQ(row->kalan.Text(), "60");
    EXPECT_EQ(row->serialNo, "SNOC" + first.Text());

    EXPECT_EQ(CountVisits(db, "SN1", "M1"), 1);
    // A quote in the serial matches no record and does not break the count.
    EXPECT_EQ(CountVisits(db, "SN1'", "M1"), 0);
    // Both records now share SN1/M1. Visits are numbered by arrival: second arrived on 01.03,
    // before first on 11.03, so second gets 1 and first gets 2.
    WriteSerialNo(db, first, "SN1");
    NumberVisits(db, "SN1", "M1");
    EXPECT_EQ(LoadServiceRecord(db, second)->visit, 1);  // the earlier arrival
    EXPECT_EQ(LoadServiceRecord(db, first)->visit, 2);
    // Numbered again, the visits as they stand are not written: the list is all it reads.
    const std::int64_t before = kavorin::testing::StatementsSent(db);
    NumberVisits(db, "SN1", "M1");
    EXPECT_EQ(kavorin::testing::StatementsSent(db) - before, 1);
    // A Null visit number differs from its place in the list, so the next numbering writes 1 back.
    folder.Exec("UPDATE Kayit SET gelsay = NULL WHERE Kayitno=" + second.Text());
    NumberVisits(db, "SN1", "M1");
    EXPECT_EQ(LoadServiceRecord(db, second)->visit, 1);

    // A completed record with 5 still owed makes the customer show as owing; a name built with
    // quotes matches no one.
    folder.Exec("UPDATE Kayit SET Durumu='TAMAMLANDI', kalan=5 WHERE Kayitno=" + first.Text());
    EXPECT_TRUE(OwesOnCompletedRecord(db, "AYŞE KAYA"));
    EXPECT_FALSE(OwesOnCompletedRecord(db, "AYŞE' OR '1'='1"));
    // The first delete removes the row and returns true; the second finds nothing and returns
    // false.
    EXPECT_TRUE(DeleteServiceRecord(db, first));
    EXPECT_FALSE(DeleteServiceRecord(db, first));
}

}  // namespace
}  // namespace kavorin::intake
