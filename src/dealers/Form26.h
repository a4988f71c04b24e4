#pragma once
// The dealer list ("Bayi İşlemleri"): every dealer, or those whose name holds the search text,
// sorted by name; exported to Excel or a CSV file; opens the dealer card for a new dealer or the
// one double-clicked, and runs its query again after the card saved or deleted.

#include <memory>
#include <string>
#include <string_view>

#include "dealers/DealerHandOvers.h"
#include "platform/db/DataControl.h"
#include "platform/forms/Forms.h"

namespace kavorin::dealers {

class Form26 : public forms::Form, public DealerCardOpener {
  public:
    explicit Form26(forms::App& app);
    ~Form26() override;

    void Form_Load() override;
    bool Form_Unload() override;
    void MouseWheel(int keys, int rotation, int x, int y) override;
    // The card saved or deleted a dealer: the list runs its query again (Timer2).
    void DealerListChanged() override;

    void Text10_Change();
    void Text10_KeyPress(int& keyAscii);
    void RunListQuery();  // Timer1 and Timer2
    void Grid1_DblClick();
    void Command1_Click();   // " YENİ BAYİ  EKLE"
    void Command20_Click();  // " EXCEL DOSYA"
    void Command2_Click();   // " KAPAT"

    // The list query of a search text (trimmed; empty: every dealer).
    static db::ListQuery ListQuery(std::string_view search);

    forms::Frame Frame6{*this, "Frame6"};  // the band
    forms::Label Label9{*this, "Label9"};
    forms::TextBox Text10{*this, "Text10"};
    forms::CommandButton Command1{*this, "Command1"};
    forms::CommandButton Command20{*this, "Command20"};
    forms::CommandButton Command2{*this, "Command2"};
    forms::FlexGrid Grid1{*this, "Grid1"};
    forms::Timer Timer1{*this, "Timer1", 1000, false};
    forms::Timer Timer2{*this, "Timer2", 300, false};
    db::DataControl Data1;

  private:
    void OpenCard(const std::string& key);

    std::shared_ptr<forms::GridSource> source_;
};

}  // namespace kavorin::dealers
