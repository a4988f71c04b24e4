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
    std::vector<std::vector<std::string>> cells;
    int Rows() const { return static_cast<int>(cells.size()); }
    int Cols() const { return cells.empty() ? 0 : static_cast<int>(cells[0].size()); }
    const std::string& TextMatrix(int r, int c) const { return cells.at(r).at(c); }
};

class CsvReport : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("kv_csv_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    static std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::filesystem::path dir;
    const DateTime now{2024y / March / 5d, 9h + 7min + 3s};
};

TEST_F(CsvReport, ExportsFromTheFirstRowAndColumnWithTheCellRules) {
    const FakeGrid grid{{
        {"#", "ADI", "GSM", "SERİ NO"},
        {"7", "ALİ;VELİ", "5321234567", "123456789012"},
        {"8", "AYŞE", "", "1234567890"},
    }};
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
    const auto empty = WriteCsvReport(ExportRows(header, 1, 1), dir, ";", now);
    EXPECT_EQ(empty, dir / "RAPOR - 532024973 (2).csv");  // the first report stays
    EXPECT_TRUE(std::filesystem::exists(empty));
    EXPECT_EQ(Read(empty), "");
    EXPECT_EQ(Read(dir / "RAPOR - 532024973.csv"), "ADI\r\n");
}

TEST_F(CsvReport, AMissingFolderIsReported) {
    try {
        WriteCsvReport({{"A"}}, dir / "Raporlar", ";", now);
        FAIL() << "no failure";
    } catch (const ExportError& e) {
        EXPECT_EQ(e.Number(), 76);
        EXPECT_EQ(ExportFailureText(e.Number(), e.what()),
                  "Hata No  : 76\n\nAçıklama : Yol bulunamadı");
    }
}

// The desktop may give up on an exported file after the export has said where it went: then it
// says that the file could not be opened, for a CSV file as for a workbook, but not over the
// message the user still reads.
TEST_F(CsvReport, AnOpenerThatGivesUpLateIsToldWithTheFile) {
    forms::testing::ScreenTestKit kit;
    shell::RecordingShell shell;
    excel::RecordingExcel excel;
    const Failure noProgram{shell::kNoAssociation, "Bu dosyayı açacak bir program bulunamadı"};
    // The CSV file's opener gives up while its message is on screen.
    bool failed = false;
    std::size_t shownMeanwhile = 0;
    kit.dialogs.whileShown = [&](const forms::MessageRequest&) {
        if (std::exchange(failed, true)) return;
        shell.FailLate(noProgram);
        kit.Advance(1000);
        shownMeanwhile = kit.PendingMessages();
    };
    ExportCsv({{"ADI"}, {"ALİ"}}, ";", dir, now, shell, kit.app);
    EXPECT_EQ(shownMeanwhile, 1u);
    kit.Advance(shell::kOpenerPoll.count());
    ExportExcel({{"ADI"}, {"ALİ"}}, 0, 1, dir, now, excel, kit.app);
    excel.FailLate(noProgram);
    ASSERT_EQ(shell.Opened().size(), 1u);
    ASSERT_EQ(excel.Opened().size(), 1u);
    for (const std::string& file : {shell.Opened()[0], excel.Opened()[0].string()}) {
        EXPECT_EQ(kit.PopMessage()->text, "DOSYA KAYDEDİLDİ :\n\n" + file);
        const auto told = kit.PopMessage();
        ASSERT_TRUE(told);
        EXPECT_EQ(told->text, "DOSYA KAYDEDİLDİ, ANCAK AÇILAMADI..\n\n" + file +
                                  "\n\nAçıklama : Bu dosyayı açacak bir program bulunamadı");
        EXPECT_EQ(told->title, "DOSYA AÇMA HATASI");
        EXPECT_EQ(told->icon, forms::MsgIcon::Exclamation);
    }
    EXPECT_EQ(kit.PendingMessages(), 0u);
}

}  // namespace
}  // namespace kavorin::common
