/*
 * Checks the rules behind grid exports without a screen. It covers how a cell's text changes under
 * its column title, how CSV fields are quoted, and how report names are formed and kept unique. It
 * also checks which cell texts become numbers or dates in a sheet and how a failure is worded.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "common/GridExport.h"

namespace kavorin::common {
namespace {

using namespace std::chrono;

TEST(GridExportRules, CellRules) {
    // The titles GSM, FAKS and TELEFON group phone digits, ten into 0 xxx xxx xx xx and seven into
    // xxx xx xx; GSM NO and gsm leave the text alone. Under any title, twelve digits or
    // 1.234.567,89 get a leading apostrophe to stay text, while ten digits and letters pass
    // unchanged.
    const struct {
        const char* header;
        const char* text;
        const char* exported;
    } cases[] = {
        {"GSM", "5321234567", "0 532 123 45 67"},
        {"GSM", "GSM", "GSM"},  // the title cell itself
        {"FAKS", "2125551234", "0 212 555 12 34"},
        {"TELEFON", "1234567", "123 45 67"},
        {"TELEFON", "123456789012", "'123456789012"},  // not grouped, long: stays text
        {"GSM NO", "5321234567", "5321234567"},
        {"gsm", "5321234567", "5321234567"},
        {"ADI", "123456789012", "'123456789012"},
        {"ADI", "1234567890", "1234567890"},
        {"ADI", "1.234.567,89", "'1.234.567,89"},
        {"ADI", "ABCDEFGHIJKL", "ABCDEFGHIJKL"},
        {"ADI", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExportCellText(c.header, c.text), c.exported) << c.header << " / " << c.text;
}

TEST(GridExportRules, CsvLinesQuoteOnlyWhatWouldBreakTheColumns) {
    // A field is quoted only when it holds the separator, a quote or a line break, and inner
    // quotes are doubled. An empty separator joins the fields, and a line ends in CRLF, even an
    // empty one.
    EXPECT_EQ(CsvLine({"A", "B", "C"}, ";"), "A;B;C\r\n");
    EXPECT_EQ(CsvLine({"A;B", "C"}, ";"), "\"A;B\";C\r\n");
    EXPECT_EQ(CsvLine({"5\" ekran", "x"}, ";"), "\"5\"\" ekran\";x\r\n");
    EXPECT_EQ(CsvLine({"a\r\nb", "c\nd"}, ";"), "\"a\r\nb\";\"c\nd\"\r\n");
    EXPECT_EQ(CsvLine({"A,B", "'123456789012"}, ";"), "A,B;'123456789012\r\n");
    EXPECT_EQ(CsvLine({"A", "B"}, "||"), "A||B\r\n");
    EXPECT_EQ(CsvLine({"A||B", "C"}, "||"), "\"A||B\"||C\r\n");
    EXPECT_EQ(CsvLine({"A", "B"}, ""), "AB\r\n");
    EXPECT_EQ(CsvLine({}, ";"), "\r\n");
    EXPECT_EQ(CsvLine({"ŞÇ", ""}, ";"), "ŞÇ;\r\n");
}

TEST(GridExportRules, CsvFileNames) {
    // Day, month, year, hour, minute and second are written without padding, so 1 November and 11
    // January at midnight both give 1112024000.
    EXPECT_EQ(CsvFileName({2024y / March / 5d, 9h + 7min + 3s}), "RAPOR - 532024973.csv");
    EXPECT_EQ(CsvFileName({2024y / November / 14d, 16h + 45min + 30s}),
              "RAPOR - 14112024164530.csv");
    EXPECT_EQ(CsvFileName({2024y / November / 1d, 0h}), "RAPOR - 1112024000.csv");
    EXPECT_EQ(CsvFileName({2024y / January / 11d, 0h}), "RAPOR - 1112024000.csv");
}

TEST(GridExportRules, AnExistingReportIsNotOverwritten) {
    // The plain name is used while it is free; once a file takes it, (2) and then (3) are tried
    // before the extension.
    const auto dir =
        std::filesystem::temp_directory_path() / ("kv_unique_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string name = "RAPOR - 1112024000.csv";
    EXPECT_EQ(UniqueReportPath(dir, name), dir / name);
    std::ofstream(dir / name) << "x";
    EXPECT_EQ(UniqueReportPath(dir, name), dir / "RAPOR - 1112024000 (2).csv");
    std::ofstream(dir / "RAPOR - 1112024000 (2).csv") << "x";
    EXPECT_EQ(UniqueReportPath(dir, name), dir / "RAPOR - 1112024000 (3).csv");
    std::filesystem::remove_all(dir);
}

TEST(GridExportRules, SheetValues) {
    // Comma is the decimal mark and dot the thousands mark, so 1.234,50 is 1234.5. A leading
    // apostrophe is stripped and forces text, and dates become DateTime. Phone groups, a time
    // alone, 12.5 and 1.2345 stay text.
    EXPECT_EQ(SheetValueOf(""), SheetValue{});
    EXPECT_EQ(SheetValueOf("106,2"), SheetValue{106.2});
    EXPECT_EQ(SheetValueOf("1.234,50"), SheetValue{1234.5});
    EXPECT_EQ(SheetValueOf("-7"), SheetValue{-7.0});
    EXPECT_EQ(SheetValueOf("'123456789012"), SheetValue{std::string("123456789012")});
    EXPECT_EQ(SheetValueOf("'x"), SheetValue{std::string("x")});
    EXPECT_EQ(SheetValueOf("05.03.2024"), (SheetValue{DateTime{2024y / March / 5d}}));
    EXPECT_EQ(SheetValueOf("05.03.2024 10:30"),
              (SheetValue{DateTime{2024y / March / 5d, 10h + 30min}}));
    for (const char* text :
         {"0 532 123 45 67", "1.2.3.4", "ALİ", "12:30", "12.5", "AB-1", "1.2345"})
        EXPECT_EQ(SheetValueOf(text), SheetValue{std::string(text)}) << text;
}

TEST(GridExportRules, FailureText) {
    // A positive number is written after a blank; a negative one puts its sign in that place.
    EXPECT_EQ(ExportFailureText(76, "Yol bulunamadı"),
              "Hata No  : 76\n\nAçıklama : Yol bulunamadı");
    EXPECT_EQ(ExportFailureText(-5, "x"), "Hata No  :-5\n\nAçıklama : x");
}

}  // namespace
}  // namespace kavorin::common
