#pragma once
// The frame every device list is built on: a title, filter lists with their labels, the list
// grid bound to the data control `Data5`, a count label, the export and close buttons, the busy
// marker `frmkont` and the one-shot query timer `Timer1`. A list is a design (ListDesign): its
// filters (where each stands, what it offers, how it joins the query), its grid columns, its
// query's head and order, its caller code; the few steps a list does beyond the frame (a head
// chosen by a filter, a computed column, a rewritten title) are its own overrides.
//
// A list opens from the main screen, which it hides; the first query runs one timer interval
// after opening. Choosing a filter entry empties the grid and switches the timer on, so any
// number of changes within the interval run one query. A double click opens the current row's
// record on the record screen with the list's caller code; the record screen hides the list and,
// after a save, switches its query timer on again.

#include <chrono>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/DataControl.h"
#include "platform/forms/Forms.h"
#include "platform/forms/GridColumns.h"

namespace kavorin::lists {

inline constexpr std::string_view kAll = "HEPSİ";

// Where a filter list takes its entries from (after "HEPSİ" and its fixed entries).
enum class FilterSource {
    Fixed,    // its fixed entries only
    Dealers,  // "MÜŞTERİ" and the dealers
    Brands,
    DeviceTypes,
    Technicians,
    OutsideServices,  // outside service centres
    Statuses,         // the status list
    OpenStatuses,     // the status list without its last entry ("TESLİM EDİLECEK")
    OnSiteRegions,
    Models,  // the models of the brand chosen in the list's brand filter
};

// How a filter's choice joins the query when the filter does not stand at "HEPSİ".
enum class FilterUse {
    Text,      // the fragment, the entry's text (trimmed, quoted) and "'"
    Position,  // the fragment of the entry's position: positionFragments[position - 1]
    Code,      // the fragment, the entry's position as a whole number and "'"
    Head,      // the list's head reads it; nothing is appended
};

struct ListFilter {
    std::string_view control;  // the filter list's name: "Combo2"
    std::string_view label;    // the caption of the label above it
    FilterSource source;
    std::string_view fragment = {};
    FilterUse use = FilterUse::Text;
    std::span<const std::string_view> fixed = {};  // entries after "HEPSİ", in this order
    std::span<const std::string_view> positionFragments = {};
    // Its place: filter row 0 or 1, left edge and width (twips).
    int row = 0;
    int left = 0;
    int width = 2400;
};

struct ListDesign {
    std::string_view callerCode;  // handed to the record screen
    std::string_view title;       // `Label55` when the screen opens
    std::string_view head;        // the query up to its filters (when the list has one head)
    std::span<const ListFilter> filters;  // in the order they join the query
    std::string_view orderBy;             // " ORDER BY Geltar;"
    std::span<const forms::GridColumn> columns;
    int interval = 250;             // of the query timer
    bool headersOnLoad = false;     // the header row is written when the screen opens
    bool headersEachQuery = false;  // widths are set again after each query
    int clientHeight = 9000;
};

// The count label's text for a number of data rows.
std::string CountText(int rows);

class DeviceList : public forms::Form {
  public:
    DeviceList(forms::App& app, std::string name, const ListDesign& design);
    ~DeviceList() override;

    void Form_Load() override;
    bool Form_Unload() override;
    void MouseWheel(int keys, int rotation, int x, int y) override;

    void Timer1_Timer();
    void Grid1_DblClick();
    void Command20_Click();  // " EXCEL DOSYA"
    void Command2_Click();   // "EKRANI KAPAT"
    // A filter entry was chosen (or another filter control changed): the grid keeps its header
    // row and the query runs one interval later.
    void FilterChosen();

    // The SQL text of the next query run, from the filters as they stand.
    std::string Query() const;
    const ListDesign& Design() const { return design_; }
    // The filter list of that name (a list of the design).
    forms::ComboBox& Filter(std::string_view control) const;

    forms::Label Label55{*this, "Label55"};
    forms::Label Label66{*this, "Label66"};
    forms::CommandButton Command20{*this, "Command20"};
    forms::CommandButton Command2{*this, "Command2"};
    forms::FlexGrid Grid1{*this, "Grid1"};
    forms::TextBox frmkont{*this, "frmkont"};
    forms::Timer Timer1;
    db::DataControl Data5;
    db::DataControl Data1;  // fills the model filter

  protected:
    // Lays out the design's filters and wires them; a list calls it once its own controls exist.
    void Build();
    // The top of the grid and of the first filter row (lists with an extra row move them down).
    void SetRowsTop(int filtersTop) { filtersTop_ = filtersTop; }
    int FiltersTop() const { return filtersTop_; }
    int GridTop() const { return filtersTop_ + 2 * kRowHeight + 60; }
    int ClientWidth() const { return kClientWidth; }
    static constexpr int kClientWidth = 16800;
    static constexpr int kRowHeight = 660;

    // Steps a list adds to the frame.
    virtual void LoadExtras() {}
    virtual std::string Head() const { return std::string(design_.head); }
    // Conditions after the filters, before the order.
    virtual std::string Tail() const { return {}; }
    // Rewrites cells of the filled grid (redrawing is off).
    virtual void AfterFill() {}
    // Rewrites the title after a query (the lists that do).
    virtual void RewriteTitle() {}
    // Writes widths (when the design says so), header texts and alignments.
    void WriteColumns();
    // The trimmed text of a filter list.
    std::string FilterText(std::string_view control) const;
    // Today on the application's clock.
    std::chrono::year_month_day Today() const;

  private:
    void FillFilter(const ListFilter& filter, forms::ComboBox& list);
    void BrandChosen(const ListFilter& brand);
    const ListFilter* ModelFilter() const;

    const ListDesign& design_;
    std::vector<forms::ComboBox*> lists_;  // the design's filter lists, in its order
    std::vector<std::unique_ptr<forms::Label>> labels_;
    int filtersTop_ = 480;
};

}  // namespace kavorin::lists
