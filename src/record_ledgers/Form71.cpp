/*
 * Lists, adds and deletes the notes in the `oprhar` log of the record handed over. TakeHandOver
 * stores the record and runs the grid query again for its number. Form_Load binds Data1 to the
 * main database, fills the phrase list and sets the date and time pickers. A save splits the combo
 * text into at most three pieces of 50 characters, held in the hidden Text4 to Text6, and writes
 * one row for each piece that is not blank, all in one transaction. A double click deletes a row
 * only when its code is the note code and the user's rights or authorship allow it. Closing the
 * dialog enables the record screen again.
 */
#include "record_ledgers/Form71.h"

#include <cmath>

#include "common/EntryKeys.h"
#include "common/Keys.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/forms/DataGridSource.h"
#include "platform/forms/Design.h"
#include "platform/forms/GridColumns.h"
#include "platform/forms/SaveEnd.h"
#include "program/MainDatabase.h"
#include "program/ProgramValues.h"
#include "record_ledgers/LedgerSupport.h"

namespace kavorin::record_ledgers {

namespace {

// The first three columns have width 0, so the number, code and record key are hidden. They stay
// in the grid: the double click reads the key from column 0, the code from column 1 and the user
// from column 5.
constexpr forms::GridColumn kColumns[] = {
    {"HAR.NO", 0},
    {"HAR.KODU", 0},
    {"KAYIT NO", 0},
    {"TARİH", 1200, forms::flexAlignCenterCenter},
    {"SAAT", 1000, forms::flexAlignCenterCenter},
    {"KULLANICI", 2200, forms::flexAlignCenterCenter},
    {"AÇIKLAMA", 6000, forms::flexAlignLeftCenter},
};

// Notes are the only entries a user deletes here; the other kinds are the audit trail of deleted
// payments and records.
constexpr std::string_view kNoteCode = "OPH";

}  // namespace

// Counts code points, not bytes, so a Turkish letter that takes two UTF-8 bytes counts as one
// character. Example: a 120-character note gives characters 1-50, 51-100 and 101-120; a
// 30-character note leaves the second and third pieces empty.
std::array<std::string, 3> SplitNote(std::string_view note) {
    const std::u32string chars = common::ToU32(note);
    std::array<std::string, 3> pieces;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::size_t from = i * 50;
        // A piece that would start past the end stays empty, and substr cuts the last piece down
        // to the characters that remain.
        if (from < chars.size())
            pieces[i] = common::ToUtf8(std::u32string_view(chars).substr(from, 50));
    }
    return pieces;
}

Form71::Form71(forms::App& app) : forms::Form(app, "Form71") {
    LayOut();
    // The returned source is held in a shared_ptr member, which keeps the grid's binding alive
    // along with the form.
    source_ = forms::BindToData(Grid1, Data1);

    Combo1.Click = [this] { Combo1_Click(); };
    Combo1.KeyPress = [this](int& k) { Combo1_KeyPress(k); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Grid1.DblClick = [this] { Grid1_DblClick(); };
}

Form71::~Form71() = default;

void Form71::LayOut() {
    forms::SetWindow(*this, forms::WindowKind::Dialog, "Operasyonel Bilgiler - Hareketler", 11100,
                     4980);
    forms::LayOut({
        {lblCombo1, " AÇIKLAMA", 120, 120, 6000, 255},
        {Combo1, "", 120, 390, 6000, 330},
        {lblDT1, " TARİH", 6240, 120, 1500, 255},
        {DT1, "", 6240, 390, 1500, 330},
        {lblDT2, " SAAT", 7860, 120, 1200, 255},
        {DT2, "", 7860, 390, 1200, 330},
        {Command1, "KAYDET", 9180, 120, 1800, 360},
        {Command2, "KAPAT", 9180, 540, 1800, 360},
        {Grid1, "", 120, 1020, 10860, 3840},
    });
    Combo1.SetSorted(true);
    // The limit matches three entries of 50 characters, so a note typed into the box fits into the
    // three pieces.
    Combo1.SetMaxLength(kNoteLength);
    // Text4 to Text6 only hold the pieces of the note being saved; the user does not see them.
    for (forms::TextBox* t : {&Text4, &Text5, &Text6}) t->SetVisible(false);
    Grid1.SetFixedCols(0);
    Grid1.SetSelectionMode(forms::GridSelection::ByRow);
    // The tab order follows the order of the array, starting at 0.
    for (int i = 0; auto* c : std::array<forms::Control*, 6>{&Combo1, &DT1, &DT2, &Command1,
                                                             &Command2, &Grid1})
        c->SetTabIndex(i++);
}

void Form71::Form_Load() {
    Data1.SetDatabase(program::MainDbOrFailure(app()));
    forms::SetColumnWidths(Grid1, kColumns);
    FillPhrases();
    DT1.SetValue(app().Now().DateOnly());
    DT2.SetValue(app().Now());
    for (forms::TextBox* t : {&Text4, &Text5, &Text6}) t->SetText("");
    SetNoteColumnWidth();
}

void Form71::TakeHandOver(const RecordSideHandOver& handOver) {
    handOver_ = handOver;
    RefreshList();
}

bool Form71::Form_Unload() {
    handOver_.record.Enable();
    return false;
}

void Form71::FillPhrases() {
    program::Values(app()).notePhrases.CopyTo(Combo1);
}

void Form71::RefreshList() {
    // The record number's text is joined into the SQL, so the list holds only that record's
    // entries.
    Data1.SetRecordSource(
        "SELECT opharno,opharkod,opharkayno,ophartarih,opharsaat,opharuser,opharack FROM oprhar "
        "WHERE opharkayno=" +
        handOver_.number.Text() + ";");
    forms::RunGridQuery(Grid1, Data1);
    forms::SetColumnHeaders(Grid1, kColumns);
    SetNoteColumnWidth();
}

void Form71::SetNoteColumnWidth() {
    // With 10 or more rows, header included, the note column is 250 narrower; with fewer rows it
    // has its full 6000.
    Grid1.SetColWidth(6, Grid1.Rows() < 10 ? 6000 : 5750);
}

void Form71::Combo1_Click() {
    // Choosing a phrase sends a Tab key, which moves the focus on from the box.
    common::PressKey(app(), common::kVkTab);
}

void Form71::Combo1_KeyPress(int& keyAscii) {
    // Each typed character goes through UpperKeyFilter, and its result replaces the key the box
    // receives.
    keyAscii = static_cast<int>(common::UpperKeyFilter(static_cast<char32_t>(keyAscii)));
}

void Form71::Command1_Click() {
    // A note that is empty or only blanks is refused before anything is split or written.
    if (common::Trimmed(Combo1.Text()).empty()) {
        MsgBox("AÇIKLAMA BELİRTMELİSİNİZ");
        return;
    }
    const forms::DateTime now = app().Now();
    // The pickers are set to the time of the save. The stored date and time come from TodayText
    // and NowTimeText, not from the pickers.
    DT1.SetValue(now.DateOnly());
    DT2.SetValue(now);
    const auto pieces = SplitNote(Combo1.Text());
    Text4.SetText(pieces[0]);
    Text5.SetText(pieces[1]);
    Text6.SetText(pieces[2]);

    // The pieces of one note are stored together or not at all; a note not stored stays in the
    // box.
    const forms::SaveEnd end = forms::RunSave(
        *this,
        [&] {
            const db::Database& db = Data1.database();
            db::Transaction tx(db);
            // This recordset is used only to add rows; the rows its query selects are never read.
            db::Recordset log = db.OpenRecordset("SELECT * FROM oprhar WHERE opharno = 0;");
            for (const forms::TextBox* piece : {&Text4, &Text5, &Text6}) {
                const std::string text = common::Trimmed(piece->Text());
                // Blank pieces are skipped. A 60-character note writes two rows; a 30-character
                // note writes one.
                if (text.empty()) continue;
                log.AddNew();
                log.Set("opharkayno", handOver_.number.Value());
                log.SetDate("ophartarih", TodayText(app()));
                log.Set("opharsaat", NowTimeText(app()));
                log.Set("opharuser", app().Globals().gUserName);
                log.Set("opharack", text);
                log.Set("opharkod", std::string(kNoteCode));
                log.Update();
            }
            tx.Commit();
            return true;
        },
        {}, "KAYDETME HATASI");
    if (!forms::Written(end)) return;
    Grid1.MarkQueryAfterSave();
    RefreshList();
    // Clearing the combo also empties its list, so the phrases are loaded into it again.
    Combo1.Clear();
    FillPhrases();
    SetNoteColumnWidth();
}

void Form71::Command2_Click() {
    Unload();
}

void Form71::Grid1_DblClick() {
    if (Grid1.Rows() < 2) return;
    const int row = Grid1.Row();
    // Only rows whose code is the note code can be deleted. The double click does nothing on the
    // other rows.
    if (common::Trimmed(Grid1.TextMatrix(row, 1)) != kNoteCode) return;
    const auto& g = app().Globals();
    // A manager (role "1", or "3" for technician and manager) deletes any note; everybody else
    // only their own.
    const char role = g.gUserRights.size() >= 60 ? g.gUserRights[59] : '\0';
    // Column 5 holds the user who wrote the entry. It is compared with the current user name
    // exactly as it stands, with no trimming.
    if (role != '1' && role != '3' && Grid1.TextMatrix(row, 5) != g.gUserName) {
        MsgBox("Operasonel Bilgi Girişini Başka Kullanıcı Yaptığından Siz Silemezsiniz..",
               forms::vbExclamation);
        return;
    }
    if (!AskToDelete("OPERASYONEL BİLGİ GİRİŞİ SİLİNSİNMİ ?")) return;
    const std::string key = common::Trimmed(Grid1.TextMatrix(row, 0));
    // A key that is not all digits stops here, because the key is joined into the SQL below.
    if (!common::AllDigits(key)) return;
    const forms::SaveEnd end = forms::RunSave(
        *this,
        [&] {
            db::Recordset entry =
                Data1.database().OpenRecordset("SELECT * FROM oprhar WHERE opharno=" + key + ";");
            // The code is checked again on the stored row, so a row whose stored code differs is
            // left alone. A row that is already gone is skipped, and the step still counts as
            // written.
            if (!entry.Eof() && common::Trimmed(entry.Text("opharkod")) == kNoteCode)
                entry.Delete();
            return true;
        },
        {}, "SİLME HATASI");
    if (!forms::Written(end)) return;
    Grid1.MarkQueryAfterSave();
    RefreshList();
}

}  // namespace kavorin::record_ledgers
