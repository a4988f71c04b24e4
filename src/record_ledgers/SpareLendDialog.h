#pragma once
// The lend dialog ("Yedek Cihaz Ver"): the free spare devices, searchable by serial number or
// brand; a double click on a device picks it and closes the dialog. The dialog writes no table:
// when it closes it hands the pick (or its absence) back to the screen that opened it
// (SpareLendHandOver). The record screen's `Form76` and the intake screen's `Form34` are the two
// members.

#include <string>
#include <string_view>

#include "record_ledgers/LedgerHandOvers.h"
#include "record_ledgers/SpareGridScreen.h"

namespace kavorin::record_ledgers {

class SpareLendDialog : public SpareGridScreen, public program::TakesHandOver<SpareLendHandOver> {
  public:
    SpareLendDialog(forms::App& app, std::string name);
    ~SpareLendDialog() override;

    void TakeHandOver(const SpareLendHandOver& handOver) override { handOver_ = handOver; }

    void Form_Load() override;
    bool Form_Unload() override;
    void Grid1_DblClick() override;

    // Hidden: the picked device (Text2 empty until a pick).
    forms::TextBox Text2{*this, "Text2"};
    forms::TextBox Text3{*this, "Text3"};
    forms::TextBox Text4{*this, "Text4"};
    forms::TextBox Text5{*this, "Text5"};

  protected:
    db::ListQuery Query(SpareFilter filter, std::string_view search) const override;

  private:
    // The hand-back to the opener, run once as the dialog closes: `pick` is empty when the
    // dialog closes without one.
    void HandBack(const SparePick* pick);

    SpareLendHandOver handOver_;
};

}  // namespace kavorin::record_ledgers
