#pragma once
// The main screen: the hub that opens every top-level screen, and the program-wide cache of
// settings, pick-lists and printer names in hidden controls that every other screen reads.

#include <string>
#include <string_view>

#include "platform/db/DataControl.h"
#include "platform/forms/Forms.h"

namespace kavorin::shell {

class Form8 : public forms::Form {
  public:
    explicit Form8(forms::App& app);
    ~Form8() override;

    void Form_Load() override;
    bool Form_Unload() override;

    // The value of a field in the first row of a query; "" when there is no row, the value is
    // Null or the query fails.
    std::string TextDoldur(std::string_view tdSqlStr, std::string_view tdAlanStr);
    // Adds every non-empty value of a field of a query to a list, in the order of the result;
    // returns the last value read.
    std::string KomboDoldur(forms::ComboBox& kdObj, std::string_view kdSqlStr,
                            std::string_view kdAlanStr);

    // The data control of the cache load and the status count.
    db::DataControl Data1;

    // Hidden cache: values.
    forms::Frame FrameCache{*this, "FrameCache"};
    forms::TextBox Text1{*this, "Text1"};  // main database path
    forms::TextBox txtkdvdurum{*this, "txtkdvdurum"};
    forms::TextBox txtkontrol{*this, "txtkontrol"};
    forms::TextBox txtayrac{*this, "txtayrac"};
    forms::TextBox txtisgunu{*this, "txtisgunu"};
    forms::TextBox txtvarkateg{*this, "txtvarkateg"};
    forms::TextBox txtkdvoran{*this, "txtkdvoran"};
    forms::TextBox txtfrmkodu{*this, "txtfrmkodu"};
    forms::TextBox barprntxt{*this, "barprntxt"};
    forms::TextBox serprntxt{*this, "serprntxt"};
    forms::TextBox fatprntxt{*this, "fatprntxt"};
    forms::TextBox irsprntxt{*this, "irsprntxt"};
    forms::TextBox asfprntxt{*this, "asfprntxt"};
    forms::TextBox Text8{*this, "Text8"};    // its change starts the start chain
    forms::TextBox Text9{*this, "Text9"};    // tick counter of the status count
    forms::TextBox Text10{*this, "Text10"};  // Jet date literal of the overdue cut-off
    forms::TextBox Text30{*this, "Text30"};  // highest record number

    // Hidden cache: lists.
    forms::DropDownList Combo1{*this, "Combo1"};    // "MÜŞTERİ" and the dealers
    forms::DropDownList Combo2{*this, "Combo2"};    // brands
    forms::DropDownList Combo3{*this, "Combo3"};    // user names
    forms::DropDownList Combo5{*this, "Combo5"};    // seller firms
    forms::DropDownList Combo6{*this, "Combo6"};    // technicians
    forms::DropDownList Combo7{*this, "Combo7"};    // outside service centres
    forms::DropDownList Combo10{*this, "Combo10"};  // repair results (load order)
    forms::DropDownList Combo11{*this, "Combo11"};  // device types
    forms::DropDownList Combo12{*this, "Combo12"};  // status list (load order)
    forms::DropDownList Combo13{*this, "Combo13"};  // expense types
    forms::DropDownList Combo14{*this, "Combo14"};  // income types
    forms::DropDownList Combo15{*this, "Combo15"};  // operational note phrases
    forms::DropDownList Combo16{*this, "Combo16"};  // on-site service regions
    forms::DropDownList Combo30{*this, "Combo30"};  // SMS template names

    // The busy banner.
    forms::Label Label1{*this, "Label1"};
    forms::StatusBar StatusBar1{*this, "StatusBar1"};

    // Buttons.
    forms::CommandButton Command1{*this, "Command1"};
    forms::CommandButton Command2{*this, "Command2"};
    forms::CommandButton Command3{*this, "Command3"};
    forms::CommandButton Command5{*this, "Command5"};
    forms::CommandButton Command6{*this, "Command6"};
    forms::CommandButton Command10{*this, "Command10"};
    forms::CommandButton Command11{*this, "Command11"};
    forms::CommandButton Command12{*this, "Command12"};
    forms::CommandButton Command13{*this, "Command13"};
    forms::CommandButton Command14{*this, "Command14"};
    forms::CommandButton Command15{*this, "Command15"};
    forms::CommandButton Command16{*this, "Command16"};
    forms::CommandButton Command17{*this, "Command17"};
    forms::CommandButton Command18{*this, "Command18"};
    forms::CommandButton Command19{*this, "Command19"};

    // Timers of the start chain, the status count and the printer file.
    forms::Timer Timer10{*this, "Timer10", 100};
    forms::Timer Timer2{*this, "Timer2", 0};
    forms::Timer Timer17{*this, "Timer17", 100};
    forms::Timer Timer15{*this, "Timer15", 100};
    forms::Timer Timer20{*this, "Timer20", 1000};
};

}  // namespace kavorin::shell
