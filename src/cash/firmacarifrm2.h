#pragma once
// The firm invoice add screen ("Firma Cari Hesap Fatura Ekle"), opened by the firm account
// list's "FATURA EKLE": one save adds one invoice to the firm ledger.

#include "cash/FirmInvoiceScreen.h"
#include "platform/db/Database.h"

namespace kavorin::cash {

class firmacarifrm2 : public FirmInvoiceScreen {
  public:
    explicit firmacarifrm2(forms::App& app);

    void Form_Load() override;

    db::Database Data1;

  private:
    program::RowSaveResult Store() override;
};

}  // namespace kavorin::cash
