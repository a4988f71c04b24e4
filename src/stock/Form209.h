#pragma once
// "Stoktan Parça Seç": the stock part picker. It lists the first 200 parts by code, narrows them
// by code or by name at every keystroke, and on a double click hands the part to the screen that
// opened it (the movement report, the purchase or the sale screen), named by its caller code.

#include <memory>

#include "platform/db/DataControl.h"
#include "platform/db/Database.h"
#include "platform/forms/Forms.h"
#include "stock/StockHandOvers.h"

namespace kavorin::stock {

class Form209 : public forms::Form, public program::TakesHandOver<PartPickHandOver> {
  public:
    explicit Form209(forms::App& app);
    ~Form209() override;

    // The opener and its caller code, into the hidden box.
    void TakeHandOver(const PartPickHandOver& handOver) override;
    void Form_Load() override;
    bool Form_Unload() override;
    void MouseWheel(int keys, int rotation, int x, int y) override;

    void Text2_Change();  // code search
    void Text3_Change();  // name search
    void Grid1_DblClick();

    forms::Frame Frame1{*this, "Frame1"};
    forms::Label lblText2{*this, "lblText2"};
    forms::TextBox Text2{*this, "Text2"};
    forms::Label lblText3{*this, "lblText3"};
    forms::TextBox Text3{*this, "Text3"};
    forms::CommandButton Command2{*this, "Command2"};  // "KAPAT"
    forms::FlexGrid Grid1{*this, "Grid1"};
    forms::TextBox Text1{*this, "Text1"};  // hidden: the caller code

    db::DataControl Data1;

  private:
    void Fill(db::ListQuery query);

    std::shared_ptr<forms::GridSource> source_;
    PartPickHandOver handOver_;
};

}  // namespace kavorin::stock
