/*
 * Builds the on-site service report as a workbook from the on-site list's grid, and picks a file
 * name for it that no earlier report holds. Row 1 holds the region, the company line and the
 * technician, and row 2 holds the fixed headings with their column widths. Each grid row from 1 on
 * becomes one sheet row from row 3, with its seven cells drawn from the grid columns named in
 * Column.
 */
#include "lists/WorkSheet.h"

#include <string>

#include "common/GridExport.h"
#include "common/Text.h"

namespace kavorin::lists {

namespace {

// The grid's columns that the sheet reads.
enum Column {
    // Grid column indexes; the gaps are grid columns the sheet leaves out.
    kRecordNo = 1,
    kCustomer = 3,
    kAddress = 4,
    kHomePhone = 5,
    kMobilePhone = 6,
    kWorkPhone = 7,
    kBrand = 9,
    kModel = 10,
    kDate = 12,
    kTime = 13,
    kComplaint = 14,
};

// The heading of the job columns on row 2 and the widths of the sheet's columns (characters):
// the part of the sheet that stays the same from sheet to sheet.
struct SheetColumn {
    std::string_view heading;
    double width;
};
constexpr SheetColumn kSheetColumns[] = {
    {"KAYIT NO", 10},      {"MÜŞTERİ ADI", 28},      {"TELEFONLAR", 30},   {"ADRESİ", 45},
    {"MARKA - MODEL", 24}, {"ŞİKAYETİ - ARIZA", 40}, {"TARİH - SAAT", 18},
};

}  // namespace

excel::Workbook BuildWorkSheet(const forms::FlexGrid& grid, std::string_view region,
                               std::string_view technician, std::string_view companyLine) {
    excel::Workbook book;
    excel::Worksheet& sheet = book.AddSheet();
    // Sheet columns count from 1 here, in kSheetColumns order, and the data rows below must follow
    // that order.
    int column = 1;
    for (const SheetColumn& c : kSheetColumns) {
        sheet.SetColumnWidth(column, c.width);
        sheet.WriteText(2, column++, c.heading, {.bold = true});
    }
    sheet.WriteText(1, 1,
                    region != "HEPSİ" ? std::string(region) : "BÖLGE : " + std::string(region),
                    {.bold = true});
    sheet.WriteText(1, 3, std::string(companyLine) + " - DIŞ SERVİS RAPORU", {.bold = true});
    sheet.WriteText(
        1, 7,
        technician != "HEPSİ" ? std::string(technician) : "TEKNİSYEN : " + std::string(technician),
        {.bold = true});
    // A column at or past the grid's column count reads as empty, so a narrower grid leaves blank
    // cells instead of reading outside the grid.
    const auto cell = [&grid](int row, int col) -> std::string {
        return col < grid.Cols() ? std::string(grid.TextMatrix(row, col)) : std::string();
    };
    // Grid row 0 is skipped, and grid row n lands on sheet row n + 2, below the two heading rows:
    // grid row 1 goes to sheet row 3.
    for (int n = 1; n < grid.Rows(); ++n) {
        const int row = n + 2;
        sheet.WriteText(row, 1, cell(n, kRecordNo));
        sheet.WriteText(row, 2, cell(n, kCustomer));
        // The three phones are formatted one by one and joined by single spaces, and both spaces
        // are written whatever the phones hold.
        sheet.WriteText(row, 3,
                        common::FormatPhone(cell(n, kHomePhone)) + " " +
                            common::FormatPhone(cell(n, kMobilePhone)) + " " +
                            common::FormatPhone(cell(n, kWorkPhone)));
        sheet.WriteText(row, 4, cell(n, kAddress));
        sheet.WriteText(row, 5, cell(n, kBrand) + " " + cell(n, kModel));
        sheet.WriteText(row, 6, cell(n, kComplaint));
        sheet.WriteText(row, 7, cell(n, kDate) + " " + cell(n, kTime));
    }
    return book;
}

std::filesystem::path UniqueWorkSheetPath(const std::filesystem::path& reportsDir,
                                          const common::DateTime& now) {
    return common::UniqueReportPath(reportsDir,
                                    common::StampedFileName("DIS SERVIS RAPORU - ", now, ".xlsx"));
}

}  // namespace kavorin::lists
