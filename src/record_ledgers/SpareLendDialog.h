#pragma once
// The lend dialog ("Yedek Cihaz Ver"): the free spare devices, searchable by serial number or
// brand; a double click on a device picks it and closes the dialog. The dialog writes no table:
// when it closes it hands the pick (or its absence) back to the screen that opened it.
// The record screen's `Form76` and the intake screen's `Form34` are the two members.

#include <string>
#include <string_view>

#include "record_ledgers/SpareGridScreen.h"

namespace kavorin::record_ledgers {

// What the dialog hands back: the key as decimal text and the device's brand, model and serial
// number as the grid showed them.
struct SparePick {
    std::string ycid;
    std::string brand;
    std::string model;
    std::string serial;
};

class SpareLendDialog : public SpareGridScreen {
  public:
    SpareLendDialog(forms::App& app, std::string name);
    ~SpareLendDialog() override;

    void Form_Load() override;
    bool Form_Unload() override;
    void Grid1_DblClick() override;

    // Hidden: the picked device (Text2 empty until a pick).
    forms::TextBox Text2{*this, "Text2"};
    forms::TextBox Text3{*this, "Text3"};
    forms::TextBox Text4{*this, "Text4"};
    forms::TextBox Text5{*this, "Text5"};

  protected:
    std::string Query(SpareFilter filter, std::string_view search) const override;
    // The hand-back to the opener, run once as the dialog closes: `pick` is empty when the
    // dialog closes without one.
    virtual void HandBack(const SparePick* pick) = 0;
};

}  // namespace kavorin::record_ledgers
