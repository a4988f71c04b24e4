// The record loader: fills the record screen from its service record, then shows what the
// warning line tells about it.

#include <string>

#include "common/Dates.h"
#include "common/Numbers.h"
#include "common/Text.h"
#include "common/Utf8.h"
#include "intake/ServiceRecord.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "program/ProgramValues.h"
#include "record/Form7.h"
#include "record/RecordFields.h"
#include "record/RecordText.h"
#include "record/StatusWords.h"

namespace kavorin::record {

namespace {

// Ticks the box for true and clears it for false, so a reload never keeps an earlier record's
// tick.
void Tick(forms::CheckBox& box, bool on) {
    box.SetValue(on ? forms::vbChecked : forms::vbUnchecked);
}

// A money field: the stored amount as number text, Null gives "0".
std::string Money(const db::Value& amount) {
    return amount.IsNull() ? std::string("0") : amount.Text();
}

// The warnings of the warning line, each followed by ten blanks.
class Warnings {
  public:
    // Each warning is followed by ten blanks as a separator. Line trims the text, so the blanks
    // after the last warning are dropped: adding A then B gives A, ten blanks, B.
    void Add(std::string_view warning) {
        text_ += warning;
        text_ += std::string(10, ' ');
    }
    std::string Line() const { return common::Trimmed(text_); }

  private:
    std::string text_;
};

}  // namespace

// frmkont holds today's date while the load runs and is emptied afterwards. A good load leaves
// txtdurum with the status as loaded and starts Timer3. ShowWarnings runs after ShowRecordRow
// because it reads the fields that ShowRecordRow filled.
void Form7::LoadRecord() {
    frmkont.SetText(TodayText());
    Timer1.SetEnabled(false);
    bool missing = false;
    // A record whose read failed is told and the screen closes: it never saves empty fields
    // over the stored record.
    if (!forms::LoadRow(*this, loaded_, [&] {
            const auto row = intake::LoadServiceRecord(mainDb, RecordNumber());
            if (!row) {
                missing = true;
                return false;
            }
            // The change count read now goes into the row of a later save (CollectRecordRow), so
            // that save can tell whether the row was changed elsewhere.
            loadedChangeCount_ = row->changeCount;
            ShowRecordRow(*row);
            ShowWarnings(*row);
            loadedFees_ = ShownFees();
            return true;
        })) {
        if (missing) LeaveMissingRecord();
        return;
    }
    txtdurum.SetText(common::Trimmed(Combo8.Text()));
    frmkont.SetText("");
    Timer3.SetEnabled(true);
}

void Form7::LeaveMissingRecord() {
    MsgBox(RecordNumber().Text() + " NOLU KAYIT BULUNAMADI", forms::vbExclamation);
    frmkont.SetText("");
    txtdurum.SetText(common::Trimmed(Combo8.Text()));
    Unload();
}

void Form7::ShowRecordRow(const intake::ServiceRecordRow& row) {
    SetCaption("Teslimat Onarım Ekranı  -  Kaydı Yapan : " + row.addedBy +
               "  -  Son Güncelleyen : " + row.lastChangedBy);

    // An outside-service record shows its date, time and region. Any other record gets the normal
    // option and empty fields, the same empty values that CollectRecordRow stores for Option1.
    if (row.onSite) {
        Option2.SetValue(true);
        Text4.SetText(row.serviceTime);
        Text5.SetText(row.serviceDate.value_or(std::string()));
        Combo12.SetText(row.serviceRegion);
    } else {
        Option1.SetValue(true);
        Text4.SetText("");
        Text5.SetText("");
        Combo12.SetText("");
    }

    Text21.SetText(row.arrivalDate.empty() ? TodayText() : row.arrivalDate);
    Text49.SetText(row.arrivalTime.value_or(NowTimeText()));
    LoadPlainFields(*this, row);
    Tick(Check2, row.spareLent);
    Text24.SetText(row.invoiceDate);
    // Each box is ticked only for its own code. Any other code ticks none, and BrokenRule then
    // refuses the save until one is ticked.
    Tick(C30, row.warranty == "YG");
    Tick(C31, row.warranty == "SG");
    Tick(C32, row.warranty == "NG");

    Text36.SetText(row.repairEnd);
    Text35.SetText(row.delivered);
    Text60.SetText(row.approval.value_or("0"));
    Text42.SetText(row.sentOut);
    Text43.SetText(row.cameBack);
    for (const FeeBox& f : FeeBoxes()) f.box.SetText(Money(row.*f.column));
}

void Form7::ShowWarnings(const intake::ServiceRecordRow& row) {
    Warnings warnings;
    Label27.SetCaption("");

    // A customer of the same name with a completed record that still owes money.
    if (intake::OwesOnCompletedRecord(mainDb, common::Trimmed(Text2.Text())))
        warnings.Add("BORÇLU MÜŞTERİ");
    if (ShowLentSpareDevice()) warnings.Add("YEDEK CİHAZ VERİLDİ");
    ColourNotesAndFiles();

    for (forms::TextBox* t : {&Text32, &Text34, &Text37})
        t->SetText(common::FormatPhone(t->Text()));
    const program::ProgramValues& values = program::Values(app());
    if (!OptionOn(1)) {
        Combo4.SetEnabled(false);
        Combo4.AddItem(values.defaultDeviceType);
        Combo4.SetText(values.defaultDeviceType);
    }
    if (LockForOtherTechnician()) warnings.Add("BAŞKA TEKNİSYENE AİT CİHAZ");

    Label41.SetCaption(RecordNumber().Text());
    if (Check3.Checked()) warnings.Add("BİLGİLER YEDEKLENSİN");

    // A record without a visit number counts as the first visit. The number is kept in the hidden
    // Text33 and read back from it; a visit above 1 enables the earlier-visits button and adds a
    // warning with the number.
    Text33.SetText(std::to_string(row.visit.value_or(1)));
    const double visitNo = common::Val(Text33.Text());
    if (visitNo > 1) {
        Command11.SetEnabled(true);
        warnings.Add("CİHAZIN " + common::NumberText(visitNo) + ". GELİŞİ");
    }

    // Only an unfinished record without a repair end date is checked. When the working days since
    // arrival, counted with the program's option flags, reach the warning days (for example 7
    // against 5), the warning gives the count.
    if (common::Trimmed(Combo8.Text()) != kCompleted && !common::IsDate(Text36.Text())) {
        const auto today = common::FromForms(app().Now());
        const std::string days =
            common::WorkingDaysSince(Text21.Text(), values.optionFlags, today->date);
        if (common::Val(days) >= common::Val(values.warningDays))
            warnings.Add(days + " İŞ GÜNÜNDEN BERİ TAMAMLANMADI");
    }

    const std::string line = warnings.Line();
    // Every warning text is longer than one character, so a line this short means none was added:
    // the line stays hidden and its timer off.
    if (line.size() < 2) {
        Label27.SetCaption(line);
        Timer2.SetEnabled(false);
        Label27.SetVisible(false);
    } else {
        Label27.SetCaption("     " + line + "     ");
        Timer2.SetEnabled(true);
    }
}

// Resets the spare fields first, so a record without a spare shows none. With a spare row, Check2
// is locked, the spare button enabled and txtyedek given the spare's id, which SaveRecord uses to
// take the spare back on completion.
bool Form7::ShowLentSpareDevice() {
    for (forms::TextBox* t : {&Text14, &Text15, &Text16, &txtyedek}) t->SetText("");
    Check2.SetEnabled(true);
    Command16.SetEnabled(false);
    db::Recordset spare = mainDb.OpenRecordset("SELECT * FROM yedekcihaz WHERE yckayno='" +
                                               RecordNumber().Text() + "';");
    if (spare.Eof()) return false;
    Check2.SetEnabled(false);
    Command16.SetEnabled(true);
    Text14.SetText(spare.Text("ycmarka"));
    Text15.SetText(spare.Text("ycmodel"));
    Text16.SetText(spare.Text("ycserino"));
    txtyedek.SetText(spare.Text("ycid"));
    return true;
}

// Command27 turns red when the record has an OPH row in oprhar. Command40 is reset to white, then
// turns blue when the pictures directory holds any file named with the record number and an
// underscore.
void Form7::ColourNotesAndFiles() {
    const bool notes = !mainDb
                            .OpenRecordset(
                                "SELECT opharkayno FROM oprhar WHERE opharkod = "
                                "'OPH' AND opharkayno=" +
                                RecordNumber().Text() + ";")
                            .Eof();
    Command27.SetBackColor(notes ? forms::Rgb(255, 0, 0) : forms::vbWhite);
    Command27.SetForeColor(notes ? forms::vbWhite : forms::vbBlack);
    Command40.SetBackColor(forms::vbWhite);
    Command40.SetForeColor(forms::vbBlack);
    File1.SetPattern(RecordNumber().Text() + "_*.*");
    File1.SetPath(app().Globals().gPicturesDir);
    File1.Refresh();
    if (File1.ListCount() > 0) {
        Command40.SetBackColor(forms::Rgb(0, 0, 255));
        Command40.SetForeColor(forms::vbWhite);
    }
}

bool Form7::LockForOtherTechnician() {
    // A technician may only look at another technician's record.
    const auto& g = app().Globals();
    // There is no lock when the rights text is under 60 characters, its 60th character is not '2',
    // no technician is chosen, or the technician is the user.
    if (g.gUserRights.size() < 60 || g.gUserRights[59] != '2' ||
        common::Trimmed(Combo9.Text()).empty() || Combo9.Text() == g.gUserName)
        return false;
    for (forms::Control* c :
         std::initializer_list<forms::Control*>{&Combo9, &Frame17, &Frame18, &Frame19, &Frame28})
        c->SetEnabled(false);
    return true;
}

}  // namespace kavorin::record
