#pragma once
// "Parça Alış - Satış Raporu": the stored parts invoices, purchases and sales, by a range of their
// registration or invoice date (narrowed to one kind if wanted) or by the beginning of the firm or
// customer name or of the invoice number; a click on an invoice lists its lines, a double click on
// a line opens its deletion. The invoice list exports to Excel or CSV.

#include <memory>

#include "platform/db/DataControl.h"
#include "platform/forms/Forms.h"
#include "stock_invoices/InvoiceHandOvers.h"

namespace kavorin::stock_invoices {

// The invoice query of the range: the date field of the option, both ends included, the kind
// chosen ("" all, "A" purchases, "S" sales), newest key first.
std::string InvoiceRangeQuery(bool registrationDate, const forms::DateTime& from,
                              const forms::DateTime& to, std::string_view kind);
// The invoices of a search box: firm or customer name (byName) or invoice number beginning
// with the text, newest key first.
db::NameSearch InvoiceSearchQuery(bool byName, std::string_view text);

class Form205 : public forms::Form, public InvoiceReport {
  public:
    explicit Form205(forms::App& app);
    ~Form205() override;

    void Form_Load() override;
    bool Form_Unload() override;
    void MouseWheel(int keys, int rotation, int x, int y) override;
    void LineDeleted() override;

    void Command3_Click();  // "RAPORU GÖSTER"
    void Search(forms::TextBox& box, bool byName);
    void Timer1_Timer();  // runs the invoice query
    void Timer2_Timer();  // empties both grids
    void Grid1_Click();   // the lines of the invoice
    void Grid2_DblClick();

    forms::FlexGrid Grid1{*this, "Grid1"};
    forms::Frame Frame2{*this, "Frame2"};
    forms::Label lblCombo1{*this, "lblCombo1"};
    forms::DropDownList Combo1{*this, "Combo1"};
    forms::Label lblDT1{*this, "lblDT1"};
    forms::DatePicker DT1{*this, "DT1"};
    forms::DatePicker DT2{*this, "DT2"};
    forms::OptionButton Option1{*this, "Option1"};
    forms::OptionButton Option2{*this, "Option2"};
    forms::CommandButton Command3{*this, "Command3"};
    forms::Label lblText1{*this, "lblText1"};
    forms::TextBox Text1{*this, "Text1"};
    forms::Label lblText2{*this, "lblText2"};
    forms::TextBox Text2{*this, "Text2"};
    forms::CommandButton Command20{*this, "Command20"};
    forms::CommandButton Command2{*this, "Command2"};
    forms::FlexGrid Grid2{*this, "Grid2"};
    forms::Timer Timer1{*this, "Timer1", 100};
    forms::Timer Timer2{*this, "Timer2", 250};

    db::DataControl Data1;
    db::DataControl Data2;

  private:
    std::shared_ptr<forms::GridSource> invoices_;
    std::shared_ptr<forms::GridSource> lines_;
};

}  // namespace kavorin::stock_invoices
