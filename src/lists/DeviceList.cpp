/*
 * Builds a device-list screen from its ListDesign and runs the list's query. The constructor fixes
 * the window, styles the title, count label and grid, binds Grid1 to Data5 and wires the handlers.
 * Build, which a list calls once its own combo boxes exist, lays out the design's filters, wires
 * their clicks and sets the tab order. Form_Load fills the filters, sets each to "HEPSİ" and
 * enables Timer1. Each timer tick runs one query built by Query, then refreshes the columns, the
 * list's own overrides and the count. lists_[i] always matches design_.filters[i], which Filter
 * and Query rely on.
 */
#include "lists/DeviceList.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "common/Dates.h"
#include "common/GridExportRun.h"
#include "common/Utf8.h"
#include "common/WheelGrid.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "platform/forms/DataGridSource.h"
#include "platform/forms/Design.h"
#include "platform/forms/ListCount.h"
#include "platform/forms/SaveEnd.h"
#include "program/ExportGrid.h"
#include "program/MainDatabase.h"
#include "program/MainScreen.h"
#include "program/ProgramValues.h"
#include "program/RecordNumber.h"
#include "program/Settings.h"
#include "record/OpenRecordScreen.h"

namespace kavorin::lists {

namespace {

constexpr std::string_view kGridTip = "  DETAYLI KAYIT BİLGİSİ İÇİN İLGİLİ SATIRA ÇİFT TIKLAYIN  ";
constexpr int kLabelHeight = 240;
constexpr int kListHeight = 315;
constexpr int kButtonWidth = 1700;

// Fixed and Models give no source list: a Models filter gets its entries later, from BrandChosen.
// Statuses and OpenStatuses share one list; FillFilter trims the last entry for OpenStatuses.
const program::PickList* SourceList(const program::ProgramValues& v, FilterSource source) {
    switch (source) {
        case FilterSource::Dealers:
            return &v.dealers;
        case FilterSource::Brands:
            return &v.brands;
        case FilterSource::DeviceTypes:
            return &v.deviceTypes;
        case FilterSource::Technicians:
            return &v.technicians;
        case FilterSource::OutsideServices:
            return &v.outsideServices;
        case FilterSource::Statuses:
        case FilterSource::OpenStatuses:
            return &v.statuses;
        case FilterSource::OnSiteRegions:
            return &v.onSiteRegions;
        case FilterSource::Fixed:
        case FilterSource::Models:
            return nullptr;
    }
    return nullptr;
}

}  // namespace

// For example, 3 rows give "Toplam 3 Kayıt Bulundu".
std::string CountText(int rows) {
    return "Toplam " + std::to_string(rows) + " Kayıt Bulundu";
}

DeviceList::DeviceList(forms::App& app, std::string name, const ListDesign& design)
    : forms::Form(app, std::move(name)),
      Timer1(*this, "Timer1", design.interval, false),
      design_(design) {
    forms::SetWindow(*this, forms::WindowKind::Fixed, "", kClientWidth, design.clientHeight);
    Label55.SetFont({"Verdana", 12, true});
    Label55.SetForeColor(forms::vbBlue);
    Label55.SetCaption(design.title);
    Label66.SetFont({"Verdana", 9.75, true});
    Label66.SetAlignment(forms::Align::Right);
    Label66.SetCaption(CountText(0));
    frmkont.SetVisible(false);
    // While frmkont has text, Grid1_DblClick ignores double clicks, so none opens a record before
    // the first query ends.
    frmkont.SetText("frmkont");
    Grid1.SetFontName("Tahoma");
    Grid1.SetFixedCols(0);
    Grid1.SetRows(1);
    Grid1.SetSelectionMode(forms::GridSelection::ByRow);
    Grid1.SetToolTipText(std::string(kGridTip));
    // RunGridQuery fills Grid1 from Data5's record source through this binding.
    forms::BindToData(Grid1, Data5);

    Timer1.OnTimer = [this] { Timer1_Timer(); };
    Grid1.DblClick = [this] { Grid1_DblClick(); };
    Command20.Click = [this] { Command20_Click(); };
    Command2.Click = [this] { Command2_Click(); };
}

DeviceList::~DeviceList() = default;

void DeviceList::Build() {
    // A list with an extra row must call SetRowsTop before Build, because the top is read once
    // here.
    const int top = filtersTop_;
    for (const ListFilter& filter : design_.filters) {
        // The derived list must declare a ComboBox of each filter's name; otherwise Build throws
        // std::logic_error.
        auto* list = dynamic_cast<forms::ComboBox*>(FindControl(filter.control));
        if (!list)
            throw std::logic_error(Name() + " has no filter list " + std::string(filter.control));
        lists_.push_back(list);
        if (filter.source == FilterSource::Models) list->SetSorted(true);
        // With the default top of 480, a row-1 filter's label sits at 480 + 660 = 1140 and its
        // list at 1380.
        const int rowTop = top + filter.row * kRowHeight;
        auto& label = *labels_.emplace_back(
            std::make_unique<forms::Label>(*this, "lbl" + std::string(filter.control)));
        label.SetFont({"Verdana", 8.25, true});
        label.SetForeColor(forms::vbBlue);
        forms::LayOut({{label, filter.label, filter.left, rowTop, filter.width, kLabelHeight},
                       {*list, "", filter.left, rowTop + kLabelHeight, filter.width, kListHeight}});
        // The lambda holds `filter` by reference, so the design's filter span must outlive the
        // form. A brand click reloads the models only when the design has a Models filter.
        list->Click = [this, &filter] {
            if (filter.source == FilterSource::Brands && ModelFilter())
                BrandChosen(filter);
            else
                FilterChosen();
        };
    }
    // With the default top of 480, both buttons sit at 1200, in the second filter row's band,
    // while the grid starts at 480 + 1320 + 60 = 1860.
    const int buttonsTop = top + kRowHeight + 60;
    const int right = kClientWidth - 120;
    forms::LayOut({
        {Label55, "", 120, 60, 10000, 360},
        {Label66, "", right - 5600, 120, 5600, 300},
        {Command20, " EXCEL DOSYA", right - 2 * kButtonWidth - 120, buttonsTop, kButtonWidth, 480},
        {Command2, "EKRANI KAPAT", right - kButtonWidth, buttonsTop, kButtonWidth, 480},
        {Grid1, "", 60, GridTop(), kClientWidth - 120, design_.clientHeight - GridTop() - 60},
    });
    // The keyboard walks the filters row by row, left to right, then the buttons and the grid.
    std::vector<forms::ComboBox*> order = lists_;
    // stable_sort keeps design order for two lists at the same top and left.
    std::stable_sort(order.begin(), order.end(),
                     [](const forms::ComboBox* a, const forms::ComboBox* b) {
                         return a->Top() != b->Top() ? a->Top() < b->Top() : a->Left() < b->Left();
                     });
    int tab = 0;
    for (forms::ComboBox* list : order) list->SetTabIndex(tab++);
    Command20.SetTabIndex(tab++);
    Command2.SetTabIndex(tab++);
    Grid1.SetTabIndex(tab++);
}

forms::ComboBox& DeviceList::Filter(std::string_view control) const {
    for (std::size_t i = 0; i < lists_.size(); ++i)
        if (design_.filters[i].control == control) return *lists_[i];
    throw std::logic_error(Name() + " has no filter " + std::string(control));
}

std::string DeviceList::FilterText(std::string_view control) const {
    return common::Trimmed(Filter(control).Text());
}

std::chrono::year_month_day DeviceList::Today() const {
    const forms::DateTime now = app().Now();
    return std::chrono::year_month_day{std::chrono::year{now.year},
                                       std::chrono::month{static_cast<unsigned>(now.month)},
                                       std::chrono::day{static_cast<unsigned>(now.day)}};
}

const ListFilter* DeviceList::ModelFilter() const {
    for (const ListFilter& f : design_.filters)
        if (f.source == FilterSource::Models) return &f;
    return nullptr;
}

// The entries are "HEPSİ" first, then the fixed entries, then the source list's entries.
void DeviceList::FillFilter(const ListFilter& filter, forms::ComboBox& list) {
    list.Clear();
    list.AddItem(kAll);
    for (std::string_view entry : filter.fixed) list.AddItem(entry);
    const program::PickList* source = SourceList(program::Values(app()), filter.source);
    if (!source) return;
    std::size_t count = source->size();
    // The count > 0 check keeps the unsigned count from wrapping on an empty status list.
    if (filter.source == FilterSource::OpenStatuses && count > 0) --count;
    for (std::size_t i = 0; i < count; ++i) list.AddItem(source->Items()[i]);
}

void DeviceList::Form_Load() {
    SetCaption(app().Globals().gAppTitle);
    Data5.SetDatabase(program::MainDbOrFailure(app()));
    // Data1 shares Data5's database for the model lookups.
    Data1.SetDatabase(Data5.database());
    for (std::size_t i = 0; i < lists_.size(); ++i) FillFilter(design_.filters[i], *lists_[i]);
    forms::SetColumnWidths(Grid1, design_.columns);
    if (design_.headersOnLoad) forms::SetColumnHeaders(Grid1, design_.columns);
    LoadExtras();
    // This runs after LoadExtras, so every filter, including any a list filled itself, starts at
    // "HEPSİ".
    for (forms::ComboBox* list : lists_) list->SetListIndex(list->FindItem(kAll));
    Timer1.SetEnabled(true);
}

bool DeviceList::Form_Unload() {
    forms::ReleaseBoundData(Grid1, Data5);
    // Assigning an empty Database detaches Data1 from the main database.
    Data1.SetDatabase(db::Database());
    program::ShowMainScreen(app());
    return false;
}

void DeviceList::MouseWheel(int keys, int rotation, int x, int y) {
    common::ScrollGridsUnderPointer(*this, keys, rotation, x, y);
}

void DeviceList::FilterChosen() {
    // Setting Rows to 1 leaves only the header row until the timer's query refills the grid.
    Grid1.SetRows(1);
    Timer1.SetEnabled(true);
}

void DeviceList::BrandChosen(const ListFilter& brand) {
    Grid1.SetRows(1);
    const ListFilter& modelFilter = *ModelFilter();
    forms::ComboBox& models = Filter(modelFilter.control);
    models.Clear();
    models.AddItem(kAll);
    const std::string chosen = FilterText(brand.control);
    // With "HEPSİ" chosen, no query runs and the model list keeps "HEPSİ" alone.
    if (chosen != kAll) {
        Data1.SetRecordSource("SELECT * FROM Model WHERE Marka='" + db::SqlText(chosen) + "';");
        try {
            Data1.Refresh();
            const db::ResultModel& rows = Data1.Result();
            int col = -1;
            // The Model column is found by name. If it is missing, col stays -1 and no model is
            // added.
            for (int c = 0; c < rows.ColumnCount(); ++c)
                if (rows.ColumnName(c) == "Model") col = c;
            for (int r = 0; col >= 0 && r < rows.RowCount(); ++r) models.AddItem(rows.Cell(r, col));
        } catch (const db::DbError& e) {
            // Told; no models offered: the filter keeps "HEPSİ" alone.
            MsgBox(forms::FailureText(e), forms::vbExclamation);
        }
        // An empty record source followed by a refresh releases the model rows Data1 still holds.
        Data1.SetRecordSource("");
        try {
            Data1.Refresh();
        } catch (const db::DbError&) {
            // Only lets go of the models' rows: nothing is read or written.
        }
    }
    models.SetListIndex(models.FindItem(kAll));
    Timer1.SetEnabled(true);
}

std::string DeviceList::Query() const {
    std::string sql = Head();
    for (std::size_t i = 0; i < lists_.size(); ++i) {
        const ListFilter& filter = design_.filters[i];
        const forms::ComboBox& list = *lists_[i];
        const std::string value = common::Trimmed(list.Text());
        // Head filters are read by the list's Head override, so they never append a fragment here.
        if (value == kAll || filter.use == FilterUse::Head) continue;
        switch (filter.use) {
            case FilterUse::Text:
                sql += std::string(filter.fragment) + db::SqlText(value) + "'";
                break;
            case FilterUse::Position: {
                // Index 0 is "HEPSİ", so index 2 maps to positionFragments[1]. An index past the
                // fragments appends nothing.
                const int pos = list.ListIndex();
                if (pos >= 1 && pos <= static_cast<int>(filter.positionFragments.size()))
                    sql += filter.positionFragments[static_cast<std::size_t>(pos - 1)];
                break;
            }
            case FilterUse::Code:
                // For example, index 3 appends the fragment, then "3'".
                if (list.ListIndex() >= 1)
                    sql += std::string(filter.fragment) + std::to_string(list.ListIndex()) + "'";
                break;
            case FilterUse::Head:
                break;
        }
    }
    // The parts join in a fixed order: head, filter fragments, Tail, then the design's ORDER BY.
    sql += Tail();
    sql += design_.orderBy;
    return sql;
}

void DeviceList::WriteColumns() {
    // Widths are written again only when headersEachQuery is set; headers are written after every
    // query.
    if (design_.headersEachQuery) forms::SetColumnWidths(Grid1, design_.columns);
    forms::SetColumnHeaders(Grid1, design_.columns);
}

void DeviceList::Timer1_Timer() {
    // The timer is switched off first, so each enabling runs exactly one query.
    Timer1.SetEnabled(false);
    // Today's date in frmkont marks the query as running, which blocks double clicks until the
    // text is cleared at the end.
    frmkont.SetText(common::DateText(Today()));
    const std::string sql = Query();
    // Redraw stays off while AfterFill and RewriteTitle rewrite cells.
    Grid1.SetRedraw(false);
    Data5.SetRecordSource(sql);
    forms::ShowListReading(Label66);
    forms::RunGridQuery(Grid1, Data5);
    WriteColumns();
    AfterFill();
    RewriteTitle();
    forms::ShowListCount(Label66, Grid1, [](int rows) { return CountText(rows); });
    Grid1.SetRedraw(true);
    frmkont.SetText("");
}

void DeviceList::Grid1_DblClick() {
    // A double click also does nothing while only the header row remains.
    if (!frmkont.Text().empty() || Grid1.Rows() < 2) return;
    // The record number is read from column 1 of the current row.
    const auto record = program::RecordNumber::FromText(Grid1.TextMatrix(Grid1.Row(), 1));
    record::OpenRecordScreen(app(), record, design_.callerCode);
}

void DeviceList::Command20_Click() {
    program::ExportGrid(*this, Grid1);
}

void DeviceList::Command2_Click() {
    Grid1.SetRows(1);
    Unload();
}

}  // namespace kavorin::lists
