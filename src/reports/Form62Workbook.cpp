// The statistics workbook: the figures on screen on sheet 1, a column chart of the monthly and of
// the yearly figures on sheet 2, written into the reports folder and opened for the user.

#include "common/Dates.h"
#include "common/GridExport.h"
#include "common/GridExportRun.h"
#include "common/Numbers.h"
#include "platform/excel/ExcelService.h"
#include "reports/Form62.h"

namespace kavorin::reports {

namespace {

constexpr std::string_view kFailureTitle = "EXCEL'E YAZDIRMA HATASI";

// A value of a table: a count as a whole number, an average as a number shown "#,##0.00".
void WriteValue(excel::Worksheet& sheet, int row, const Form62::StatRow& value) {
    const double number = common::ReadRegional(value.value).value_or(0);
    sheet.WriteNumber(row, 4, number, {false, value.average ? std::string(kMoneyFormat) : ""});
}

}  // namespace

excel::Workbook Form62::BuildWorkbook() const {
    excel::Workbook book;
    excel::Worksheet& data = book.AddSheet();
    excel::Worksheet& charts = book.AddSheet();
    data.WriteText(1, 2, txtay.Text());
    data.WriteText(14, 2, txtsene.Text());
    for (int r = 0; r < 12; ++r) {
        data.WriteText(r + 2, 1, MonthNames[r]);
        if (figuresRead_) WriteValue(data, r + 2, MonthlyData[r]);
    }
    const int year = static_cast<int>(common::Val(Combo10.Text()));
    for (int k = 0; k < 5; ++k) {
        data.WriteNumber(k + 15, 1, year - 4 + k);
        if (figuresRead_) WriteValue(data, k + 15, YearlyData[k]);
    }
    data.AutoFitColumns();
    const std::string sheet = data.Name();
    charts.AddColumnChart({txtay.Text(), {{"", {sheet, 2, 1, 13, 1}, {sheet, 2, 4, 13, 4}}}, 1, 1});
    charts.AddColumnChart(
        {txtsene.Text(), {{"", {sheet, 15, 1, 19, 1}, {sheet, 15, 4, 19, 4}}}, 18, 1});
    book.SetActiveSheet(2);
    return book;
}

void Form62::Command20_Click() {
    if (!common::TakeExportTurn(app())) return;
    SetMousePointer(forms::vbHourglass);
    auto& excel = app().Service<excel::ExcelService>();
    const std::filesystem::path folder = app().Globals().gReportsDir;
    std::filesystem::path saved;
    try {
        const auto now = common::FromForms(app().Now()).value_or(common::Now());
        const auto name = common::UniqueReportPath(folder, common::ReportFileName(now, ".xlsx"));
        saved = excel.Save(BuildWorkbook(), folder, name.filename().string());
    } catch (const excel::ExcelError& e) {
        SetMousePointer(forms::MousePointer::Default);
        MsgBox(e.what(), forms::vbExclamation, kFailureTitle);
        common::GiveBackExportTurn(app());
        return;
    }
    SetMousePointer(forms::MousePointer::Default);
    common::OpenAndReport(app(), saved, [&excel, saved](shell::OpenAnswer answer) {
        excel.Open(saved, std::move(answer));
    });
}

}  // namespace kavorin::reports
