// Deleting a service record from the record screen.

#include "record_support.h"

namespace kavorin::record::testing {
namespace {

class RecordDelete : public RecordTest {
  protected:
    // Seeds what a delete must undo: part P1 with 5 in stock and two report lines for this record.
    // One line is for P1 with a count of 2; the other is for part 9, which has no Parca row. It
    // also adds a line for record 999 that must survive, a spare device given out on this record,
    // and a cash row.
    int SetUpRecord(const std::string& stored) {
        const int no = AddRecord(stored);
        const std::string n = std::to_string(no);
        folder.Exec(
            "INSERT INTO Parca (parcaid, parcakodu, parcaadi, paradet) VALUES "
            "(1, 'P1', 'KONDANSATÖR', 5);");
        folder.Exec(
            "INSERT INTO raporlar (rapkn, rapparno, rapparkodu, rapac, rapadet, rapucret, "
            "rapalfiyat) VALUES ('" +
            n + "', 1, 'P1', 'KONDANSATÖR', 2, 15, 7.5), ('" + n +
            "', 9, 'P9', 'SİLİNMİŞ', 1, 40, 20), ('999', 1, 'P1', 'KONDANSATÖR', 1, "
            "15, 7.5);");
        folder.Exec(
            "INSERT INTO yedekcihaz (ycmarka, ycdurum, yckayno) VALUES ('X', 'MÜŞTERİDE', '" + n +
            "');");
        folder.Exec("INSERT INTO Kasa (kasakayno, kasatutar) VALUES (" + n + ", 50);");
        return no;
    }
    // Runs the query and reads its first column as an integer, so it serves for counts and for a
    // single stock value.
    long Count(const std::string& sql) const {
        return static_cast<long>(folder.Main().OpenRecordset(sql).Integer(0));
    }
};

TEST_F(RecordDelete, AskedThenEverythingGoesBack) {
    const int no = SetUpRecord("garantibilgi='YG', adsoy='ALİ VELİ', SeriNo='SN1'");
    Form7& f = Open(no);
    kit.Answer(forms::vbYes);
    // The Yes is queued before the click, because the question is asked during the click.
    kit.Click(f.Command20);
    const auto q = kit.PopMessage();
    ASSERT_TRUE(q);
    EXPECT_EQ(q->text,
              "UYARI: SİLİNEN CİHAZ KAYDININ BİLGİLERİNİ DAHA SONRA GÖREMEZSİNİZ       \n\n" +
                  std::to_string(no) + " NOLU KAYIT SİLİNSİNMİ ?");
    EXPECT_EQ(q->defaultButton, 1);  // No
    EXPECT_EQ(q->icon, forms::MsgIcon::Question);
    EXPECT_EQ(q->buttons, forms::MsgButtons::YesNo);
    // After the delete the screen closes itself.
    EXPECT_FALSE(kit.app.IsLoaded<Form7>());

    const std::string n = std::to_string(no);
    EXPECT_EQ(Count("SELECT Count(*) FROM Kayit WHERE Kayitno = " + n), 0);
    EXPECT_EQ(Count("SELECT Count(*) FROM raporlar WHERE rapkn = '" + n + "'"), 0);
    // Only record 999's report line is left, and P1's stock goes back from 5 to 7 by the 2 on the
    // deleted line.
    EXPECT_EQ(Count("SELECT Count(*) FROM raporlar"), 1);
    EXPECT_EQ(Count("SELECT paradet FROM Parca WHERE parcaid = 1"), 7);
    // The cash row is not touched by the delete.
    EXPECT_EQ(Count("SELECT Count(*) FROM Kasa"), 1);

    // One operation log row names the record, its customer and serial number, the signed-in user,
    // and the kit's date and time.
    auto log = folder.Main().OpenRecordset("SELECT * FROM oprhar");
    ASSERT_FALSE(log.Eof());
    EXPECT_EQ(log.Text("opharkod"), "CKS");
    EXPECT_EQ(log.Integer("opharkayno"), no);
    EXPECT_EQ(log.Text("opharack"), "ALİ VELİ - SN1");
    EXPECT_EQ(log.Text("opharuser"), "AHMET");
    EXPECT_EQ(log.Value("ophartarih").StoredText(), "2024-03-15");
    EXPECT_EQ(log.Text("opharsaat"), "10:30:00");

    // One parts movement is written per report line, in pharid order. The first puts the 2 of P1
    // back: its stock goes from 5 before to 7 after, at the line's price of 15.
    auto moves = folder.Main().OpenRecordset("SELECT * FROM parcahar ORDER BY pharid");
    ASSERT_EQ(moves.RecordCount(), 2);
    EXPECT_EQ(moves.Text("phartipi"), "GIRIS");
    EXPECT_EQ(moves.Text("phardetay"), "CIHAZDAN PARCA SILINDI");
    EXPECT_EQ(moves.Integer("pharstokadet"), 5);
    EXPECT_EQ(moves.Integer("pharadet"), 2);
    EXPECT_EQ(moves.Integer("pharkalan"), 7);
    EXPECT_EQ(moves.Text("pharcihazno"), n);
    EXPECT_TRUE(moves.Bool("phargarcihaz"));
    EXPECT_DOUBLE_EQ(moves.Number("pharfiyat"), 15);
    EXPECT_EQ(moves.Text("pharfatno"), "");
    EXPECT_TRUE(moves.IsNull("pharkodu"));
    moves.MoveNext();
    // A part that no longer exists changes no part and records zero counts.
    EXPECT_EQ(moves.Text("pharparkod"), "P9");
    EXPECT_EQ(moves.Integer("pharstokadet"), 0);
    EXPECT_EQ(moves.Integer("pharkalan"), 0);

    // The spare device is marked back in the service and loses its record number.
    auto spare = folder.Main().OpenRecordset("SELECT * FROM yedekcihaz");
    EXPECT_EQ(spare.Text("ycdurum"), "SERVİSTE");
    EXPECT_EQ(spare.Text("yckayno"), "");
}

TEST_F(RecordDelete, OnSiteRecordLogsItsKind) {
    const int no = SetUpRecord("gseveservis=1");
    kit.Answer(forms::vbYes);
    kit.Click(Open(no).Command20);
    // An on-site record logs the delete as "DKS" instead of the "CKS" of the test above.
    EXPECT_EQ(folder.Main().OpenRecordset("SELECT * FROM oprhar").Text("opharkod"), "DKS");
}

TEST_F(RecordDelete, NoKeepsEverything) {
    const int no = SetUpRecord("");
    Form7& f = Open(no);
    kit.Answer(forms::vbNo);
    kit.Click(f.Command20);
    // After No the screen stays open, all three report lines remain and nothing is logged.
    EXPECT_TRUE(kit.app.IsLoaded<Form7>());
    EXPECT_EQ(Count("SELECT Count(*) FROM Kayit"), 1);
    EXPECT_EQ(Count("SELECT Count(*) FROM raporlar"), 3);
    EXPECT_EQ(Count("SELECT Count(*) FROM oprhar"), 0);
}

TEST_F(RecordDelete, NeedsRight40) {
    // gUserRights is indexed from zero, so index 39 is right 40. Without it the delete button is
    // disabled, a click on it fails, and no message comes up.
    kit.app.Globals().gUserRights[39] = '0';
    Form7& f = Open(SetUpRecord(""));
    EXPECT_FALSE(f.Command20.Enabled());
    EXPECT_FALSE(kit.Click(f.Command20));
    EXPECT_EQ(kit.PendingMessages(), 0u);
}

TEST_F(RecordDelete, FailureWritesNothing) {
    const int no = SetUpRecord("");
    // Refuse makes the delete of the Kayit row fail.
    folder.Refuse("fail", "BEFORE DELETE", "Kayit", "x");
    Form7& f = Open(no);
    kit.Answer(forms::vbYes);
    kit.Click(f.Command20);
    // The first message popped is the question, and the second is the error.
    kit.PopMessage();
    const auto m = kit.PopMessage();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->title, "SİLME HATASI");
    EXPECT_TRUE(kit.app.IsLoaded<Form7>());
    EXPECT_EQ(Count("SELECT Count(*) FROM raporlar"), 3);
    EXPECT_EQ(Count("SELECT paradet FROM Parca WHERE parcaid = 1"), 5);
    EXPECT_EQ(Count("SELECT Count(*) FROM oprhar"), 0);
    // Even though the failure comes at the Kayit row, none of the other tables stays changed, and
    // no log or parts movement is left behind.
    EXPECT_EQ(Count("SELECT Count(*) FROM parcahar"), 0);
}

}  // namespace
}  // namespace kavorin::record::testing
