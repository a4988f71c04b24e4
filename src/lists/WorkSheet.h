#pragma once
// The on-site work sheet: one line per job of the on-site service list (record number, customer,
// telephones, address, device, complaint, on-site date and time) under a heading line with the
// region, the company line and the technician, as a workbook the user prints or saves.

#include <filesystem>
#include <string_view>

#include "common/Dates.h"
#include "platform/excel/Workbook.h"
#include "platform/forms/FlexGrid.h"

namespace kavorin::lists {

// The sheet of the jobs in the grid's rows 1 to the last (the on-site list's columns), under the
// region and technician as their lists show them and the company line.
excel::Workbook BuildWorkSheet(const forms::FlexGrid& grid, std::string_view region,
                               std::string_view technician, std::string_view companyLine);

// The sheet's file in the reports folder: "DIS SERVIS RAPORU - " with the day, month, year, hour,
// minute and second run together without leading zeros (common::StampedFileName) and ".xlsx"; a
// name already taken gets " (2)", " (3)", ... so that no earlier sheet is overwritten.
std::filesystem::path UniqueWorkSheetPath(const std::filesystem::path& reportsDir,
                                          const common::DateTime& now);

}  // namespace kavorin::lists
