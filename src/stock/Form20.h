#pragma once
// "Parça İşlemleri": the parts master in a grid, in three views (all parts, parts in stock, parts
// at their minimum stock) and three searches (code, name, drawer); it opens the new part, update
// and delete, stock entry and stock exit dialogs, deletes a part with its movement row and exports
// the grid.

#include <array>
#include <memory>
#include <string>

#include "platform/db/DataControl.h"
#include "platform/db/Database.h"
#include "platform/forms/Forms.h"
#include "stock/StockHandOvers.h"

namespace kavorin::stock {

class Form20 : public forms::Form, public PartsList {
  public:
    explicit Form20(forms::App& app);
    ~Form20() override;

    void Form_Load() override;
    bool Form_Unload() override;
    void MouseWheel(int keys, int rotation, int x, int y) override;
    // The list runs its current query again, 100 ms later, after a save: a failure of it is told
    // as a save that was done and a list that was not read again.
    void RefreshSoon() override {
        Grid1.MarkQueryAfterSave();
        Timer1.SetEnabled(true);
    }

    void Timer1_Timer();
    void Text33_Change();
    void Grid1_Select();
    void Grid1_DblClick();
    void Command20_Click();  // "EXCEL DOSYA"
    void Command29_Click();  // "PARÇAYI SİL"
    void Command26_Click();  // "PARÇA GİRİŞİ YAP"
    void Command27_Click();  // "PARÇA ÇIKIŞI YAP"
    void Command28_Click();  // "YENİ PARÇA TANIMLA"

    forms::Frame Frame1{*this, "Frame1"};
    forms::Frame Frame3{*this, "Frame3"};
    forms::CommandButton Command24{*this, "Command24"};
    forms::CommandButton Command25{*this, "Command25"};
    forms::CommandButton Command23{*this, "Command23"};
    forms::Frame Frame22{*this, "Frame22"};
    forms::Label lblText20{*this, "lblText20"};
    forms::TextBox Text20{*this, "Text20"};
    forms::Label lblText21{*this, "lblText21"};
    forms::TextBox Text21{*this, "Text21"};
    forms::Label lblText22{*this, "lblText22"};
    forms::TextBox Text22{*this, "Text22"};
    forms::FlexGrid Grid1{*this, "Grid1"};
    forms::Frame Frame2{*this, "Frame2"};
    forms::CommandButton Command20{*this, "Command20"};
    forms::CommandButton Command29{*this, "Command29"};
    forms::CommandButton Command26{*this, "Command26"};
    forms::CommandButton Command27{*this, "Command27"};
    forms::CommandButton Command28{*this, "Command28"};
    forms::CommandButton Command2{*this, "Command2"};
    // Hidden: the selected part's key ("0": none) and the cells of its row.
    forms::Frame Frame5{*this, "Frame5"};
    forms::TextBox Text33{*this, "Text33"};
    forms::TextBox Text1{*this, "Text1"};  // code
    forms::TextBox Text2{*this, "Text2"};  // name
    forms::TextBox Text3{*this, "Text3"};
    forms::TextBox Text4{*this, "Text4"};
    forms::TextBox Text5{*this, "Text5"};
    forms::TextBox Text6{*this, "Text6"};  // stock count
    forms::TextBox Text7{*this, "Text7"};
    forms::TextBox Text8{*this, "Text8"};
    forms::TextBox Text9{*this, "Text9"};
    forms::Timer Timer1{*this, "Timer1", 100};

    // The list's connection and the deletion's.
    db::DataControl Data5;
    db::Database Data2;

  private:
    void ShowView(const char* query);
    void Search(const forms::TextBox& box, db::NameSearch (*query)(std::string_view));
    // Opens a part dialog for the key, then disables this screen.
    void OpenPartDialog(const char* dialog, const std::string& key);

    std::shared_ptr<forms::GridSource> source_;
    std::array<forms::TextBox*, 9> cells_{};
};

}  // namespace kavorin::stock
