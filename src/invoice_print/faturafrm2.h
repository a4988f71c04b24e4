#pragma once
// "Fatura Yazdır": composes one sales invoice and prints it on pre-printed invoice paper. The
// buyer is typed or taken from the dealer or customer finder; the lines are typed in the line
// dialog, taken from a service record's fees, used parts and work text, or picked from the parts
// stock. Each change of the lines, the VAT option or the rate recomputes every line's price
// without VAT and its amount, the sub-total, the VAT, the total and the total in words. Nothing
// of the invoice is stored: closing forgets it and keeps only the printer chosen.

#include <deque>
#include <string>

#include "dealers/DealerHandOvers.h"
#include "invoice_print/InvoiceHandOvers.h"
#include "platform/db/Database.h"
#include "platform/forms/Forms.h"

namespace kavorin::invoice_print {

class faturafrm2 : public forms::Form, public LineMailbox {
  public:
    explicit faturafrm2(forms::App& app);

    void Form_Load() override;
    bool Form_Unload() override;
    void PostLine(const LinePost& post) override;

    void Command3_Click();     // "FATURA YAZDIR"
    void Command4_Click();     // " FATURAYA SATIR EKLE"
    void Command5_Click();     // "BAYİ BUL"
    void Command6_Click();     // "MÜŞTERİ BUL"
    void Command7_Click();     // "CİHAZ BİLGİSİ GETİR"
    void Command8_Click();     // " STOKTAN PARÇA EKLE"
    void fatcmd_Click(int i);  // fee i (1 parts, 2 labour, 3 transport, 4 diagnosis)
    void fatcmd5_Click();      // " PARÇALARI EKLE"
    void fatcmd6_Click();      // " YAPILAN İŞLEMİ EKLE"
    void Grid1_DblClick();
    void Text18_KeyPress(int& keyAscii);
    void Text23_Change();
    void Text40_Change();  // the record loader
    void Timer1_Timer();   // the recalculation
    void Timer3_Timer();   // the line mailbox

    // The buyer.
    forms::Frame Frame1{*this, "Frame1"};
    forms::Label lblText1{*this, "lblText1"};
    forms::TextBox Text1{*this, "Text1"};
    forms::Label lblText2{*this, "lblText2"};
    forms::TextBox Text2{*this, "Text2"};
    forms::Label lblText4{*this, "lblText4"};
    forms::TextBox Text4{*this, "Text4"};
    forms::Label lblText5{*this, "lblText5"};
    forms::TextBox Text5{*this, "Text5"};
    forms::Label lblText6{*this, "lblText6"};
    forms::TextBox Text6{*this, "Text6"};
    forms::CommandButton Command5{*this, "Command5"};
    forms::CommandButton Command6{*this, "Command6"};
    // Dates.
    forms::Frame Frame2{*this, "Frame2"};
    forms::Label lblDT1{*this, "lblDT1"};
    forms::DatePicker DT1{*this, "DT1"};
    forms::Label lblDT2{*this, "lblDT2"};
    forms::TimePicker DT2{*this, "DT2"};
    forms::Label lblDT3{*this, "lblDT3"};
    forms::DatePicker DT3{*this, "DT3"};
    // Lines.
    forms::FlexGrid Grid1{*this, "Grid1"};
    // The record area.
    forms::Frame Frame3{*this, "Frame3"};
    forms::Label lblText40{*this, "lblText40"};
    forms::TextBox Text40{*this, "Text40"};
    forms::CommandButton Command7{*this, "Command7"};
    forms::ControlArray<forms::Label> lblM{*this, "lblM", 4, 1};
    forms::MaskedBox M1{*this, "M1"};
    forms::MaskedBox M2{*this, "M2"};
    forms::MaskedBox M3{*this, "M3"};
    forms::MaskedBox M4{*this, "M4"};
    forms::ControlArray<forms::CommandButton> fatcmd{*this, "fatcmd", 4, 1};
    forms::CommandButton fatcmd5{*this, "fatcmd5"};
    forms::CommandButton fatcmd6{*this, "fatcmd6"};
    forms::CommandButton Command4{*this, "Command4"};
    forms::CommandButton Command8{*this, "Command8"};
    // Totals and printing.
    forms::Frame Frame4{*this, "Frame4"};
    forms::OptionButton Option1{*this, "Option1"};
    forms::OptionButton Option2{*this, "Option2"};
    forms::Label lblText18{*this, "lblText18"};
    forms::TextBox Text18{*this, "Text18"};
    forms::Frame Frame5{*this, "Frame5"};
    forms::Label lblText21{*this, "lblText21"};
    forms::TextBox Text21{*this, "Text21"};
    forms::Label lblText22{*this, "lblText22"};
    forms::TextBox Text22{*this, "Text22"};
    forms::Label lblText23{*this, "lblText23"};
    forms::TextBox Text23{*this, "Text23"};
    forms::TextBox Text7{*this, "Text7"};
    forms::Frame Frame6{*this, "Frame6"};
    forms::ComboBox Combo1{*this, "Combo1"};
    forms::CommandButton Command3{*this, "Command3"};
    // The frame that is never shown: the line mailbox, the record's work text, the dealer's
    // key and the close button.
    forms::Frame Frame7{*this, "Frame7"};
    forms::TextBox Text10{*this, "Text10"};
    forms::TextBox Text11{*this, "Text11"};
    forms::TextBox Text12{*this, "Text12"};
    forms::TextBox Text13{*this, "Text13"};
    forms::TextBox Text14{*this, "Text14"};
    forms::TextBox Text30{*this, "Text30"};
    forms::TextBox Text3{*this, "Text3"};
    forms::TextBox Text20{*this, "Text20"};
    forms::CommandButton Command2{*this, "Command2"};  // "EKRANI KAPAT"
    forms::Timer Timer1{*this, "Timer1", 250};
    forms::Timer Timer3{*this, "Timer3", 250};

    db::Database Data2;

  private:
    void LayOut();
    forms::MaskedBox& FeeBox(int i);
    dealers::InvoicePartyHandOver PartyHandOver();
    // Appends a line with the texts of columns 1 to 4.
    void AppendLine(const std::string& code, const std::string& description,
                    const std::string& quantity, const std::string& price);
    void TakePost(const LinePost& post);
    void SetColumnLook();

    std::deque<LinePost> posts_;
};

}  // namespace kavorin::invoice_print
