#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/PlatformError.h"
#include "platform/regional/Regional.h"

namespace kavorin::excel {

// Failure number of a workbook operation (a cell outside the sheet, a file not written).
inline constexpr int kExcelError = 1004;

class ExcelError : public PlatformError {
  public:
    using PlatformError::PlatformError;
};

struct CellFormat {
    bool bold = false;
    std::string numberFormat;  // an Excel number format such as "0.00" or "#,##0.00"

    bool operator==(const CellFormat&) const = default;
};

inline constexpr std::string_view kDefaultDateFormat = "dd.mm.yyyy";

struct Cell {
    enum class Kind { Text, Number, Date };
    Kind kind = Kind::Text;
    std::string text;
    double number = 0;
    regional::Date date;
    CellFormat format;
};

// A block of cells of a sheet; rows and columns count from 1, as in Excel.
struct Range {
    std::string sheet;
    int firstRow = 1;
    int firstColumn = 1;
    int lastRow = 1;
    int lastColumn = 1;
};

struct ChartSeries {
    std::string name;
    Range categories;
    Range values;
};

// A column chart placed with its top left corner on a cell.
struct ColumnChart {
    std::string title;
    std::vector<ChartSeries> series;
    int anchorRow = 1;
    int anchorColumn = 1;
};

// One worksheet. Rows and columns count from 1; a cell outside the sheet throws ExcelError.
class Worksheet {
  public:
    explicit Worksheet(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }

    void WriteText(int row, int column, std::string_view text, CellFormat format = {});
    void WriteNumber(int row, int column, double value, CellFormat format = {});
    // A date value; shown as "dd.mm.yyyy" unless the format names another.
    void WriteDate(int row, int column, const regional::Date& date, CellFormat format = {});
    const Cell* CellAt(int row, int column) const;
    const std::map<std::pair<int, int>, Cell>& Cells() const { return cells_; }

    // Column width in characters.
    void SetColumnWidth(int column, double width);
    std::optional<double> ColumnWidth(int column) const;
    const std::map<int, double>& ColumnWidths() const { return widths_; }
    // Fits every written column to its longest content (by characters, as Excel's auto-fit
    // approximately does).
    void AutoFitColumns();

    void AddColumnChart(ColumnChart chart);
    const std::vector<ColumnChart>& Charts() const { return charts_; }

  private:
    Cell& Put(int row, int column);

    std::string name_;
    std::map<std::pair<int, int>, Cell> cells_;
    std::map<int, double> widths_;
    std::vector<ColumnChart> charts_;
};

// A workbook held in memory until it is saved. Sheets count from 1.
class Workbook {
  public:
    // Adds a sheet; an empty name gives "Sayfa" and the sheet's number.
    Worksheet& AddSheet(std::string_view name = {});
    Worksheet& Sheet(int index);
    const Worksheet& Sheet(int index) const;
    int SheetCount() const { return static_cast<int>(sheets_.size()); }
    void SetActiveSheet(int index);
    int ActiveSheet() const { return active_; }

  private:
    std::deque<Worksheet> sheets_;  // references stay valid as sheets are added
    int active_ = 1;
};

}  // namespace kavorin::excel
