// The operational log of a record: notes cut into entries, the note box's length, the list and
// who may delete what.

#include "program/ProgramValues.h"
#include "record_ledgers/LedgerSupport.h"
#include "record_ledgers/ledgers_support.h"

namespace kavorin::record_ledgers::testing {
namespace {

// Adds helpers that open Form71 from the record screen and seed oprhar rows directly.
class OplogTest : public LedgerTest {
  protected:
    // Command27 on the record screen opens Form71. The dialog is then found by its type among the
    // loaded forms.
    Form71& OpenLog(Form7& f) {
        kit.Click(f.Command27);
        auto* d = kit.app.IfLoaded<Form71>();
        EXPECT_NE(d, nullptr);
        return *d;
    }
    void AddEntry(int no, const std::string& code, const std::string& user,
                  const std::string& text = "NOT") {
        folder.Exec(
            "INSERT INTO oprhar (opharkayno, ophartarih, opharsaat, opharuser, opharack, "
            "opharkod) VALUES (" +
            std::to_string(no) + ", '2024-03-01', '10:00:00', '" + user + "', '" + text + "', '" +
            code + "');");
    }
};

// SplitNote always returns three pieces of at most 50 characters each. Shorter notes are padded
// with empty strings, and anything past 150 characters is dropped, as the 20 D's of the last case
// show.
TEST(NoteSplit, FiftyCharacterPieces) {
    const std::string a50(50, 'A');
    struct Case {
        std::string note;
        std::array<std::string, 3> pieces;
    };
    const Case cases[] = {
        {a50, {a50, "", ""}},
        {a50 + "B", {a50, "B", ""}},
        {a50 + a50 + std::string(20, 'C'), {a50, a50, std::string(20, 'C')}},
        {a50 + a50 + a50 + std::string(20, 'D'), {a50, a50, a50}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(SplitNote(cases[i].note), cases[i].pieces) << i;
    // Characters, not bytes: after ten blanks forty letters fit the first piece.
    std::string sh;
    // Each "Ş" is two bytes in UTF-8, so 45 of them make 90 bytes. Ten blanks plus 40 letters fill
    // the first 50 characters, which is the first 80 bytes of sh. The last five letters (10 bytes)
    // go to the second piece.
    for (int i = 0; i < 45; ++i) sh += "Ş";
    const auto pieces = SplitNote(std::string(10, ' ') + sh);
    EXPECT_EQ(pieces[0], std::string(10, ' ') + sh.substr(0, 80));
    EXPECT_EQ(pieces[1], sh.substr(80));
}

// Each non-blank piece becomes its own oprhar row. The row gets code OPH, the record number, the
// signed-in user and the fixture's date.
TEST_F(OplogTest, SavingANoteWritesOneEntryPerPiece) {
    struct Case {
        std::string note;
        std::vector<std::string> entries;
    };
    const std::string a50(50, 'A');
    // Pieces are trimmed and blank pieces are skipped. 49 A's plus " B" splits into "49 A's and a
    // blank" and "B", saved as 49 A's and "B". Fifty A's, fifty blanks and "C" give only two rows.
    const Case cases[] = {
        {a50, {a50}},
        {std::string(49, 'A') + " B", {std::string(49, 'A'), "B"}},
        {a50 + std::string(50, ' ') + "C", {a50, "C"}},
        {a50 + a50 + std::string(20, 'C'), {a50, a50, std::string(20, 'C')}},
    };
    // With one stored phrase, Combo1 still lists exactly one item after saving, so a saved note is
    // not added to the list.
    values.notePhrases.Add("PARÇA SİPARİŞ EDİLDİ");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        folder.Exec("DELETE FROM oprhar;");
        const int no = AddRecord();
        Form7& f = Open(no);
        Form71& d = OpenLog(f);
        d.Combo1.SetText(c.note);
        // The time is read just before the click, and every saved row must carry that same time.
        const std::string time = NowTimeText(kit.app);
        kit.Click(d.Command1);
        auto rows = Rows("SELECT * FROM oprhar ORDER BY opharno");
        ASSERT_EQ(rows.RecordCount(), static_cast<long>(c.entries.size()));
        for (const std::string& e : c.entries) {
            EXPECT_EQ(rows.Text("opharack"), e);
            EXPECT_EQ(rows.Text("opharkod"), "OPH");
            EXPECT_EQ(rows.Integer("opharkayno"), no);
            EXPECT_EQ(rows.Text("opharuser"), "AHMET");
            EXPECT_EQ(rows.Text("ophartarih"), "15.03.2024");
            EXPECT_EQ(rows.Text("opharsaat"), time);
            rows.MoveNext();
        }
        // The grid holds a header row plus one row for each entry written.
        EXPECT_EQ(d.Grid1.Rows(), static_cast<int>(c.entries.size()) + 1);
        EXPECT_EQ(d.Combo1.Text(), "");
        EXPECT_EQ(d.Combo1.ListCount(), 1);
        kit.Click(d.Command2);
        EXPECT_TRUE(f.Enabled());
        kit.Close(f);
    }
}

// The box upper-cases what is typed and stops at 150 characters, three pieces of 50. So 170 typed
// x's save as three entries.
TEST_F(OplogTest, NoteBoxTakesAtMostThreeEntries) {
    Form71& d = OpenLog(Open(AddRecord()));
    d.Combo1.SetFocus();
    kit.Type(d.Combo1, std::string(170, 'x'));
    EXPECT_EQ(d.Combo1.Text(), std::string(150, 'X'));
    kit.Click(d.Command1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM oprhar"), 3);
}

// A note of blanks only is refused with a plain OK box. Nothing is written and the blanks stay in
// the box.
TEST_F(OplogTest, BlankNoteIsRefused) {
    Form71& d = OpenLog(Open(AddRecord()));
    d.Combo1.SetText("   ");
    kit.Click(d.Command1);
    auto m = kit.PopMessage();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text, "AÇIKLAMA BELİRTMELİSİNİZ");
    EXPECT_EQ(m->icon, forms::MsgIcon::None);
    EXPECT_EQ(m->buttons, forms::MsgButtons::OKOnly);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM oprhar"), 0);
    EXPECT_EQ(d.Combo1.Text(), "   ");
}

// Deleting takes a double-click on column 6 and a Yes answer. With gUserRights[59] at '2',
// MEHMET's entry is refused for AHMET, who is signed in, but AHMET's own entry is deleted. With
// '1' or '3', another user's entry is deleted too.
TEST_F(OplogTest, WhoMayDeleteANote) {
    struct Case {
        char role;
        const char* writer;
        bool refused;
        bool deleted;
    };
    for (const Case& c : {Case{'2', "MEHMET", true, false},
                          {'2', "AHMET", false, true},
                          {'1', "MEHMET", false, true},
                          {'3', "MEHMET", false, true}}) {
        SCOPED_TRACE(std::string(1, c.role) + c.writer);
        folder.Exec("DELETE FROM oprhar;");
        const int no = AddRecord();
        AddEntry(no, "OPH", c.writer);
        kit.app.Globals().gUserRights[59] = c.role;
        Form7& f = Open(no);
        Form71& d = OpenLog(f);
        // The Yes answer is given before the double-click that raises the question. When the
        // delete is refused, the answer goes unused.
        kit.Answer(forms::vbYes);
        kit.DblClickCell(d.Grid1, 1, 6);
        auto m = kit.PopMessage();
        ASSERT_TRUE(m);
        if (c.refused) {
            EXPECT_EQ(m->text,
                      "Operasonel Bilgi Girişini Başka Kullanıcı Yaptığından Siz Silemezsiniz..");
            EXPECT_EQ(m->icon, forms::MsgIcon::Exclamation);
        } else {
            EXPECT_EQ(m->text, "OPERASYONEL BİLGİ GİRİŞİ SİLİNSİNMİ ?");
            EXPECT_EQ(m->defaultButton, 1);  // No
        }
        // Drains any further messages so that the next case starts with an empty queue.
        while (kit.PopMessage()) {
        }
        EXPECT_EQ(Count("SELECT COUNT(*) FROM oprhar"), c.deleted ? 0 : 1);
        EXPECT_EQ(d.Grid1.Rows(), c.deleted ? 1 : 2);
        kit.Click(d.Command2);
        kit.Close(f);
    }
}

// Rows coded CHG, CKS and DKS are listed, but a double-click with Yes ready neither asks nor
// deletes.
TEST_F(OplogTest, AuditEntriesAreListedButStay) {
    const int no = AddRecord();
    for (const char* code : {"CHG", "CKS", "DKS"}) AddEntry(no, code, "AHMET");
    Form71& d = OpenLog(Open(no));
    ASSERT_EQ(d.Grid1.Rows(), 4);
    for (int r = 1; r <= 3; ++r) {
        kit.Answer(forms::vbYes);
        kit.DblClickCell(d.Grid1, r, 6);
    }
    EXPECT_EQ(kit.PendingMessages(), 0u);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM oprhar"), 3);
}

// The dialog sits at a fixed offset from the record screen, which is disabled while it is open.
// With eight entries the description column is 6000 wide. Saving a ninth makes ten grid rows and
// narrows the column to 5750.
TEST_F(OplogTest, ListColumnsAndPlace) {
    const int no = AddRecord();
    for (int i = 0; i < 8; ++i) AddEntry(no, "OPH", "AHMET");
    Form7& f = Open(no);
    Form71& d = OpenLog(f);
    EXPECT_FALSE(f.Enabled());
    EXPECT_EQ(d.Left(), f.Left() + 5800);
    EXPECT_EQ(d.Top(), f.Top() + 1650);
    EXPECT_EQ(d.Grid1.TextMatrix(0, 6), "AÇIKLAMA");
    EXPECT_EQ(d.Grid1.ColWidth(0), 0);
    EXPECT_EQ(d.Grid1.ColWidth(5), 2200);
    EXPECT_EQ(d.Grid1.ColWidth(6), 6000);
    ScreenTestKit::ExpectCleanLayout(d);
    d.Combo1.SetText("DOKUZUNCU");
    kit.Click(d.Command1);
    EXPECT_EQ(d.Grid1.Rows(), 10);
    EXPECT_EQ(d.Grid1.ColWidth(6), 5750);
    kit.DblClickCell(d.Grid1, 0, 6);  // the header row is no entry
}

}  // namespace
}  // namespace kavorin::record_ledgers::testing
