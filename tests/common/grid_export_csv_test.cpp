/*
 * Writes grids out as CSV reports in a temporary folder and checks the files, their names and the
 * message the user gets. ExportRows cuts the grid from a given first row and column and applies
 * the cell rules. WriteCsvReport writes the rows under a name built from the time. ExportCsv and
 * ExportExcel add the desktop step that opens the file, and recording fakes and the screen test
 * kit report that step. One export runs at a time, and the turn comes back with the next round of
 * the program.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <utility>

#include "common/GridExport.h"
#include "common/GridExportRun.h"
#include "support/ScreenTestKit.h"

namespace kavorin::common {
namespace {

using namespace std::chrono;

// A list grid as the export sees it.
struct FakeGrid {
    // Rows of cells. The column count comes from the first row, and TextMatrix throws through at()
    // for a cell outside the grid.
    std::vector<std::vector<std::string>> cells;
    int Rows() const { return static_cast<int>(cells.size()); }
    int Cols() const { return cells.empty() ? 0 : static_cast<int>(cells[0].size()); }
    const std::string& TextMatrix(int r, int c) const { return cells.at(r).at(c); }
};

class CsvReport : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder name carries the process id so separate test processes don't share files;
        // anything left from an earlier run is removed first.
        dir = std::filesystem::temp_directory_path() / ("kv_csv_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    static std::string Read(const std::filesystem::path& p) {
        // Read in binary so the CRLF line ends reach the comparison unchanged.
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::filesystem::path dir;
    // 5 March 2024 at 09:07:03, whose fields written unpadded give the name RAPOR - 532024973.csv.
    const DateTime now{2024y / March / 5d, 9h + 7min + 3s};
};

TEST_F(CsvReport, ExportsFromTheFirstRowAndColumnWithTheCellRules) {
    const FakeGrid grid{{
        {"#", "ADI", "GSM", "SERİ NO"},
        {"7", "ALİ;VELİ", "5321234567", "123456789012"},
        {"8", "AYŞE", "", "1234567890"},
    }};
    // Start row 0 keeps the title row and start column 1 drops the # column. The GSM cell is
    // grouped, the twelve-digit serial gets an apostrophe, and the cell holding the separator is
    // quoted.
    const auto path = WriteCsvReport(ExportRows(grid, 0, 1), dir, ";", now);
    EXPECT_EQ(path, dir / "RAPOR - 532024973.csv");
    EXPECT_EQ(Read(path),
              "ADI;GSM;SERİ NO\r\n"
              "\"ALİ;VELİ\";0 532 123 45 67;'123456789012\r\n"
              "AYŞE;;1234567890\r\n");
}

TEST_F(CsvReport, HeaderOnlyAndEmptyExports) {
    const FakeGrid header{{{"#", "ADI"}}};
    EXPECT_EQ(Read(WriteCsvReport(ExportRows(header, 0, 1), dir, ";", now)), "ADI\r\n");
    // Starting at row 1 of a one-row grid leaves no rows, yet an empty file is still written. It
    // takes the next free name because the same time gives the same name.
    const auto empty = WriteCsvReport(ExportRows(header, 1, 1), dir, ";", now);
    EXPECT_EQ(empty, dir / "RAPOR - 532024973 (2).csv");  // the first report stays
    EXPECT_TRUE(std::filesystem::exists(empty));
    EXPECT_EQ(Read(empty), "");
    EXPECT_EQ(Read(dir / "RAPOR - 532024973.csv"), "ADI\r\n");
}

TEST_F(CsvReport, AMissingFolderIsReported) {
    try {
        // The Raporlar subfolder is never created, so writing into it fails with number 76.
        WriteCsvReport({{"A"}}, dir / "Raporlar", ";", now);
        FAIL() << "no failure";
    } catch (const ExportError& e) {
        EXPECT_EQ(e.Number(), 76);
        EXPECT_EQ(ExportFailureText(e.Number(), e.what()),
                  "Hata No  : 76\n\nAçıklama : Yol bulunamadı");
    }
}

// Once the desktop has told whether it has a program for the file, one message says where the
// file went and whether it could be opened, for a CSV file as for a workbook.
TEST_F(CsvReport, OneMessageSaysWhereTheFileWentAndWhetherItOpened) {
    // The same no-program failure is handed to the shell and to the workbook fake. Each round
    // builds fresh fakes and a fresh kit, so only that round's message is pending.
    const Failure noProgram{shell::kNoAssociation, "Bu dosyayı açacak bir program bulunamadı"};
    for (const bool workbook : {false, true}) {
        for (const std::optional<Failure>& answer : {std::optional<Failure>(), {noProgram}}) {
            forms::testing::ScreenTestKit kit;
            shell::RecordingShell shell;
            excel::RecordingExcel excel;
            shell.SetResult(answer);
            excel.SetResult(answer);
            std::string file;
            if (workbook) {
                ExportExcel({{"ADI"}, {"ALİ"}}, 0, 1, dir, now, excel, kit.app);
                ASSERT_EQ(excel.Opened().size(), 1u);
                file = excel.Opened()[0].string();
            } else {
                ExportCsv({{"ADI"}, {"ALİ"}}, ";", dir, now, shell, kit.app);
                ASSERT_EQ(shell.Opened().size(), 1u);
                file = shell.Opened()[0];
            }
            ASSERT_EQ(kit.PendingMessages(), 1u) << file;
            const auto told = kit.PopMessage();
            if (answer) {
                EXPECT_EQ(told->text,
                          "DOSYA KAYDEDİLDİ, ANCAK AÇILAMADI..\n\n" + file +
                              "\n\nAçıklama : Bu dosyayı açacak bir program bulunamadı");
                EXPECT_EQ(told->title, "DOSYA AÇMA HATASI");
                EXPECT_EQ(told->icon, forms::MsgIcon::Exclamation);
            } else {
                EXPECT_EQ(told->text, "DOSYA KAYDEDİLDİ :\n\n" + file);
                EXPECT_EQ(told->icon, forms::MsgIcon::Information);
            }
        }
    }
}

// A press of an export button while an export waits for the desktop, or right after its message
// was closed with keys still waiting, starts nothing; the next round of the program frees the
// turn, a failed export too.
TEST_F(CsvReport, OneExportAtATime) {
    forms::testing::ScreenTestKit kit;
    shell::RecordingShell shell;
    excel::RecordingExcel excel;
    // Held answers keep the first export waiting, so the second CSV press and the workbook press
    // do nothing and no workbook is saved.
    shell.HoldAnswers(true);
    ExportCsv({{"A"}}, ";", dir, now, shell, kit.app);
    ExportCsv({{"A"}}, ";", dir, now, shell, kit.app);
    ExportExcel({{"A"}}, 0, 1, dir, now, excel, kit.app);
    EXPECT_EQ(shell.Opened().size(), 1u);
    EXPECT_TRUE(excel.Saved().empty());
    EXPECT_EQ(kit.PendingMessages(), 0u);
    shell.AnswerHeld();
    EXPECT_EQ(kit.PopMessage()->text, "DOSYA KAYDEDİLDİ :\n\n" + shell.Opened()[0]);
    ExportCsv({{"A"}}, ";", dir, now, shell, kit.app);  // an Enter that waited behind the box
    EXPECT_EQ(shell.Opened().size(), 1u);
    // Advance(0) runs one round of the program, which frees the turn. The failing export into the
    // missing folder yok then shows its error, and it needs another round before the last export
    // may start.
    kit.Advance(0);
    ExportCsv({{"A"}}, ";", dir / "yok", now, shell, kit.app);
    EXPECT_EQ(kit.PopMessage()->title, "CSV DOSYA YAZDIRMA HATASI");
    kit.Advance(0);
    shell.HoldAnswers(false);
    ExportCsv({{"A"}}, ";", dir, now, shell, kit.app);
    ASSERT_EQ(shell.Opened().size(), 2u);
    // The first report still exists under the same time, so the second opened file takes the (2)
    // name.
    EXPECT_EQ(shell.Opened()[1], (dir / "RAPOR - 532024973 (2).csv").string());
    EXPECT_EQ(kit.PendingMessages(), 1u);
}

}  // namespace
}  // namespace kavorin::common
