#pragma once
// The small search-and-pick window shared by the finders and the phrase pickers: a white panel
// with a search label, the search box `Text10` and the close button `Command2`, and below it the
// list `Grid1` bound to the data control `Data2`. Typing narrows the list through a query that the
// one-shot `Timer1` runs 500 ms after the last change; a double click on a row picks it, and so
// does Enter (SearchListKeys.h).
//
// A member of the family says what it lists (its queries), how the list looks and what a pick
// does; opening and closing the window, the search wait and the wheel are the same for all.

#include <memory>
#include <string>
#include <string_view>

#include <array>

#include "platform/db/DataControl.h"
#include "platform/forms/Forms.h"
#include "platform/forms/GridColumns.h"

namespace kavorin::intake {

class SearchListDialog : public forms::Form {
  public:
    // What the list shows and what the window says.
    struct ListLook {
        std::string_view caption;      // window caption
        std::string_view searchLabel;  // caption of the search label
        std::string_view title;        // header cell of column 1
        std::string_view gridToolTip;  // "" for none
        int entryWidth = 3700;         // width of column 1, twips
    };

    SearchListDialog(forms::App& app, std::string name, const ListLook& look);
    ~SearchListDialog() override;

    void Form_Load() override;
    bool Form_Unload() override;
    // The wheel over the window scrolls the list when the pointer lies over it.
    void MouseWheel(int keys, int rotation, int x, int y) override;

    void Command2_Click();
    void Text10_KeyPress(int& keyAscii);
    void Text10_Change();
    void Timer1_Timer();
    virtual void Grid1_DblClick() = 0;

    forms::Frame Frame6{*this, "Frame6"};  // the white search panel
    forms::Label Label9{*this, "Label9"};
    forms::TextBox Text10{*this, "Text10"};
    forms::CommandButton Command2{*this, "Command2"};
    forms::FlexGrid Grid1{*this, "Grid1"};
    forms::Timer Timer1{*this, "Timer1", 500, false};
    db::DataControl Data2;

  protected:
    // The query of the full list shown at loading; "" runs none (the list comes later).
    virtual std::string LoadQuery() const = 0;
    // The query of the full list after the search text is emptied.
    virtual std::string FullListQuery() const = 0;
    // The search of the entries matching the trimmed, non-empty search text.
    virtual db::NameSearch SearchQuery(std::string_view search) const = 0;
    // The last step of closing: enable the opener again.
    virtual void EnableOpener() = 0;

    // The entries of the pick-list of `listCode` in tblgeneltan whose text holds or begins with
    // the typed text, in the order of the text.
    static db::NameSearch ListSearch(std::string_view listCode, db::NameSearch::Match match,
                                     std::string_view search);

    // Runs the record source (the grid fills); a query that fails leaves the header row only.
    void RunQuery();
    // Column 0 hidden, column 1 at its width (once, at loading).
    void SetColumnWidths();
    // The header cell of column 1 and the alignment of column 1 (after every fill).
    void DecorateList();
    // The window (a dialog of that client area, with the look's caption) and the places of the
    // panel and the list.
    struct PanelGeometry {
        forms::Rect panel;   // Frame6 in its container
        forms::Rect label;   // Label9 in the panel
        forms::Rect search;  // Text10 in the panel
        forms::Rect close;   // Command2 in the panel
        forms::Rect grid;    // Grid1 in its container
    };
    void PlaceControls(int clientWidth, int clientHeight, const PanelGeometry& g);

    const ListLook& Look() const { return look_; }

  private:
    ListLook look_;
    std::array<forms::GridColumn, 2> columns_;  // the code hidden, the entry
    std::shared_ptr<forms::GridSource> source_;
};

}  // namespace kavorin::intake
