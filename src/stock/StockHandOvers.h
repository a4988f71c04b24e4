#pragma once
// What the screens of the parts stock hand each other, and what the stock part picker hands its
// openers (the movement report here, the purchase and sale screens of the invoices).

#include <string>

#include "program/HandOver.h"

namespace kavorin::stock {

// The parts list as its dialogs see it: a dialog that has written asks it to run its current
// query again (a moment later); every dialog enables it again when it closes.
class PartsList {
  public:
    virtual void RefreshSoon() = 0;

  protected:
    ~PartsList() = default;
};

// A part dialog (update and delete, stock entry, stock exit): the list that opened it and the
// part's key as text, which goes into the dialog's hidden key box.
struct PartDialogHandOver {
    program::ScreenRef<PartsList> list;
    std::string key;
};

// The new part dialog: only the list that opened it.
struct NewPartHandOver {
    program::ScreenRef<PartsList> list;
};

// The cells of the part picked in the picker's list, as the list shows them.
struct PickedPart {
    std::string code;
    std::string name;
    std::string purchasePrice;
    std::string dealerPrice;
    std::string salePrice;
};

// A screen that opens the stock part picker: it takes the picked part into its own boxes, and
// is enabled again (and may put its focus) when the picker closes, picked or not.
class PartPickOpener {
  public:
    virtual void PartPicked(const PickedPart& part) = 0;
    virtual void PickerClosed() {}

  protected:
    ~PartPickOpener() = default;
};

// The picker's hand-over: its opener and the opener's caller code ("3" the movement report,
// "206" the purchase screen, "207" the sale screen).
struct PartPickHandOver {
    program::ScreenRef<PartPickOpener> opener;
    std::string callerCode;
};

}  // namespace kavorin::stock
