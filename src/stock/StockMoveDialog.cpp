/*
 * Forms the shared body of the entry and exit dialogs from a StockMoveTexts: the layout, the
 * disabled part fields, the key rules and the click handlers. The save checks the quantity, fills
 * a blank description, checks the key and the loaded row, then runs one save. That save moves the
 * stored count and adds the movement row; the list is then refreshed and the dialog closes. texts_
 * is held by reference, so the StockMoveTexts passed in must outlive the dialog.
 */
#include "stock/StockMoveDialog.h"

#include "common/Utf8.h"
#include "platform/db/DbError.h"
#include "platform/forms/Design.h"
#include "program/StockLedger.h"
#include "stock/StockSupport.h"

namespace kavorin::stock {

StockMoveDialog::StockMoveDialog(forms::App& app, std::string name, const StockMoveTexts& t)
    : PartDialog(app, std::move(name), false), texts_(t) {
    forms::SetWindow(*this, forms::WindowKind::Fixed, t.caption, t.clientWidth, t.clientHeight);
    forms::LayOut({
        {Frame1, t.descriptionFrame, 60, 2640, 10875, t.frameHeight},
        {Command30, t.readyText, 180, 300, 6915, 375, &Frame1},
        {Text1, "", 180, t.descriptionTop, 6915, t.descriptionHeight, &Frame1},
        {Panel, "", 7320, t.panelTop, 3435, t.panelHeight, &Frame1},
        {lblText4, t.quantityCaption, 120, 180, 1710, 210, &Panel},
        {Text4, "", 1860, 120, 1455, 330, &Panel},
        {Command12, t.saveCaption, 7320, t.saveTop, 3435, 675, &Frame1},
    });
    // The part shows for information only.
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Text12, &Text5, &C1, &Text3,
                                                                    &M1, &M3, &M2, &Text8, &Text2})
        c->SetEnabled(false);
    Panel.SetBackColor(forms::vbRed);
    lblText4.SetForeColor(forms::vbWhite);
    lblText4.SetTransparent(true);
    lblText4.SetFontBold(true);
    // With digits only and four of them, the largest quantity is 9999.
    Text4.SetMaxLength(4);
    Text4.SetAlignment(forms::Align::Center);
    Text1.SetMaxLength(50);
    Text1.SetMultiLine(true);
    Text1.SetScrollBars(2);
    for (forms::CommandButton* b : {&Command2, &Command12, &Command30}) b->SetFontBold(true);
    Command2.SetTabStop(false);
    Command30.SetTabStop(false);
    // The tab order runs quantity, save, description.
    Text4.SetTabIndex(0);
    Command12.SetTabIndex(1);
    Text1.SetTabIndex(2);

    Text4.KeyPress = [this](int& k) { CountKeyPress(*this, k); };
    Text1.KeyPress = [this](int& k) { UpperKeyPress(*this, k); };
    Command12.Click = [this] { Command12_Click(); };
    Command30.Click = [this] { Command30_Click(); };
}

void StockMoveDialog::Form_Load() {
    PartDialog::Form_Load();
}

void StockMoveDialog::Form_Activate() {
    // Focus goes to the quantity only while no control has it, so a later activation keeps the
    // user's place.
    if (!ActiveControl()) Text4.SetFocus();
}

void StockMoveDialog::Command12_Click() {
    // CountOf gives 0 for an empty or unreadable box, and the check below refuses it.
    const std::int64_t quantity = CountOf(Text4.Text());
    if (quantity < 1) {
        MsgBox(texts_.missingQuantity, forms::vbExclamation);
        return;
    }
    // A blank description takes the dialog's default before any write.
    if (common::TrimBlanks(Text1.Text()).empty()) Text1.SetText(DefaultDetail());
    const auto key = PartKey();
    // A key that is not a whole number shows the not-found message and closes the dialog, with
    // nothing written.
    if (!key) return PartNotFound();
    if (!MayWrite()) return;
    bool found = true;
    const forms::SaveEnd end = forms::RunSave(
        *this,
        [&] {
            program::StockLedger ledger(Data5, program::StampOf(app()));
            // The count moves from the stored one, so a change made elsewhere meanwhile stands.
            const auto change = ledger.MoveCount(*key, texts_.direction * quantity);
            // No change means the part's row was not found. The lambda returns false, and once the
            // save ends the not-found path closes the dialog.
            if (!change) return found = false;
            program::StockMovement move =
                program::Movement(texts_.direction > 0 ? program::StockOperation::Entry
                                                       : program::StockOperation::Exit,
                                  *change);
            move.code = common::Trimmed(Text12.Text());
            move.name = common::Trimmed(Text5.Text());
            move.detail = common::Trimmed(Text1.Text());
            // Only an exit carries a party.
            if (texts_.direction < 0) move.party = Party();
            ledger.AddMovement(move);
            // The commit comes after both writes, so the new count and its movement row are stored
            // together.
            ledger.Commit();
            return true;
        },
        {}, "KAYDETME HATASI");
    if (!found) return PartNotFound();
    // A save that did not finish leaves the dialog open and the list as it was.
    if (!forms::Written(end)) return;
    // The list runs its query again after the dialog closed; a failure of it is told as a
    // save that was done.
    RefreshList();
    Unload();
}

}  // namespace kavorin::stock
