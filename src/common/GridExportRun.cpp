/*
 * Runs the grid exports from the screens. ExportCsv and ExportExcel take the application's export
 * turn, write the file, and then let an opener try to open it and report the result. A caught
 * failure while writing shows its number and description through FailExport. The turn is given
 * back either by FailExport or by the opener's callback in OpenAndReport. Until then, a second
 * export returns at once.
 */
#include "common/GridExportRun.h"

#include "platform/PlatformError.h"
#include "platform/regional/Regional.h"

namespace kavorin::common {
inline namespace Module7 {
namespace {

constexpr int kOtherFailure = 75;

// The export failed: it says why and gives the turn back.
void FailExport(forms::App& app, std::string_view title, int number, std::string_view description) {
    forms::MessageRequest box;
    box.text = ExportFailureText(number, description);
    box.title = std::string(title);
    box.buttons = forms::MsgButtons::OKOnly;
    box.icon = forms::MsgIcon::Exclamation;
    app.GetDialogs().MessageBox(box);
    GiveBackExportTurn(app);
}

void WriteSheetCell(excel::Worksheet& sheet, int row, int col, const std::string& text) {
    const SheetValue value = SheetValueOf(text);
    // An empty value (monostate) matches no branch, so nothing is written to the cell.
    if (const auto* n = std::get_if<double>(&value)) {
        sheet.WriteNumber(row, col, *n);
    } else if (const auto* d = std::get_if<DateTime>(&value)) {
        const regional::Date date{static_cast<int>(d->date.year()),
                                  static_cast<int>(static_cast<unsigned>(d->date.month())),
                                  static_cast<int>(static_cast<unsigned>(d->date.day()))};
        excel::CellFormat format;
        // A date with no time of day gets the default date format; any other time also shows hours
        // and minutes.
        format.numberFormat =
            d->time.count() == 0 ? std::string(excel::kDefaultDateFormat) : "dd.mm.yyyy hh:mm";
        sheet.WriteDate(row, col, date, format);
    } else if (const auto* s = std::get_if<std::string>(&value)) {
        sheet.WriteText(row, col, *s);
    }
}

// Whether an export holds the turn; kept with the application.
struct ExportTurn {
    bool held = false;
};

ExportTurn& TurnOf(forms::App& app) {
    // The flag is created on first use and then kept by the application, so every later call finds
    // the same one.
    if (ExportTurn* turn = app.FindService<ExportTurn>()) return *turn;
    app.SetService(std::make_unique<ExportTurn>());
    return app.Service<ExportTurn>();
}

}  // namespace

bool TakeExportTurn(forms::App& app) {
    ExportTurn& turn = TurnOf(app);
    // A held turn refuses the request with false.
    if (turn.held) return false;
    turn.held = true;
    return true;
}

void GiveBackExportTurn(forms::App& app) {
    // The flag is cleared in a callback passed to app.After with a delay of 0, not at once; app is
    // captured by reference and must outlive that callback.
    app.After(0, [&app] { TurnOf(app).held = false; });
}

void OpenAndReport(forms::App& app, const std::filesystem::path& file, const FileOpener& open) {
    // The turn stays held until the opener answers, and it is given back after the report is
    // shown.
    open([&app, file](const std::optional<Failure>& notOpened) {
        ReportExportedFile(app, file, notOpened);
        GiveBackExportTurn(app);
    });
}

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

excel::Workbook BuildExportWorkbook(const ExportTable& rows, int firstRow, int firstCol) {
    excel::Workbook book;
    excel::Worksheet& sheet = book.AddSheet();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = 0; j < rows[i].size(); ++j) {
            // Table row i goes to sheet row firstRow + i + 1, so with firstRow 0 the first table
            // row lands in sheet row 1.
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
    // A request made while another export holds the turn returns without any message.
    if (!TakeExportTurn(app)) return;
    std::filesystem::path path;
    try {
        path = WriteCsvReport(rows, reportsDir, separator, now);
    } catch (const ExportError& e) {
        FailExport(app, kCsvFailureTitle, e.Number(), e.what());
        return;
    } catch (const std::exception& e) {
        FailExport(app, kCsvFailureTitle, kOtherFailure, e.what());
        return;
    }
    OpenAndReport(app, path, [&shell, path](shell::OpenAnswer answer) {
        shell.OpenFile(path, shell::kCsvType, std::move(answer));
    });
}

void ExportExcel(const ExportTable& rows, int firstRow, int firstCol,
                 const std::filesystem::path& reportsDir, const DateTime& now,
                 excel::ExcelService& excel, forms::App& app) {
    if (!TakeExportTurn(app)) return;
    std::filesystem::path saved;
    try {
        const excel::Workbook book = BuildExportWorkbook(rows, firstRow, firstCol);
        // The unique name is worked out against reportsDir, but only the file name goes to
        // excel.Save, which returns the path it saved to.
        const auto name = UniqueReportPath(reportsDir, ReportFileName(now, ".xlsx")).filename();
        saved = excel.Save(book, reportsDir, name.string());
    } catch (const PlatformError& e) {
        FailExport(app, kExcelFailureTitle, e.Number(), e.Description());
        return;
    } catch (const std::exception& e) {
        FailExport(app, kExcelFailureTitle, kOtherFailure, e.what());
        return;
    }
    OpenAndReport(app, saved, [&excel, saved](shell::OpenAnswer answer) {
        excel.Open(saved, std::move(answer));
    });
}

}  // namespace Module7
}  // namespace kavorin::common
