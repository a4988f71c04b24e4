#pragma once
// Grid export: the cell rules shared by the Excel and CSV exports, CSV lines and file names.

#include <filesystem>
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

// "RAPOR - " with day, month, year, hour, minute and second without leading zeros, ".csv".
std::string CsvFileName(const DateTime& when);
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

}  // namespace Module7
}  // namespace kavorin::common
