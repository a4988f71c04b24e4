#pragma once
// The cash posting of a saved parts invoice: the purchase screen opens Form218 ("Kasaya İşle",
// an expense), the sale screen Form219 ("Satışı Kasaya İşle", an income). A save raises the
// invoice's paid amount, recomputes its remaining amount and adds one cash book row, in one
// transaction; then the screen closes and the invoice screen is cleared for the next invoice.

#include <string>
#include <string_view>

#include "platform/db/Database.h"
#include "platform/forms/Forms.h"
#include "stock_invoices/CashPostingHandOver.h"

namespace kavorin::cash {

// What tells the two postings apart.
struct CashPostingDesign {
    std::string_view caption;    // "Kasaya İşle"
    std::string_view title;      // the title line
    std::string_view typeLabel;  // "Gider Türü"
    bool incomeTypes;            // the type list: income types, else expense types
    std::string_view ownType;    // "PARÇA GİRİŞİ": added to the types and chosen
    std::string_view kind;       // "GIDER": `kasaislem` of the row
};

class CashPosting : public forms::Form,
                    public program::TakesHandOver<stock_invoices::CashPostingHandOver> {
  public:
    CashPosting(forms::App& app, std::string name, const CashPostingDesign& design);
    ~CashPosting() override;

    void TakeHandOver(const stock_invoices::CashPostingHandOver& handOver) override;
    void Form_Load() override;
    bool Form_Unload() override;

    void Command1_Click();  // " ÖDEMEYİ KASAYA KAYDET"
    void M1_KeyPress(int& keyAscii);
    void Text3_KeyPress(int& keyAscii);

    forms::Label Label55{*this, "Label55"};
    forms::Frame Frame1{*this, "Frame1"};
    forms::OptionButton Option1{*this, "Option1"};
    forms::OptionButton Option2{*this, "Option2"};
    forms::OptionButton Option3{*this, "Option3"};
    forms::Label Label33{*this, "Label33"};
    forms::ComboBox Combo1{*this, "Combo1"};
    forms::Label Label1{*this, "Label1"};
    forms::DatePicker DT1{*this, "DT1"};
    forms::Label Label2{*this, "Label2"};
    forms::MaskedBox M1{*this, "M1"};
    forms::Label Label3{*this, "Label3"};
    forms::TextBox Text3{*this, "Text3"};
    forms::CommandButton Command1{*this, "Command1"};
    forms::TextBox Text5{*this, "Text5"};  // hidden: the invoice's key
    forms::MaskedBox M2{*this, "M2"};      // hidden: a second copy of the invoice total
    forms::TextBox Text1{*this, "Text1"};  // hidden: the payment code of the save

    db::Database Data2;

  private:
    // Raises the invoice's paid amount and adds the cash row, in one transaction (throws
    // db::DbError when the database refuses a write; nothing is written then).
    void Post(double amount);

    const CashPostingDesign& design_;
    stock_invoices::CashPostingHandOver handOver_;
};

}  // namespace kavorin::cash
