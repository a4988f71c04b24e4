#pragma once
// The twin entry screens of the cash book: income (Form170) and expense (Form17). The upper frame
// takes one entry (date, type, payment kind, amount, note) and adds it to `Kasa`; the lower frame
// lists the entries of that kind in the month of the chosen date, newest first, with the month's
// total in its caption. A double click opens an entry in the edit dialog (Form171).

#include <memory>
#include <string_view>

#include "cash/CashHandOvers.h"
#include "platform/db/DataControl.h"
#include "platform/forms/Forms.h"

namespace kavorin::cash {

// What tells the two screens apart.
struct CashEntryDesign {
    std::string_view caption;      // "Servis Gelir Girişi"
    std::string_view kind;         // "GELIR": `kasaislem` of the rows written and listed
    bool incomeTypes;              // the type list: income types, else expense types
    std::string_view typeLabel;    // "Gelir Türü"
    std::string_view saveCaption;  // "GELİR GİRİŞİNİ KAYDET"
    std::string_view typeHeader;   // "GELİR TÜRÜ": header of the list's type column
    std::string_view listEntries;  // "Gelir Girişleri": the list caption's word
    std::string_view editCaption;  // "Gelir Girişi Düzenle": the edit dialog's caption
    std::string_view callerCode;   // "170": the edit dialog's caller code
};

class CashEntryScreen : public forms::Form, public CashEntryEditOpener {
  public:
    CashEntryScreen(forms::App& app, std::string name, const CashEntryDesign& design);
    ~CashEntryScreen() override;

    void Form_Load() override;
    bool Form_Unload() override;
    void EntryEditClosed(bool saved) override;

    void Timer1_Timer();    // the month list
    void Command1_Click();  // save
    void Command2_Click();  // "KAPAT"
    void Grid1_DblClick();  // the edit dialog
    void DT1_Change();
    void Combo1_Click();
    void Combo2_Click();
    void M1_KeyPress(int& keyAscii);
    void Text3_KeyPress(int& keyAscii);

    forms::Frame Frame1{*this, "Frame1"};
    forms::Label Label1{*this, "Label1"};
    forms::DatePicker DT1{*this, "DT1"};
    forms::Label Label33{*this, "Label33"};
    forms::ComboBox Combo1{*this, "Combo1"};
    forms::Label Label2{*this, "Label2"};
    forms::ComboBox Combo2{*this, "Combo2"};
    forms::Label Label3{*this, "Label3"};
    forms::MaskedBox M1{*this, "M1"};
    forms::CommandButton Command1{*this, "Command1"};
    forms::CommandButton Command2{*this, "Command2"};
    forms::Label Label4{*this, "Label4"};
    forms::TextBox Text3{*this, "Text3"};
    forms::Frame Frame2{*this, "Frame2"};
    forms::FlexGrid Grid1{*this, "Grid1"};
    forms::TextBox Text1{*this, "Text1"};  // hidden: the payment code of the save in progress
    forms::Timer Timer1{*this, "Timer1", 100, false};

    db::DataControl Data2;

  private:
    const CashEntryDesign& design_;
    std::shared_ptr<forms::GridSource> source_;
};

}  // namespace kavorin::cash
