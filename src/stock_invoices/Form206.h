#pragma once
// "Parça Girişi Yap": the parts purchase screen. Parts bought from a supplier firm are listed
// line by line (typed or picked from the stock, or piece by piece with serial numbers) and saved
// as one purchase invoice that raises the stock; the total then goes to the cash posting.

#include "stock_invoices/InvoiceScreen.h"

namespace kavorin::stock_invoices {

class Form206 : public InvoiceScreen {
  public:
    explicit Form206(forms::App& app);

    void PartPicked(const stock::PickedPart& part) override;

    forms::Label lblM1{*this, "lblM1"};
    forms::MaskedBox M1{*this, "M1"};  // purchase price
    forms::Label lblM3{*this, "lblM3"};
    forms::MaskedBox M3{*this, "M3"};  // dealer price
    forms::Label lblM2{*this, "lblM2"};
    forms::MaskedBox M2{*this, "M2"};  // sale price

  protected:
    bool EntryGiven() override;
    bool SerialAccepted(const std::string& code, const std::string& serial) override;
    InvoiceLine EntryLine() const override;
    void AppendRow(const InvoiceLine& line) override;
    void ClearEntry() override;
    void ResetPrices() override;
    std::string DuplicateQuestion(const std::string& firm,
                                  const std::string& number) const override;
    void LayOutGrid() override;
};

}  // namespace kavorin::stock_invoices
