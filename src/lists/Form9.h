#pragma once
// The device search ("CİHAZ SORGULA"): finds service records by one key at a time (record
// number, serial number, model, customer or dealer name, tracking number, incoming cargo,
// national id, mobile or telephone number). Each box builds the whole query from its own text;
// the one-shot `Timer6` runs it once the typing pauses, in the chosen order and optionally
// without completed records. A double click, or Enter on a record number, opens the record.

#include <memory>
#include <string>

#include "lists/Form9Query.h"
#include "platform/db/DataControl.h"
#include "platform/forms/Forms.h"

namespace kavorin::lists {

class Form9 : public forms::Form {
  public:
    explicit Form9(forms::App& app);
    ~Form9() override;

    void Form_Load() override;
    bool Form_Unload() override;
    void MouseWheel(int keys, int rotation, int x, int y) override;

    void Text1_Change();
    void Text3_Change();
    void Text4_Change();
    void Text5_Change();
    void Text7_Change();
    void Text8_Change();
    void Text9_Change();
    void Text12_Change();
    void Text15_Change();
    void Text5_KeyPress(int& keyAscii);
    void UpperBox_KeyPress(int& keyAscii);  // Text3 and Text4
    void NameOption_Click();                // Option1 and Option2
    void SortOrFilter_Click();              // Combo2, Option3, Option4 and Check1
    void Timer6_Timer();
    void Grid1_DblClick();
    void Command20_Click();  // "EXCEL'e AKTAR"
    void Command3_Click();   // "EKRANI KAPAT"

    // The search boxes, under their captions.
    forms::Frame Frame1{*this, "Frame1"};
    forms::Label Label1{*this, "Label1"};
    forms::TextBox Text5{*this, "Text5"};
    forms::Label Label2{*this, "Label2"};
    forms::TextBox Text1{*this, "Text1"};
    forms::Label Label3{*this, "Label3"};
    forms::TextBox Text3{*this, "Text3"};
    forms::Label Label4{*this, "Label4"};
    forms::TextBox Text8{*this, "Text8"};
    forms::Label Label5{*this, "Label5"};
    forms::TextBox Text12{*this, "Text12"};
    forms::OptionButton Option1{*this, "Option1"};
    forms::OptionButton Option2{*this, "Option2"};
    forms::TextBox Text4{*this, "Text4"};
    forms::Label Label6{*this, "Label6"};
    forms::TextBox Text15{*this, "Text15"};
    forms::Label Label7{*this, "Label7"};
    forms::TextBox Text7{*this, "Text7"};
    forms::Label Label8{*this, "Label8"};
    forms::TextBox Text9{*this, "Text9"};
    // Sort order and the completed-records filter.
    forms::Frame Frame2{*this, "Frame2"};
    forms::DropDownList Combo2{*this, "Combo2"};
    forms::OptionButton Option3{*this, "Option3"};
    forms::OptionButton Option4{*this, "Option4"};
    forms::CheckBox Check1{*this, "Check1"};

    forms::CommandButton Command20{*this, "Command20"};
    forms::CommandButton Command3{*this, "Command3"};
    forms::Label Label15{*this, "Label15"};  // the count
    forms::FlexGrid Grid1{*this, "Grid1"};
    forms::Timer Timer6{*this, "Timer6", 100, false};
    db::DataControl Data5;

    // Hidden: the cleaned telephone number; the stored query and the query last sent.
    forms::TextBox Text10{*this, "Text10"};
    db::ListQuery Text20;
    db::ListQuery txtsorgu;

  private:
    // A search box changed: the grid empties, the wait starts again when the box's value is
    // long enough (its query is then the stored one).
    void SearchChanged(SearchKey key, const forms::TextBox& box);
    void EmptyResult();
    void OpenRecord(const std::string& recordNo);

    std::shared_ptr<forms::GridSource> source_;
};

}  // namespace kavorin::lists
