/*
 * Tests the workbook model and the xlsx writer. A shared builder makes a two-sheet book: a table
 * on the first sheet and a chart on the second. The model tests check column widths, default sheet
 * names and refused writes. The file tests save through MakeXlsxExcel, open the result through a
 * recording shell, and read package members back with unzip to look for the expected XML
 * fragments. The last test writes under the tr_TR.UTF-8 locale and has openpyxl load the file, so
 * a comma written as the decimal mark would show.
 */
#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cstdio>
#include <memory>

#include "platform/excel/ExcelService.h"
#include "platform/shell/Shell.h"

namespace kavorin::excel {
namespace {

namespace fs = std::filesystem;

// One member of the saved zip package, read with unzip.
std::string ReadMember(const fs::path& file, const std::string& member) {
    // unzip -p writes the member to standard output, so the pipe carries its bytes. A missing
    // member or file yields empty text, which makes the callers' find checks fail.
    const std::string command = "unzip -p '" + file.string() + "' '" + member + "'";
    // pclose is the deleter, so the child is reaped when the pointer leaves scope. A failed popen
    // gives a null pointer, and the loop below then reads nothing.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string text;
    std::array<char, 4096> buffer{};
    while (pipe && std::fgets(buffer.data(), buffer.size(), pipe.get())) text += buffer.data();
    return text;
}

// Runs the action and returns the number carried by an ExcelError, or 0 when nothing is thrown.
// Any other exception passes through to the test.
int ErrorNumber(const std::function<void()>& action) {
    try {
        action();
    } catch (const ExcelError& error) {
        return error.Number();
    }
    return 0;
}

// A small statistics workbook: a table on the first sheet and a chart over it on the second.
Workbook MonthlyBook() {
    Workbook book;
    // The data sheet is sheet 1. The chart sheet is left unnamed and gets the default name checked
    // as Sayfa2 in the first test.
    Worksheet& data = book.AddSheet("Veri");
    Worksheet& chart = book.AddSheet();
    // Headers are bold with no number format. Column 2's header is the longest content in that
    // column, so it sets the column's width.
    data.WriteText(1, 1, "AYLAR", {true, ""});
    data.WriteText(1, 2, "GELEN CİHAZ SAYISI", {true, ""});
    data.WriteText(1, 3, "TARİH", {true, ""});
    const std::array<const char*, 3> months = {"Ocak", "Şubat", "Mart"};
    for (int i = 0; i < 3; ++i) {
        data.WriteText(i + 2, 1, months[static_cast<std::size_t>(i)]);
        // The values are 1234.5, 2469 and 3703.5. The last one, shown as 3,703.50, is the longest
        // number but is still shorter than the header.
        data.WriteNumber(i + 2, 2, 1234.5 * (i + 1), {false, "#,##0.00"});
        // The dates fall on the 5th of January, February and March 2024, and each shows as 10
        // characters.
        data.WriteDate(i + 2, 3, regional::Date{2024, i + 1, 5});
    }
    data.AutoFitColumns();
    // The series takes its categories from rows 2 to 4 of column 1 and its values from rows 2 to 4
    // of column 2. The chart writes these as Veri!$A$2:$A$4 and Veri!$B$2:$B$4.
    chart.AddColumnChart(
        {"2024 YILI", {{"Cihaz", {"Veri", 2, 1, 4, 1}, {"Veri", 2, 2, 4, 2}}}, 2, 2});
    // Sheet numbers here start at 1, and the saved workbook.xml records this choice as
    // activeTab="1".
    book.SetActiveSheet(2);
    return book;
}

TEST(Worksheet, AutoFitFollowsTheLongestShownContent) {
    const Workbook book = MonthlyBook();
    const Worksheet& data = book.Sheet(1);
    EXPECT_EQ(data.Name(), "Veri");
    EXPECT_EQ(book.Sheet(2).Name(), "Sayfa2");
    // "GELEN CİHAZ SAYISI": 18 characters in bold; "3,703.50": 8; a date: 10.
    EXPECT_NEAR(*data.ColumnWidth(2), 18 * 1.1 + 1, 1e-9);
    // Column 3 holds only unstyled dates, so its width is the 10 shown characters plus 1. Column 4
    // has no content and therefore no width.
    EXPECT_NEAR(*data.ColumnWidth(3), 11, 1e-9);
    EXPECT_FALSE(data.ColumnWidth(4));
    ASSERT_NE(data.CellAt(3, 1), nullptr);
    EXPECT_EQ(data.CellAt(3, 1)->text, "Şubat");
}

TEST(Worksheet, CellsOutsideTheSheetAndBadSheetNamesFail) {
    Workbook book;
    Worksheet& sheet = book.AddSheet();
    // Rows and columns start at 1, and column 16385 lies past the last column of a worksheet. 29
    // February 2023 is not a date because 2023 is not a leap year.
    EXPECT_EQ(ErrorNumber([&] { sheet.WriteText(1, 0, "x"); }), kExcelError);
    EXPECT_EQ(ErrorNumber([&] { sheet.WriteNumber(0, 1, 1); }), kExcelError);
    EXPECT_EQ(ErrorNumber([&] { sheet.WriteText(1, 16385, "x"); }), kExcelError);
    EXPECT_EQ(ErrorNumber([&] { sheet.WriteDate(1, 1, {2023, 2, 29}); }), kExcelError);
    // SAYFA1 clashes with the existing default name Sayfa1, so sheet names are compared without
    // case. The slash is refused in a name, and Sheet(2) is out of range while there is only one
    // sheet.
    EXPECT_EQ(ErrorNumber([&] { book.AddSheet("SAYFA1"); }), kExcelError);
    EXPECT_EQ(ErrorNumber([&] { book.AddSheet("a/b"); }), kExcelError);
    EXPECT_EQ(ErrorNumber([&] { book.Sheet(2); }), kExcelError);
    // None of the refused writes may leave a cell behind.
    EXPECT_TRUE(sheet.Cells().empty());
}

TEST(XlsxExcel, SavesCellsFormatsAndAChartAndOpensTheFileThroughTheShell) {
    const fs::path folder = fs::temp_directory_path() / "kavorin-excel-test" / "Raporlar";
    // The folder is cleared first, so a file left by an earlier run cannot satisfy the exists
    // check.
    fs::remove_all(folder);
    fs::create_directories(folder);
    shell::RecordingShell shell;
    const auto excel = MakeXlsxExcel(shell);

    const fs::path file = excel->Save(MonthlyBook(), folder, "RAPOR - 14112024164530");
    EXPECT_EQ(file, folder / "RAPOR - 14112024164530.xlsx");
    ASSERT_TRUE(fs::exists(file));
    int answers = 0;
    // The callback must run exactly once and with no failure, and the shell must have been asked
    // to open only the saved path.
    excel->Open(file, [&](const std::optional<Failure>& notOpened) {
        ++answers;
        EXPECT_EQ(notOpened, std::nullopt);
    });
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(shell.Opened(), (std::vector<std::string>{file.string()}));

    const std::string strings = ReadMember(file, "xl/sharedStrings.xml");
    for (const char* text : {"AYLAR", "GELEN CİHAZ SAYISI", "Şubat"}) {
        EXPECT_NE(strings.find(text), std::string::npos) << text;
    }
    const std::string sheet = ReadMember(file, "xl/worksheets/sheet1.xml");
    EXPECT_NE(sheet.find("<c r=\"A1\" s=\""), std::string::npos);  // bold header
    EXPECT_NE(sheet.find("t=\"s\""), std::string::npos);
    EXPECT_NE(sheet.find("<v>3703.5</v>"), std::string::npos);
    EXPECT_NE(sheet.find("<v>45356</v>"), std::string::npos);  // 5 March 2024 as a date value
    // The << prints the whole sheet XML when this column entry is not found.
    EXPECT_NE(sheet.find("<col min=\"2\" max=\"2\" width=\"21."), std::string::npos) << sheet;
    const std::string styles = ReadMember(file, "xl/styles.xml");
    EXPECT_NE(styles.find("formatCode=\"#,##0.00\""), std::string::npos);
    EXPECT_NE(styles.find("formatCode=\"dd.mm.yyyy\""), std::string::npos);
    EXPECT_NE(styles.find("<b/>"), std::string::npos);

    const std::string chart = ReadMember(file, "xl/charts/chart1.xml");
    EXPECT_NE(chart.find("<c:barDir val=\"col\"/>"), std::string::npos);
    EXPECT_NE(chart.find("2024 YILI"), std::string::npos);
    EXPECT_NE(chart.find("Veri!$A$2:$A$4"), std::string::npos) << chart;
    EXPECT_NE(chart.find("Veri!$B$2:$B$4"), std::string::npos);
    EXPECT_NE(ReadMember(file, "xl/workbook.xml").find("activeTab=\"1\""), std::string::npos);

    // A folder that does not exist makes Save fail rather than be created.
    EXPECT_EQ(ErrorNumber([&] { excel->Save(MonthlyBook(), folder / "yok", "a"); }), kExcelError);
    // The file stays in the given folder.
    EXPECT_EQ(ErrorNumber([&] { excel->Save(MonthlyBook(), folder, "../a"); }), kExcelError);
    // Nothing may appear one level up, where the dotted name would have led.
    EXPECT_FALSE(fs::exists(folder.parent_path() / "a.xlsx"));
    // Removing the parent clears the test's folder along with any stray output next to it.
    fs::remove_all(folder.parent_path());
}

// The process runs with the workshop's Turkish locale, whose numbers take a decimal comma: the
// workbook is written with points all the same, so that a spreadsheet program reads it. Read
// back by openpyxl (Debian's, as the set-up installs it), a reader that refuses a damaged
// file.
TEST(XlsxExcel, AWorkbookWrittenUnderTheTurkishLocaleReadsBack) {
    // Passing a null name only queries the locale. The name is copied because the next setlocale
    // call may overwrite the returned buffer.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string restore = previous ? previous : "C";
    ASSERT_NE(std::setlocale(LC_ALL, "tr_TR.UTF-8"), nullptr)
        << "the set-up generates the tr_TR.UTF-8 locale";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 12.5);
    EXPECT_STREQ(probe, "12,5");  // the locale in force writes a comma

    const fs::path file = fs::temp_directory_path() / "kavorin-excel-tr.xlsx";
    fs::remove(file);
    Workbook book = MonthlyBook();
    // A comma form of 12.5 in B5 would betray a writer that follows the locale. Column D gets an
    // explicit fractional width so that a width is read back too.
    book.Sheet(1).WriteNumber(5, 2, 12.5);
    book.Sheet(1).SetColumnWidth(4, 9.71);
    WriteXlsx(book, file);
    // The locale is restored right after writing, so the reading steps and later tests run in the
    // earlier locale.
    std::setlocale(LC_ALL, restore.c_str());
    EXPECT_EQ(ReadMember(file, "xl/worksheets/sheet1.xml").find(",5</v>"), std::string::npos);

    const std::string script =
        "import openpyxl, sys\n"
        "ws = openpyxl.load_workbook(sys.argv[1])['Veri']\n"
        "print(repr(ws['B5'].value), repr(ws['B4'].value), ws['C2'].value.date(),\n"
        "      round(ws.column_dimensions['D'].width, 2), ws.page_margins.left)\n";
    const std::string command =
        "/usr/bin/python3 -c \"" + script + "\" '" + file.string() + "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string out;
    std::array<char, 512> buffer{};
    while (pipe && std::fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
    // The line holds B5, B4 (3 × 1234.5), C2's date, column D's width and the left page margin, as
    // the writer stored them.
    EXPECT_EQ(out, "12.5 3703.5 2024-01-05 10.43 0.7\n");
    fs::remove(file);
}

}  // namespace
}  // namespace kavorin::excel
