/*
 * Runs the spare-device card. Form_Load opens the main database, fills the brands and arms Timer2.
 * On its tick the card sets its captions by whether Text8's key reads as 0, then loads the row
 * through LoadRow and keeps its change counter. A save either adds a new row through Data2, or
 * reads an existing row again and writes it through SaveLoadedRow against that counter. A deletion
 * reads the row again both before and after its question. Both end in Finish; Form_Unload drops
 * the data and enables the opener.
 */
#include "record_ledgers/Form33.h"

#include <array>
#include <string_view>

#include "common/EntryKeys.h"
#include "common/Keys.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "platform/forms/Design.h"
#include "platform/forms/Dialogs.h"
#include "program/ColumnLengths.h"
#include "program/MainDatabase.h"
#include "program/ProgramValues.h"
#include "program/RowChanges.h"
#include "program/RowSaveTold.h"
#include "record_ledgers/SpareDevices.h"

namespace kavorin::record_ledgers {

namespace {

// CutTo20 counts this in code points, not bytes.
constexpr int kMaxBrandModel = 20;
constexpr forms::Color kStateBack = forms::vbBlue;

constexpr std::string_view kNoBrand = "Yedek Cihaz Markasını Belirtmelisiniz...";
constexpr std::string_view kNoModel = "Yedek Cihaz Modelini Belirtmelisiniz...";
constexpr std::string_view kNoSerial = "Yedek Cihaz Seri Numarasını Belirtmelisiniz...";
constexpr std::string_view kLentNoDelete = "Müşteriye Verilmiş Olan Yedek Cihazı Silemezsiniz...";
constexpr std::string_view kDeleteQuestion = "YEDEK CİHAZ SİLİNSİNMİ..?";
constexpr std::string_view kDeviceGone = "Yedek Cihaz Kaydı Bulunamadı...";
constexpr std::string_view kSaveFailureTitle = "KAYDETME HATASI";
constexpr std::string_view kDeleteFailureTitle = "SİLME HATASI";

}  // namespace

Form33::Form33(forms::App& app) : forms::Form(app, "Form33") {
    forms::SetWindow(*this, forms::WindowKind::Fixed, "", 6360, 2460);
    forms::LayOut({
        {Frame1, "Marka", 120, 120, 3000, 720},
        {Combo3, "", 120, 270, 2760, 330, &Frame1},
        {Frame2, "Model", 3240, 120, 3000, 720},
        {Combo2, "", 120, 270, 2760, 330, &Frame2},
        {Frame3, "Seri No", 120, 960, 3000, 720},
        {Text1, "", 120, 270, 2760, 330, &Frame3},
        {Frame4, "Durumu", 3240, 960, 3000, 720},
        {Label1, "", 120, 270, 2760, 330, &Frame4},
        {Command14, "YEDEK CİHAZI SİL", 120, 1860, 3000, 480},
        {Command1, "", 3240, 1860, 3000, 480},
    });
    for (forms::ComboBox* c : {&Combo3, &Combo2}) c->SetSorted(true);
    Text1.SetMaxLength(25);
    // The brand and model boxes are limited to their columns' lengths.
    program::LimitToColumns({{Combo3, "yedekcihaz.ycmarka"}, {Combo2, "yedekcihaz.ycmodel"}});
    Text1.SetAlignment(forms::Align::Center);
    Label1.SetAlignment(forms::Align::Center);
    Label1.SetBackColor(kStateBack);
    Label1.SetForeColor(forms::vbWhite);
    Label1.SetFontBold(true);

    Command14.SetVisible(false);
    // Text8 and Text2 only carry the key and the record number.
    for (forms::TextBox* t : {&Text8, &Text2}) t->SetVisible(false);

    // Brand, model, serial number, save: Enter leads from field to field.
    int tab = 0;
    // Entry_KeyPress turns Enter into Tab, so this order is the path Enter takes.
    for (forms::Control* c :
         std::initializer_list<forms::Control*>{&Combo3, &Combo2, &Text1, &Command1, &Command14})
        c->SetTabIndex(tab++);

    Timer2.OnTimer = [this] { Timer2_Timer(); };
    Combo3.Click = [this] { Combo3_Click(); };
    Combo2.Click = [this] { Combo2_Click(); };
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Combo3, &Combo2, &Text1})
        c->KeyPress = [this](int& k) { Entry_KeyPress(k); };
    Command1.Click = [this] { Command1_Click(); };
    Command14.Click = [this] { Command14_Click(); };
}

Form33::~Form33() = default;

void Form33::Form_Load() {
    Data1 = program::MainDbOrFailure(app());
    Combo3.Clear();
    Combo2.Clear();
    // An empty first item lets the brand be picked blank.
    Combo3.AddItem("");
    program::Values(app()).brands.CopyTo(Combo3);
    // The row is read at the timer's tick, from whatever key Text8 then holds.
    Timer2.SetEnabled(true);
}

void Form33::TakeHandOver(const SpareCardHandOver& handOver) {
    handOver_ = handOver;
    Text8.SetText(handOver.key);
}

bool Form33::Form_Unload() {
    Data2.reset();
    // The recordset is released before its database is replaced.
    Data1 = db::Database();
    // Runs on every close: after Finish, after a vanished device, or on a plain exit.
    handOver_.opener.Enable();
    return false;
}

bool Form33::IsNewDevice() const {
    // Val reads "", "0" and text with no leading number all as 0, so each of them means a new
    // device.
    return common::Val(Text8.Text()) == 0;
}

void Form33::Timer2_Timer() {
    Timer2.SetEnabled(false);
    // The default word, which ShowState overwrites for an existing device.
    Label1.SetCaption(kInWorkshop);
    if (IsNewDevice()) {
        Command1.SetCaption("YEDEK CİHAZI KAYDET");
        SetCaption("Yedek Cihaz Ekle");
    } else {
        Command14.SetVisible(true);
        Command1.SetCaption("YEDEK CİHAZ BİLGİSİNİ GÜNCELLE");
        SetCaption("Yedek Cihaz Bilgi Güncelle - Sil");
    }
    bool gone = false;
    const bool read = forms::LoadRow(*this, loaded_, [&] {
        if (IsNewDevice()) {
            // A query that returns no row; it gives Data2 a recordset on the table for the AddNew
            // in the save.
            Data2.emplace(Data1, "SELECT * FROM yedekcihaz WHERE ycid = 0;");
            return true;
        }
        if (!ReadDeviceAgain()) {
            gone = true;
            return false;
        }
        // The counter is taken before the fields are filled, at the same read.
        loadedChangeCount_ = program::ChangeCountOf(*Data2);
        Combo3.SetText(Data2->Text("ycmarka"));
        Combo2.SetText(Data2->Text("ycmodel"));
        Text1.SetText(Data2->Text("ycserino"));
        ShowState();
        return true;
    });
    // On a failed read Data2 is dropped, so Command1_Click saves nothing. Only a device found
    // missing closes the card; other failures leave it open.
    if (read) return;
    Data2.reset();
    if (gone) Unload();
}

bool Form33::ReadDeviceAgain() {
    Data2.emplace(
        Data1, "SELECT * FROM yedekcihaz WHERE ycid =" + std::to_string(KeyOf(Text8.Text())) + ";");
    return !Data2->Eof();
}

void Form33::ShowState() {
    ShowState(*Data2);
}

void Form33::ShowState(const db::Recordset& row) {
    Label1.SetCaption(row.Text("ycdurum"));
    Text2.SetText(row.Text("yckayno"));
    // A record number that reads as a key overrides the stored state word with kWithCustomer.
    if (ReadsAsKey(Text2.Text())) Label1.SetCaption(kWithCustomer);
}

void Form33::Combo3_Click() {
    Combo2.Clear();
    try {
        // The brand goes through db::SqlText before it is put inside the quoted literal.
        db::Recordset rs(Data1,
                         "SELECT * FROM Model WHERE Marka='" + db::SqlText(Combo3.Text()) + "';");
        for (; !rs.Eof(); rs.MoveNext()) Combo2.AddItem(rs.Text("Model"));
    } catch (const db::DbError&) {
        // No models to offer; the model is typed.
    }
    // After a brand is picked, Tab moves on to the model.
    common::PressKey(app(), common::kVkTab);
}

void Form33::Combo2_Click() {
    common::PressKey(app(), common::kVkTab);
}

void Form33::Entry_KeyPress(int& keyAscii) {
    if (keyAscii == static_cast<int>(common::kKeyEnter)) {
        // Enter is swallowed and sent on as Tab.
        keyAscii = 0;
        common::PressKey(app(), common::kVkTab);
        return;
    }
    // Every other key passes through UpperKeyFilter.
    keyAscii = static_cast<int>(common::UpperKeyFilter(static_cast<char32_t>(keyAscii)));
}

void Form33::CutTo20(forms::ComboBox& box) {
    // Counting code points keeps a multibyte letter as one character: a 25-letter brand keeps its
    // first 20 letters, whatever their UTF-8 length.
    const std::u32string text = common::ToU32(box.Text());
    if (text.size() > kMaxBrandModel) box.SetText(common::ToUtf8(text.substr(0, kMaxBrandModel)));
}

void Form33::Command1_Click() {
    struct Required {
        std::string_view text;
        std::string_view message;
    };
    for (const Required& r : {Required{Combo3.Text(), kNoBrand},
                              {Combo2.Text(), kNoModel},
                              {Text1.Text(), kNoSerial}}) {
        // A field of blanks counts as empty, and only the first empty field's message is shown.
        if (common::TrimBlanks(r.text).empty()) {
            MsgBox(r.message, forms::vbExclamation);
            return;
        }
    }
    // The checks above see the text before this cut.
    CutTo20(Combo2);
    CutTo20(Combo3);
    // A card whose row was not read, or whose Data2 was dropped after a failed load, writes
    // nothing.
    if (!forms::MayWrite(*this, loaded_) || !Data2) return;
    const forms::SaveEnd end = forms::RunSave(
        *this,
        [&] {
            try {
                if (IsNewDevice()) {
                    // A new device always starts as kInWorkshop with an empty record number.
                    Data2->AddNew();
                    Data2->Set("ycmarka", common::Trimmed(Combo3.Text()));
                    Data2->Set("ycmodel", common::Trimmed(Combo2.Text()));
                    Data2->Set("ycserino", common::Trimmed(Text1.Text()));
                    Data2->Set("ycdurum", std::string(kInWorkshop));
                    Data2->Set("yckayno", std::string());
                    Data2->Update();
                } else {
                    // The state is written as it stands now, not as it stood when the card opened;
                    // the names only when no one changed them since the card opened.
                    const program::RowSave saved = program::SaveLoadedRow(
                        Data1,
                        "SELECT * FROM yedekcihaz WHERE ycid =" +
                            std::to_string(KeyOf(Text8.Text())) + ";",
                        loadedChangeCount_, [this](db::Recordset& row) {
                            // Reading the row as it stands now makes the state word and record
                            // number written below those of the table, not those of the card.
                            ShowState(row);
                            row.Set("ycmarka", common::Trimmed(Combo3.Text()));
                            row.Set("ycmodel", common::Trimmed(Combo2.Text()));
                            row.Set("ycserino", common::Trimmed(Text1.Text()));
                            row.Set("ycdurum", Label1.Caption());
                            row.Set("yckayno", common::Trimmed(Text2.Text()));
                        });
                    // The device was deleted meanwhile: Finish still has the list reload and
                    // closes the card.
                    if (saved.result == program::RowSaveResult::Missing) {
                        MsgBox(kDeviceGone, forms::vbExclamation);
                        Finish();
                        return false;
                    }
                    // Changed elsewhere: the card keeps what the user typed.
                    return program::TellRowSave(*this, saved.result);
                }
            } catch (const db::DbError&) {
                // The new row's edit is dropped, so that another try starts afresh; RunSave tells
                // it.
                if (Data2) Data2->CancelUpdate();
                // Rethrown so RunSave reports the failure under kSaveFailureTitle.
                throw;
            }
            return true;
        },
        {}, kSaveFailureTitle);
    // Only a save that wrote closes the card; a refused or failed save keeps the user's entries.
    if (forms::Written(end)) Finish();
}

void Form33::Command14_Click() {
    if (!forms::MayWrite(*this, loaded_)) return;
    // The device may have been lent since the card opened: ask the table, not the card.
    const auto lentNow = [this] {
        // A vanished row reads as not lent; the Eof check below then catches it.
        if (!ReadDeviceAgain()) return false;
        ShowState();
        return ReadsAsKey(Text2.Text());
    };
    const forms::SaveEnd end = forms::RunSave(
        *this,
        [&] {
            // The first check comes before the question is asked.
            if (lentNow()) {
                MsgBox(kLentNoDelete, forms::vbExclamation);
                return false;
            }
            // After lentNow, Data2 holds the fresh read, so Eof means the device is gone.
            if (Data2->Eof()) {
                MsgBox(kDeviceGone, forms::vbExclamation);
                Finish();
                return false;
            }
            if (!AskToDelete(kDeleteQuestion)) return false;
            // Checked again, because the device may be lent while the question waits for an
            // answer.
            if (lentNow()) {
                MsgBox(kLentNoDelete, forms::vbExclamation);
                return false;
            }
            // If this last read finds the row gone, nothing is deleted, but true still leads to
            // Finish and a reload.
            if (!Data2->Eof()) Data2->Delete();
            return true;
        },
        {}, kDeleteFailureTitle);
    if (forms::Written(end)) Finish();
}

void Form33::Finish() {
    // When the opener is no longer there, the card only closes.
    if (SpareCardOpener* list = handOver_.opener.get()) list->SpareListChanged();
    Unload();
}

}  // namespace kavorin::record_ledgers
