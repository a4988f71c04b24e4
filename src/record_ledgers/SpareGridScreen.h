#pragma once
// What the spare-device list and the two lend dialogs share: a white band with the two search
// boxes `Text10` (serial number) and `Text8` (brand) under their captions and a button
// `Command2` that closes the window, and below it the grid `Grid1` bound to the data control
// `Data2`. A change of either box builds the whole query from that box alone; the one-shot
// `Timer1` runs it 500 ms after the last change.

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/db/DataControl.h"
#include "platform/forms/Forms.h"
#include "platform/forms/GridColumns.h"
#include "record_ledgers/SpareDevices.h"

namespace kavorin::record_ledgers {

class SpareGridScreen : public forms::Form {
  public:
    SpareGridScreen(forms::App& app, std::string name, std::span<const forms::GridColumn> columns);
    ~SpareGridScreen() override;

    void Form_Load() override;

    void Text8_Change();
    void Text10_Change();
    void SearchBox_KeyPress(int& keyAscii);
    void Timer1_Timer();
    void Command2_Click();
    virtual void Grid1_DblClick() = 0;

    forms::Frame Frame6{*this, "Frame6"};  // the white band
    forms::Label Label2{*this, "Label2"};
    forms::TextBox Text10{*this, "Text10"};
    forms::Label Label3{*this, "Label3"};
    forms::TextBox Text8{*this, "Text8"};
    forms::CommandButton Command2{*this, "Command2"};
    forms::FlexGrid Grid1{*this, "Grid1"};
    forms::Timer Timer1{*this, "Timer1", 500, false};
    db::DataControl Data2;

  protected:
    // The query of the box changed last (SpareFilter::None: the whole list).
    virtual db::ListQuery Query(SpareFilter filter, std::string_view search) const = 0;

    // Runs the query in force; a failing query leaves the header row only.
    void RunQuery();
    // Stops the redrawing, runs the query in force, writes headers and alignments, redraws.
    void Reload();
    // The current row's key (column 0) when the grid has a data row and the key is above 0.
    std::string PickedKey() const;
    // Releases the database (the window is closing).
    void ReleaseData();
    // The band at the top (client width wide) and the grid under it.
    void PlaceBand(int clientWidth, int bandHeight, int boxWidth);

  private:
    void FilterChanged(SpareFilter filter, const forms::TextBox& box);

    std::span<const forms::GridColumn> columns_;
    std::shared_ptr<forms::GridSource> source_;
};

}  // namespace kavorin::record_ledgers
