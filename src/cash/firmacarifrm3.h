#pragma once
// The firm invoice correction screen ("Firma Cari Hesap Fatura Güncelle -Sil"): one invoice of
// the firm ledger, double-clicked in the firm account list, changed and saved, or deleted by a
// manager.

#include "cash/FirmInvoiceScreen.h"
#include "platform/db/Database.h"
#include "platform/forms/SaveEnd.h"

namespace kavorin::cash {

class firmacarifrm3 : public FirmInvoiceScreen {
  public:
    explicit firmacarifrm3(forms::App& app);

    void TakeHandOver(const FirmInvoiceHandOver& handOver) override;
    void Form_Load() override;

    void Timer1_Timer();    // reads the invoice
    void Command3_Click();  // " FATURAYI SİL"

    forms::CommandButton Command3{*this, "Command3"};
    forms::TextBox Text3{*this, "Text3"};      // hidden: the type code
    forms::TextBox txtfcid{*this, "txtfcid"};  // hidden: the invoice's key
    forms::Timer Timer1{*this, "Timer1", 150, false};

    db::Database Data1;

  private:
    program::RowSaveResult Store() override;
    bool MayStore() override;
    // The query of the invoice by its key (a key that is no number finds none).
    std::string RowQuery() const;

    forms::LoadedRow loaded_;
};

}  // namespace kavorin::cash
