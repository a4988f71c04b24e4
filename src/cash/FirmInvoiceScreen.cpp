/*
 * Implements what the firm invoice add and correction screens share. The constructor lays out the
 * controls and wires their events. Prepare fills the boxes before use, and TakeHandOver stores the
 * firm account list the screen reports back to. A save runs in this order: Command1_Click checks
 * the fields, then fills total_ and type_, then calls the derived screen's Store inside
 * forms::RunSave. Store writes through WriteFields, which reads total_ and type_, so those two
 * must be set before Store runs. After a written save, or when the corrected row has vanished, the
 * list is told to refresh and the screen unloads; Form_Unload then re-enables the list.
 */
#include "cash/FirmInvoiceScreen.h"

#include <initializer_list>

#include "cash/CashBook.h"
#include "common/EntryKeys.h"
#include "common/Keys.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "common/ValueBoxes.h"
#include "platform/db/DbError.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Design.h"
#include "platform/forms/SaveEnd.h"
#include "program/ColumnLengths.h"
#include "program/RowSaveTold.h"

namespace kavorin::cash {

namespace {

// Counted in characters, not UTF-8 bytes, by both CleanFirm and Combo1_KeyPress.
constexpr std::size_t kFirmLength = 50;
constexpr forms::Color kChosen = 0x0000FFFF;      // yellow
constexpr forms::Color kBackground = 0x00E3DFE0;  // the window's grey

// A firm name as the box's key filter lets it through: pasted text gets the same treatment as
// typed text (Turkish upper case, no quote characters), cut to its first 50 characters.
std::string CleanFirm(std::string_view text) {
    std::u32string kept;
    // Working in UTF-32 makes the length cut count characters, so a multi-byte Turkish letter
    // counts as one.
    for (char32_t c : common::ToU32(common::TrimBlanks(text)))
        if (const char32_t k = common::UpperKeyFilter(c); k != common::kKeyDropped) kept += k;
    // The cut happens after filtering, so dropped characters do not use up the 50; a 55-character
    // paste keeps its first 50 kept characters.
    if (kept.size() > kFirmLength) kept.resize(kFirmLength);
    // Trimmed again because the cut can leave a blank at the end.
    return common::Trimmed(common::ToUtf8(kept));
}

}  // namespace

FirmInvoiceScreen::FirmInvoiceScreen(forms::App& app, std::string name, std::string_view caption)
    : forms::Form(app, std::move(name)) {
    forms::SetWindow(*this, forms::WindowKind::Fixed, caption, 7200, 3480);
    SetBackColor(kBackground);
    forms::LayOut({
        {Label1, "Firma Adı", 120, 120, 2000, 240},
        {Combo1, "", 120, 360, 6960, 330},
        {Option1, "ALIŞ FATURASI", 120, 840, 2400, 300},
        {Option2, "SATIŞ FATURASI", 2640, 840, 2400, 300},
        {Label2, "Fatura Numarası", 120, 1260, 2400, 240},
        {Text1, "", 120, 1500, 2400, 330},
        {Label3, "Fatura Tarihi", 2640, 1260, 2000, 240},
        {DT1, "", 2640, 1500, 2000, 330},
        {Label4, "Fatura Toplamı", 4760, 1260, 2320, 240},
        {M1, "", 4760, 1500, 2320, 330},
        {Label5, "Açıklama - Ek Bilgi", 120, 1980, 3000, 240},
        {Text2, "", 120, 2220, 6960, 330},
        {Command1, " FATURAYI KAYDET", 120, 2760, 2600, 540},
        {Command2, "KAPAT", 5080, 2760, 2000, 540},
    });
    for (forms::Label* l : {&Label1, &Label2, &Label3, &Label4, &Label5})
        l->SetBackColor(kBackground);
    for (forms::OptionButton* o : {&Option1, &Option2}) o->SetBackColor(kBackground);
    // A drop-down combo, unlike a list, accepts a name typed freely as well as one picked from the
    // list.
    Combo1.SetStyle(forms::ComboStyle::DropDownCombo);
    program::LimitToColumns({{Combo1, "tblfirmacari.fcfirma"}});
    Text1.SetMaxLength(15);
    Text2.SetMaxLength(100);
    M1.SetAlignment(forms::Align::Right);
    common::MarkAmountBox(M1, "Fatura Toplamı");

    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Option1.Click = [this] { Option1_Click(); };
    Option2.Click = [this] { Option2_Click(); };
    Combo1.KeyPress = [this](int& k) { Combo1_KeyPress(k); };
    M1.KeyPress = [this](int& k) { M1_KeyPress(k); };
    // Combo1 and M1 handle Enter in their own handlers before their filtering; these three boxes
    // only need Enter turned into Tab.
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Text1, &Text2, &DT1})
        c->KeyPress = [this](int& k) { EnterMovesOn(k); };
}

FirmInvoiceScreen::~FirmInvoiceScreen() = default;

void FirmInvoiceScreen::TakeHandOver(const FirmInvoiceHandOver& handOver) {
    handOver_ = handOver;
}

// Runs on every close, whether after a save or from KAPAT, so the firm list is enabled again in
// each case.
bool FirmInvoiceScreen::Form_Unload() {
    handOver_.list.Enable();
    return false;
}

void FirmInvoiceScreen::Prepare(const db::Database& db) {
    Combo1.Clear();
    Text1.SetText("");
    Text2.SetText("");
    // The date only, so the stored invoice day carries no time of day.
    DT1.SetValue(app().Now().DateOnly());
    // The money format is set here, before any amount is typed, because TakeAmount later reads the
    // box in this format.
    M1.SetFormat(app().Globals().gMoneyFormat);
    try {
        db::Recordset names(db, db::DistinctNamesQuery("tblfirmacari", "fcfirma", "fcid"),
                            db::Recordset::ReadOnly{});
        for (; !names.Eof(); names.MoveNext()) Combo1.AddItem(names.Text(0));
    } catch (const db::DbError& e) {
        // Told, so that a short list is not taken for the firms there are; a name can still be
        // typed.
        MsgBox(forms::FailureText(e), forms::vbExclamation);
    }
}

void FirmInvoiceScreen::EnterMovesOn(int& keyAscii) {
    if (keyAscii != common::kKeyEnter) return;
    // Zeroing the key swallows Enter so the box never receives it; the simulated Tab then moves
    // the focus.
    keyAscii = 0;
    common::PressKey(app(), common::kVkTab);
}

void FirmInvoiceScreen::Combo1_KeyPress(int& keyAscii) {
    if (keyAscii == common::kKeyEnter) {
        EnterMovesOn(keyAscii);
        return;
    }
    if (common::CharCount(Combo1.Text()) > kFirmLength) {
        keyAscii = 0;
        return;
    }
    // The filter's result replaces the key, so typed text gets the same upper-casing and dropping
    // that CleanFirm applies to pasted text.
    keyAscii = static_cast<int>(common::UpperKeyFilter(static_cast<char32_t>(keyAscii)));
}

void FirmInvoiceScreen::M1_KeyPress(int& keyAscii) {
    if (keyAscii == common::kKeyEnter) {
        EnterMovesOn(keyAscii);
        return;
    }
    // The filter is given the current text and the user's decimal separator, so whether a key
    // passes can depend on what is already in the box.
    keyAscii = static_cast<int>(common::NumericKeyFilter(M1.Text(), static_cast<char32_t>(keyAscii),
                                                         app().Globals().gDecimalSep));
}

void FirmInvoiceScreen::PaintChosen(forms::OptionButton& chosen, forms::OptionButton& other) {
    chosen.SetBackColor(kChosen);
    other.SetBackColor(kBackground);
    // Focus moves to afterOption_, which is Text1 unless a derived screen changes it; a null
    // pointer leaves the focus where it is.
    if (afterOption_) afterOption_->SetFocus();
}

void FirmInvoiceScreen::Option1_Click() {
    PaintChosen(Option1, Option2);
}

void FirmInvoiceScreen::Option2_Click() {
    PaintChosen(Option2, Option1);
}

void FirmInvoiceScreen::Command1_Click() {
    if (!MayStore()) return;
    struct Check {
        bool failed;
        const char* message;
    };
    // Every check is evaluated up front, but only the first failing one in this order is shown;
    // for example, an empty firm name hides a missing number.
    const Check checks[] = {
        {common::Trimmed(Combo1.Text()).empty(), "Firma Adını Belirtmelisiniz.."},
        {!Option1.Value() && !Option2.Value(), "Fatura Tipini Belirtmelisiniz.."},
        {common::Trimmed(Text1.Text()).empty(), "Fatura Numarasını Belirtmelisiniz.."},
        {M1.Text().empty(), "Fatura Toplamını Belirtmelisiniz.."},
    };
    for (const Check& c : checks)
        if (c.failed) {
            MsgBox(c.message, forms::vbExclamation);
            return;
        }
    // The total as the box shows it in the money format, to the kuruş.
    const auto total = common::TakeAmount(M1);
    // No amount could be taken, so nothing is stored.
    if (!total) return;
    total_ = *total;
    // One of the options is set here, because the type check above has passed.
    type_ = Option1.Value() ? "ALIS" : "SATIS";
    const std::string firm = CleanFirm(Combo1.Text());
    // The cleaned name is written back into the box because WriteFields reads Combo1's text; this
    // way the stored name is the filtered one.
    if (firm != Combo1.Text()) Combo1.SetText(firm);
    // Records Store's result outside the lambda so the code after RunSave can tell a vanished row
    // from a refusal.
    program::RowSaveResult stored = program::RowSaveResult::Saved;
    const forms::SaveEnd end = forms::RunSave(
        *this,
        [&] {
            stored = Store();
            return program::TellRowSave(*this, stored);
        },
        {}, "KAYDETME HATASI");
    // Not written, or not known whether: the invoice stays on the screen. One deleted meanwhile
    // leaves the screen, and the list shows it gone.
    if (!forms::Written(end) && stored != program::RowSaveResult::Missing) return;
    RefreshList();
    Unload();
}

// The same fields are written on add and on correction, so a correction also rewrites fcekleyen
// and fcektarih with the current user and today's date.
void FirmInvoiceScreen::WriteFields(db::Recordset& row) const {
    row.Set("fcfirma", common::Trimmed(Combo1.Text()));
    row.Set("fcfatno", common::Trimmed(Text1.Text()));
    row.SetDate("fcfattarih", DayText(DT1.Value()));
    row.Set("fcfattoplam", total_);
    row.Set("fcekleyen", app().Globals().gUserName);
    row.SetDate("fcektarih", DayText(app().Now()));
    row.Set("fcfatbilgi", common::Trimmed(Text2.Text()));
    row.Set("fcfattipi", type_);
}

void FirmInvoiceScreen::RefreshList() const {
    // A list that no longer exists yields null, and then nothing is refreshed.
    if (FirmList* list = handOver_.list.get()) list->RefreshSoon();
}

void FirmInvoiceScreen::Command2_Click() {
    // Closing without saving does not refresh the list; Form_Unload still enables it again.
    Unload();
}

}  // namespace kavorin::cash
