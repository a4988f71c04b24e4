#pragma once
// "Parça Satışı Yap": the parts sale screen, twin of the purchase screen. Parts are picked from
// the stock only; the unit price comes from the part's purchase, dealer or sale price (or is
// typed); a piece sold by serial number must have been bought and not yet sold. The save lowers
// the stock and hands the total to the cash posting of the sale.

#include "stock_invoices/InvoiceScreen.h"

namespace kavorin::stock_invoices {

class Form207 : public InvoiceScreen {
  public:
    explicit Form207(forms::App& app);

    void PartPicked(const stock::PickedPart& part) override;
    // The price of the chosen source into the price box.
    void Timer1_Timer();

    forms::Frame Frame7{*this, "Frame7"};
    forms::OptionButton Option2{*this, "Option2"};  // purchase price
    forms::OptionButton Option1{*this, "Option1"};  // dealer price
    forms::OptionButton Option3{*this, "Option3"};  // sale price
    forms::Label lblM5{*this, "lblM5"};
    forms::MaskedBox M5{*this, "M5"};
    // Hidden: the picked part's prices and the purchase invoice of the last serial number.
    forms::MaskedBox M1{*this, "M1"};
    forms::MaskedBox M2{*this, "M2"};
    forms::MaskedBox M3{*this, "M3"};
    forms::TextBox Text10{*this, "Text10"};
    forms::Timer Timer1{*this, "Timer1", 100};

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

  private:
    void CopyPrice();
    void SetPrices(const char* text);
};

}  // namespace kavorin::stock_invoices
