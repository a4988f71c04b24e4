// Lending and taking back a spare device on the real record screen: the rows written by its
// hand-over step, and a device lent elsewhere while the dialog was open.

#include <string>

#include "record/record_support.h"
#include "record_ledgers/Form75.h"
#include "record_ledgers/Form76.h"
#include "record_ledgers/SpareDevices.h"

namespace kavorin::record_ledgers::testing {
namespace {

class RecordScreenSpares : public record::testing::RecordTest {
  protected:
    int AddSpare(const std::string& recordNo = "") {
        folder.Exec(
            "INSERT INTO yedekcihaz (ycmarka, ycmodel, ycserino, ycdurum, yckayno) VALUES "
            "('VESTEL', 'V1', 'Y100', '" +
            std::string(recordNo.empty() ? "SERVİSTE" : "MÜŞTERİDE") + "', '" + recordNo + "');");
        return static_cast<int>(
            folder.Main().OpenRecordset("SELECT MAX(ycid) FROM yedekcihaz").Integer(0));
    }
    std::string Spare(int id) const {
        auto rs = folder.Main().OpenRecordset("SELECT * FROM yedekcihaz WHERE ycid = " +
                                              std::to_string(id));
        return rs.Text("ycdurum") + "|" + rs.Text("yckayno");
    }
    bool LentFlag(int no) const { return Row(no).Number("yedekver") != 0; }

    // Ticks "Yedek Cihaz Verildi" and picks the first free device in the lend dialog.
    void LendFirstFree(record::Form7& f) {
        kit.Click(f.Check2);
        auto* lend = kit.app.IfLoaded<Form76>();
        ASSERT_NE(lend, nullptr);
        kit.Advance(500);
        kit.DblClickCell(lend->Grid1, 1, 1);
    }
};

TEST_F(RecordScreenSpares, LendingWritesTheDeviceAndTheRecordAtOnce) {
    const int no = AddRecord();
    const int spare = AddSpare();
    record::Form7& f = Open(no);
    LendFirstFree(f);
    kit.Advance(250);
    EXPECT_EQ(Spare(spare), "MÜŞTERİDE|" + std::to_string(no));
    EXPECT_TRUE(LentFlag(no));
    EXPECT_TRUE(f.Check2.Checked());
    EXPECT_FALSE(f.Check2.Enabled());
    EXPECT_TRUE(f.Command16.Enabled());

    // Taken back from the information dialog, without a question.
    kit.Click(f.Command16);
    auto* info = kit.app.IfLoaded<Form75>();
    ASSERT_NE(info, nullptr);
    kit.Click(info->Command14);
    kit.Advance(250);
    EXPECT_EQ(Spare(spare), "SERVİSTE|");
    EXPECT_FALSE(LentFlag(no));
    EXPECT_FALSE(f.Check2.Checked());
    EXPECT_TRUE(f.Check2.Enabled());
    EXPECT_EQ(f.txtyedek.Text(), "");
}

TEST_F(RecordScreenSpares, ADeviceLentElsewhereMeanwhileIsNotLentAgain) {
    const int no = AddRecord();
    const int spare = AddSpare();
    record::Form7& f = Open(no);
    LendFirstFree(f);
    folder.Exec("UPDATE yedekcihaz SET ycdurum = 'MÜŞTERİDE', yckayno = '999' WHERE ycid = " +
                std::to_string(spare) + ";");
    kit.Advance(250);
    EXPECT_EQ(NextMessage(), std::string(kSpareTakenMessage));
    EXPECT_EQ(Spare(spare), "MÜŞTERİDE|999");
    EXPECT_FALSE(LentFlag(no));
    EXPECT_FALSE(f.Check2.Checked());
    EXPECT_TRUE(f.Check2.Enabled());
}

}  // namespace
}  // namespace kavorin::record_ledgers::testing
