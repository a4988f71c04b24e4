#pragma once
// "Parça Etiketi Yazdır": barcode labels for one part at a time. The part is found in a list;
// its code, its name over two lines, its sale price and its drawer go into editable boxes, and
// the print draws them at the places of the part label layout, once for each copy.

#include <memory>
#include <string>

#include "platform/db/DataControl.h"
#include "platform/forms/Forms.h"

namespace kavorin::stock {

class frm_par_bar_yaz : public forms::Form {
  public:
    explicit frm_par_bar_yaz(forms::App& app);
    ~frm_par_bar_yaz() override;

    void Form_Load() override;
    bool Form_Unload() override;
    void MouseWheel(int keys, int rotation, int x, int y) override;
    void Timer1_Timer();
    void Grid1_Select();
    void Command4_Click();  // "PARÇA ETİKETİ YAZDIR"

    forms::Frame Frame1{*this, "Frame1"};
    forms::Label lblText20{*this, "lblText20"};
    forms::TextBox Text20{*this, "Text20"};
    forms::Label lblText21{*this, "lblText21"};
    forms::TextBox Text21{*this, "Text21"};
    forms::Label lblText22{*this, "lblText22"};
    forms::TextBox Text22{*this, "Text22"};
    forms::CommandButton Command2{*this, "Command2"};
    forms::FlexGrid Grid1{*this, "Grid1"};
    forms::Frame Frame2{*this, "Frame2"};
    forms::Label lblText1{*this, "lblText1"};
    forms::TextBox Text1{*this, "Text1"};  // code
    forms::Label lblText3{*this, "lblText3"};
    forms::TextBox Text3{*this, "Text3"};  // name line 1
    forms::Label lblText4{*this, "lblText4"};
    forms::TextBox Text4{*this, "Text4"};  // name line 2
    forms::Label lblText9{*this, "lblText9"};
    forms::TextBox Text9{*this, "Text9"};  // drawer
    forms::Label lblText5{*this, "lblText5"};
    forms::TextBox Text5{*this, "Text5"};  // sale price
    forms::Label lblCombo1{*this, "lblCombo1"};
    forms::ComboBox Combo1{*this, "Combo1"};
    forms::Label lblText10{*this, "lblText10"};
    forms::TextBox Text10{*this, "Text10"};  // copies
    forms::CommandButton Command4{*this, "Command4"};
    forms::TextBox Text2{*this, "Text2"};  // hidden: the full name
    forms::Timer Timer1{*this, "Timer1", 100};

    db::DataControl Data1;

  private:
    void Search(const forms::TextBox& box, db::NameSearch (*query)(std::string_view));
    void EmptyLabel();

    std::shared_ptr<forms::GridSource> source_;
};

}  // namespace kavorin::stock
