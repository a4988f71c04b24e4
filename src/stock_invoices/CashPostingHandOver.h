#pragma once
// What a saved parts invoice hands to its cash posting screen ("Form218" after a purchase,
// "Form219" after a sale). The posting screen takes the total as its amount (M1) and its second
// copy (M2), the invoice key into its hidden key box (Text5) and the note as its description
// (Text3); its save raises the invoice's paid amount, recomputes the remaining amount and adds
// one cash book row. When it closes, saved or not, it tells the invoice screen, which is enabled
// again and cleared for the next invoice a moment later (its one-shot Timer2).

#include <string>

#include "program/HandOver.h"

namespace kavorin::stock_invoices {

// The purchase or sale screen as its cash posting sees it.
class CashPostingOpener {
  public:
    // The posting screen has closed: enable the invoice screen and switch on its reset timer.
    virtual void CashPostingClosed() = 0;

  protected:
    ~CashPostingOpener() = default;
};

struct CashPostingHandOver {
    program::ScreenRef<CashPostingOpener> opener;
    std::string total;       // the text of the invoice total box, as shown ("1.000,00")
    std::string invoiceKey;  // asfatid of the saved invoice, as text
    std::string description;  // "PARÇA GİRİŞİ YAPILDI - " + firm, or "PARÇA SATIŞI YAPILDI - " +
                              // customer
};

}  // namespace kavorin::stock_invoices
