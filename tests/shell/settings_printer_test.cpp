/*
 * Tests three parts of the shell's stored configuration: settings kept as key/value rows in
 * tblgeneltan, the helpers that read option strings and build keys and queries, and each user's
 * printer-names file. The printer file holds five fixed 100-byte text fields. ReadPrinterFile and
 * WritePrinterFile convert between that file and a PrinterNames value, and PrinterFilePath and
 * SafeFileName decide where it lives. Form8 loads the file when it is shown and saves it later
 * through Timer20.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/db/Recordset.h"
#include "program/ProgramValues.h"
#include "program/Settings.h"
#include "shell/Form8.h"
#include "shell/PrinterFile.h"
#include "shell/ShellFixture.h"

namespace kavorin::shell {
namespace {

using testing::ShellFixture;
namespace fs = std::filesystem;

std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Values are trimmed on save, and a missing key gets a new row. When a key has several rows, both
// save and read use the row with the lowest genid and leave the others untouched.
TEST(Settings, SaveAddsAMissingRowAndEditsTheFirstOne) {
    ShellFixture t;
    const auto db = t.Db();
    program::SaveSetting(db, "93", "  |  ");
    EXPECT_EQ(program::ReadSetting(db, "93"), "|");
    t.folder.Exec("INSERT INTO tblgeneltan (genkod, gentan) VALUES ('93', 'ikinci');");
    program::SaveSetting(db, "93", ";");
    auto rs = db.OpenRecordset("SELECT * FROM tblgeneltan WHERE genkod='93' ORDER BY genid;");
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.Text("gentan"), ";");
    rs.MoveNext();
    EXPECT_EQ(rs.Text("gentan"), "ikinci");
    EXPECT_EQ(program::ReadSetting(db, "93"), ";");
    // A key holding a quote stays one key.
    program::SaveSetting(db, "X'1", "v");
    EXPECT_EQ(program::ReadSetting(db, "X'1"), "v");
    // Reading the part before the quote finds nothing, so the quote was not taken as the end of
    // the key.
    EXPECT_EQ(program::ReadSetting(db, "X"), "");
}

TEST(Settings, OptionFlagsAndKeys) {
    // Positions count from 1, so 10 is the last character of a ten-character string; position 0
    // and positions past the end read as off.
    EXPECT_TRUE(program::OptionIsOn("1111111111", 10));
    EXPECT_FALSE(program::OptionIsOn("11111", 6));         // beyond the end: off
    EXPECT_FALSE(program::OptionIsOn("11111 2111", 6));    // anything but "1": off
    EXPECT_TRUE(program::OptionIsOn("000000000011", 11));  // read by position
    EXPECT_FALSE(program::OptionIsOn("1", 0));
    // FamilyKey appends the number to the prefix; NumberedKey adds its two numbers, 600 + 1 giving
    // "601".
    EXPECT_EQ(program::FamilyKey("ASF2_GEN_", 25), "ASF2_GEN_25");
    EXPECT_EQ(program::NumberedKey(600, 1), "601");
    EXPECT_EQ(program::SettingQuery("92"), "SELECT * FROM tblgeneltan WHERE genkod='92';");
}

TEST(PrinterFile, RoundTripKeepsFiveFixedFields) {
    ShellFixture t;
    const fs::path file = PrinterFilePath(t.folder.Dir() / "Dosyalar", "AHMET");
    EXPECT_EQ(file, t.folder.Dir() / "Dosyalar" / "AHMET.dat");

    // The first read creates an empty file and gives empty names.
    EXPECT_EQ(ReadPrinterFile(file), PrinterNames{});
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(fs::file_size(file), 0u);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0660));  // owner and group only

    const std::string longName = std::string(99, 'A') + "Ş";  // 101 bytes: cut before the Ş
    ASSERT_TRUE(
        WritePrinterFile(file, {"  Etiket Yazıcısı ", "Yazıcı 1", "", "İrsaliye", longName}));
    const std::string bytes = Bytes(file);
    // Five fields of 100 bytes each, trimmed and then padded with spaces, make exactly 500 bytes.
    ASSERT_EQ(bytes.size(), 500u);
    const std::string label = "Etiket Yazıcısı";
    EXPECT_EQ(bytes.substr(0, 100), label + std::string(100 - label.size(), ' '));
    // The fifth name is 99 'A's plus a two-byte Ş, 101 bytes in all. Cutting at 100 would split
    // the Ş, so the field ends after the 'A's and one space pads it to 100.
    EXPECT_EQ(bytes.substr(400), std::string(99, 'A') + " ");
    EXPECT_EQ(ReadPrinterFile(file),
              (PrinterNames{"Etiket Yazıcısı", "Yazıcı 1", "", "İrsaliye", std::string(99, 'A')}));

    // A shorter file gives the names as far as it holds them.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(100, ' ') << "  PDF  ";
    // The 100 spaces read as an empty first field, the trimmed "PDF" fills the second, and the
    // three fields the file lacks come back empty.
    EXPECT_EQ(ReadPrinterFile(file), (PrinterNames{"", "PDF", "", "", ""}));
}

TEST(PrinterFile, UnsafeUserNamesStayInsideTheFolder) {
    const fs::path dir = "/prog/Dosyalar";
    // Each name holds a separator, a parent step, a drive prefix, wildcards or a newline; the
    // result must still be a direct child of the folder.
    for (const char* name : {"../../etc/passwd", "..\\x", "a/b", "C:zz", "x*?\"<>|", "a\nb"}) {
        const fs::path p = PrinterFilePath(dir, name);
        EXPECT_EQ(p.parent_path(), dir) << name;
        EXPECT_EQ(p.filename().string().find_first_of("/\\:*?\"<>|\n"), std::string::npos) << name;
    }
    EXPECT_EQ(SafeFileName("../x"), ".._x");
    EXPECT_EQ(SafeFileName("ŞÜKRÜ ÇELİK"), "ŞÜKRÜ ÇELİK");
}

TEST(PrinterFile, MainScreenReadsAtLoadAndWritesOneSecondAfterTimer20) {
    ShellFixture t;
    kavorin::testing::ProgramFolder::SignIn(t.kit.app, "a/b");
    const fs::path file = PrinterFilePath(t.folder.Dir() / "Dosyalar", "a/b");
    ASSERT_TRUE(WritePrinterFile(file, {"L", "S", "F", "W", "A"}));
    auto& f = t.kit.app.Screen<Form8>();
    f.Show();
    t.kit.Advance(450);
    program::PrinterNames& printers = program::Values(t.kit.app).printers;
    EXPECT_EQ(printers.labels, "L");
    EXPECT_EQ(printers.waybill, "W");
    EXPECT_EQ(printers.letterhead, "A");

    printers.invoice = "Fatura Yazıcısı";
    f.SavePrinterNamesSoon();
    // Timer20 fires 1000 ms after SavePrinterNamesSoon. At 999 ms the file still holds "F", at
    // 1000 it holds the new invoice printer, and the timer has turned itself off.
    t.kit.Advance(999);
    EXPECT_EQ(ReadPrinterFile(file)[2], "F");
    t.kit.Advance(1);
    EXPECT_EQ(ReadPrinterFile(file), (PrinterNames{"L", "S", "Fatura Yazıcısı", "W", "A"}));
    EXPECT_FALSE(f.Timer20.Enabled());
}

}  // namespace
}  // namespace kavorin::shell
