/*
 * Shows one part, loaded by PartDialog, with four actions that Form_Load enables by the user's
 * rights. The update writes the part's master data with the change count read at load and acts on
 * the RowSave result it gets back. The deletion removes the part and adds its movement row inside
 * RunSave. Entry and exit hand the same list and key to Form203 or Form204 and close this dialog
 * without giving the list back, since the next dialog holds it.
 */
#include "stock/Form202.h"

#include <array>

#include "common/EntryKeys.h"
#include "common/Keys.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "common/ValueBoxes.h"
#include "platform/db/DbError.h"
#include "platform/forms/Design.h"
#include "program/RowSaveTold.h"
#include "program/StockLedger.h"
#include "stock/StockSupport.h"

namespace kavorin::stock {

namespace {

// The rights of the four buttons (characters of the rights string).
constexpr int kUpdateRight = 30;
// The same values as Form20's constants of the same names.
constexpr int kDeleteRight = 51;
constexpr int kEntryRight = 57;
constexpr int kExitRight = 12;

}  // namespace

Form202::Form202(forms::App& app) : PartDialog(app, "Form202", true) {
    forms::SetWindow(*this, forms::WindowKind::Fixed, "Parça Bilgi Güncelle - Sil", 11025, 4125);
    forms::LayOut({
        {Frame1, "", 60, 2640, 10875, 1395},
        {Command14, "PARÇAYI SİL", 180, 360, 2415, 675, &Frame1},
        {Command26, "PARÇA GİRİŞİ YAP", 2760, 360, 2415, 675, &Frame1},
        {Command27, "PARÇA ÇIKIŞI YAP", 5340, 360, 2415, 675, &Frame1},
        {Command12, "PARÇA BİLGİSİNİ GÜNCELLE", 7920, 360, 2775, 675, &Frame1},
    });
    // Code and stock count are shown but locked; the update writes neither.
    Text12.SetEnabled(false);
    Text3.SetEnabled(false);
    // Text1 starts non-empty, so closing gives the list back; HandOverTo empties it.
    Text1.SetVisible(false);
    Text1.SetText("Text1");
    // Every action starts disabled; Form_Load enables only those the user has a right to.
    for (forms::CommandButton* b : {&Command14, &Command26, &Command27, &Command12}) {
        b->SetEnabled(false);
        b->SetFontBold(true);
    }
    Command2.SetFontBold(true);
    // As in the other part dialogs, "KAPAT" takes no focus from the Tab key: the dialog opens on
    // the part's first box that can be changed, not on the button that closes it.
    Command2.SetTabStop(false);
    // Command2 heads the tab order but takes no Tab focus.
    for (int i = 0; forms::Control * c : std::array<forms::Control*, 14>{
                        &Command2, &Text12, &Text5, &Text3, &M1, &M3, &M2, &Text8, &Text2, &C1,
                        &Command12, &Command14, &Command26, &Command27})
        c->SetTabIndex(i++);

    for (forms::TextBox* box : {&Text12, &Text5, &Text8})
        box->KeyPress = [this](int& k) { UpperKeyPress(*this, k); };
    for (forms::TextBox* box : {&Text3, &Text2})
        box->KeyPress = [this](int& k) { CountKeyPress(*this, k); };
    for (forms::MaskedBox* box : {&M1, &M2, &M3}) {
        SelectAllOnFocus(*box);
        box->KeyPress = [this, box](int& k) {
            k = static_cast<int>(common::NumericKeyFilter(box->Text(), static_cast<char32_t>(k),
                                                          this->app().Globals().gDecimalSep));
        };
    }
    C1.KeyPress = [this](int& k) {
        if (k == common::kKeyEnter) common::PressKey(this->app(), common::kVkTab);
    };
    Command12.Click = [this] { Command12_Click(); };
    Command14.Click = [this] { Command14_Click(); };
    Command26.Click = [this] { Command26_Click(); };
    Command27.Click = [this] { Command27_Click(); };
}

void Form202::Form_Load() {
    const auto& g = app().Globals();
    for (forms::MaskedBox* box : {&M1, &M2, &M3}) box->SetFormat(g.gMoneyFormat);
    const std::array<std::pair<forms::CommandButton*, int>, 4> rights = {
        {{&Command12, kUpdateRight},
         {&Command14, kDeleteRight},
         {&Command26, kEntryRight},
         {&Command27, kExitRight}}};
    // Rights only enable; a button without its right keeps the disabled state set in the
    // constructor.
    for (const auto& [button, right] : rights)
        if (g.HasRight(right)) button->SetEnabled(true);
    PartDialog::Form_Load();
}

void Form202::Command12_Click() {
    if (!PartFieldsGiven(*this, Text12, Text5, M1, M2, M3)) return;
    const auto key = PartKey();
    if (!key) return;
    program::Part part;
    part.id = *key;
    part.name = common::Trimmed(Text5.Text());
    part.purchasePrice = common::ShownAmount(M1).value_or(0);
    part.salePrice = common::ShownAmount(M2).value_or(0);
    part.dealerPrice = common::ShownAmount(M3).value_or(0);
    part.warnAtMinimum = C1.Checked();
    part.minimum = CountOf(Text2.Text());
    part.drawer = common::Trimmed(Text8.Text());
    // The change count read at load is sent with the part; UpdatePart's RowSave result decides
    // what follows.
    part.changeCount = LoadedChangeCount();
    if (!MayWrite()) return;
    program::RowSave saved;
    const forms::SaveEnd end = forms::RunSave(
        *this,
        [&] {
            program::StockLedger ledger(Data5, program::StampOf(app()));
            saved = ledger.UpdatePart(part);
            // Nothing is committed unless the row was saved; RunSave then gets false.
            if (!saved.Saved()) return false;
            ledger.Commit();
            return true;
        },
        {}, "KAYDETME HATASI");
    // A part gone from the table is told by PartNotFound, and the list is not refreshed here.
    if (saved.result == program::RowSaveResult::Missing) return PartNotFound();
    // A saved row still needs its commit written; any other result is told by TellRowSave, which
    // decides whether to go on.
    if (saved.Saved()) {
        if (!forms::Written(end)) return;
    } else if (!program::TellRowSave(*this, saved.result)) {
        return;  // changed elsewhere: the dialog keeps what the user typed
    }
    RefreshList();
    Unload();
}

void Form202::Command14_Click() {
    // Text7 holds the part's key as handed over; a blank key deletes nothing, and the question
    // comes before the key is read.
    if (common::TrimBlanks(Text7.Text()).empty()) return;
    if (!AskToDelete("PARÇA STOKTAN SİLİNSİNMİ..?")) return;
    const auto key = PartKey();
    if (!key) return;
    if (!MayWrite()) return;
    const forms::SaveEnd end = forms::RunSave(
        *this,
        [&] {
            program::StockLedger ledger(Data5, program::StampOf(app()));
            // The whole stored count leaves; a part deleted elsewhere meanwhile gets no second
            // row.
            if (const auto stored = ledger.DeletePart(*key)) {
                program::StockMovement move = program::Movement(
                    program::StockOperation::Deletion,
                    {stored->code, stored->name, stored->count, stored->count, 0});
                // The trimmed code and name from the boxes replace the stored ones, and the
                // invoice number is left empty.
                move.code = common::Trimmed(Text12.Text());
                move.name = common::Trimmed(Text5.Text());
                move.invoiceNo = std::string();
                ledger.AddMovement(move);
            }
            ledger.Commit();
            return true;
        },
        {}, "SİLME HATASI");
    if (!forms::Written(end)) return;
    RefreshList();
    Unload();
}

void Form202::HandOverTo(const char* dialog) {
    // Text1 is emptied first so the Unload below does not give the list back: it stays disabled
    // for the next dialog, which receives the same list and Text7's key.
    Text1.SetText("");
    program::OpenScreen(app(), dialog, PartDialogHandOver{HandOver().list, Text7.Text()});
    Unload();
}

void Form202::Command26_Click() {
    HandOverTo("Form203");
}

void Form202::Command27_Click() {
    HandOverTo("Form204");
}

}  // namespace kavorin::stock
