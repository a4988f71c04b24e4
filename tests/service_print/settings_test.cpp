/*
 * Checks the form-settings rules and the settings store without any screen. LoadFormSettings turns
 * stored values into a view of boxes, copy counts, font size and four switches; FormSettingsToSave
 * turns the view back into forty strings with defaults applied. SaveSettings writes a family of
 * values under keys built by FormSettingKey or LabelSettingKey, and ReadSettings reads the same
 * number of them back; a save either stores every row or none.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "service_print/FormSettingsRules.h"
#include "service_print/SettingsStore.h"
#include "support/ProgramFolder.h"

namespace kavorin::service_print {
namespace {

// Builds thirty stored values, empty unless given, from 1-based positions: {1, "X"} fills index 0.
std::vector<std::string> Stored(std::initializer_list<std::pair<int, const char*>> values) {
    std::vector<std::string> stored(30);
    for (const auto& [i, v] : values) stored[static_cast<std::size_t>(i - 1)] = v;
    return stored;
}

TEST(FormSettingsRules, LoadShowsTheStoredSettings) {
    const FormSettingsView view = LoadFormSettings(Stored({{1, " MADDE 1 "},
                                                           {19, "1"},
                                                           {20, ""},
                                                           {30, "-150"},
                                                           {21, "1"},
                                                           {25, "0"},
                                                           {26, "2"},
                                                           {27, ""},
                                                           {28, "12"},
                                                           {29, "1"}}));
    EXPECT_EQ(view.boxes[1], " MADDE 1 ");
    // An empty value at position 20 shows as "0", while boxes beyond the thirty stored values,
    // such as 31 and 40, show their own number.
    EXPECT_EQ(view.boxes[20], "0");
    EXPECT_EQ(view.boxes[30], "-150");
    EXPECT_EQ(view.boxes[31], "31");
    EXPECT_EQ(view.boxes[40], "40");
    EXPECT_EQ(view.copiesAtIntake, "2");
    EXPECT_EQ(view.copiesAtDelivery, "");
    EXPECT_EQ(view.companyFontSize, "12");
    EXPECT_TRUE(view.a5);
    EXPECT_TRUE(view.letterheadPaper);
    EXPECT_TRUE(view.barcode);
    EXPECT_FALSE(view.setPaperSize);
    // Only "1" turns a switch on; "2" at position 19 leaves a5 off.
    EXPECT_FALSE(LoadFormSettings(Stored({{19, "2"}, {29, "3"}})).a5);
}

TEST(FormSettingsRules, SaveWritesDefaultsNumbersAndSwitches) {
    FormSettingsView view = LoadFormSettings(Stored({}));
    view.boxes[1] = "  SÖZLEŞME 'MADDE' 1  ";
    view.boxes[20] = "SOL";
    view.boxes[30] = "50.5";
    view.copiesAtIntake = "";
    view.copiesAtDelivery = "7";
    view.companyFontSize = "";
    const std::vector<std::string> saved = FormSettingsToSave(view);
    ASSERT_EQ(saved.size(), 40u);
    const auto at = [&](int i) { return saved[static_cast<std::size_t>(i - 1)]; };
    EXPECT_EQ(at(1), "  SÖZLEŞME 'MADDE' 1  ");  // untrimmed, quotes and all
    EXPECT_EQ(at(19), "0");
    EXPECT_EQ(at(20), "0");
    EXPECT_EQ(at(30), "50.5");  // reads back as the same number
    EXPECT_EQ(at(21), "0");
    EXPECT_EQ(at(25), "0");
    EXPECT_EQ(at(26), "1");
    EXPECT_EQ(at(27), "7");
    // Empty copies at intake become "1", an empty font size becomes "10", and a non-numeric value
    // in box 20 becomes "0".
    EXPECT_EQ(at(28), "10");
    EXPECT_EQ(at(29), "0");
    EXPECT_EQ(at(31), "31");
    EXPECT_EQ(at(40), "40");

    view.a5 = view.barcode = view.setPaperSize = view.letterheadPaper = true;
    view.boxes[20] = "-150";
    view.companyFontSize = "14";
    const std::vector<std::string> again = FormSettingsToSave(view);
    for (const int i : {19, 21, 25, 29})
        EXPECT_EQ(again[static_cast<std::size_t>(i - 1)], "1") << i;
    // These are 0-based indexes, so position 20 holds "-150" and position 28 holds "14".
    EXPECT_EQ(again[19], "-150");
    EXPECT_EQ(again[27], "14");
}

TEST(SettingsStore, FamiliesAreAddedThenEditedAndReadBack) {
    testing::ProgramFolder folder;
    folder.Exec(
        "INSERT INTO tblgeneltan (genkod, gentan) VALUES ('SBE_3', '9'), ('SBE_3', 'İKİNCİ');");
    std::vector<std::string> form(40);
    for (int i = 1; i <= 40; ++i)
        form[static_cast<std::size_t>(i - 1)] = ' ' + std::to_string(i) + ' ';
    // The blanks around each value must survive the round trip, since ReadSettings is compared
    // with the same vector.
    SaveSettings(folder.Main(), form, FormSettingKey);
    std::vector<std::string> label(60, "5");
    SaveSettings(folder.Main(), label, LabelSettingKey);
    form[0] = "İLK";
    // Saving the same family again edits its rows in place instead of adding new ones.
    SaveSettings(folder.Main(), form, FormSettingKey);

    EXPECT_EQ(ReadSettings(folder.Main(), 40, FormSettingKey), form);
    EXPECT_EQ(ReadSettings(folder.Main(), 60, LabelSettingKey), label);
    db::Recordset count = folder.Main().OpenRecordset("SELECT Count(*) AS n FROM tblgeneltan;");
    // Forty form rows and sixty label rows, plus the second SBE_3 row; the first SBE_3 row now
    // holds "5".
    EXPECT_EQ(count.Text("n"), "101");  // 40 + 60 and the second SBE_3 row, left as it was
    db::Recordset second = folder.Main().OpenRecordset(
        "SELECT gentan FROM tblgeneltan WHERE genkod='SBE_3' AND gentan='İKİNCİ';");
    EXPECT_FALSE(second.Eof());
}

TEST(SettingsStore, AFailedSaveWritesNothing) {
    testing::ProgramFolder folder;
    std::vector<std::string> values(40, "1");
    // The refused row is the thirtieth of the forty, so earlier inserts would already have been
    // made when the save fails.
    folder.Refuse("refuse", "BEFORE INSERT", "tblgeneltan", "dolu", "NEW.genkod = '130'");
    EXPECT_THROW(SaveSettings(folder.Main(), values, FormSettingKey), db::DbError);
    db::Recordset count = folder.Main().OpenRecordset("SELECT Count(*) AS n FROM tblgeneltan;");
    // The count of 0 shows that those earlier inserts were undone along with the failed one.
    EXPECT_EQ(count.Text("n"), "0");
}

}  // namespace
}  // namespace kavorin::service_print
