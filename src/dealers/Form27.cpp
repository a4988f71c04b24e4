/*
 * Edits one `musteri` row: adds a dealer, changes one, or deletes one. The hand-over puts the key
 * into hidden Text20. Form_Load starts Timer2, which reads that key once, sets the captions and
 * loads the row into Data2. Saving adds a row for a new dealer, or writes the loaded row through
 * SaveLoadedRow, comparing it with the change count taken at load. A successful save or delete
 * goes through Finish, which asks the list to run its query and then unloads. Unload always
 * re-enables the list.
 */
#include "dealers/Form27.h"

#include <string_view>

#include "common/EntryKeys.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "dealers/DealerData.h"
#include "platform/db/DbError.h"
#include "platform/forms/Design.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/SaveEnd.h"
#include "program/MainDatabase.h"
#include "program/RowChanges.h"
#include "program/RowSaveTold.h"

namespace kavorin::dealers {

namespace {

constexpr forms::Color kWindowBack = 0x00E3DFE0;
constexpr forms::Color kEntryBack = 0x00C0FFFF;
constexpr std::string_view kNoName = "Bayi Adını Belirtmelisiniz...";
constexpr std::string_view kDeleteQuestion = "BAYİ BİLGİLERİ SİLİNSİNMİ..?";

}  // namespace

Form27::Form27(forms::App& app) : forms::Form(app, "Form27") {
    forms::SetWindow(*this, forms::WindowKind::Fixed, "", 7680, 4470);
    SetBackColor(kWindowBack);
    forms::LayOut({
        {Frame1, "BAYİ BİLGİLERİ", 120, 60, 7440, 3660},
        {Label1, "Bayi Adı", 120, 270, 7200, 240, &Frame1},
        {Text1, "", 120, 510, 7200, 330, &Frame1},
        {Label3, "Adresi", 120, 900, 7200, 240, &Frame1},
        {Text3, "", 120, 1140, 7200, 720, &Frame1},
        {Label4, "Telefon No", 120, 1920, 2320, 240, &Frame1},
        {Text4, "", 120, 2160, 2320, 330, &Frame1},
        {Label5, "Gsm No", 2560, 1920, 2320, 240, &Frame1},
        {Text5, "", 2560, 2160, 2320, 330, &Frame1},
        {Label6, "Faks No", 5000, 1920, 2320, 240, &Frame1},
        {Text6, "", 5000, 2160, 2320, 330, &Frame1},
        {Label7, "E-Mail", 120, 2550, 3540, 240, &Frame1},
        {Text7, "", 120, 2790, 3540, 330, &Frame1},
        {Label8, "Vergi Dairesi", 3780, 2550, 1700, 240, &Frame1},
        {Text8, "", 3780, 2790, 1700, 330, &Frame1},
        {Label9, "Vergi Numarası", 5600, 2550, 1720, 240, &Frame1},
        {Text9, "", 5600, 2790, 1720, 330, &Frame1},
        {Command14, " BAYİ SİL", 120, 3840, 3000, 495},
        {Command1, "", 4560, 3840, 3000, 495},
    });
    Frame1.SetBackColor(kWindowBack);
    struct Box {
        forms::TextBox& box;
        int maxLength;
    };
    int tab = 0;
    // Maximum lengths: name 50, address 100, the three phone numbers 15 each, e-mail 50, tax
    // office and tax number 20 each. Tab indexes run 0 to 7 in this order, then save gets 8 and
    // delete gets 9.
    for (const Box& b : {Box{Text1, 50}, Box{Text3, 100}, Box{Text4, 15}, Box{Text5, 15},
                         Box{Text6, 15}, Box{Text7, 50}, Box{Text8, 20}, Box{Text9, 20}}) {
        b.box.SetMaxLength(b.maxLength);
        b.box.SetBackColor(kEntryBack);
        b.box.SetTabIndex(tab++);
        // Every box except name and address is centred.
        if (&b.box != &Text1 && &b.box != &Text3) b.box.SetAlignment(forms::Align::Center);
        // The handler captures a pointer to the control, not `b`, because `b` belongs to the
        // initializer list that ends with the loop.
        forms::TextBox* box = &b.box;
        b.box.KeyPress = [this, box](int& k) { Box_KeyPress(*box, k); };
    }
    Command1.SetTabIndex(tab++);
    Command14.SetTabIndex(tab);
    for (forms::Label* l : {&Label1, &Label3, &Label4, &Label5, &Label6, &Label7, &Label8, &Label9})
        l->SetBackColor(kWindowBack);
    Text3.SetMultiLine(true);
    Text3.SetScrollBars(2);
    // Delete stays hidden until Timer2_Timer finds an existing key.
    Command14.SetVisible(false);
    Text20.SetVisible(false);
    Text20.SetTabStop(false);

    Timer2.OnTimer = [this] { Timer2_Timer(); };
    Command1.Click = [this] { Command1_Click(); };
    Command14.Click = [this] { Command14_Click(); };
}

Form27::~Form27() = default;

// Timer2_Timer reads the key from Text20, so the hand-over must arrive before that timer fires.
void Form27::TakeHandOver(const DealerCardHandOver& handOver) {
    handOver_ = handOver;
    Text20.SetText(handOver.key);
}

void Form27::Form_Load() {
    Data1 = program::MainDbOrFailure(app());
    // Loading happens in Timer2_Timer, which turns itself off and so runs once.
    Timer2.SetEnabled(true);
}

bool Form27::Form_Unload() {
    // The row set, opened on Data1, is dropped before Data1 is replaced.
    Data2.reset();
    Data1 = db::Database();
    // Runs on every way of closing, undoing the list's own SetEnabled(false).
    handOver_.opener.Enable();
    return false;
}

bool Form27::IsNewDealer() const {
    // "0" or any text that reads as 0 means a new dealer; "12" means dealer 12.
    return common::Val(Text20.Text()) == 0;
}

void Form27::Timer2_Timer() {
    Timer2.SetEnabled(false);
    const bool newDealer = IsNewDealer();
    if (newDealer) {
        Command1.SetCaption("YENİ BAYİ KAYDET");
        SetCaption("Yeni Bayi Kaydet");
    } else {
        Command14.SetVisible(true);
        Command1.SetCaption("BAYİ BİLGİSİNİ GÜNCELLE");
        SetCaption("Bayi Bilgi Güncelle - Sil");
    }
    // The key is joined as the number it reads as, never as typed text.
    const auto key = newDealer ? 0LL : static_cast<long long>(common::Val(Text20.Text()));
    // The lambda returns false only when an existing key finds no row.
    const bool read = forms::LoadRow(*this, loaded_, [&] {
        Data2.emplace(Data1, "SELECT * FROM musteri WHERE mstrno=" + std::to_string(key) + ";");
        if (newDealer) return true;  // the empty row set a new dealer is added to
        if (Data2->Eof()) return false;
        // Kept for the save, which compares it with the row's current change count.
        loadedChangeCount_ = program::ChangeCountOf(*Data2);
        Text1.SetText(Data2->Text("mstrunvan"));
        Text3.SetText(Data2->Text("mstradres"));
        Text4.SetText(Data2->Text("mstrev"));
        Text5.SetText(Data2->Text("mstrcep"));
        Text6.SetText(Data2->Text("mstris"));
        Text7.SetText(Data2->Text("mstrmail"));
        Text8.SetText(Data2->Text("mstrverda"));
        Text9.SetText(Data2->Text("mstrverno"));
        return true;
    });
    if (read) return;
    Data2.reset();
    // A dealer that is gone closes the card (a failed read was told and closes it already).
    if (!loaded_.Failure()) Unload();
}

void Form27::Box_KeyPress(forms::TextBox& box, int& keyAscii) {
    // Enter moves focus to the next box by simulating a Tab key; name and address are typed in
    // upper case.
    if (keyAscii == static_cast<int>(common::kKeyEnter)) {
        keyAscii = 0;
        common::PressKey(app(), common::kVkTab);
        return;
    }
    if (&box == &Text1 || &box == &Text3)
        keyAscii = static_cast<int>(common::UpperKeyFilter(static_cast<char32_t>(keyAscii)));
}

void Form27::Command1_Click() {
    if (!forms::MayWrite(*this, loaded_)) return;
    // A name of only blanks, such as "   ", is refused before anything is written.
    if (common::TrimBlanks(Text1.Text()).empty()) {
        MsgBox(kNoName, forms::vbExclamation);
        return;
    }
    // All eight values are read before the save runs.
    const DealerEntry entry{Text1.Text(), Text3.Text(), Text4.Text(), Text5.Text(),
                            Text6.Text(), Text7.Text(), Text8.Text(), Text9.Text()};
    // Stays Saved on the new-dealer path, which never calls SaveLoadedRow.
    program::RowSaveResult result = program::RowSaveResult::Saved;
    const forms::SaveEnd end = forms::RunSave(
        *this,
        [&] {
            // A new dealer is added to the row set that the load step opened for key 0.
            if (IsNewDealer()) {
                Data2->AddNew();
                WriteDealer(*Data2, entry);
                Data2->Update();
                return true;
            }
            Data2->MoveFirst();
            // The row is written only through SaveLoadedRow with the change count taken at load.
            // TellRowSave reports the outcome and decides what the lambda returns.
            result =
                program::SaveLoadedRow(Data1, *Data2, loadedChangeCount_, [&](db::Recordset& row) {
                    WriteDealer(row, entry);
                }).result;
            return program::TellRowSave(*this, result);
        },
        {}, "KAYDETME HATASI");
    // A Missing row also closes the card and refreshes the list.
    if (forms::Written(end) || result == program::RowSaveResult::Missing) {
        Finish();
        return;
    }
    // Nothing was written (or it is not known whether): the card stays open with what was
    // typed.
    Data2->CancelUpdate();
}

void Form27::Command14_Click() {
    if (!forms::MayWrite(*this, loaded_)) return;
    // Nothing is deleted unless the user confirms.
    if (!AskToDelete(kDeleteQuestion)) return;
    const forms::SaveEnd end = forms::RunSave(
        *this,
        [&] {
            // With no row present, the step writes nothing and still returns true.
            if (!Data2->Eof()) {
                Data2->MoveFirst();
                Data2->Delete();
            }
            return true;
        },
        {}, "SİLME HATASI");
    // If the delete did not go through, the card stays open.
    if (forms::Written(end)) Finish();
}

void Form27::Finish() {
    // The list is told only if its opener is still present.
    if (DealerCardOpener* list = handOver_.opener.get()) list->DealerListChanged();
    Unload();
}

}  // namespace kavorin::dealers
