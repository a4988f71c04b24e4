/*
 * Exports a grid from its title row and first visible column, as Excel or as CSV depending on the
 * program's options, with the hourglass shown while it runs.
 */
#include "program/ExportGrid.h"

#include "common/GridExportRun.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "program/ProgramValues.h"
#include "program/Settings.h"

namespace kavorin::program {

void ExportGrid(forms::Form& screen, const forms::FlexGrid& grid) {
    forms::App& app = screen.app();
    const ProgramValues& values = Values(app);
    screen.SetMousePointer(forms::vbHourglass);
    // The CSV separator comes from the same program values as the option.
    if (values.OptionOn(Option::ExcelExport))
        common::GridToExcel(app, grid, 0, 1);
    else
        common::GridToCsv(app, grid, 0, 1, values.csvSeparator);
    screen.SetMousePointer(forms::MousePointer::Default);
}

}  // namespace kavorin::program
