/*
 * A grid control whose cell texts and styles live in row-major deques, grown only as far as rows
 * are written or read (stored_); rows below read as empty and plain. Refresh from a bound
 * GridSource writes the header row, then either copies every cell or keeps the source's snapshot
 * and marks data rows pending, filled by FillRow when first read. Idle work then counts and reads
 * the rest, cutting the list short when it cannot. Resize, AddItem and RemoveItem first fill the
 * kept pending rows and end the pending state. Current cell, selection and scroll position are
 * clamped after each change of shape.
 */
#include "platform/forms/FlexGrid.h"

#include <algorithm>
#include <stdexcept>

#include "platform/forms/App.h"
#include "platform/forms/Form.h"
#include "platform/forms/ListCount.h"

namespace kavorin::forms {

namespace {
// A style colour equal to this means none was set, so the cell takes the grid's or the fixed
// area's colour (CellBackColorAt, CellForeColorAt).
constexpr Color kNoColor = 0xFFFFFFFFu;
constexpr int kGeneral = static_cast<int>(CellAlign::General);
// Rows of a long query read in one piece of idle time (a few milliseconds).
constexpr int kIdleRows = 2000;
}  // namespace

// The row index is checked by at() and throws std::out_of_range; a column past the end of a short
// row reads as an empty string.
std::string TableSource::CellText(int row, int col) const {
    const auto& r = rows_.at(static_cast<std::size_t>(row));
    return static_cast<std::size_t>(col) < r.size() ? r[static_cast<std::size_t>(col)]
                                                    : std::string();
}

FlexGrid::FlexGrid(Form& owner, std::string name, int index)
    : Control(owner, std::move(name), ControlKind::FlexGrid, index) {
    // Every grid starts as two rows by two columns; bound data replaces this shape in Refresh.
    Resize(2, 2);
}

// Checks against rows_ and cols_ only. The index may lie beyond cells_ for a row not yet stored,
// so callers that read must check stored_ or call Store first.
std::size_t FlexGrid::At(int row, int col) const {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_)
        throw std::out_of_range(DisplayName() + ": no cell " + std::to_string(row) + "," +
                                std::to_string(col));
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) +
           static_cast<std::size_t>(col);
}

// Const because it only grows the lazily stored cells; it never shrinks them and never goes past
// rows_. Worked: with 4 columns, stored_ 3 and Store(6), both deques grow to 24 entries and
// stored_ becomes 6.
void FlexGrid::Store(int rows) const {
    rows = std::min(rows, rows_);
    if (rows <= stored_) return;
    const std::size_t n = static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols_);
    cells_.resize(n);
    styles_.resize(n);
    stored_ = rows;
}

// Stores every row up to this one before handing out the reference, so writing a cell far down
// allocates the rows above it too.
FlexGrid::CellText& FlexGrid::CellRef(int row, int col) const {
    const std::size_t at = At(row, col);
    Store(row + 1);
    return cells_[at];
}

FlexGrid::CellStyle& FlexGrid::StyleRef(int row, int col) {
    const std::size_t at = At(row, col);
    Store(row + 1);
    return styles_[at];
}

const FlexGrid::CellStyle& FlexGrid::StyleAt(int row, int col) const {
    static const CellStyle kPlain;
    const std::size_t at = At(row, col);
    // Rows not yet stored share one plain style, so reading a style never grows the grid.
    return row < stored_ ? styles_[at] : kPlain;
}

// Rows outside the pending flags count as filled, including negative ones and every row once the
// pending state ends.
bool FlexGrid::Pending(int row) const {
    return row >= 0 && static_cast<std::size_t>(row) < pendingRows_.size() &&
           pendingRows_[static_cast<std::size_t>(row)];
}

// Grid row r holds source row r - 1, since row 0 is the header. The flag is cleared first, then
// the row is filled column by column: a rewritten text is copied in, a text the snapshot keeps is
// viewed without copying, and any other is copied. Columns past the source's count are not
// written.
void FlexGrid::FillRow(int row) const {
    if (!Pending(row)) return;
    pendingRows_[static_cast<std::size_t>(row)] = false;
    const int cols = std::min(cols_, lazy_->ColumnCount());
    for (int c = 0; c < cols; ++c) {
        CellText& cell = CellRef(row, c);
        if (Rewritten(row, c))
            cell.Own(RewrittenText(row, c));
        else if (const auto kept = lazy_->KeptText(row - 1, c))
            cell.View(*kept);
        else
            cell.Own(lazy_->CellText(row - 1, c));
    }
}

const std::string& FlexGrid::RewrittenText(int row, int col) const {
    // Rewritten texts are cached per column, one slot per pending row. Each is made on first use
    // by running every rewrite of the column that starts at or above this row, in the order
    // RewriteColumn added them.
    auto column = std::find_if(rewritten_.begin(), rewritten_.end(),
                               [col](const RewrittenColumn& r) { return r.col == col; });
    if (column == rewritten_.end())
        column = rewritten_.insert(
            rewritten_.end(), {col, std::vector<std::optional<std::string>>(pendingRows_.size())});
    std::optional<std::string>& text = column->texts[static_cast<std::size_t>(row)];
    if (!text) {
        const auto kept = lazy_->KeptText(row - 1, col);
        std::string made = kept ? std::string(*kept) : lazy_->CellText(row - 1, col);
        for (const ColumnRewrite& r : rewrites_)
            if (r.col == col && row >= r.firstRow) made = r.rewrite(made);
        text = std::move(made);
    }
    return *text;
}

void FlexGrid::FillPending(int rows) {
    // While the list is still being counted and no shown row goes, the rest is counted first so
    // those rows are kept too. whole is taken before rows is clamped: it holds when every pending
    // row gets filled.
    if (counting_ && rows >= rows_) TakeRows(true);  // the rows to come stay with the others
    const bool whole = rows >= static_cast<int>(pendingRows_.size());
    rows = std::min(rows, static_cast<int>(pendingRows_.size()));
    for (int r = 0; r < rows; ++r) FillRow(r);
    // The list stays whole in the grid while its rows are let go of: a cut found by reading
    // them is applied once the running change is done.
    std::optional<GridCut> cut = whole && lazy_ ? lazy_->Cut() : std::nullopt;
    // DropPending releases the snapshot and every rewrite, so rows past the filled ones are left
    // empty from here on.
    DropPending();
    if (cut) ApplyCutLater(std::move(*cut));
}

void FlexGrid::ApplyCutLater(GridCut cut) {
    // The task captures a weak token of the grid, so it does nothing once the grid is gone. It
    // also captures the list generation, so a list refreshed in between ignores the cut. It
    // returns false, as the idle work in Refresh does when nothing is left.
    app().AddIdleWork([this, alive = std::weak_ptr<int>(alive_), generation = listGeneration_,
                       cut = std::move(cut)] {
        if (alive.lock()) ApplyCut(cut, generation);
        return false;
    });
}

void FlexGrid::ApplyCut(const GridCut& cut, std::uint64_t generation) {
    // Applies only to the current list and only while it is whole, so a list is cut at most once.
    // Worked: a cut of 500 read rows in a grid of 2001 rows leaves 501, the header and the rows
    // read.
    if (generation != listGeneration_ || listState_ != ListRead::Whole) return;
    listState_ = ListRead::CutShort;
    // Rows past those read would stand empty, and a double click on one would choose nothing.
    if (rows_ > cut.rows + 1) SetRows(cut.rows + 1);
    TouchContent();
    if (ListCut) ListCut();
    Owner().MsgBox(ListCutText(cut), vbExclamation);
}

void FlexGrid::SetQueryFailed() {
    // Keeps at most the header row. Raising the generation makes any pending cut of the old list
    // be ignored.
    SetRows(std::min(rows_, 1));
    ++listGeneration_;
    listState_ = ListRead::QueryFailed;
    TouchContent();
}

bool FlexGrid::ReadWhole() {
    // A list already cut or failed reports false at once. Otherwise the rest of the query is read
    // in pieces of kIdleRows until the source reports no more. The cut comes from kept_, which
    // outlives DropPending, and the result tells whether the list is still whole.
    if (listState_ != ListRead::Whole) return false;
    if (lazy_) {
        TakeAllRows();
        while (lazy_ && lazy_->ReadAhead(kIdleRows)) {
        }
    }
    // The list's rows tell a rest they could not read; also when they were all made and let go
    // of before (the screen moved them), the cut then left for the idle time.
    if (kept_)
        if (std::optional<GridCut> cut = kept_->Cut()) ApplyCut(*cut, listGeneration_);
    return listState_ == ListRead::Whole;
}

bool FlexGrid::Growing() const {
    // True only while rows are still being counted from a source whose count grows as it reads.
    return counting_ && lazy_ && lazy_->Grows();
}

void FlexGrid::TakeRows(bool whole) {
    // A grid not counting does nothing.
    if (!counting_) return;
    if (lazy_) {
        if (!lazy_->Counted()) {
            // A source that does not grow gets its count from a read of 0 rows. A growing one
            // reads kIdleRows per call, or reads until it stops when whole is asked for.
            if (!lazy_->Grows())
                lazy_->ReadAhead(0);  // its count
            else if (!whole)
                lazy_->ReadAhead(kIdleRows);
            else
                while (lazy_->ReadAhead(kIdleRows)) {
                }
        }
        // One row more than the source, for the header. Only the per-row flags, cached texts,
        // heights and merge flags grow; the cells stay unstored until read.
        const int rows = lazy_->RowCount() + 1;
        if (rows > rows_) {
            pendingRows_.resize(static_cast<std::size_t>(rows), true);
            for (RewrittenColumn& r : rewritten_) r.texts.resize(pendingRows_.size());
            rowHeight_.resize(static_cast<std::size_t>(rows), -1);
            mergeRow_.resize(static_cast<std::size_t>(rows), false);
            rows_ = rows;
            TouchContent();
        }
        // A growing source not yet counted keeps counting_ set and reports ListGrew. Once counted,
        // or with no snapshot, counting ends with ListCounted.
        if (!lazy_->Counted()) {
            if (ListGrew) ListGrew();
            return;
        }
    }
    counting_ = false;
    if (ListCounted) ListCounted();
}

void FlexGrid::DropPending() {
    // Ends the bound state: rows still pending lose their texts as their flags go, and the
    // snapshot is released while kept_ still holds it.
    counting_ = false;
    pendingRows_.clear();
    rewrites_.clear();
    rewritten_.clear();
    lazy_.reset();
}

void FlexGrid::Resize(int rows, int cols) {
    // Negative sizes become 0. Worked for the counting case: with 101 rows shown, a call for 102
    // and 500 rows once counted, rows becomes 102 + 400 = 502, so the added row follows all the
    // list's rows.
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    // A list still to be counted keeps all its rows when none of those shown go.
    if (counting_ && rows >= rows_) {
        const int shown = rows_;
        TakeRows(true);
        rows += rows_ - shown;
    }
    FillPending(rows);  // the rows that stay take their texts along
    // Only the stored rows are kept: the rows below them are empty.
    const int stored = std::min(rows, stored_);
    if (cols == cols_) {
        // Rows alone come or go: the stored cells stay where they are, so a list grown a row at
        // a time does not copy the grid each time.
        cells_.resize(static_cast<std::size_t>(stored) * static_cast<std::size_t>(cols));
        styles_.resize(cells_.size());
    } else {
        // A change of column count moves each stored row to its new stride, so every stored cell
        // is moved.
        ReshapeStored(stored, cols);
    }
    stored_ = stored;
    rows_ = rows;
    cols_ = cols;
    // New columns and rows take -1 for width, fixed alignment and height, meaning not set;
    // alignment starts as General.
    colWidth_.resize(static_cast<std::size_t>(cols), -1);
    colAlign_.resize(static_cast<std::size_t>(cols), kGeneral);
    fixedAlign_.resize(static_cast<std::size_t>(cols), -1);
    rowHeight_.resize(static_cast<std::size_t>(rows), -1);
    mergeRow_.resize(static_cast<std::size_t>(rows), false);
    fixedRows_ = std::min(fixedRows_, rows_);
    fixedCols_ = std::min(fixedCols_, cols_);
    // The current cell, selection and scroll position are pulled back inside the new shape.
    ClampCurrent();
    TouchContent();
}

// Lays the first `stored` rows of cells out for a new number of columns.
void FlexGrid::ReshapeStored(int stored, int cols) {
    // Each row moves min(cols, cols_) cells; new columns start empty and plain, and the from check
    // skips cells past the old storage.
    std::deque<CellText> cells(static_cast<std::size_t>(stored) * static_cast<std::size_t>(cols));
    std::deque<CellStyle> styles(cells.size());
    for (int r = 0; r < stored; ++r) {
        for (int c = 0; c < std::min(cols, cols_); ++c) {
            const std::size_t from = static_cast<std::size_t>(r) * static_cast<std::size_t>(cols_) +
                                     static_cast<std::size_t>(c);
            const std::size_t to = static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) +
                                   static_cast<std::size_t>(c);
            if (from < cells_.size()) {
                cells[to] = std::move(cells_[from]);
                styles[to] = styles_[from];
            }
        }
    }
    cells_ = std::move(cells);
    styles_ = std::move(styles);
}

void FlexGrid::ClampCurrent() {
    // When a range is empty (hi below lo) the value becomes max(0, hi). With no rows, row_ is 0;
    // with one fixed row out of one, topRow_ is 0, not 1.
    auto clamp = [](int v, int lo, int hi) {
        return hi < lo ? std::max(0, hi) : std::clamp(v, lo, hi);
    };
    row_ = clamp(row_, 0, rows_ - 1);
    col_ = clamp(col_, 0, cols_ - 1);
    rowSel_ = clamp(rowSel_, 0, rows_ - 1);
    colSel_ = clamp(colSel_, 0, cols_ - 1);
    topRow_ = clamp(topRow_, fixedRows_, rows_ - 1);
    leftCol_ = clamp(leftCol_, fixedCols_, cols_ - 1);
}

void FlexGrid::SetRows(int n) {
    // An unchanged count returns early, so it neither fills nor drops pending rows, as any Resize
    // does.
    if (n == rows_) return;
    Resize(n, cols_);
}

void FlexGrid::SetCols(int n) {
    if (n == cols_) return;
    Resize(rows_, n);
}

void FlexGrid::SetFixedRows(int n) {
    // Clamped to the present rows, so a count above them is cut down.
    fixedRows_ = std::clamp(n, 0, rows_);
    ClampCurrent();
    TouchContent();
}

void FlexGrid::SetFixedCols(int n) {
    fixedCols_ = std::clamp(n, 0, cols_);
    ClampCurrent();
    TouchContent();
}

std::string_view FlexGrid::TextMatrix(int row, int col) const {
    // A pending row is answered from a cached rewritten text, or from a text the snapshot keeps,
    // without filling the row; only otherwise is the row filled. Columns past the source's count
    // and rows not stored read empty.
    const std::size_t at = At(row, col);
    if (Pending(row)) {
        // A bound row's text is read where the rows keep it, without making the row's cells.
        if (col >= lazy_->ColumnCount()) return {};
        if (Rewritten(row, col)) return RewrittenText(row, col);
        if (const auto kept = lazy_->KeptText(row - 1, col)) return *kept;
        FillRow(row);
    }
    return row < stored_ ? cells_[at].Get() : std::string_view();
}

bool FlexGrid::Rewritten(int row, int col) const {
    return std::any_of(rewrites_.begin(), rewrites_.end(), [row, col](const ColumnRewrite& r) {
        return r.col == col && row >= r.firstRow;
    });
}

void FlexGrid::SetTextMatrix(int row, int col, std::string_view t) {
    // At checks before FillRow. The row is filled first, so a later fill cannot overwrite this
    // text with the source's.
    At(row, col);
    FillRow(row);
    CellRef(row, col).Own(std::string(t));
    TouchContent();
}

void FlexGrid::Clear() {
    // Texts are emptied and styles reset, but the shape, widths, heights and current cell stay.
    // Forgetting kept_ means ReadWhole finds no cut for the old list.
    DropPending();
    for (auto& c : cells_) c.Own({});
    kept_.reset();
    for (auto& s : styles_) s = CellStyle{};
    TouchContent();
}

void FlexGrid::AddItem(std::string_view tabSeparated, int at) {
    // Adding a row ends the bound state first. An at outside 0..rows_ appends.
    FillPending();
    if (at < 0 || at > rows_) at = rows_;
    std::vector<CellText> row(static_cast<std::size_t>(cols_));
    std::size_t start = 0;
    // Fields past cols_ are ignored and missing ones stay empty. Worked: "a\tb" in three columns
    // gives "a", then "b" with start 4 past the size 3, so the third column stays empty.
    for (int c = 0; c < cols_ && start <= tabSeparated.size(); ++c) {
        std::size_t end = tabSeparated.find('\t', start);
        if (end == std::string_view::npos) end = tabSeparated.size();
        row[static_cast<std::size_t>(c)].Own(std::string(tabSeparated.substr(start, end - start)));
        start = end + 1;
    }
    // Stores rows up to at so the insert position exists; rows from stored_ to at - 1 become empty
    // stored rows, and stored_ then counts the new row.
    Store(at);  // the rows above it
    const auto pos = cells_.begin() + static_cast<std::ptrdiff_t>(at) * cols_;
    cells_.insert(pos, std::make_move_iterator(row.begin()), std::make_move_iterator(row.end()));
    styles_.insert(styles_.begin() + static_cast<std::ptrdiff_t>(at) * cols_,
                   static_cast<std::size_t>(cols_), CellStyle{});
    rowHeight_.insert(rowHeight_.begin() + at, -1);
    mergeRow_.insert(mergeRow_.begin() + at, false);
    ++rows_;
    ++stored_;
    TouchContent();
}

void FlexGrid::RemoveItem(int row) {
    // Validates the row through column 0, so it also throws on a grid with no columns.
    At(row, 0);
    FillPending();
    if (row < stored_) {  // a row below the stored ones is empty: nothing to take out
        const auto first = static_cast<std::ptrdiff_t>(row) * cols_;
        cells_.erase(cells_.begin() + first, cells_.begin() + first + cols_);
        styles_.erase(styles_.begin() + first, styles_.begin() + first + cols_);
        --stored_;
    }
    // Heights and merge flags follow every row, stored or not.
    rowHeight_.erase(rowHeight_.begin() + row);
    mergeRow_.erase(mergeRow_.begin() + row);
    --rows_;
    fixedRows_ = std::min(fixedRows_, rows_);
    ClampCurrent();
    TouchContent();
}

void FlexGrid::SetRow(int r) {
    // Throws for a row outside the grid through At, which also throws when the grid has no
    // columns.
    At(r, 0);
    if (r == row_ && rowSel_ == r) return;
    const bool moved = r != row_;
    // Events fire in this order: LeaveCell with the old cell current, then RowColChange and
    // EnterCell with the new one. SelChange fires always, even when only the selection collapsed
    // back to the cell.
    if (moved) Fire(LeaveCell);
    row_ = r;
    rowSel_ = r;
    colSel_ = col_;
    Touch();
    if (moved) {
        Fire(RowColChange);
        Fire(EnterCell);
    }
    Fire(SelChange);
}

void FlexGrid::SetCol(int c) {
    if (c < 0 || c >= cols_)
        throw std::out_of_range(DisplayName() + ": no column " + std::to_string(c));
    if (c == col_ && colSel_ == c) return;
    const bool moved = c != col_;
    if (moved) Fire(LeaveCell);
    col_ = c;
    colSel_ = c;
    rowSel_ = row_;
    Touch();
    if (moved) {
        Fire(RowColChange);
        Fire(EnterCell);
    }
    Fire(SelChange);
}

void FlexGrid::SetRowSel(int r) {
    // Clamped rather than checked, and SelChange fires even when the value does not change.
    rowSel_ = std::clamp(r, 0, std::max(0, rows_ - 1));
    Touch();
    Fire(SelChange);
}

void FlexGrid::SetColSel(int c) {
    colSel_ = std::clamp(c, 0, std::max(0, cols_ - 1));
    Touch();
    Fire(SelChange);
}

void FlexGrid::SetTopRow(int r) {
    // Clamped to the scrollable rows, and Scroll fires only on a change. With fixed rows only, hi
    // equals fixedRows_.
    const int hi = std::max(fixedRows_, rows_ - 1);
    r = std::clamp(r, fixedRows_, hi);
    if (r == topRow_) return;
    topRow_ = r;
    Touch();
    Fire(Scroll);
}

void FlexGrid::SetLeftCol(int c) {
    const int hi = std::max(fixedCols_, cols_ - 1);
    c = std::clamp(c, fixedCols_, hi);
    if (c == leftCol_) return;
    leftCol_ = c;
    Touch();
    Fire(Scroll);
}

int FlexGrid::ColWidth(int col) const {
    if (col < 0 || col >= cols_)
        throw std::out_of_range(DisplayName() + ": no column " + std::to_string(col));
    // An unset width is returned as -1, unlike RowHeight, which substitutes the default.
    return colWidth_[static_cast<std::size_t>(col)];
}

void FlexGrid::SetColWidth(int col, int twips) {
    if (col < 0 || col >= cols_)
        throw std::out_of_range(DisplayName() + ": no column " + std::to_string(col));
    colWidth_[static_cast<std::size_t>(col)] = twips;
    TouchContent();
}

int FlexGrid::RowHeight(int row) const {
    if (row < 0 || row >= rows_)
        throw std::out_of_range(DisplayName() + ": no row " + std::to_string(row));
    const int h = rowHeight_[static_cast<std::size_t>(row)];
    return h < 0 ? kGridDefaultRowHeight : h;
}

void FlexGrid::SetRowHeight(int row, int twips) {
    if (row < 0 || row >= rows_)
        throw std::out_of_range(DisplayName() + ": no row " + std::to_string(row));
    rowHeight_[static_cast<std::size_t>(row)] = twips;
    TouchContent();
}

int FlexGrid::ColAlignment(int col) const {
    if (col < 0 || col >= cols_)
        throw std::out_of_range(DisplayName() + ": no column " + std::to_string(col));
    return colAlign_[static_cast<std::size_t>(col)];
}

void FlexGrid::SetColAlignment(int col, int align) {
    if (col < 0 || col >= cols_)
        throw std::out_of_range(DisplayName() + ": no column " + std::to_string(col));
    colAlign_[static_cast<std::size_t>(col)] = align;
    TouchContent();
}

int FlexGrid::FixedAlignment(int col) const {
    if (col < 0 || col >= cols_)
        throw std::out_of_range(DisplayName() + ": no column " + std::to_string(col));
    const int a = fixedAlign_[static_cast<std::size_t>(col)];
    // -1 means the fixed cells align as the column does.
    return a < 0 ? colAlign_[static_cast<std::size_t>(col)] : a;
}

void FlexGrid::SetFixedAlignment(int col, int align) {
    if (col < 0 || col >= cols_)
        throw std::out_of_range(DisplayName() + ": no column " + std::to_string(col));
    fixedAlign_[static_cast<std::size_t>(col)] = align;
    TouchContent();
}

Color FlexGrid::CellBackColor() const {
    return CellBackColorAt(row_, col_);
}
Color FlexGrid::CellForeColor() const {
    return CellForeColorAt(row_, col_);
}
bool FlexGrid::CellFontBold() const {
    return CellBoldAt(row_, col_);
}
int FlexGrid::CellAlignment() const {
    return CellAlignmentAt(row_, col_);
}

void FlexGrid::SetCellBackColor(Color c) {
    StyleRef(row_, col_).back = c;
    TouchContent();
}
void FlexGrid::SetCellForeColor(Color c) {
    StyleRef(row_, col_).fore = c;
    TouchContent();
}
void FlexGrid::SetCellFontBold(bool v) {
    StyleRef(row_, col_).bold = v;
    TouchContent();
}
void FlexGrid::SetCellAlignment(int align) {
    StyleRef(row_, col_).align = align;
    TouchContent();
}

Color FlexGrid::CellBackColorAt(int row, int col) const {
    const Color c = StyleAt(row, col).back;
    if (c != kNoColor) return c;
    // An unset colour falls back by area: fixed rows and columns take backColorFixed_, the others
    // the control's BackColor.
    return (row < fixedRows_ || col < fixedCols_) ? backColorFixed_ : BackColor();
}

Color FlexGrid::CellForeColorAt(int row, int col) const {
    const Color c = StyleAt(row, col).fore;
    return c != kNoColor ? c : ForeColor();
}

bool FlexGrid::CellBoldAt(int row, int col) const {
    // Bold if either the cell or the control's font is bold.
    return StyleAt(row, col).bold || Font().bold;
}

int FlexGrid::CellAlignmentAt(int row, int col) const {
    return StyleAt(row, col).align;
}

bool FlexGrid::MergeRow(int row) const {
    // Out of range gives false instead of throwing, unlike SetMergeRow.
    if (row < 0 || row >= rows_) return false;
    return mergeRow_[static_cast<std::size_t>(row)];
}

void FlexGrid::SetMergeRow(int row, bool v) {
    if (row < 0 || row >= rows_)
        throw std::out_of_range(DisplayName() + ": no row " + std::to_string(row));
    mergeRow_[static_cast<std::size_t>(row)] = v;
    TouchContent();
}

void FlexGrid::SetRedraw(bool v) {
    redraw_ = v;
    TouchContent();
}
void FlexGrid::SetSelectionMode(GridSelection m) {
    selectionMode_ = m;
    Touch();
}
void FlexGrid::SetBackColorFixed(Color c) {
    backColorFixed_ = c;
    TouchContent();
}
void FlexGrid::SetBackColorBkg(Color c) {
    backColorBkg_ = c;
    TouchContent();
}
void FlexGrid::SetAllowUserResizing(bool v) {
    allowResize_ = v;
    TouchContent();
}

void FlexGrid::SetShownRows(int rows) {
    // 0 lets VisibleRows compute the count from the height.
    shownRows_ = std::max(0, rows);
}

int FlexGrid::VisibleRows() const {
    if (shownRows_ > 0) return shownRows_;
    // Worked: a height of 3000, one fixed row of 240 and rows of 240 give (3000 - 60 - 240) / 240
    // = 11 rows.
    int h = Height() - 60;  // border
    for (int r = 0; r < fixedRows_; ++r) h -= RowHeight(r);
    const int rowH = rows_ > fixedRows_ ? RowHeight(fixedRows_) : kGridDefaultRowHeight;
    return std::max(0, h / std::max(1, rowH));
}

void FlexGrid::BindTo(std::shared_ptr<const GridSource> source) {
    // Binding reads the source at once through Refresh.
    source_ = std::move(source);
    Refresh();
}

void FlexGrid::Unbind() {
    // Only the source is forgotten. Shown texts stay, and a later Refresh only redraws.
    source_.reset();
}

void FlexGrid::RewriteColumn(int col, int firstRow,
                             std::function<std::string(const std::string&)> rewrite) {
    // A firstRow past the rows does nothing, and a negative one starts at row 0. Rows already
    // filled are rewritten now. Pending rows keep the rewrite to run when read, and the column's
    // cached texts are dropped so they are made again with every rewrite in order.
    if (firstRow >= rows_) return;
    At(std::max(firstRow, 0), col);  // checks the column, as the first SetTextMatrix would
    for (int r = std::max(firstRow, 0); r < rows_; ++r) {
        if (Pending(r)) continue;
        CellText& cell = CellRef(r, col);
        cell.Own(rewrite(std::string(cell.Get())));
    }
    if (!pendingRows_.empty()) {
        rewrites_.push_back({col, firstRow, std::move(rewrite)});
        // Texts of the column made before are made again, with this rewrite too.
        std::erase_if(rewritten_, [col](const RewrittenColumn& r) { return r.col == col; });
    }
    TouchContent();
}

void FlexGrid::Refresh() {
    if (!source_) {
        TouchContent();
        return;
    }
    // The shape is read before DropPending and the new generation, which release the old snapshot
    // and make idle work and cuts for the old list stop or be ignored.
    const int cols = source_->ColumnCount();
    const int rows = source_->RowCount();
    DropPending();
    ++listGeneration_;
    listState_ = ListRead::Whole;
    // Emptying the storage first means Resize keeps no old text or style. Row 0 then gets the
    // column names and becomes the one fixed row.
    cells_.clear();  // every cell empty, with the plain style
    styles_.clear();
    stored_ = 0;
    std::fill(colAlign_.begin(), colAlign_.end(), kGeneral);
    std::fill(fixedAlign_.begin(), fixedAlign_.end(), -1);
    std::fill(mergeRow_.begin(), mergeRow_.end(), false);
    Resize(rows + 1, cols);
    fixedRows_ = rows_ > 0 ? 1 : 0;
    fixedCols_ = std::min(fixedCols_, cols_);
    for (int c = 0; c < cols; ++c) CellRef(0, c).Own(source_->ColumnName(c));
    // With no snapshot, every cell is copied now. With one, the data rows stay pending, row 0
    // excepted, as it is already written.
    lazy_ = source_->Snapshot();
    kept_ = lazy_;
    counting_ = lazy_ && !lazy_->Counted();
    if (lazy_) {
        // Each row's texts are made when the row is first read (drawn, or read by the screen).
        pendingRows_.assign(static_cast<std::size_t>(rows_), true);
        pendingRows_[0] = false;
        // The rest of a long query is read while the program waits for input; a rest that
        // cannot be read cuts the list short.
        if (counting_ || lazy_->ReadAhead(0))
            app().AddIdleWork([this, alive = std::weak_ptr<int>(alive_),
                               generation = listGeneration_,
                               rows = std::weak_ptr<const GridSource>(lazy_)] {
                const auto source = rows.lock();
                // Nothing more once the grid let go of the rows (a list cut back or replaced;
                // one made whole tells its cut itself, FillPending).
                if (!source || !alive.lock() || lazy_ != source) return false;
                // Counting comes first, one piece per call. Reading ahead follows, and once
                // nothing is left, any cut is applied for the generation this work was started
                // for.
                if (counting_) {
                    TakeRows(false);
                    if (counting_) return true;
                }
                if (source->ReadAhead(kIdleRows)) return true;
                if (auto cut = source->Cut()) ApplyCut(*cut, generation);
                return false;
            });
    } else {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) CellRef(r + 1, c).Own(source_->CellText(r, c));
    }
    // The current cell starts on the first data row and the first non-fixed column. A row kept by
    // KeepRowAtNextRefresh is restored, as row 1 at the least, then forgotten; ClampCurrent pulls
    // it back into a shorter list.
    row_ = rows_ > 1 ? 1 : 0;
    col_ = cols_ > fixedCols_ ? fixedCols_ : 0;
    rowSel_ = row_;
    colSel_ = col_;
    topRow_ = std::min(1, std::max(0, rows_ - 1));
    if (keptRow_ && rows_ > 1) {
        row_ = rowSel_ = std::max(1, keptRow_->row);
        topRow_ = std::max(1, keptRow_->top);
    }
    keptRow_.reset();
    ClampCurrent();
    TouchContent();
}

bool FlexGrid::UserClickCell(int row, int col) {
    // Input is checked again after SetFocus, since taking the focus may leave the grid no longer
    // accepting input. A click in a fixed row or column fires the mouse and Click events without
    // moving the current cell.
    if (!AcceptsInput() || row < 0 || row >= rows_ || col < 0 || col >= cols_) return false;
    if (!HasFocus()) SetFocus();
    if (!AcceptsInput()) return false;
    SetMouseCell(row, col);
    if (MouseDown) MouseDown(vbLeftButton, 0, 0, 0);
    if (row >= fixedRows_ && col >= fixedCols_) {
        SetRow(row);
        SetCol(col);
    }
    if (MouseUp) MouseUp(vbLeftButton, 0, 0, 0);
    Fire(Click);
    return true;
}

bool FlexGrid::UserDblClickCell(int row, int col) {
    if (!UserClickCell(row, col)) return false;
    // DblClick fires only if the grid still accepts input after the click's handlers.
    if (AcceptsInput()) Fire(DblClick);
    return true;
}

void FlexGrid::OnKeyDown(int keyCode, int shift) {
    // Nothing happens without body rows, and keys other than these return before moving.
    if (rows_ <= fixedRows_) return;
    int r = row_;
    const int page = std::max(1, VisibleRows());
    switch (keyCode) {
        case vbKeyUp:
            r = row_ - 1;
            break;
        case vbKeyDown:
            r = row_ + 1;
            break;
        case vbKeyPageUp:
            r = row_ - page;
            break;
        case vbKeyPageDown:
            r = row_ + page;
            break;
        case vbKeyHome:
            r = fixedRows_;
            break;
        case vbKeyEnd:
            r = rows_ - 1;
            break;
        default:
            return;
    }
    // The row stays within the body, and the top row follows to keep it in view. Worked: with
    // topRow_ 1, a page of 10 and the current row 10, Down gives 11 >= 1 + 10, so the top row
    // becomes 2.
    r = std::clamp(r, fixedRows_, rows_ - 1);
    SetRow(r);
    if (r < topRow_) SetTopRow(r);
    if (r >= topRow_ + page) SetTopRow(r - page + 1);
}

void FlexGrid::TakeTypedChar(int code) {
    // Only Enter is handled; it chooses the current row as a double click does.
    if (code == vbKeyReturn) ChooseCurrentRow();
}

bool FlexGrid::ChooseCurrentRow() {
    // Fires DblClick for the current cell, with the mouse cell set to it, only on a body row.
    if (row_ < fixedRows_ || row_ >= rows_) return false;
    SetMouseCell(row_, col_);
    Fire(DblClick);
    return true;
}

bool FlexGrid::GoToFirstRow() {
    // False when the grid has only fixed rows.
    if (rows_ <= fixedRows_) return false;
    SetRow(fixedRows_);
    SetTopRow(fixedRows_);
    return true;
}

void FlexGrid::KeepRowAtNextRefresh() {
    // The next Refresh restores this row and top row once, then forgets them.
    keptRow_ = KeptRow{row_, topRow_};
}

}  // namespace kavorin::forms
