#pragma once
// "Parça Ekle" of the invoice: lists the parts in stock, searches the parts master by code, name
// or drawer and takes a quantity; every double click on a part posts one invoice line (code,
// name, the typed quantity and the sale price) into the invoice screen's line mailbox. It stays
// open for further parts, reads the parts master only and changes no stock.

#include <memory>
#include <string>

#include "invoice_print/InvoiceHandOvers.h"
#include "platform/db/DataControl.h"
#include "platform/forms/Forms.h"

namespace kavorin::invoice_print {

class faturafrm5 : public forms::Form, public program::TakesHandOver<PartPickerHandOver> {
  public:
    explicit faturafrm5(forms::App& app);
    ~faturafrm5() override;

    void TakeHandOver(const PartPickerHandOver& handOver) override { handOver_ = handOver; }
    void Form_Load() override;
    bool Form_Unload() override;
    void MouseWheel(int keys, int rotation, int x, int y) override;

    void Text20_Change();
    void Text21_Change();
    void Text22_Change();
    void Text21_KeyPress(int& keyAscii);
    void Text7_KeyPress(int& keyAscii);
    void Timer1_Timer();
    void Grid1_DblClick();
    void Command2_Click();  // "KAPAT"

    forms::Label lblText20{*this, "lblText20"};
    forms::TextBox Text20{*this, "Text20"};
    forms::Label lblText21{*this, "lblText21"};
    forms::TextBox Text21{*this, "Text21"};
    forms::Label lblText22{*this, "lblText22"};
    forms::TextBox Text22{*this, "Text22"};
    forms::Label lblText7{*this, "lblText7"};
    forms::TextBox Text7{*this, "Text7"};
    forms::CommandButton Command2{*this, "Command2"};
    forms::FlexGrid Grid1{*this, "Grid1"};
    forms::Timer Timer1{*this, "Timer1", 250};
    db::DataControl Data1;

    static constexpr const char* kSelect =
        "SELECT TOP 200 parcaid,parcakodu,parcaadi,paradet,paralfiyat,parbayifiyat,parsatfiyat,"
        "parkutu FROM Parca WHERE ";

  private:
    // The query of one search box: `field` LIKE its trimmed text at the beginning (anywhere
    // when `anywhere`) ordered by the field; an emptied box lists the parts in stock ordered by
    // `emptyOrder`.
    void SearchBy(const std::string& text, const char* field, bool anywhere,
                  const char* emptyOrder);
    void SetHeaders();

    PartPickerHandOver handOver_;
    std::shared_ptr<forms::GridSource> source_;
};

}  // namespace kavorin::invoice_print
