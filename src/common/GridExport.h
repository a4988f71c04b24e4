#pragma once
// Grid export: the cell rules shared by the Excel and CSV exports, CSV lines and file names.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/Dates.h"

namespace kavorin::common {
inline namespace Module7 {

inline constexpr std::string_view kExcelFailureTitle = "EXCEL DOSYA YAZDIRMA HATASI";
inline constexpr std::string_view kCsvFailureTitle = "CSV DOSYA YAZDIRMA HATASI";

// The exported text of a cell under the given column title: telephone columns ("GSM", "FAKS",
// "TELEFON") are grouped (the title cell itself excepted); a number text longer than 10
// characters gets a leading "'" so that it stays text.
std::string ExportCellText(std::string_view header, std::string_view text);

// One CSV field: a cell holding the separator, a double quote or a line break is quoted with its
// double quotes doubled; every other cell is written as it stands.
std::string CsvField(std::string_view cell, std::string_view separator);
// The cells joined by the separator, ended by CR LF.
std::string CsvLine(const std::vector<std::string>& cells, std::string_view separator);

// A report file's name: `head`, then the day, month, year, hour, minute and second run together
// without separators or leading zeros, then the extension ("RAPOR - 532024973.csv").
std::string StampedFileName(std::string_view head, const DateTime& when,
                            std::string_view extension);
// "RAPOR - " with the moment as StampedFileName writes it, ".csv".
std::string CsvFileName(const DateTime& when);
// The same name with another extension (".xlsx").
std::string ReportFileName(const DateTime& when, std::string_view extension);
// The path of `name` in `folder`; when a file of that name exists, " (2)", " (3)", ... is put
// before the extension so that no earlier report is overwritten.
std::filesystem::path UniqueReportPath(const std::filesystem::path& folder, std::string_view name);

// A cell value as a worksheet takes it: an empty cell, a number, a date or a text. A text that
// begins with "'" is text without the apostrophe.
using SheetValue = std::variant<std::monostate, double, DateTime, std::string>;
SheetValue SheetValueOf(std::string_view exportedText);

// "Hata No  :" with the number (a blank before it when not negative), an empty line, then
// "Açıklama : " with the description.
std::string ExportFailureText(long long number, std::string_view description);

// A failure of an export, with its number and description.
class ExportError : public std::runtime_error {
  public:
    ExportError(int number, const std::string& description)
        : std::runtime_error(description), number_(number) {}
    int Number() const { return number_; }

  private:
    int number_;
};

// The exported texts of a grid's rows from firstRow and columns from firstCol to the last, after
// the cell rules (the column titles are the cells of row 0).
// Grid: Rows(), Cols() and TextMatrix(row, col), as the list grid has them.
template <class Grid>
std::vector<std::vector<std::string>> ExportRows(const Grid& grid, int firstRow, int firstCol) {
    std::vector<std::vector<std::string>> rows;
    for (int r = firstRow; r < grid.Rows(); ++r) {
        std::vector<std::string> cells;
        for (int c = firstCol; c < grid.Cols(); ++c)
            cells.push_back(ExportCellText(grid.TextMatrix(0, c), grid.TextMatrix(r, c)));
        rows.push_back(std::move(cells));
    }
    return rows;
}

// Writes the rows as a UTF-8 CSV file named for `now` (CsvFileName, made unique) in the folder
// and returns its path. The lines written before a failure stay in the file. Throws ExportError.
std::filesystem::path WriteCsvReport(const std::vector<std::vector<std::string>>& rows,
                                     const std::filesystem::path& folder,
                                     std::string_view separator, const DateTime& now);

}  // namespace Module7
}  // namespace kavorin::common
