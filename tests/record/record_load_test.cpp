// The record loader: the fields it fills, its warnings and the marks of the buttons.

#include <fstream>

#include "record_support.h"

namespace kavorin::record::testing {
namespace {

TEST_F(RecordTest, DebtorOnSecondVisitBlinks) {
    // An earlier completed record with 20 still owed makes the customer a debtor on the next
    // record, which is stored as a second visit.
    AddRecord("Durumu='TAMAMLANDI', kalan=20, adsoy='ALİ VELİ'");
    Form7& f = Open(AddRecord("gelsay=2"));
    // Two warnings are joined on one line, each padded with five blanks on both sides.
    EXPECT_EQ(f.Label27.Caption(), "     BORÇLU MÜŞTERİ          CİHAZIN 2. GELİŞİ     ");
    EXPECT_TRUE(f.Timer2.Enabled());
    EXPECT_TRUE(f.Command11.Enabled());
    EXPECT_FALSE(f.Label27.Visible());
    // Timer2 toggles the label every 750 ms, starting hidden, so the line blinks.
    kit.Advance(750);
    EXPECT_TRUE(f.Label27.Visible());
    kit.Advance(750);
    EXPECT_FALSE(f.Label27.Visible());
}

TEST_F(RecordTest, NoWarningKeepsTheLineHidden) {
    Form7& f = Open(AddRecord());
    EXPECT_FALSE(f.Timer2.Enabled());
    EXPECT_FALSE(f.Label27.Visible());
    EXPECT_FALSE(f.Command11.Enabled());
    // The first record added gets number 1, and the caption names the user who created the record
    // and the one who last updated it.
    EXPECT_EQ(f.Label41.Caption(), "1");
    EXPECT_EQ(f.Caption(),
              "Teslimat Onarım Ekranı  -  Kaydı Yapan : AHMET  -  Son Güncelleyen : AHMET");
}

struct WarningCase {
    const char* name;
    const char* stored;
    const char* warning;  // the label's text between its five blanks
};

class LoaderWarning : public RecordTest, public ::testing::WithParamInterface<WarningCase> {};

TEST_P(LoaderWarning, Shows) {
    Form7& f = Open(AddRecord(GetParam().stored));
    // The five blanks on each side are the same padding the label gets when it joins two warnings.
    EXPECT_EQ(f.Label27.Caption(), std::string("     ") + GetParam().warning + "     ");
}

INSTANTIATE_TEST_SUITE_P(Record, LoaderWarning,
                         ::testing::Values(
                             // Friday 15 March 2024: 26 February counts 15 working days.
                             WarningCase{"Overdue", "Geltar='2024-02-26'",
                                         "15 İŞ GÜNÜNDEN BERİ TAMAMLANMADI"},
                             WarningCase{"Backup", "krt=1", "BİLGİLER YEDEKLENSİN"},
                             WarningCase{"ThirdVisit", "gelsay=3", "CİHAZIN 3. GELİŞİ"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordTest, OverdueNotForCompletedOrRepaired) {
    // Fourteen working days stays below the overdue warning, which shows at 15 working days.
    EXPECT_FALSE(Open(AddRecord("Geltar='2024-02-27'")).Timer2.Enabled());  // 14 days
    // The first screen is unloaded and pending work is run, so it is fully closed before the
    // second record opens.
    kit.app.IfLoaded<Form7>()->Unload();
    kit.app.ProcessPending();
    // A stored repair-finished date suppresses the overdue warning even after a long wait.
    EXPECT_FALSE(Open(AddRecord("Geltar='2024-01-01', Onarbittar='2024-03-01'")).Timer2.Enabled());
}

TEST_F(RecordTest, TechnicianRestrictedToOwnRecords) {
    // Signing in as AHMET with right level '2' makes records of other technicians read-only.
    ProgramFolder::SignIn(kit.app, "AHMET", '2');
    Form7& other = Open(AddRecord("Teknisyen='MEHMET'"));
    EXPECT_FALSE(other.Frame28.Enabled());
    EXPECT_FALSE(other.Frame19.Enabled());
    EXPECT_FALSE(other.Combo9.Enabled());
    EXPECT_EQ(other.Label27.Caption(), "     BAŞKA TEKNİSYENE AİT CİHAZ     ");
    EXPECT_TRUE(other.Frame2.Enabled());
    // The click on Command1 fails, so another technician's record cannot be saved.
    EXPECT_FALSE(kit.Click(other.Command1));
    other.Unload();
    kit.app.ProcessPending();

    // A record of the signed-in technician stays editable, and so does a record whose technician
    // is only blanks.
    for (const char* tech : {"AHMET", "  "}) {
        Form7& own = Open(AddRecord(std::string("Teknisyen='") + tech + "'"));
        EXPECT_TRUE(own.Frame28.Enabled()) << tech;
        own.Unload();
        kit.app.ProcessPending();
    }
}

TEST_F(RecordTest, FixedDeviceTypeWithoutOption1) {
    // With option 1 off, the device type is fixed to GENEL and cannot be changed.
    values.optionFlags = "0000000000";
    Form7& f = Open(AddRecord());
    EXPECT_EQ(f.Combo4.Text(), "GENEL");
    EXPECT_FALSE(f.Combo4.Enabled());
}

TEST_F(RecordTest, SpareDeviceNotesAndFilesMarkTheirButtons) {
    const int no = AddRecord("yedekver=1");
    folder.Exec(
        "INSERT INTO yedekcihaz (ycmarka, ycmodel, ycserino, ycdurum, yckayno) VALUES "
        "('VESTEL','V1','YS9','MÜŞTERİDE','" +
        std::to_string(no) + "');");
    folder.Exec("INSERT INTO oprhar (opharkayno, opharkod) VALUES (" + std::to_string(no) +
                ", 'OPH');");
    // The file name starts with the record number, and that alone ties a photo in Resimler to this
    // record.
    std::ofstream(folder.Dir() / "Resimler" / (std::to_string(no) + "_1_foto.jpg")) << "x";
    Form7& f = Open(no);
    EXPECT_FALSE(f.Check2.Enabled());
    // A spare device given out shows Check2 ticked but disabled, with its brand and serial number
    // filled in.
    EXPECT_TRUE(f.Check2.Checked());
    EXPECT_TRUE(f.Command16.Enabled());
    EXPECT_EQ(f.Text14.Text(), "VESTEL");
    EXPECT_EQ(f.Text16.Text(), "YS9");
    EXPECT_EQ(f.txtyedek.Text(), "1");
    EXPECT_EQ(f.Label27.Caption(), "     YEDEK CİHAZ VERİLDİ     ");
    // The stored log row and the photo file mark Command27 and Command40 with these colours.
    EXPECT_EQ(f.Command27.BackColor(), forms::Rgb(255, 0, 0));
    EXPECT_EQ(f.Command40.BackColor(), forms::Rgb(0, 0, 255));
    EXPECT_EQ(f.Command40.ForeColor(), forms::vbWhite);
}

TEST_F(RecordTest, NullsAndCodesLoad) {
    const int no = AddRecord(
        "Geltar=NULL, Gelsaat=NULL, toplam=NULL, onaybilgi=NULL, gelsay=NULL, "
        "garantibilgi='XX', durumyeni=1, durumeski=1, Evtel='2121234567', gseveservis=0, "
        "dsrvtarih='2024-03-01', dsrvbolge='MERKEZ', kalan=12.5");
    Form7& f = Open(no);
    // A null arrival date and time load as the kit's current day and time, and a null toplam loads
    // as "0".
    EXPECT_EQ(f.Text21.Text(), "15.03.2024");
    EXPECT_EQ(f.Text49.Text(), "10:30");
    EXPECT_EQ(f.M6.Text(), "0");
    EXPECT_EQ(f.M8.Text(), "12,5");
    EXPECT_EQ(f.Command21.BackColor(), forms::Rgb(255, 0, 0));
    EXPECT_EQ(f.Text60.Text(), "0");
    EXPECT_EQ(f.Text33.Text(), "1");
    EXPECT_FALSE(f.C30.Checked() || f.C31.Checked() || f.C32.Checked());
    EXPECT_FALSE(f.C13.Checked());
    EXPECT_TRUE(f.C14.Checked());
    // The stored Evtel loads in spaced form.
    EXPECT_EQ(f.Text32.Text(), "0 212 123 45 67");
    EXPECT_TRUE(f.Option1.Value());
    // With gseveservis=0, the on-site date and region stay empty even though values for them are
    // stored.
    EXPECT_EQ(f.Text5.Text(), "");
    EXPECT_EQ(f.Combo12.Text(), "");
}

TEST_F(RecordTest, MissingRecordClosesTheScreen) {
    // Opening record 99, which does not exist, goes straight through OpenRecordScreen. Pending
    // work and a short advance let the load run, show its message and close the screen.
    OpenRecordScreen(kit.app, program::RecordNumber(99), "13");
    kit.app.ProcessPending();
    kit.Advance(5);
    EXPECT_EQ(NextMessage(), "99 NOLU KAYIT BULUNAMADI");
    EXPECT_FALSE(kit.app.IsLoaded<Form7>());
}

}  // namespace
}  // namespace kavorin::record::testing
