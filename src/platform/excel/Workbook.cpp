/*
 * Keeps a workbook in memory as sheets of cells, column widths and column charts, checking each
 * position and sheet name against Excel's limits and throwing ExcelError with the detail added to
 * a fixed message. Cells live in a map keyed by (row, column), so they are visited row by row and
 * each write replaces a whole cell. AutoFitColumns derives widths from those cells by estimating
 * the characters each shows. Sheets are numbered from 1, with names unique regardless of ASCII
 * case.
 */
#include "platform/excel/Workbook.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/AsciiCase.h"

namespace kavorin::excel {

namespace {

// Excel's limits: rows, columns, characters of a sheet name and width of a column in characters.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
constexpr std::size_t kMaxSheetNameLength = 31;
constexpr double kMaxColumnWidth = 255;

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so "İş" is 4 bytes but 2
// characters.
std::size_t CharacterCount(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

[[noreturn]] void Fail(const std::string& what) {
    throw ExcelError(kExcelError, "Uygulama veya nesne tanımlı hata: " + what);
}

void CheckCell(int row, int column) {
    if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns) {
        Fail("hücre (" + std::to_string(row) + ", " + std::to_string(column) + ")");
    }
}

// Characters a number takes in its format, roughly as the sheet shows it.
std::size_t NumberLength(double value, const std::string& format) {
    char buffer[64];
    if (format.empty()) {
        std::snprintf(buffer, sizeof buffer, "%.15g", value);
    } else {
        // Decimals are the '0's right after the first '.', so "#,##0.00" gives 2 and "0" gives
        // none; other format characters are ignored.
        const auto point = format.find('.');
        int decimals = 0;
        if (point != std::string::npos) {
            while (point + 1 + decimals < format.size() && format[point + 1 + decimals] == '0') {
                ++decimals;
            }
        }
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    }
    std::size_t length = std::strlen(buffer);
    // One separator per three whole digits after the first: 1234567.891 under "#,##0.00" prints
    // "1234567.89" (10 characters) and its 7 digits add 2, giving 12.
    if (format.find(',') != std::string::npos) {  // grouping separators
        const double whole = std::floor(std::fabs(value));
        const auto digits = whole < 1 ? 1 : static_cast<std::size_t>(std::log10(whole)) + 1;
        length += (digits - 1) / 3;
    }
    return length;
}

std::size_t ShownLength(const Cell& cell) {
    switch (cell.kind) {
        case Cell::Kind::Text:
            return CharacterCount(cell.text);
        case Cell::Kind::Number:
            return NumberLength(cell.number, cell.format.numberFormat);
        case Cell::Kind::Date:
            // A date is as long as its format text, 10 for "dd.mm.yyyy".
            return cell.format.numberFormat.size();
    }
    return 0;
}

bool ValidSheetName(std::string_view name) {
    if (name.empty() || CharacterCount(name) > kMaxSheetNameLength) return false;
    // Rejects empty names, names over 31 characters, a quote at either end and any of [ ] : * ? /
    // \.
    if (name.front() == '\'' || name.back() == '\'') return false;
    return name.find_first_of("[]:*?/\\") == std::string_view::npos;
}

}  // namespace

Cell& Worksheet::Put(int row, int column) {
    CheckCell(row, column);
    Cell& cell = cells_[{row, column}];
    // The cell is reset so nothing of an earlier write survives; WriteText relies on the fresh
    // kind being Text.
    cell = Cell{};
    return cell;
}

void Worksheet::WriteText(int row, int column, std::string_view text, CellFormat format) {
    Cell& cell = Put(row, column);
    cell.text = text;
    cell.format = std::move(format);
}

void Worksheet::WriteNumber(int row, int column, double value, CellFormat format) {
    Cell& cell = Put(row, column);
    cell.kind = Cell::Kind::Number;
    cell.number = value;
    cell.format = std::move(format);
}

void Worksheet::WriteDate(int row, int column, const regional::Date& date, CellFormat format) {
    if (!date.IsValid()) Fail("geçersiz tarih");
    Cell& cell = Put(row, column);
    cell.kind = Cell::Kind::Date;
    cell.date = date;
    cell.format = std::move(format);
    if (cell.format.numberFormat.empty()) cell.format.numberFormat = kDefaultDateFormat;
}

const Cell* Worksheet::CellAt(int row, int column) const {
    const auto it = cells_.find({row, column});
    return it == cells_.end() ? nullptr : &it->second;
}

void Worksheet::SetColumnWidth(int column, double width) {
    CheckCell(1, column);
    widths_[column] = std::clamp(width, 0.0, kMaxColumnWidth);
}

std::optional<double> Worksheet::ColumnWidth(int column) const {
    const auto it = widths_.find(column);
    if (it == widths_.end()) return std::nullopt;
    return it->second;
}

void Worksheet::AutoFitColumns() {
    std::map<int, double> fitted;
    for (const auto& [position, cell] : cells_) {
        const double bold = cell.format.bold ? 1.1 : 1.0;
        // Shown length, widened by 10% when bold, plus one character: a bold "Toplam" gives 6 ×
        // 1.1 + 1 = 7.6.
        const double width = static_cast<double>(ShownLength(cell)) * bold + 1.0;
        double& current = fitted[position.second];
        current = std::max(current, width);
    }
    // Only columns holding cells are set, overriding any width set before; other widths stay.
    for (const auto& [column, width] : fitted) widths_[column] = std::min(width, kMaxColumnWidth);
}

void Worksheet::AddColumnChart(ColumnChart chart) {
    CheckCell(chart.anchorRow, chart.anchorColumn);
    for (const auto& series : chart.series) {
        for (const Range* range : {&series.categories, &series.values}) {
            CheckCell(range->firstRow, range->firstColumn);
            CheckCell(range->lastRow, range->lastColumn);
        }
    }
    charts_.push_back(std::move(chart));
}

Worksheet& Workbook::AddSheet(std::string_view name) {
    std::string sheetName =
        name.empty() ? "Sayfa" + std::to_string(sheets_.size() + 1) : std::string(name);
    if (!ValidSheetName(sheetName)) Fail("sayfa adı '" + sheetName + "'");
    for (const auto& sheet : sheets_) {
        // Names clash regardless of ASCII case, so "Rapor" and "RAPOR" cannot both exist.
        if (AsciiLower(sheet.Name()) == AsciiLower(sheetName)) {
            Fail("sayfa adı '" + sheetName + "' zaten var");
        }
    }
    sheets_.emplace_back(std::move(sheetName));
    return sheets_.back();
}

Worksheet& Workbook::Sheet(int index) {
    if (index < 1 || index > SheetCount()) Fail("sayfa " + std::to_string(index));
    return sheets_[static_cast<std::size_t>(index - 1)];
}

const Worksheet& Workbook::Sheet(int index) const {
    if (index < 1 || index > SheetCount()) Fail("sayfa " + std::to_string(index));
    return sheets_[static_cast<std::size_t>(index - 1)];
}

void Workbook::SetActiveSheet(int index) {
    // Called only for its range check, so an invalid index throws before active_ changes.
    Sheet(index);
    active_ = index;
}

}  // namespace kavorin::excel
