#pragma once
// The dealer balances ("Cari Hesap Durumu"): every dealer with an open service record and its
// amount with a grand total above, the open records of all dealers or of the one double-clicked
// below with their total. A double click on a record opens it in the record screen, which hides
// this screen and, after a save, runs the lower list again (Timer2).

#include <memory>

#include "platform/db/DataControl.h"
#include "platform/db/Database.h"
#include "platform/forms/Forms.h"

namespace kavorin::dealers {

class Form18 : public forms::Form {
  public:
    explicit Form18(forms::App& app);
    ~Form18() override;

    void Form_Load() override;
    bool Form_Unload() override;
    void MouseWheel(int keys, int rotation, int x, int y) override;

    void Timer1_Timer();  // the dealers grid
    void Timer2_Timer();  // the devices grid, the two figures and the affected amount above
    void Grid1_DblClick();
    void Grid2_DblClick();
    void Text1_Change();
    void Command20_Click();  // "CARİ HESAP"
    void Command21_Click();  // "CİHAZ BİLGİLERİ"
    void Command2_Click();   // " KAPAT"

    forms::Frame Frame1{*this, "Frame1"};
    forms::FlexGrid Grid1{*this, "Grid1"};  // dealers
    forms::CommandButton Command20{*this, "Command20"};
    forms::CommandButton Command21{*this, "Command21"};
    forms::CommandButton Command2{*this, "Command2"};
    forms::Label Label1{*this, "Label1"};  // the chosen dealer
    forms::Label Label4{*this, "Label4"};
    forms::Label Label3{*this, "Label3"};  // number of listed records
    forms::Label Label5{*this, "Label5"};
    forms::Label Label2{*this, "Label2"};  // their remaining total
    forms::Frame Frame2{*this, "Frame2"};
    forms::FlexGrid Grid2{*this, "Grid2"};  // open records
    forms::TextBox Text1{*this, "Text1"};   // hidden: the chosen dealer, "" for all
    forms::Timer Timer1{*this, "Timer1", 10, false};
    forms::Timer Timer2{*this, "Timer2", 100, false};

    db::DataControl Data1;  // the devices grid
    db::Database Data2;     // the dealer queries

  private:
    void Export(forms::FlexGrid& grid);

    std::shared_ptr<forms::GridSource> source_;
};

}  // namespace kavorin::dealers
