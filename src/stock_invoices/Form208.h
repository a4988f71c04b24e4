#pragma once
// "Parça Garanti Takibi": invoice lines found by the beginning of a serial number or of a part
// code; a double click on a line shows the purchase or sale invoice it stands on.

#include <memory>

#include "platform/db/DataControl.h"
#include "platform/forms/Forms.h"

namespace kavorin::stock_invoices {

// The lines of a search box: serial number (bySerial) or part code beginning with the text,
// in the order the lines were entered.
db::NameSearch WarrantyLineQuery(bool bySerial, std::string_view text);

class Form208 : public forms::Form {
  public:
    explicit Form208(forms::App& app);
    ~Form208() override;

    void Form_Load() override;
    bool Form_Unload() override;

    void Search(forms::TextBox& box, bool bySerial);
    void Timer1_Timer();    // runs the line query
    void Grid2_DblClick();  // the invoice of the line

    forms::Frame Frame1{*this, "Frame1"};
    forms::Label lblText1{*this, "lblText1"};
    forms::TextBox Text1{*this, "Text1"};
    forms::Label lblText2{*this, "lblText2"};
    forms::TextBox Text2{*this, "Text2"};
    forms::CommandButton Command2{*this, "Command2"};
    forms::FlexGrid Grid2{*this, "Grid2"};
    forms::Frame Frame6{*this, "Frame6"};
    forms::FlexGrid Grid1{*this, "Grid1"};
    forms::Timer Timer1{*this, "Timer1", 1000};

    db::DataControl Data1;  // invoices
    db::DataControl Data2;  // lines

  private:
    void InvoiceHeaders();
    std::shared_ptr<forms::GridSource> invoices_;
    std::shared_ptr<forms::GridSource> lines_;
};

}  // namespace kavorin::stock_invoices
