#pragma once
// What the cash screens hand each other: the income and expense entry screens open the cash entry
// edit dialog on one entry; the firm account list opens the firm invoice add and correction
// screens.

#include <string>
#include <vector>

#include "program/HandOver.h"

namespace kavorin::cash {

// An entry screen as the edit dialog sees it: told when the dialog closes, whichever way, so it
// is enabled again and reloads its month list; `saved` when the dialog changed or deleted the
// entry, so that a list that cannot be read then says the change was made.
class CashEntryEditOpener {
  public:
    virtual void EntryEditClosed(bool saved) = 0;

  protected:
    ~CashEntryEditOpener() = default;
};

// The edit dialog's hand-over: its caption, its type label ("Gelir Türü" or "Gider Türü"), the
// entry's key, the caller code ("170" income, "17" expense) and the types of its type list.
struct CashEntryEditHandOver {
    program::ScreenRef<CashEntryEditOpener> opener;
    std::string caption;
    std::string typeLabel;
    std::string key;
    std::string callerCode;
    std::vector<std::string> types;
};

// The firm account list as the add and correction screens see it: after a save or a deletion it
// runs its query again (a moment later, as a list read after a save); whenever they close it is
// enabled again.
class FirmList {
  public:
    virtual void RefreshSoon() = 0;

  protected:
    ~FirmList() = default;
};

// The add screen takes only the list; the correction screen also the invoice's key as text.
struct FirmInvoiceHandOver {
    program::ScreenRef<FirmList> list;
    std::string key;
};

}  // namespace kavorin::cash
