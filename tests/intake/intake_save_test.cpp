// The intake save: the row it writes, the look-ups and list entries, the spare device, the
// attachments, the hand-over and a failure that leaves nothing written.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "intake_support.h"
#include "platform/db/Transaction.h"
#include "program/MainDatabase.h"
#include "support/TestEngine.h"

namespace kavorin::intake::testing {
namespace {

using Fields = std::map<std::string, std::string>;  // field -> stored text ("<null>" for Null)

// Reads a field as its stored text and maps Null to the marker "<null>". This lets the expected
// tables tell a Null apart from an empty string.
std::string Stored(const db::Recordset& rs, const std::string& field) {
    return rs.IsNull(field) ? "<null>" : rs.Value(field).StoredText();
}

// One case of IntakeRowWritten. The name becomes the generated test name. The change is applied to
// the screen after FillValid. Only the fields listed in expected are compared against the single
// Kayit row.
struct RowCase {
    const char* name;
    std::function<void(IntakeFixture&, Form1&)> change;
    Fields expected;
};

class IntakeRowWritten : public IntakeFixture, public ::testing::WithParamInterface<RowCase> {};

// Fills the screen with valid input, applies the case's change and saves with Command1. The test
// then requires no message, exactly one Kayit row, and the listed stored text in each expected
// field.
TEST_P(IntakeRowWritten, HoldsTheScreensValues) {
    Form1& f = Open();
    FillValid();
    GetParam().change(*this, f);
    kit.Click(f.Command1);
    // gtest only evaluates the streamed text when the assertion fails, so PopMessage runs only
    // when a message is really waiting.
    ASSERT_EQ(kit.PendingMessages(), 0u) << kit.PopMessage()->text;
    auto rs = folder.Main().OpenRecordset("SELECT * FROM Kayit;");
    // Exactly one row shows the click wrote the intake once.
    ASSERT_EQ(rs.RecordCount(), 1);
    for (const auto& [field, value] : GetParam().expected)
        EXPECT_EQ(Stored(rs, field), value) << field;
}

// The baseline row from FillValid alone: a walk-in intake with zero money fields, the date and
// time taken from the fixture clock, and the first visit for its serial and model. Null and empty
// are kept apart: dsrvtarih, sataltar and webdurum are Null while dsrvsaat, dsrvbolge, Evtel and
// caseno are empty. The mobile typed as 0532 111 22 33 is stored as 5321112233, without the
// leading zero and the spaces.
const Fields kWalkIn = {
    {"Geltar", "2024-03-15"},
    {"Gelsaat", "10:30"},
    {"dsrvtarih", "<null>"},
    {"dsrvsaat", ""},
    {"dsrvbolge", ""},
    {"gseveservis", "0"},
    {"Durumu", "TEKNİK SERVİSTE"},
    {"krt", "0"},
    {"sataltar", "<null>"},
    {"kdv", "0"},
    {"kalan", "0"},
    {"toplam", "0"},
    {"odenen", "0"},
    {"ustsertop", "0"},
    {"adsoy", "AYŞE KAYA"},
    {"Ceptel", "5321112233"},
    {"Evtel", ""},
    {"SeriNo", "SN123"},
    {"caseno", ""},
    {"Marka", "VESTAL"},
    {"Model", "32X100"},
    {"Sikayet", "GÖRÜNTÜ YOK"},
    {"Gelyer", "MÜŞTERİ"},
    {"Teslimalan", "AHMET"},
    {"sonis", "AHMET"},
    {"gelsay", "1"},
    {"kategori", "TELEVİZYON"},
    {"garantibilgi", "NG"},
    {"webdurum", "<null>"},
    {"yedekver", "0"},
};

// The last lambda names each generated test after its case, so case names must be unique valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntakeRowWritten,
    ::testing::Values(RowCase{"WalkInCustomer", [](IntakeFixture&, Form1&) {}, kWalkIn},
                      RowCase{"OnSiteService",
                              [](IntakeFixture& t, Form1& f) {
                                  // Choosing on-site service sets gseveservis to 1 and the on-site
                                  // status. It also stores the region, the date 20.03.2024 as
                                  // 2024-03-20 and the time 14:00 in the dsrv fields.
                                  f.Option2.SetValue(true);
                                  f.Combo8.SetText("ÇANKAYA");
                                  f.Text21.SetText("20.03.2024");
                                  f.Text4.SetText("14:00");
                                  // Moving the clock to 16 March 09:05 shows that Geltar and
                                  // Gelsaat come from the moment of saving. In on-site mode Text21
                                  // and Text4 hold the service appointment.
                                  t.kit.clock.SetNow({2024, 3, 16, 9, 5, 0, 0});
                              },
                              {{"gseveservis", "1"},
                               {"Durumu", "DIŞ SERVİS YAPILACAK"},
                               {"Geltar", "2024-03-16"},
                               {"Gelsaat", "09:05"},
                               {"dsrvtarih", "2024-03-20"},
                               {"dsrvsaat", "14:00"},
                               {"dsrvbolge", "ÇANKAYA"}}},
                      RowCase{"DeviceWithoutSerialNumber",
                              [](IntakeFixture&, Form1& f) {
                                  // With the serial emptied and Check1 ticked, the save makes up a
                                  // serial: SNOC followed by the record's number, here 1. It
                                  // counts as a first visit.
                                  f.Text1.SetText("");
                                  f.Check1.SetValue(forms::vbChecked);
                              },
                              {{"SeriNo", "SNOC1"}, {"gelsay", "1"}}},
                      RowCase{"TicksDatesFeeAndWeb",
                              [](IntakeFixture& t, Form1& f) {
                                  // WebSettings[1] at "1" makes the save store E in webdurum; the
                                  // baseline leaves it Null.
                                  t.values.WebSettings[1] = "1";
                                  // C31 changes garantibilgi from the baseline NG to SG.
                                  f.C31.SetValue(forms::vbChecked);
                                  // The three ticks show up as durumyeni, durumkur and krt at 1,
                                  // while durumeski stays 0.
                                  for (auto* c : {&f.C13, &f.C15, &f.Check3})
                                      c->SetValue(forms::vbChecked);
                                  // The invoice date typed as 05.01.2024 lands in sataltar as
                                  // 2024-01-05.
                                  f.Text24.SetText("05.01.2024");
                                  // The comma is the screen's decimal separator, so 150,5 is
                                  // stored in toplam as 150.5.
                                  f.M6.SetText("150,5");
                                  f.Combo1.SetText("ARI TİCARET");
                                  f.Combo9.SetText("MEHMET");
                                  f.Combo6.SetText("TEKNOSA");
                                  f.Text23.SetText("T-7");
                                  f.Text20.SetText("KUMANDA");
                                  f.Text25.SetText("ÇİZİK");
                                  f.Text26.SetText("ARAS");
                                  f.Text22.SetText("K123");
                                  // The grouped landline with its leading zero is stored in Evtel
                                  // as the ten digits 2125556677.
                                  f.Text32.SetText("0 212 555 66 77");
                              },
                              {{"garantibilgi", "SG"},
                               {"durumyeni", "1"},
                               {"durumeski", "0"},
                               {"durumkur", "1"},
                               {"krt", "1"},
                               {"sataltar", "2024-01-05"},
                               {"toplam", "150.5"},
                               {"kalan", "0"},  // an estimate, on nobody's account
                               {"webdurum", "E"},
                               {"Gelyer", "ARI TİCARET"},
                               {"Teknisyen", "MEHMET"},
                               {"satan", "TEKNOSA"},
                               {"takipno", "T-7"},
                               {"gaksesuar", "KUMANDA"},
                               {"fhasar", "ÇİZİK"},
                               {"yedekalan1", "ARAS"},
                               {"kargoirsaliye", "K123"},
                               {"Evtel", "2125556677"}}}),
    [](const ::testing::TestParamInfo<RowCase>& i) { return std::string(i.param.name); });

// Saves one intake with the serial and model given and lets the screen reset.
void SaveDevice(IntakeFixture& t, Form1& f, const char* serial, const char* model) {
    f.Text2.SetText("AYŞE KAYA");
    f.Combo4.SetText("TELEVİZYON");
    f.Combo3.SetText("VESTAL");
    f.Combo2.SetText(model);
    f.Text1.SetText(serial);
    // Check1 is ticked only for an empty serial, which makes the save generate a SNOC serial for
    // it.
    f.Check1.SetValue(std::string_view(serial).empty() ? forms::vbChecked : forms::vbUnchecked);
    f.Text8.SetText("ARIZA");
    t.kit.Click(f.Command1);
    // A fatal assertion in a void helper returns only from the helper. The calling test goes on
    // but is already marked failed.
    ASSERT_EQ(t.kit.PendingMessages(), 0u) << t.kit.PopMessage()->text;
    // The reset after a save waits for the print dialog to close. The following 100 ms let it run,
    // so the next call starts on a cleared screen.
    t.ClosePrintDialog();
    t.kit.Advance(100);
}

// Visits are counted per serial and model pair: the third SN1/A1 save is visit 3, while SN1 under
// model B2 starts again at 1. Generated serials differ per record, so each empty-serial save is a
// first visit. Here records 5 and 6 become SNOC5 and SNOC6.
TEST_F(IntakeFixture, VisitsAreCountedPerSerialAndModel) {
    Form1& f = Open();
    SaveDevice(*this, f, "SN1", "A1");
    SaveDevice(*this, f, "SN1", "A1");
    SaveDevice(*this, f, "SN1", "A1");
    SaveDevice(*this, f, "SN1", "B2");
    SaveDevice(*this, f, "", "A1");
    SaveDevice(*this, f, "", "A1");
    // Ordering by Kayitno lines the rows up in save order.
    auto rs = folder.Main().OpenRecordset("SELECT SeriNo, gelsay FROM Kayit ORDER BY Kayitno;");
    std::vector<std::string> got;
    for (; !rs.Eof(); rs.MoveNext()) got.push_back(rs.Text("SeriNo") + "/" + rs.Text("gelsay"));
    EXPECT_EQ(got,
              (std::vector<std::string>{"SN1/1", "SN1/2", "SN1/3", "SN1/1", "SNOC5/1", "SNOC6/1"}));
}

// Two saves with the same new brand and seller add the model and the two list entries only on the
// first save. A third, on-site save with brand, model and seller emptied is still written to Kayit
// but adds no entries.
TEST_F(IntakeFixture, NewBrandModelAndSellerAreAddedOnce) {
    Form1& f = Open();
    for (int i = 0; i < 2; ++i) {
        FillValid();
        f.Combo3.SetText("YENİMARKA");
        f.Combo6.SetText("YENİ FİRMA");
        kit.Click(f.Command1);
        ASSERT_EQ(kit.PendingMessages(), 0u);
        // Each loop pass closes the print dialog and lets the reset run before refilling the
        // screen.
        ClosePrintDialog();
        kit.Advance(100);
    }
    // An on-site intake without brand, model and seller adds nothing.
    FillValid();
    f.Option2.SetValue(true);
    for (auto* c : {&f.Combo3, &f.Combo2, &f.Combo6}) c->SetText("");
    kit.Click(f.Command1);
    // Three intakes, yet one Model row, one genkod 3 row and one seller row, two tblgeneltan rows
    // in all.
    EXPECT_EQ(Count("SELECT * FROM Kayit;"), 3);
    EXPECT_EQ(Count("SELECT * FROM Model;"), 1);
    EXPECT_EQ(Count("SELECT * FROM Model WHERE Marka='YENİMARKA' AND Model='32X100';"), 1);
    EXPECT_EQ(Count("SELECT * FROM tblgeneltan WHERE genkod='3';"), 1);
    EXPECT_EQ(Count("SELECT * FROM tblgeneltan WHERE genkod='7' AND gentan='YENİ FİRMA';"), 1);
    EXPECT_EQ(Count("SELECT * FROM tblgeneltan;"), 2);
}

// Quotes typed into brand, model and serial come back as the same literal text from Model,
// tblgeneltan and Kayit. A query with the quote doubled finds the serial.
TEST_F(IntakeFixture, TypedQuotesReachTheDatabaseAsText) {
    Form1& f = Open();
    FillValid();
    f.Combo3.SetText("O'NEIL");
    // The length 13 keeps the trailing NUL inside the std::string: twelve visible characters plus
    // one.
    f.Combo2.SetText(std::string("X' OR '1'='1\0", 13));  // a NUL never reaches the SQL text
    // Here the NUL sits in the middle: S, quote, NUL and 1 make four characters. The literal is
    // split so the 1 is not read into an octal escape \01.
    f.Text1.SetText(
        std::string("S'\0"
                    "1",
                    4));
    kit.Click(f.Command1);
    ASSERT_EQ(kit.PendingMessages(), 0u) << kit.PopMessage()->text;
    // The model text goes to the Model table and the brand to tblgeneltan.
    EXPECT_EQ(Field("SELECT * FROM Model;", "Model"), "X' OR '1'='1");
    EXPECT_EQ(Field("SELECT * FROM tblgeneltan;", "gentan"), "O'NEIL");
    // The box drops the NUL, so the serial number is stored whole and found again by its text.
    EXPECT_EQ(Field("SELECT * FROM Kayit;", "SeriNo"), "S'1");
    // The SQL literal doubles the quote to match the single quote stored.
    EXPECT_EQ(Count("SELECT * FROM Kayit WHERE SeriNo='S''1';"), 1);
}

// A row numbered 41 with the same serial and model already exists. The new record therefore
// becomes 42, and Label27 shows 2, the visit count for that pair.
TEST_F(IntakeFixture, ShowsTheNewNumberAndResetsWhenThePrintDialogCloses) {
    folder.Exec("INSERT INTO Kayit (Kayitno, SeriNo, Model) VALUES (41, 'SN123', '32X100');");
    Form1& f = Open();
    FillValid();
    kit.Click(f.Command1);
    EXPECT_EQ(f.Label14.Caption(), "42");
    EXPECT_TRUE(f.Frame2.Visible());
    EXPECT_EQ(f.Label3.Caption(), "KAYIT ALINDI");
    EXPECT_FALSE(f.Command1.Enabled());
    EXPECT_EQ(f.Label27.Caption(), "2");
    // After saving, the mobile field shows the stored digits instead of the grouped text FillValid
    // typed.
    EXPECT_EQ(f.Text33.Text(), "5321112233");
    // The print dialog is open over the screen; its closing enables it and starts the reset.
    EXPECT_FALSE(f.Enabled());
    // Time alone does not reset the screen while the print dialog is open; the number stays 42.
    kit.Advance(100);
    EXPECT_EQ(f.Label14.Caption(), "42");
    ClosePrintDialog();
    EXPECT_TRUE(f.Enabled());
    // Once the dialog closes, the next 100 ms run the reset: number 000000, Frame2 hidden, save
    // button enabled.
    kit.Advance(100);
    EXPECT_EQ(f.Label14.Caption(), "000000");
    EXPECT_FALSE(f.Frame2.Visible());
    EXPECT_TRUE(f.Command1.Enabled());
}

// A trigger makes every insert into Kayit fail. The model and seller entries the save would have
// added are gone too, and the screen keeps the input exactly as typed for another try.
TEST_F(IntakeFixture, FailedWriteLeavesNothingWritten) {
    folder.Refuse("refuse_record", "BEFORE INSERT", "Kayit", "kayıt reddedildi");
    Form1& f = Open();
    FillValid();
    f.Combo3.SetText("YENİMARKA");
    f.Combo6.SetText("YENİ FİRMA");
    kit.Click(f.Command1);
    const auto msg = kit.PopMessage();
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->title, "KAYDETME HATASI");
    EXPECT_EQ(msg->icon, forms::MsgIcon::Exclamation);
    // Only the message's frame is checked: the number line, the description line and a closing
    // newline.
    EXPECT_TRUE(msg->text.starts_with("Hata No  :")) << msg->text;
    EXPECT_NE(msg->text.find("\nAçıklama : "), std::string::npos) << msg->text;
    EXPECT_TRUE(msg->text.ends_with("\n"));
    EXPECT_EQ(Count("SELECT * FROM Kayit;"), 0);
    EXPECT_EQ(Count("SELECT * FROM Model;"), 0);
    EXPECT_EQ(Count("SELECT * FROM tblgeneltan;"), 0);
    EXPECT_TRUE(f.Enabled());
    EXPECT_TRUE(f.Command1.Enabled());
    EXPECT_EQ(f.Label14.Caption(), "000000");
    EXPECT_FALSE(f.Frame2.Visible());
    EXPECT_EQ(f.Text2.Text(), "AYŞE KAYA");
    EXPECT_EQ(f.Text33.Text(), "0532 111 22 33");  // as typed, not as it would be stored
}

// Here the Kayit insert passes, but the later update of spare device 7 is refused. The record is
// taken back with it and the device keeps an empty yckayno.
TEST_F(IntakeFixture, FailureAfterTheRecordTakesTheRecordBack) {
    folder.Exec("INSERT INTO yedekcihaz (ycid, ycmarka, yckayno) VALUES (7, 'VESTAL', '');");
    folder.Refuse("refuse_spare", "BEFORE UPDATE", "yedekcihaz", "kilitli");
    Register<FakeDialog<34>>("Form34");
    Form1& f = Open();
    FillValid();
    f.Text1.SetText("");
    f.Check1.SetValue(forms::vbChecked);
    // Setting Check2 opens Form34 and disables the screen. txtyedek then takes the pick 7, and the
    // screen is enabled by hand, as the dialog's close would do.
    f.Check2.SetValue(forms::vbChecked);
    f.txtyedek.SetText("7");
    f.SetEnabled(true);
    kit.Click(f.Command1);
    EXPECT_EQ(kit.PopMessage()->title, "KAYDETME HATASI");
    EXPECT_EQ(Count("SELECT * FROM Kayit;"), 0);
    EXPECT_EQ(Field("SELECT * FROM yedekcihaz;", "yckayno"), "");
}

// One spare-device case. lent says whether the save should hand device 7 to the new record.
struct SpareCase {
    const char* name;
    const char* heldBy;  // yckayno of device 7
    bool lent;
};

class IntakeSpareDevice : public IntakeFixture, public ::testing::WithParamInterface<SpareCase> {};

// Device 7 is lent only while its yckayno is empty: it then gets record number 1, MÜŞTERİDE as its
// state, and the record's yedekver is 1. If record 12 holds it, an exclamation message appears,
// the device is untouched and yedekver stays 0. The intake is saved in both cases.
TEST_P(IntakeSpareDevice, IsLentOnlyWhileFree) {
    const SpareCase& c = GetParam();
    folder.Exec(std::string("INSERT INTO yedekcihaz (ycid, ycdurum, yckayno) VALUES (7, "
                            "'SERVİSTE', '") +
                c.heldBy + "');");
    Register<FakeDialog<34>>("Form34");
    Form1& f = Open();
    FillValid();
    // Clicking Check2 opens the spare-device dialog, which disables the screen and shows Label6.
    kit.Click(f.Check2);
    EXPECT_FALSE(f.Enabled());
    EXPECT_TRUE(f.Label6.Visible());
    // The spare-device dialog's pick.
    f.txtyedek.SetText("7");
    f.SetEnabled(true);
    kit.Click(f.Command1);
    if (c.lent) {
        EXPECT_EQ(kit.PendingMessages(), 0u);
        EXPECT_EQ(Field("SELECT * FROM yedekcihaz;", "yckayno"), "1");
        EXPECT_EQ(Field("SELECT * FROM yedekcihaz;", "ycdurum"), "MÜŞTERİDE");
        EXPECT_EQ(Field("SELECT * FROM Kayit;", "yedekver"), "1");
    } else {
        const auto msg = kit.PopMessage();
        ASSERT_TRUE(msg);
        EXPECT_EQ(msg->icon, forms::MsgIcon::Exclamation);
        EXPECT_EQ(Field("SELECT * FROM yedekcihaz;", "yckayno"), c.heldBy);
        EXPECT_EQ(Field("SELECT * FROM Kayit;", "yedekver"), "0");
    }
    EXPECT_EQ(Count("SELECT * FROM Kayit;"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, IntakeSpareDevice,
                         ::testing::Values(SpareCase{"Free", "", true},
                                           SpareCase{"HeldByAnotherRecord", "12", false}),
                         [](const auto& i) { return std::string(i.param.name); });

// Each queue row is tab-separated: the kind R, the source path and a target suffix. Files are
// copied into Resimler as record number plus suffix, so _1_a.jpg becomes 1_1_a.jpg for record 1. A
// missing source is skipped without a message, and one source may be copied under two names.
TEST_F(IntakeFixture, QueuedFilesAreCopiedUnderTheRecordNumber) {
    const auto src = folder.Dir() / "in";
    std::filesystem::create_directories(src);
    std::ofstream(src / "a.jpg") << "one";
    std::ofstream(src / "b.jpg") << "two";
    Form1& f = Open();
    FillValid();
    f.Grid1.AddItem("R\t" + (src / "a.jpg").string() + "\t_1_a.jpg");
    f.Grid1.AddItem("R\t" + (src / "gone.jpg").string() + "\t_2_gone.jpg");
    f.Grid1.AddItem("R\t" + (src / "a.jpg").string() + "\t_3_a.jpg");
    kit.Click(f.Command1);
    ASSERT_EQ(kit.PendingMessages(), 0u) << kit.PopMessage()->text;
    const auto pics = folder.Dir() / "Resimler";
    EXPECT_TRUE(std::filesystem::exists(pics / "1_1_a.jpg"));
    EXPECT_TRUE(std::filesystem::exists(pics / "1_3_a.jpg"));
    EXPECT_FALSE(std::filesystem::exists(pics / "1_2_gone.jpg"));
    EXPECT_EQ(f.Grid1.Rows(), 1);
}

TEST_F(IntakeFixture, AnAttachmentNeverWritesThroughALinkIntoTheDatabase) {
    const auto src = folder.Dir() / "in";
    std::filesystem::create_directories(src);
    std::ofstream(src / "resim.jpg") << "picture bytes";
    const auto pics = folder.Dir() / "Resimler";
    // Before saving, Resimler already holds a symbolic link under the first target's name,
    // pointing at the main database file.
    std::filesystem::create_symlink(folder.MainDbPath(), pics / "1_1resim.jpg");
    // The size taken before saving is what shows later that nothing was written through the link.
    const auto size = std::filesystem::file_size(folder.MainDbPath());
    Form1& f = Open();
    FillValid();
    f.Grid1.AddItem("R\t" + (src / "resim.jpg").string() + "\t_1resim.jpg");
    f.Grid1.AddItem("R\t" + (src / "resim.jpg").string() + "\t_2resim.jpg");
    kit.Click(f.Command1);
    const auto msg = kit.PopMessage();
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->text, "Sembolik Bağlantının Üzerine Kayıt Yapılamaz..");
    EXPECT_EQ(msg->icon, forms::MsgIcon::Exclamation);
    // Exactly one message is raised: the refusal for the link.
    EXPECT_EQ(kit.PendingMessages(), 0u);
    EXPECT_EQ(std::filesystem::file_size(folder.MainDbPath()), size);
    EXPECT_TRUE(std::filesystem::is_symlink(pics / "1_1resim.jpg"));
    EXPECT_EQ(Count("SELECT * FROM Kayit;"), 1);
    // The refused link neither stops the record from being saved nor stops the second attachment
    // from being copied.
    EXPECT_TRUE(std::filesystem::exists(pics / "1_2resim.jpg"));  // the others are copied
}

// A second connection holds an open write transaction on the main database, so the save cannot
// write. The busy wait is set to 20 for the failure to come soon. The message text depends on
// whether the tests run against PostgreSQL.
TEST_F(IntakeFixture, ALockedDatabaseIsToldInTurkishAndTheInputStays) {
    Form1& f = Open();
    FillValid();
    db::Database other(folder.MainDbPath());
    db::Transaction writer(other);
    kavorin::testing::SetBusyWait(program::OpenMainDb(kit.app), 20);
    kit.Click(f.Command1);
    const auto msg = kit.PopMessage();
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->title, "KAYDETME HATASI");
    // On a server the lock is another workstation's save.
    EXPECT_EQ(msg->text,
              "Hata No  :5\nAçıklama : " +
                  (kavorin::testing::OnPostgres()
                       ? std::string("Başka bir bilgisayar şu anda kayıt yapıyor; bu işlem "
                                     "yapılmadı. O bilgisayarın kaydı bitince yeniden deneyin; "
                                     "çok kayda dağılan bir ödeme gibi uzun bir kayıt bir "
                                     "dakikadan uzun sürebilir. Kayıt sırasında kapanan, donan "
                                     "ya da ağdan kopan bir bilgisayar varsa sunucu onun yarım "
                                     "kalan kaydını en çok bir dakika içinde geri alır; ardından "
                                     "kayıt yapılabilir.")
                       : std::string("Veri tabanı şu anda başka bir işlem tarafından "
                                     "kullanılıyor. Birkaç saniye bekleyip işlemi yeniden "
                                     "deneyin.")) +
                  "\n");
    // The failed save leaves the typed name, the serial and an enabled save button.
    EXPECT_EQ(f.Text2.Text(), "AYŞE KAYA");
    EXPECT_EQ(f.Text1.Text(), "SN123");
    EXPECT_TRUE(f.Command1.Enabled());

    // Once the other connection rolls back, a second click saves the same input without retyping.
    writer.Rollback();
    kit.Click(f.Command1);
    EXPECT_EQ(kit.PendingMessages(), 0u);
    EXPECT_EQ(Count("SELECT * FROM Kayit;"), 1);
}

// Tests of what follows a successful save: the SMS window when an SMS is due, otherwise the print
// dialog.
class IntakeHandOver : public IntakeFixture {
  protected:
    // Enables SMS through SmsSettings[10] and stores a template for the status TEKNİK SERVİSTE. It
    // registers the SMS and print dialogs by name.
    void SetUpSms(bool alreadySent) {
        values.SmsSettings[10] = "1";
        folder.Exec(
            "INSERT INTO tblsmssablon (sblad, sblbilgi) VALUES ('TEKNİK SERVİSTE', "
            "'Sayın [MUSTERI] cihazınız alındı');");
        // smskno 1 is the record number the save gets here (gSmsRecordNo is 1 below), so the
        // status counts as already sent for it.
        if (alreadySent)
            folder.ExecSms(
                "INSERT INTO tblsmsdata (smskno, smsdurum) VALUES (1, "
                "'TEKNİK SERVİSTE');");
        Register<FakeDialog<13>>("frm_oto_sms");
        Register<FakeDialog<7>>("frmformyaz");
    }
};

// With a template for the new status, no earlier send and a full mobile, the save opens the SMS
// window instead of printing. The SMS context carries the record number, the customer, the device
// and the template text with its placeholder unreplaced.
TEST_F(IntakeHandOver, DueSmsOpensTheSmsWindowWithItsContext) {
    SetUpSms(false);
    Form1& f = Open();
    FillValid();
    f.M6.SetText("100");
    kit.Click(f.Command1);
    auto* sms = kit.app.IfLoaded<FakeDialog<13>>();
    ASSERT_TRUE(sms);
    EXPECT_TRUE(sms->Visible());
    EXPECT_EQ(sms->Taken<program::CallerHandOver>()->callerCode, "1");
    EXPECT_EQ(sms->Taken<program::CallerHandOver>()->gsm, "5321112233");
    EXPECT_FALSE(kit.app.IsLoaded<FakeDialog<7>>());
    EXPECT_FALSE(f.Enabled());
    const auto& ctx = kit.app.Globals().SmsContext;
    EXPECT_EQ(ctx.gSmsRecordNo, "1");
    EXPECT_EQ(ctx.gSmsCustomer, "AYŞE KAYA");
    EXPECT_EQ(ctx.gSmsSerialNo, "SN123");
    EXPECT_EQ(ctx.gSmsBrand, "VESTAL");
    EXPECT_EQ(ctx.gSmsModel, "32X100");
    EXPECT_EQ(ctx.gSmsStatus, "TEKNİK SERVİSTE");
    EXPECT_EQ(ctx.gSmsTemplateText, "Sayın [MUSTERI] cihazınız alındı");

    // The SMS window's close: Form1 enabled and TimerSms started; the print dialog follows.
    sms->Unload();
    f.SetEnabled(true);
    f.TimerSms.SetEnabled(true);
    // The next tick opens the print dialog at Form1's position plus 5800 down and 6800 across. It
    // disables Form1 again and leaves TimerSms disarmed.
    kit.Advance(100);
    auto* print = kit.app.IfLoaded<FakeDialog<7>>();
    ASSERT_TRUE(print);
    EXPECT_EQ(print->Taken<service_print::PrintHandOver>()->callerCode, "1");
    EXPECT_EQ(print->Top(), f.Top() + 5800);
    EXPECT_EQ(print->Left(), f.Left() + 6800);
    EXPECT_FALSE(f.Enabled());
    EXPECT_FALSE(f.TimerSms.Armed());
}

// If the status was already sent for the record, or the mobile has only 8 digits, the print dialog
// opens right after the save, with no SMS window.
TEST_F(IntakeHandOver, SentSmsOrShortMobileGoesStraightToPrint) {
    for (const bool sent : {true, false}) {
        // SCOPED_TRACE tags any failure with the pass it happened in.
        SCOPED_TRACE(sent);
        SetUpSms(sent);
        Form1& f = Open();
        FillValid();
        if (!sent) f.Text33.SetText("532 111 22");
        kit.Click(f.Command1);
        EXPECT_FALSE(kit.app.IsLoaded<FakeDialog<13>>());
        auto* print = kit.app.IfLoaded<FakeDialog<7>>();
        ASSERT_TRUE(print);
        EXPECT_EQ(print->Taken<service_print::PrintHandOver>()->callerCode, "1");
        EXPECT_FALSE(f.Enabled());
        // Both screens are unloaded and pending work is run, so the next pass opens a new Form1.
        print->Unload();
        f.Unload();
        kit.app.ProcessPending();
    }
}

}  // namespace
}  // namespace kavorin::intake::testing
