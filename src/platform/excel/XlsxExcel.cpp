/*
 * Turns an in-memory Workbook into an .xlsx file through libxlsxwriter and opens saved files
 * through the shell. Save checks the folder and builds the file name; WriteXlsx then switches the
 * thread to C number formatting, lets XlsxWriter add every sheet with its widths, cells, charts
 * and active flag, and closes the library workbook, which writes the file. The library's functions
 * are resolved once into XlsxApi and reached through Xlsx(). Library failures become ExcelError;
 * RecordingExcel shares only the file name rules and writes nothing.
 */
#include <locale.h>
#include <xlsxwriter.h>

#include <map>
#include <memory>
#include <system_error>

#include "platform/LazyLibrary.h"
#include "platform/excel/ExcelService.h"
#include "platform/shell/Shell.h"

namespace kavorin::excel {

namespace fs = std::filesystem;

namespace {

// The functions of libxlsxwriter the writer calls, from the library opened the first time a
// workbook is written (LazyLibrary.h).
struct XlsxApi {
    // Each pointer has the type of the library's own declaration, so a changed signature fails to
    // compile instead of being called wrongly.
    decltype(&::chart_add_series) chart_add_series;
    decltype(&::chart_legend_set_position) chart_legend_set_position;
    decltype(&::chart_series_set_categories) chart_series_set_categories;
    decltype(&::chart_series_set_name) chart_series_set_name;
    decltype(&::chart_series_set_values) chart_series_set_values;
    decltype(&::chart_title_set_name) chart_title_set_name;
    decltype(&::format_set_bold) format_set_bold;
    decltype(&::format_set_num_format) format_set_num_format;
    decltype(&::lxw_strerror) lxw_strerror;
    decltype(&::lxw_workbook_free) lxw_workbook_free;
    decltype(&::workbook_add_chart) workbook_add_chart;
    decltype(&::workbook_add_format) workbook_add_format;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet;
    decltype(&::workbook_close) workbook_close;
    decltype(&::workbook_new) workbook_new;
    decltype(&::worksheet_activate) worksheet_activate;
    decltype(&::worksheet_insert_chart) worksheet_insert_chart;
    decltype(&::worksheet_set_column) worksheet_set_column;
    decltype(&::worksheet_write_datetime) worksheet_write_datetime;
    decltype(&::worksheet_write_number) worksheet_write_number;
    decltype(&::worksheet_write_string) worksheet_write_string;
};

const XlsxApi& Xlsx() {
    // A function-local static, built once even with several threads; if building it throws, the
    // next call tries again.
    static const XlsxApi api = [] {
        const platform::LazyLibrary lib(KAVORIN_LIBXLSXWRITER);
        return XlsxApi{
            lib.Function<decltype(::chart_add_series)>("chart_add_series"),
            lib.Function<decltype(::chart_legend_set_position)>("chart_legend_set_position"),
            lib.Function<decltype(::chart_series_set_categories)>("chart_series_set_categories"),
            lib.Function<decltype(::chart_series_set_name)>("chart_series_set_name"),
            lib.Function<decltype(::chart_series_set_values)>("chart_series_set_values"),
            lib.Function<decltype(::chart_title_set_name)>("chart_title_set_name"),
            lib.Function<decltype(::format_set_bold)>("format_set_bold"),
            lib.Function<decltype(::format_set_num_format)>("format_set_num_format"),
            lib.Function<decltype(::lxw_strerror)>("lxw_strerror"),
            lib.Function<decltype(::lxw_workbook_free)>("lxw_workbook_free"),
            lib.Function<decltype(::workbook_add_chart)>("workbook_add_chart"),
            lib.Function<decltype(::workbook_add_format)>("workbook_add_format"),
            lib.Function<decltype(::workbook_add_worksheet)>("workbook_add_worksheet"),
            lib.Function<decltype(::workbook_close)>("workbook_close"),
            lib.Function<decltype(::workbook_new)>("workbook_new"),
            lib.Function<decltype(::worksheet_activate)>("worksheet_activate"),
            lib.Function<decltype(::worksheet_insert_chart)>("worksheet_insert_chart"),
            lib.Function<decltype(::worksheet_set_column)>("worksheet_set_column"),
            lib.Function<decltype(::worksheet_write_datetime)>("worksheet_write_datetime"),
            lib.Function<decltype(::worksheet_write_number)>("worksheet_write_number"),
            lib.Function<decltype(::worksheet_write_string)>("worksheet_write_string")};
    }();
    return api;
}

// The C conventions for numbers on this thread while a workbook is written: the file format
// wants a point in every width, margin and number, and the writer formats them with the C
// library, which follows the locale (a Turkish one would write "12,5").
class ClassicNumbers {
  public:
    ClassicNumbers() {
        // uselocale with a null locale only reports the thread's locale; a copy is taken because
        // newlocale takes over its base on success, needing no further freeing, while on failure
        // the base stays the caller's and is freed at once.
        const locale_t current = duplocale(uselocale(static_cast<locale_t>(nullptr)));
        if (current != static_cast<locale_t>(nullptr)) {
            classic_ = newlocale(LC_NUMERIC_MASK, "C", current);
            if (classic_ == static_cast<locale_t>(nullptr)) freelocale(current);
        }
        // When any step fails the thread keeps its locale and the workbook is written under it.
        if (classic_ != static_cast<locale_t>(nullptr)) previous_ = uselocale(classic_);
    }
    ~ClassicNumbers() {
        if (classic_ == static_cast<locale_t>(nullptr)) return;
        // The previous locale is restored before classic_ is freed, since a locale still in use on
        // the thread must not be freed.
        uselocale(previous_);
        freelocale(classic_);
    }
    ClassicNumbers(const ClassicNumbers&) = delete;
    ClassicNumbers& operator=(const ClassicNumbers&) = delete;

  private:
    locale_t classic_ = static_cast<locale_t>(nullptr);
    locale_t previous_ = static_cast<locale_t>(nullptr);
};

// Deleter of the writer's workbook pointer, run when writing stops by an exception before Close.
struct WorkbookFreer {
    // A workbook that was never closed is freed without writing its file.
    void operator()(lxw_workbook* workbook) const { Xlsx().lxw_workbook_free(workbook); }
};

class XlsxWriter {
  public:
    // workbook_new only prepares the workbook in memory; the file is written by workbook_close in
    // Close.
    explicit XlsxWriter(const fs::path& path) : workbook_(Xlsx().workbook_new(path.c_str())) {
        if (!workbook_) Fail("çalışma kitabı oluşturulamadı: " + path.string());
    }

    void Write(const Workbook& book) {
        // Sheets go to the library in their order from 1, with the active flag on the one
        // Workbook::ActiveSheet names.
        for (int i = 1; i <= book.SheetCount(); ++i)
            WriteSheet(book.Sheet(i), i == book.ActiveSheet());
    }

    void Close() {
        // The pointer is released before workbook_close, which frees the workbook itself, so the
        // deleter never frees it a second time.
        const lxw_error error = Xlsx().workbook_close(workbook_.release());
        if (error != LXW_NO_ERROR) Fail(Xlsx().lxw_strerror(error));
    }

  private:
    [[noreturn]] static void Fail(const std::string& what) {
        throw ExcelError(kExcelError, "Excel dosyası yazılamadı: " + what);
    }

    lxw_format* FormatOf(const CellFormat& format) {
        // Cells with neither bold nor a number format get the library's default format (nullptr).
        if (!format.bold && format.numberFormat.empty()) return nullptr;
        // Formats are cached by (bold, number format), so cells formatted alike share one library
        // format instead of adding one per cell.
        const auto key = std::make_pair(format.bold, format.numberFormat);
        if (const auto it = formats_.find(key); it != formats_.end()) return it->second;
        lxw_format* created = Xlsx().workbook_add_format(workbook_.get());
        if (format.bold) Xlsx().format_set_bold(created);
        if (!format.numberFormat.empty())
            Xlsx().format_set_num_format(created, format.numberFormat.c_str());
        formats_.emplace(key, created);
        return created;
    }

    void WriteSheet(const Worksheet& sheet, bool active) {
        lxw_worksheet* ws = Xlsx().workbook_add_worksheet(workbook_.get(), sheet.Name().c_str());
        if (!ws) Fail("sayfa " + sheet.Name());
        for (const auto& [column, width] : sheet.ColumnWidths()) {
            // The model counts rows and columns from 1, the library from 0: column 3 is written as
            // 2.
            const auto col = static_cast<lxw_col_t>(column - 1);
            Check(Xlsx().worksheet_set_column(ws, col, col, width, nullptr));
        }
        for (const auto& [position, cell] : sheet.Cells()) {
            const auto row = static_cast<lxw_row_t>(position.first - 1);
            const auto col = static_cast<lxw_col_t>(position.second - 1);
            lxw_format* format = FormatOf(cell.format);
            switch (cell.kind) {
                case Cell::Kind::Text:
                    Check(Xlsx().worksheet_write_string(ws, row, col, cell.text.c_str(), format));
                    break;
                case Cell::Kind::Number:
                    Check(Xlsx().worksheet_write_number(ws, row, col, cell.number, format));
                    break;
                case Cell::Kind::Date: {
                    // Only the date is kept; the time of day is written as midnight.
                    lxw_datetime value{cell.date.year, cell.date.month, cell.date.day, 0, 0, 0};
                    Check(Xlsx().worksheet_write_datetime(ws, row, col, &value, format));
                    break;
                }
            }
        }
        for (const auto& chart : sheet.Charts()) InsertChart(ws, chart);
        if (active) Xlsx().worksheet_activate(ws);
    }

    void InsertChart(lxw_worksheet* ws, const ColumnChart& spec) {
        lxw_chart* chart = Xlsx().workbook_add_chart(workbook_.get(), LXW_CHART_COLUMN);
        if (!chart) Fail("grafik");
        if (!spec.title.empty()) Xlsx().chart_title_set_name(chart, spec.title.c_str());
        for (const auto& series : spec.series) {
            // The series is added empty and its ranges set afterwards from the model's sheet name
            // and 0-based corners: categories on rows 2 to 13 of column 1 become rows 1 to 12 of
            // column 0.
            lxw_chart_series* added = Xlsx().chart_add_series(chart, nullptr, nullptr);
            if (!added) Fail("grafik serisi");
            const Range& c = series.categories;
            const Range& v = series.values;
            Xlsx().chart_series_set_categories(added, c.sheet.c_str(), c.firstRow - 1,
                                               c.firstColumn - 1, c.lastRow - 1, c.lastColumn - 1);
            Xlsx().chart_series_set_values(added, v.sheet.c_str(), v.firstRow - 1,
                                           v.firstColumn - 1, v.lastRow - 1, v.lastColumn - 1);
            if (!series.name.empty()) Xlsx().chart_series_set_name(added, series.name.c_str());
        }
        // A lone series needs no legend, so it is hidden below two series.
        if (spec.series.size() < 2) Xlsx().chart_legend_set_position(chart, LXW_CHART_LEGEND_NONE);
        Check(Xlsx().worksheet_insert_chart(ws, static_cast<lxw_row_t>(spec.anchorRow - 1),
                                            static_cast<lxw_col_t>(spec.anchorColumn - 1), chart));
    }

    static void Check(lxw_error error) {
        // Turns any library error other than LXW_NO_ERROR into ExcelError with the library's own
        // message.
        if (error != LXW_NO_ERROR) Fail(Xlsx().lxw_strerror(error));
    }

    // Owns the library workbook until Close releases it; the pointers in formats_ belong to this
    // workbook and are used only while it lives.
    std::unique_ptr<lxw_workbook, WorkbookFreer> workbook_;
    std::map<std::pair<bool, std::string>, lxw_format*> formats_;
};

fs::path TargetPath(const fs::path& folder, std::string_view fileName) {
    const fs::path name{std::string(fileName)};
    // Only a bare file name passes: "Rapor" and "Rapor.xlsx" do, while "", "alt/Rapor" and
    // "../Rapor" throw, as does any name whose final part is not the whole name.
    if (name.empty() || name.has_parent_path() || name.filename() != name) {
        throw ExcelError(kExcelError, "Geçersiz dosya adı: " + std::string(fileName));
    }
    fs::path path = folder / name;
    // ".xlsx" is added only when the name has no extension, so "Rapor" becomes "Rapor.xlsx" and
    // "Rapor.csv" keeps its own.
    if (!path.has_extension()) path += ".xlsx";
    return path;
}

class XlsxExcel : public ExcelService {
  public:
    explicit XlsxExcel(shell::ShellService& shell) : shell_(shell) {}

    fs::path Save(const Workbook& workbook, const fs::path& folder,
                  std::string_view fileName) override {
        // The error_code overload makes a folder that cannot be examined count as missing instead
        // of throwing filesystem_error.
        std::error_code error;
        if (!fs::is_directory(folder, error)) {
            throw ExcelError(kExcelError, "Klasör bulunamadı: " + folder.string());
        }
        const fs::path path = TargetPath(folder, fileName);
        WriteXlsx(workbook, path);
        return path;
    }

    void Open(const fs::path& path, shell::OpenAnswer answer) override {
        // Answering is left to the shell, which is told the file is of kXlsxType.
        shell_.OpenFile(path, shell::kXlsxType, std::move(answer));
    }

  private:
    shell::ShellService& shell_;
};

}  // namespace

void WriteXlsx(const Workbook& workbook, const fs::path& path) {
    // Declared before the writer so it is destroyed after it: C number formatting holds through
    // Close, where the file is written, and through any cleanup of an unclosed workbook.
    const ClassicNumbers classic;
    XlsxWriter writer(path);
    writer.Write(workbook);
    writer.Close();
}

std::unique_ptr<ExcelService> MakeXlsxExcel(shell::ShellService& shell) {
    return std::make_unique<XlsxExcel>(shell);
}

fs::path RecordingExcel::Save(const Workbook& workbook, const fs::path& folder,
                              std::string_view fileName) {
    // Same naming rules as XlsxExcel::Save but no folder check and no file; a copy of the workbook
    // is kept with the path.
    fs::path path = TargetPath(folder, fileName);
    saved_.emplace_back(path, workbook);
    return path;
}

void RecordingExcel::Open(const fs::path& path, shell::OpenAnswer answer) {
    opened_.push_back(path);
    // Answers at once on the caller's thread; an empty result_ means opened.
    answer(result_);
}

}  // namespace kavorin::excel
