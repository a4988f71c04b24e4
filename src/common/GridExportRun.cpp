#include "common/GridExportRun.h"

#include "platform/PlatformError.h"
#include "platform/regional/Regional.h"

namespace kavorin::common {
inline namespace Module7 {
namespace {

constexpr int kOtherFailure = 75;

void ShowFailure(forms::Dialogs& dialogs, std::string_view title, int number,
                 std::string_view description) {
    forms::MessageRequest box;
    box.text = ExportFailureText(number, description);
    box.title = std::string(title);
    box.buttons = forms::MsgButtons::OKOnly;
    box.icon = forms::MsgIcon::Exclamation;
    dialogs.MessageBox(box);
}

void WriteSheetCell(excel::Worksheet& sheet, int row, int col, const std::string& text) {
    const SheetValue value = SheetValueOf(text);
    if (const auto* n = std::get_if<double>(&value)) {
        sheet.WriteNumber(row, col, *n);
    } else if (const auto* d = std::get_if<DateTime>(&value)) {
        const regional::Date date{static_cast<int>(d->date.year()),
                                  static_cast<int>(static_cast<unsigned>(d->date.month())),
                                  static_cast<int>(static_cast<unsigned>(d->date.day()))};
        excel::CellFormat format;
        format.numberFormat =
            d->time.count() == 0 ? std::string(excel::kDefaultDateFormat) : "dd.mm.yyyy hh:mm";
        sheet.WriteDate(row, col, date, format);
    } else if (const auto* s = std::get_if<std::string>(&value)) {
        sheet.WriteText(row, col, *s);
    }
}

// Said after the message the user still reads (where the file went), not over it.
void ReportNotOpened(forms::App& app, const std::filesystem::path& path, const Failure& failure) {
    if (app.MessageBoxOpen()) {
        app.After(shell::kOpenerPoll.count(),
                  [&app, path, failure] { ReportNotOpened(app, path, failure); });
        return;
    }
    ReportExportedFile(app, path, failure);
}

}  // namespace

void ReportExportedFile(forms::App& app, const std::filesystem::path& path,
                        const std::optional<Failure>& notOpened) {
    if (notOpened) {
        app.MsgBox("DOSYA KAYDEDİLDİ, ANCAK AÇILAMADI..\n\n" + path.string() +
                       "\n\nAçıklama : " + notOpened->description,
                   forms::vbExclamation, kOpenFailureTitle);
    } else {
        app.MsgBox("DOSYA KAYDEDİLDİ :\n\n" + path.string(), forms::vbInformation);
    }
}

shell::LateFailure ReportLateOpenFailure(forms::App& app, std::filesystem::path path) {
    return [&app, path = std::move(path)](const Failure& failure) {
        ReportNotOpened(app, path, failure);
    };
}

excel::Workbook BuildExportWorkbook(const ExportTable& rows, int firstRow, int firstCol) {
    excel::Workbook book;
    excel::Worksheet& sheet = book.AddSheet();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = 0; j < rows[i].size(); ++j) {
            WriteSheetCell(sheet, firstRow + static_cast<int>(i) + 1,
                           firstCol + static_cast<int>(j), rows[i][j]);
        }
    }
    sheet.AutoFitColumns();
    return book;
}

void ExportCsv(const ExportTable& rows, std::string_view separator,
               const std::filesystem::path& reportsDir, const DateTime& now,
               shell::ShellService& shell, forms::App& app) {
    forms::Dialogs& dialogs = app.GetDialogs();
    std::filesystem::path path;
    try {
        path = WriteCsvReport(rows, reportsDir, separator, now);
    } catch (const ExportError& e) {
        ShowFailure(dialogs, kCsvFailureTitle, e.Number(), e.what());
        return;
    } catch (const std::exception& e) {
        ShowFailure(dialogs, kCsvFailureTitle, kOtherFailure, e.what());
        return;
    }
    ReportExportedFile(app, path, shell.Open(path.string(), ReportLateOpenFailure(app, path)));
}

void ExportExcel(const ExportTable& rows, int firstRow, int firstCol,
                 const std::filesystem::path& reportsDir, const DateTime& now,
                 excel::ExcelService& excel, forms::App& app) {
    forms::Dialogs& dialogs = app.GetDialogs();
    try {
        const excel::Workbook book = BuildExportWorkbook(rows, firstRow, firstCol);
        const auto name = UniqueReportPath(reportsDir, ReportFileName(now, ".xlsx")).filename();
        const auto saved = excel.Save(book, reportsDir, name.string());
        ReportExportedFile(app, saved, excel.Open(saved, ReportLateOpenFailure(app, saved)));
    } catch (const PlatformError& e) {
        ShowFailure(dialogs, kExcelFailureTitle, e.Number(), e.Description());
    } catch (const std::exception& e) {
        ShowFailure(dialogs, kExcelFailureTitle, kOtherFailure, e.what());
    }
}

}  // namespace Module7
}  // namespace kavorin::common
