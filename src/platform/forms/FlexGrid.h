#pragma once
// The list grid: a table of text cells with fixed (header) rows and columns.

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/forms/Control.h"

namespace kavorin::forms {

// A list read in pieces that was cut short: reading its rest failed (a lost connection) after its
// first rows were shown. It holds its first `rows` rows; the failure as a failure message tells it.
struct GridCut {
    int rows = 0;
    int number = 0;
    std::string description;
};

// What a bound grid shows: column names and cell texts (already converted to display text).
class GridSource {
  public:
    virtual ~GridSource() = default;
    virtual int ColumnCount() const = 0;
    virtual std::string ColumnName(int col) const = 0;
    virtual int RowCount() const = 0;
    virtual std::string CellText(int row, int col) const = 0;
    // The rows as they stand now, kept apart from later changes of the source, when the source
    // can give them cheaply: the grid then makes a cell's text only when the cell is first read
    // (drawn). Nothing (the default): the grid copies every cell when it refreshes.
    virtual std::shared_ptr<const GridSource> Snapshot() const { return nullptr; }
    // A source that reads its rows in pieces (a long query) reads up to `rows` more; returns
    // whether rows remain to be read. RowCount() is exact all along (but see Counted()), and
    // CellText() reads what it needs.
    virtual bool ReadAhead(int /*rows*/) const { return false; }
    // False for a source whose rows are counted after its first ones: RowCount() is the rows
    // read until the first ReadAhead() counts them.
    virtual bool Counted() const { return true; }
    // True for a source that finds its rows as it reads them (a list the program filters): until
    // it is Counted(), RowCount() is the rows found so far, and each ReadAhead() may find more.
    virtual bool Grows() const { return false; }
    // Such a source whose rest could not be read; nothing while it is whole or still reading.
    virtual std::optional<GridCut> Cut() const { return std::nullopt; }
    // A cell's text where the source keeps it, good for as long as the source lives, so that a
    // grid shows it without a copy; nothing (the default) from a source that makes its texts
    // when asked (CellText).
    virtual std::optional<std::string_view> KeptText(int /*row*/, int /*col*/) const {
        return std::nullopt;
    }
};

// How the rows of a list stand: read whole, not read because its query failed, or cut short
// (GridCut).
enum class ListRead { Whole, QueryFailed, CutShort };

// A plain table, handy for tests and small fixed lists.
class TableSource : public GridSource {
  public:
    TableSource() = default;
    TableSource(std::vector<std::string> columns, std::vector<std::vector<std::string>> rows)
        : columns_(std::move(columns)), rows_(std::move(rows)) {}
    int ColumnCount() const override { return static_cast<int>(columns_.size()); }
    std::string ColumnName(int col) const override { return columns_.at(col); }
    int RowCount() const override { return static_cast<int>(rows_.size()); }
    std::string CellText(int row, int col) const override;

    std::vector<std::string> columns_;
    std::vector<std::vector<std::string>> rows_;
};

// Cell alignment as the grid numbers it.
enum class CellAlign {
    LeftTop = 0,
    LeftCenter = 1,
    LeftBottom = 2,
    CenterTop = 3,
    CenterCenter = 4,
    CenterBottom = 5,
    RightTop = 6,
    RightCenter = 7,
    RightBottom = 8,
    General = 9
};
inline constexpr int flexAlignLeftCenter = 1;
inline constexpr int flexAlignCenterCenter = 4;
inline constexpr int flexAlignRightCenter = 7;

enum class GridSelection { Free = 0, ByRow = 1, ByColumn = 2 };

// Rows and columns count from 0. A bound grid (BindTo + Refresh) gets row 0 with the column names
// and one row per data row below it, column i holding field i. Per-cell colours and boldness act
// on the current cell (Row, Col), as the grid's Cell* properties do.
class FlexGrid : public Control {
  public:
    FlexGrid(Form& owner, std::string name, int index = -1);

    int Rows() const { return rows_; }
    void SetRows(int n);
    int Cols() const { return cols_; }
    void SetCols(int n);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int n);
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int n);

    std::string_view TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, std::string_view text);
    // Text of the current cell.
    std::string_view Text() const { return TextMatrix(row_, col_); }
    void SetText(std::string_view t) { SetTextMatrix(row_, col_, t); }
    // Empties every cell (keeps the size).
    void Clear();
    // Adds a row; the cells are given separated by tabs. At -1 the row goes to the end.
    void AddItem(std::string_view tabSeparated, int at = -1);
    void RemoveItem(int row);

    // Current cell and selection. Setting Row or Col fires RowColChange when it changes.
    int Row() const { return row_; }
    void SetRow(int r);
    int Col() const { return col_; }
    void SetCol(int c);
    int RowSel() const { return rowSel_; }
    void SetRowSel(int r);
    int ColSel() const { return colSel_; }
    void SetColSel(int c);
    // First scrollable row shown at the top; setting it fires Scroll when it changes.
    int TopRow() const { return topRow_; }
    void SetTopRow(int r);
    int LeftCol() const { return leftCol_; }
    void SetLeftCol(int c);
    // The cell under the mouse at the last mouse event.
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }

    // -1 is the default width; 0 hides the column.
    int ColWidth(int col) const;
    void SetColWidth(int col, int twips);
    int RowHeight(int row) const;
    void SetRowHeight(int row, int twips);
    int ColAlignment(int col) const;
    void SetColAlignment(int col, int align);
    int FixedAlignment(int col) const;
    void SetFixedAlignment(int col, int align);

    // Current-cell formatting.
    Color CellBackColor() const;
    void SetCellBackColor(Color c);
    Color CellForeColor() const;
    void SetCellForeColor(Color c);
    bool CellFontBold() const;
    void SetCellFontBold(bool v);
    int CellAlignment() const;
    void SetCellAlignment(int align);
    // Formatting of any cell (0 colour = the grid's own).
    Color CellBackColorAt(int row, int col) const;
    Color CellForeColorAt(int row, int col) const;
    bool CellBoldAt(int row, int col) const;
    int CellAlignmentAt(int row, int col) const;  // -1 = the column's

    // A merged row shows equal neighbouring cells as one.
    bool MergeRow(int row) const;
    void SetMergeRow(int row, bool v);

    bool Redraw() const { return redraw_; }
    void SetRedraw(bool v);
    GridSelection SelectionMode() const { return selectionMode_; }
    void SetSelectionMode(GridSelection m);
    Color BackColorFixed() const { return backColorFixed_; }
    void SetBackColorFixed(Color c);
    Color BackColorBkg() const { return backColorBkg_; }
    void SetBackColorBkg(Color c);
    bool AllowUserResizing() const { return allowResize_; }
    void SetAllowUserResizing(bool v);

    // Number of scrollable rows the grid shows whole: as the window that draws it counts them
    // (SetShownRows), else from the grid's height and its rows' heights.
    int VisibleRows() const;
    // The window tells the scrollable rows it shows whole (0: none told): its rows may be taller
    // than the grid's own (the font) and a horizontal scroll bar may take its bottom.
    void SetShownRows(int rows);

    // Binding to a data source. Refresh fills the grid from the source: columns and names,
    // then the rows; a source without rows leaves the title row alone. Widths set before stay.
    void BindTo(std::shared_ptr<const GridSource> source);
    // Lets go of the source; the grid keeps showing the rows of its last refresh (those still to
    // be read from the query are read as before, when they are drawn or while the program
    // waits, and not at all when the grid goes first, as when its screen closes).
    void Unbind();
    const GridSource* Source() const { return source_.get(); }
    // Refreshes from the source. The rows of a source that reads in pieces are read on the
    // program's idle time (App::AddIdleWork) or when a row is first read.
    void Refresh();

    // How the list's rows stand. A refresh makes them whole; SetQueryFailed marks a list whose
    // query failed (the grid keeps its header row alone). A bound list whose rest cannot be read
    // is cut down to the rows it holds, on the program's idle time: ListCut is raised (a count
    // label says so, ShowListCount) and the grid's screen tells the user why and how many rows
    // the list holds.
    ListRead ListState() const { return listState_; }
    void SetQueryFailed();
    // Reads the rest of a list still being read, so that a cut in it is applied (and told) now
    // rather than on the idle time, and says whether the list stands whole: false for one whose
    // query failed or that was cut short. A figure made from the list's rows asks it first
    // (ListFigure.h).
    bool ReadWhole();
    std::function<void()> ListCut;
    // A bound list counted after its first rows (GridSource::Counted) shows those rows first; on
    // the program's idle time (or before its rows are moved) it takes its whole number of rows
    // and ListCounted is raised (a count label shows the count then, ShowListCount).
    bool Counting() const { return counting_; }
    std::function<void()> ListCounted;
    // A bound list that finds its rows as it reads them (GridSource::Grows) is still counting
    // while it does: it takes the rows found on the program's idle time, a piece at a time, and
    // ListGrew is raised each time (a count label shows the rows so far), then ListCounted.
    bool Growing() const;
    std::function<void()> ListGrew;
    // A list still counting takes all its rows now (the rest of a growing one read), so that
    // Rows() is its whole number of rows.
    void TakeAllRows() { TakeRows(true); }

    // Sets column `col` of every row from `firstRow` on to rewrite(its text), as a loop of
    // SetTextMatrix would; a row whose texts are still to be made from the bound rows gets it
    // when they are made, so a long list is not read whole for it.
    void RewriteColumn(int col, int firstRow,
                       std::function<std::string(const std::string&)> rewrite);

    // The user clicks or double-clicks a cell: MouseRow/MouseCol are set, a scrollable cell
    // becomes current (RowColChange), then Click (and DblClick). Enter on the grid double-clicks
    // the current row.
    bool UserClickCell(int row, int col);
    bool UserDblClickCell(int row, int col);
    // Chooses the current row as a double click on it does (the current cell counts as the cell
    // under the mouse): Enter on the grid, or in the search box above a list. False, and nothing
    // done, when the list has no data row.
    bool ChooseCurrentRow();
    // Goes onto the first data row and shows it; false when the list has none.
    bool GoToFirstRow();

    // The next refresh keeps the current row and the top row where they stand (cut to the new
    // list's length) instead of going back to the first row: a list read again after one of its
    // records was edited stays on that record's place. Refreshes after it start at the top again.
    void KeepRowAtNextRefresh();
    // The next query of the grid's list follows a save (the save's screen asks for it, a moment
    // later too): a failure of it is told as a save that was done and a list that was not read
    // again (RunGridQuery). Taking the mark clears it.
    void MarkQueryAfterSave() { queryAfterSave_ = true; }
    bool TakeQueryAfterSave() { return std::exchange(queryAfterSave_, false); }

    std::function<void()> RowColChange;
    std::function<void()> SelChange;
    std::function<void()> Scroll;
    std::function<void()> EnterCell;
    std::function<void()> LeaveCell;

    // Bumped when cells, sizes or formatting change (not the current cell or the scrolling).
    std::uint64_t ContentRevision() const { return contentRevision_; }

    // The front end reports the cell under the mouse before raising mouse events.
    void SetMouseCell(int row, int col) {
        mouseRow_ = row;
        mouseCol_ = col;
    }

  protected:
    void OnKeyDown(int keyCode, int shift) override;
    // Enter, once KeyPress let it through, chooses the current row as a double click on it does
    // (the current cell counts as the cell under the mouse).
    void TakeTypedChar(int code) override;

  private:
    struct CellStyle {
        Color back = 0xFFFFFFFFu;  // none
        Color fore = 0xFFFFFFFFu;
        bool bold = false;
        int align = -1;
    };
    void TouchContent() {
        ++contentRevision_;
        Touch();
    }
    std::size_t At(int row, int col) const;
    void Resize(int rows, int cols);
    void ReshapeStored(int stored, int cols);
    void ClampCurrent();
    bool queryAfterSave_ = false;
    int rows_ = 2;
    int cols_ = 2;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    // A cell's text: its own, or a view of the rows of a refresh (kept_ holds them).
    class CellText {
      public:
        std::string_view Get() const { return view_ ? std::string_view(view_, len_) : own_; }
        void Own(std::string text) {
            own_ = std::move(text);
            view_ = nullptr;
        }
        void View(std::string_view text) {
            own_.clear();
            view_ = text.data();
            len_ = text.size();
        }

      private:
        std::string own_;
        const char* view_ = nullptr;
        std::size_t len_ = 0;
    };
    // The cells row after row, of the first stored_ rows only: a row below them is empty, with
    // the plain style, until it is written or made from lazy_ (a long list keeps no empty cells).
    // A deque, so that the cells of a long list made row by row stay where they are as it grows,
    // where a vector would move every cell made so far each time it ran out of room.
    mutable std::deque<CellText> cells_;
    // The rows of the last refresh that cells may view, kept until the cells are emptied.
    std::shared_ptr<const GridSource> kept_;
    mutable std::deque<CellStyle> styles_;
    mutable int stored_ = 0;
    void Store(int rows) const;
    CellText& CellRef(int row, int col) const;
    CellStyle& StyleRef(int row, int col);
    const CellStyle& StyleAt(int row, int col) const;
    // Rows whose texts are still to be made from lazy_ (grid row r is its row r - 1): made when
    // first read, and before rows move.
    mutable std::vector<bool> pendingRows_;
    std::shared_ptr<const GridSource> lazy_;
    struct ColumnRewrite {
        int col;
        int firstRow;
        std::function<std::string(const std::string&)> rewrite;
    };
    std::vector<ColumnRewrite> rewrites_;  // applied to the pending rows as they are made
    // The texts of pending rows that rewrites made, by column and row: made once, when read.
    struct RewrittenColumn {
        int col;
        std::vector<std::optional<std::string>> texts;
    };
    mutable std::vector<RewrittenColumn> rewritten_;
    const std::string& RewrittenText(int row, int col) const;
    void DropPending();
    bool counting_ = false;  // the rows of a list still to be counted (Counting())
    // A list still to be counted takes its rows: its whole number (counted now, unless it is),
    // or, growing, the rows it finds in a piece more read, all of them when `whole`.
    void TakeRows(bool whole);
    // Cuts the list down to the rows the cut holds and tells it, unless the grid shows another
    // list since (listGeneration_).
    void ApplyCut(const GridCut& cut, std::uint64_t generation);
    // Applies a cut on the program's idle time, when the grid still stands then.
    void ApplyCutLater(GridCut cut);
    bool Pending(int row) const;
    // Whether a column rewrite applies to the cell (RewriteColumn).
    bool Rewritten(int row, int col) const;
    void FillRow(int row) const;
    // Makes the pending rows above `rows` (all by default), then lets go of the bound rows.
    void FillPending(int rows = std::numeric_limits<int>::max());
    std::vector<int> colWidth_;
    std::vector<int> colAlign_;
    std::vector<int> fixedAlign_;
    std::vector<int> rowHeight_;
    std::vector<bool> mergeRow_;
    int row_ = 1;
    int col_ = 1;
    int rowSel_ = 1;
    int colSel_ = 1;
    int topRow_ = 1;
    int shownRows_ = 0;
    int leftCol_ = 1;
    int mouseRow_ = 0;
    int mouseCol_ = 0;
    bool redraw_ = true;
    struct KeptRow {
        int row;
        int top;
    };
    std::optional<KeptRow> keptRow_;
    GridSelection selectionMode_ = GridSelection::Free;
    Color backColorFixed_ = vbButtonFace;
    Color backColorBkg_ = vbApplicationWorkspace;
    bool allowResize_ = false;
    std::shared_ptr<const GridSource> source_;
    std::uint64_t contentRevision_ = 1;
    ListRead listState_ = ListRead::Whole;
    std::uint64_t listGeneration_ = 0;  // counts the refreshes
    // Alive as long as the grid: work left for the idle time finds the grid gone by it.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

inline constexpr int kGridDefaultColWidth = 960;
inline constexpr int kGridDefaultRowHeight = 240;

}  // namespace kavorin::forms
