// A device taken in at intake, worked on and delivered on the record screen.

#include "intake/ServiceRecord.h"
#include "record_support.h"

namespace kavorin::record::testing {
namespace {

// The record is added through the intake code, as intake does, and only then opened on the record
// screen. Whatever intake wrote must therefore survive the screen's save.
TEST_F(RecordTest, IntakeRecordWorkedOnAndDelivered) {
    intake::ServiceRecordRow in;
    in.status = intake::kStatusInWorkshop;
    in.warranty = intake::WarrantyCode(intake::Warranty::NoWarranty);
    in.arrivalDate = "2024-03-11";
    in.arrivalTime = "09:15";
    in.customer = "ZEYNEP KAYA";
    in.mobile = "5051112233";
    in.serialNo = "TV-778";
    in.brand = "VESTEL";
    in.model = "V55";
    in.deviceType = "TELEVİZYON";
    in.complaint = "SES YOK";
    in.dealer = "MÜŞTERİ";
    in.addedBy = in.lastChangedBy = "AHMET";
    const int no = static_cast<int>(intake::AddServiceRecord(folder.Main(), in).Value());

    Form7& f = Open(no);
    EXPECT_EQ(f.Combo8.Text(), "TEKNİK SERVİSTE");
    EXPECT_TRUE(f.C32.Checked());
    kit.Select(f.Combo9, "AHMET");
    kit.Type(f.Text10, "hoparlör değişti");
    kit.Select(f.Combo11, "ONARILDI");
    // After this click the status reads TAMAMLANDI. The expected repair and delivery dates are
    // 2024-03-15, which is not the arrival date of 2024-03-11 set above.
    kit.Click(f.Text35);
    f.M2.SetText("250");
    f.M6.SetText("250");
    EXPECT_EQ(f.Combo8.Text(), "TAMAMLANDI");
    kit.Click(f.Command1);
    EXPECT_EQ(kit.PendingMessages(), 0u);
    EXPECT_FALSE(kit.app.IsLoaded<Form7>());

    const auto r = Row(no);
    EXPECT_EQ(r.Text("Durumu"), "TAMAMLANDI");
    // The work text is typed in lower case and stored upper-cased, Turkish letters included:
    // "hoparlör değişti" becomes "HOPARLÖR DEĞİŞTİ".
    EXPECT_EQ(r.Text("Yapislem"), "HOPARLÖR DEĞİŞTİ");
    EXPECT_EQ(r.Text("Teknisyen"), "AHMET");
    EXPECT_EQ(r.Text("onarbilgi"), "ONARILDI");
    EXPECT_EQ(r.Value("Onarbittar").StoredText(), "2024-03-15");
    EXPECT_EQ(r.Value("Teslimtar").StoredText(), "2024-03-15");
    EXPECT_DOUBLE_EQ(r.Number("toplam"), 250);
    EXPECT_EQ(r.Text("SeriNo"), "TV-778");
    // "NG" is what WarrantyCode(Warranty::NoWarranty) stored at intake, still there after the
    // screen saved.
    EXPECT_EQ(r.Text("garantibilgi"), "NG");
}

}  // namespace
}  // namespace kavorin::record::testing
