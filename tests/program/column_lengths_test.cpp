// Entry fields bound to a column take the length the schema declares for it.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/forms/ComboBox.h"
#include "platform/forms/Controls.h"
#include "program/ColumnLengths.h"
#include "support/ScreenTestKit.h"

namespace kavorin::program {
namespace {

// ColumnLength gives a length only for a text column of a known table. A date column, a money
// column, a table name without a column and an unknown table all give std::nullopt.
TEST(ColumnLengths, AreTheSchemasDeclaredLengths) {
    EXPECT_EQ(ColumnLength("Kayit.adsoy"), 50);
    EXPECT_EQ(ColumnLength("Kayit.Teknisyen"), 20);
    EXPECT_EQ(ColumnLength("tblsmssablon.sblad"), 50);
    EXPECT_EQ(ColumnLength("tblgeneltan.gentan"), 255);
    EXPECT_EQ(ColumnLength("tblsmsdata.smstelno"), 20);     // the SMS data file
    EXPECT_EQ(ColumnLength("Kayit.Geltar"), std::nullopt);  // a date
    EXPECT_EQ(ColumnLength("Kayit.toplam"), std::nullopt);  // money
    EXPECT_EQ(ColumnLength("Kayit"), std::nullopt);
    EXPECT_EQ(ColumnLength("Yok.adsoy"), std::nullopt);
}

TEST(ColumnLengths, BoundBoxesTakeTheirColumnsLengthUnlessTheScreenGaveOne) {
    forms::testing::ScreenTestKit kit;
    forms::Form form(kit.app, "Form1");
    forms::TextBox name{form, "Text2"};
    forms::TextBox serial{form, "Text1"};
    forms::ComboBox brand{form, "Combo3"};
    // serial is given 10 before LimitToColumns runs, so it keeps 10 instead of its column's
    // length. name takes 50 from Kayit.adsoy and brand takes 20 from Kayit.Marka.
    serial.SetMaxLength(10);
    LimitToColumns({{name, "Kayit.adsoy"}, {serial, "Kayit.SeriNo"}, {brand, "Kayit.Marka"}});
    EXPECT_EQ(name.MaxLength(), 50);
    EXPECT_EQ(serial.MaxLength(), 10);
    EXPECT_EQ(brand.MaxLength(), 20);
    // The length also holds for text set by code: 30 characters set into brand are cut to its 20.
    brand.SetText(std::string(30, 'X'));
    EXPECT_EQ(brand.Text(), std::string(20, 'X'));

    forms::Label label{form, "Label1"};
    // Two things are refused with std::logic_error: binding a column that has no length, such as
    // the date Geltar, and binding a control that takes no length, such as a Label.
    EXPECT_THROW(LimitToColumns({{name, "Kayit.Geltar"}}), std::logic_error);
    EXPECT_THROW(LimitToColumns({{label, "Kayit.adsoy"}}), std::logic_error);
}

}  // namespace
}  // namespace kavorin::program
