#pragma once
// "Parça Ekle" of the invoice: lists the parts in stock, searches the parts master by code, name
// or drawer and takes a quantity; every double click on a part posts one invoice line (code,
// name, the typed quantity and the sale price) into the invoice screen's line mailbox. It stays
// open for further parts, reads the parts master only and changes no stock.

#include "invoice_print/InvoiceHandOvers.h"
#include "record_ledgers/PartPickerForm.h"

namespace kavorin::invoice_print {

class faturafrm5 : public record_ledgers::PartPickerForm,
                   public program::TakesHandOver<PartPickerHandOver> {
  public:
    explicit faturafrm5(forms::App& app);
    ~faturafrm5() override;

    void TakeHandOver(const PartPickerHandOver& handOver) override { handOver_ = handOver; }
    void Form_Load() override;
    bool Form_Unload() override;

    void Grid1_DblClick();

  private:
    PartPickerHandOver handOver_;
};

}  // namespace kavorin::invoice_print
