#pragma once
// The export buttons' routines: a list grid to a CSV file or to an Excel workbook, opened for the
// user; what became of the file, or a failure, is shown in one message box. One export runs at a
// time.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/GridExport.h"
#include "platform/PlatformError.h"
#include "platform/excel/ExcelService.h"
#include "platform/forms/App.h"
#include "platform/shell/Shell.h"

namespace kavorin::common {
inline namespace Module7 {

using ExportTable = std::vector<std::vector<std::string>>;

// The workbook of an export: the exported cells of grid row r and column c go to sheet 1, row
// r + 1 and column c (so column 0 fails); numbers and dates are typed cells; the columns are
// fitted. Throws excel::ExcelError.
excel::Workbook BuildExportWorkbook(const ExportTable& rows, int firstRow, int firstCol);

// What an export says once its file is written: where the file went ("DOSYA KAYDEDİLDİ :" and
// the path, information icon), or, when the desktop could not open it, that too with the reason
// (exclamation icon, titled kOpenFailureTitle).
void ReportExportedFile(forms::App& app, const std::filesystem::path& path,
                        const std::optional<Failure>& notOpened);
inline constexpr std::string_view kOpenFailureTitle = "DOSYA AÇMA HATASI";

// The program's one export turn: held from the press of an export button until the export's
// message has been closed and the input that waited meanwhile has been read, so that an Enter
// typed while the desktop is asked about the file, or while its message is open, starts no
// second export. False while another export holds it.
bool TakeExportTurn(forms::App& app);
// Gives the turn back after the input waiting now (on the program's next timer round).
void GiveBackExportTurn(forms::App& app);

// Hands the written file to the desktop (the shell's OpenFile or the Excel service's Open) and,
// once it is known whether it could be opened, says so in one message with where the file went
// (ReportExportedFile); then gives the export turn back.
using FileOpener = std::function<void(shell::OpenAnswer)>;
void OpenAndReport(forms::App& app, const std::filesystem::path& file, const FileOpener& open);

// Takes the export turn (nothing happens without it), writes the CSV report into the reports
// folder, opens it with the shell and says where it went (OpenAndReport). A failure to write
// shows "CSV DOSYA YAZDIRMA HATASI".
void ExportCsv(const ExportTable& rows, std::string_view separator,
               const std::filesystem::path& reportsDir, const DateTime& now,
               shell::ShellService& shell, forms::App& app);

// Takes the export turn (nothing happens without it), saves the workbook as "RAPOR - ....xlsx"
// into the reports folder, opens it and says where it went (OpenAndReport). A failure to write
// shows "EXCEL DOSYA YAZDIRMA HATASI" and opens nothing.
void ExportExcel(const ExportTable& rows, int firstRow, int firstCol,
                 const std::filesystem::path& reportsDir, const DateTime& now,
                 excel::ExcelService& excel, forms::App& app);

// The screens' export: the grid (Rows, Cols, TextMatrix) from firstRow and firstCol, with the
// CSV separator of the settings (Form8.txtayrac); the folder, clock, shell and Excel come from
// the application object.
template <class Grid>
void GridToCsv(forms::App& app, const Grid& grid, int firstRow, int firstCol,
               std::string_view separator) {
    ExportTable rows;
    try {
        rows = ExportRows(grid, firstRow, firstCol);
    } catch (const std::exception& e) {
        forms::MessageRequest box{ExportFailureText(75, e.what()), std::string(kCsvFailureTitle),
                                  forms::MsgButtons::OKOnly, forms::MsgIcon::Exclamation};
        app.GetDialogs().MessageBox(box);
        return;
    }
    const auto now = FromForms(app.Now());
    ExportCsv(rows, separator, app.Globals().gReportsDir, now.value_or(Now()),
              app.Service<shell::ShellService>(), app);
}

template <class Grid>
void GridToExcel(forms::App& app, const Grid& grid, int firstRow, int firstCol) {
    ExportTable rows;
    try {
        rows = ExportRows(grid, firstRow, firstCol);
    } catch (const std::exception& e) {
        forms::MessageRequest box{ExportFailureText(75, e.what()), std::string(kExcelFailureTitle),
                                  forms::MsgButtons::OKOnly, forms::MsgIcon::Exclamation};
        app.GetDialogs().MessageBox(box);
        return;
    }
    const auto now = FromForms(app.Now());
    ExportExcel(rows, firstRow, firstCol, app.Globals().gReportsDir, now.value_or(Now()),
                app.Service<excel::ExcelService>(), app);
}

}  // namespace Module7
}  // namespace kavorin::common
