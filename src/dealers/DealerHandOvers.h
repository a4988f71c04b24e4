#pragma once
// What the dealer screens take from the screens that open them.
//
// The dealer finder `Form54` and the customer finder `Form55` serve two openers, told apart by the
// caller code: the intake screen ("1", intake::PartyFieldsHandOver) and the invoice screen ("2",
// InvoicePartyHandOver below). The opener hands over itself and its fields, shows the finder and
// disables itself; the finder writes the picked row into the fields (every field, also with an
// empty value) and enables the opener again when it closes, however it closes.
//
//   // The invoice screen's "BAYİ BUL":
//   if (program::OpenScreen(app(), "Form54",
//                           dealers::InvoicePartyHandOver{*this, "2", {*this, &faturafrm2::Text1},
//                                                         ...}))
//       SetEnabled(false);

#include <string>

#include "intake/PickHandOvers.h"
#include "platform/forms/Forms.h"
#include "program/HandOver.h"

namespace kavorin::dealers {

// The invoice screen's customer block. The dealer finder writes the dealer's key, name, address,
// the mobile and telephone numbers joined by three blanks, its tax office and tax number; the
// customer finder the name, address, numbers, "NIHAI TUKETICI" as the tax office and the identity
// number as the tax number, and leaves `dealerKey` alone.
struct InvoicePartyHandOver {
    program::ScreenRef<> opener;
    std::string callerCode;  // "2"
    program::FieldRef<forms::TextBox> name;
    program::FieldRef<forms::TextBox> address;
    program::FieldRef<forms::TextBox> phones;
    program::FieldRef<forms::TextBox> taxOffice;
    program::FieldRef<forms::TextBox> taxNo;
    program::FieldRef<forms::TextBox> dealerKey;  // hidden: the dealer's `mstrno`
};

// The dealer list, as the dealer card sees it: after a save or a delete the card asks it to run
// its query again.
class DealerCardOpener {
  public:
    virtual void DealerListChanged() = 0;

  protected:
    ~DealerCardOpener() = default;
};

// The dealer card: the key of the dealer to change or delete, "0" for a new dealer.
struct DealerCardHandOver {
    program::ScreenRef<DealerCardOpener> opener;  // enabled again when the card closes
    std::string key;
};

// The dealer finder, as the quick new dealer sees it: after a save it searches for the new
// dealer's name, a search read after a save.
class NewDealerOpener {
  public:
    virtual void DealerAdded(const std::string& name) = 0;

  protected:
    ~NewDealerOpener() = default;
};

// The quick new dealer, opened by the dealer finder.
struct NewDealerHandOver {
    program::ScreenRef<NewDealerOpener> opener;  // enabled again when the screen closes
};

}  // namespace kavorin::dealers
