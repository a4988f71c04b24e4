// What a change by code raises, control by control.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "SampleScreens.h"
#include "support/ScreenTestKit.h"

namespace kavorin::forms::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// setup runs before the event list is drained, so only the events raised by act are compared with
// events.
struct CodeCase {
    const char* name;
    std::function<void(SampleForm&)> setup;
    std::function<void(SampleForm&)> act;
    std::vector<std::string> events;
};

TEST(ControlEvents, ChangesByCodeRaiseTheEventsOfWindowsForms) {
    auto none = [](SampleForm&) {};
    // Setting a value equal to the current one raises nothing, clearing an option raises nothing,
    // and a combo's text raises Change but not Click.
    const std::vector<CodeCase> cases = {
        {"text set fires Change",
         none,
         [](SampleForm& f) { f.Text1.SetText("A"); },
         {"Text1_Change"}},
        {"same text fires nothing",
         [](SampleForm& f) { f.Text1.SetText("A"); },
         [](SampleForm& f) { f.Text1.SetText("A"); },
         {}},
        {"masked text fires Change",
         none,
         [](SampleForm& f) { f.M1.SetText("1,5"); },
         {"M1_Change"}},
        {"check value fires Click",
         none,
         [](SampleForm& f) { f.Check1.SetValue(vbChecked); },
         {"Check1_Click"}},
        {"same check value fires nothing",
         [](SampleForm& f) { f.Check1.SetValue(1); },
         [](SampleForm& f) { f.Check1.SetValue(1); },
         {}},
        {"option value fires Click",
         none,
         [](SampleForm& f) { f.Option1.SetValue(true); },
         {"Option1_Click"}},
        {"clearing an option fires nothing",
         [](SampleForm& f) { f.Option1.SetValue(true); },
         [](SampleForm& f) { f.Option1.SetValue(false); },
         {}},
        {"list index fires Click",
         [](SampleForm& f) { f.Combo1.AddItem("A"); },
         [](SampleForm& f) { f.Combo1.SetListIndex(0); },
         {"Combo1_Click"}},
        {"combo text fires Change, not Click",
         [](SampleForm& f) { f.Combo1.AddItem("A"); },
         [](SampleForm& f) { f.Combo1.SetText("A"); },
         {"Combo1_Change"}},
        {"label caption fires Change",
         none,
         [](SampleForm& f) { f.Label1.SetCaption("x"); },
         {"Label1_Change"}},
        {"enabling and showing fire nothing",
         none,
         [](SampleForm& f) {
             f.Text1.SetEnabled(false);
             f.Command1.SetVisible(false);
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new kit and screen for each case, so no control keeps state from an earlier case.
        ScreenTestKit kit;
        auto& f = kit.app.Screen<SampleForm>();
        c.setup(f);
        // Drains what setup raised, so the comparison sees only act's events.
        f.Take();
        c.act(f);
        EXPECT_THAT(f.Take(), ElementsAreArray(c.events));
    }
}

TEST(ControlEvents, SelectingAnOptionClearsOnlyTheOthersOfItsContainer) {
    ScreenTestKit kit;
    auto& f = kit.app.Screen<SampleForm>();
    f.Option3.SetValue(true);  // on the form, a group of its own
    f.Option1.SetValue(true);
    f.Take();
    // Option2 shares Option1's container, so Option1 is cleared without an Option1_Click; Option3
    // keeps its value.
    f.Option2.SetValue(true);
    EXPECT_FALSE(f.Option1.Value());
    EXPECT_TRUE(f.Option2.Value());
    EXPECT_TRUE(f.Option3.Value());
    EXPECT_THAT(f.Take(), ElementsAre("Option2_Click"));
}

TEST(ControlEvents, TextSetByCodeIsCutToMaxLengthInCharacters) {
    ScreenTestKit kit;
    auto& f = kit.app.Screen<SampleForm>();
    f.Text1.SetMaxLength(3);
    // Four two-byte characters; MaxLength 3 keeps the first three characters, not three bytes.
    f.Text1.SetText("ŞĞÜÇ");
    EXPECT_EQ(f.Text1.Text(), "ŞĞÜ");
}

TEST(ControlEvents, SortedComboKeepsTurkishOrderWithoutRegardToCase) {
    ScreenTestKit kit;
    auto& f = kit.app.Screen<SampleForm>();
    f.Combo1.SetSorted(true);
    for (const char* s :
         {"ZEYTİN", "çam", "ÇINAR", "ıhlamur", "İNCİR", "CEVİZ", "", "ılgın", "ARMUT"})
        f.Combo1.AddItem(s);
    std::vector<std::string> items;
    for (int i = 0; i < f.Combo1.ListCount(); ++i) items.push_back(f.Combo1.List(i));
    EXPECT_THAT(items, ElementsAre("", "ARMUT", "CEVİZ", "çam", "ÇINAR", "ıhlamur", "ılgın",
                                   "İNCİR", "ZEYTİN"));
    EXPECT_EQ(f.Combo1.NewIndex(), 1);  // ARMUT went in after the empty item
}

TEST(ControlEvents, DropDownListRefusesATextThatIsNotAnItem) {
    ScreenTestKit kit;
    auto& f = kit.app.Screen<SampleForm>();
    f.Combo1.SetStyle(ComboStyle::DropDownList);
    f.Combo1.AddItem("HEPSİ");
    f.Combo1.AddItem("NAKİT");
    f.Take();
    // Matching ignores case and selects the item, showing the item's own text; "KART" matches no
    // item, so SetText returns false and the text stays, and neither call raised an event.
    EXPECT_TRUE(f.Combo1.SetText("nakit"));
    EXPECT_EQ(f.Combo1.ListIndex(), 1);
    EXPECT_EQ(f.Combo1.Text(), "NAKİT");
    EXPECT_FALSE(f.Combo1.SetText("KART"));
    EXPECT_EQ(f.Combo1.Text(), "NAKİT");
    EXPECT_TRUE(f.Take().empty());
    // Removing the selected item leaves no selection and an empty text.
    f.Combo1.RemoveItem(1);
    EXPECT_EQ(f.Combo1.ListIndex(), -1);
    EXPECT_EQ(f.Combo1.Text(), "");
}

TEST(ControlEvents, BoundGridShowsTitlesThenRowsAndKeepsColumnWidths) {
    ScreenTestKit kit;
    auto& f = kit.app.Screen<SampleForm>();
    auto empty =
        std::make_shared<TableSource>(std::vector<std::string>{"Kayitno", "adsoy", "Durumu"},
                                      std::vector<std::vector<std::string>>{});
    // Rows count the title row plus the data rows, so an empty table gives one row holding the
    // titles.
    f.Grid1.BindTo(empty);
    EXPECT_EQ(f.Grid1.Rows(), 1);
    EXPECT_EQ(f.Grid1.Cols(), 3);
    EXPECT_EQ(f.Grid1.TextMatrix(0, 1), "adsoy");
    f.Grid1.SetColWidth(0, 0);
    f.Grid1.SetColAlignment(1, flexAlignCenterCenter);

    auto rows = std::make_shared<TableSource>(
        std::vector<std::string>{"Kayitno", "adsoy", "Durumu"},
        std::vector<std::vector<std::string>>{{"7", "AYŞE", "TAMAMLANDI"}, {"9", "ALİ", ""}});
    // Rebinding keeps column 0's width of 0 but resets column 1's alignment to General.
    f.Grid1.BindTo(rows);
    EXPECT_EQ(f.Grid1.Rows(), 3);
    EXPECT_EQ(f.Grid1.TextMatrix(2, 1), "ALİ");
    EXPECT_EQ(f.Grid1.ColWidth(0), 0);
    EXPECT_EQ(f.Grid1.ColAlignment(1), static_cast<int>(CellAlign::General));
    // Three rows are 0 to 2, so row 3 throws.
    EXPECT_THROW(f.Grid1.TextMatrix(3, 0), std::out_of_range);
}

TEST(ControlEvents, GridCellFormattingFollowsTheCurrentCell) {
    ScreenTestKit kit;
    auto& f = kit.app.Screen<SampleForm>();
    f.Grid1.SetRows(4);
    f.Grid1.SetCols(3);
    f.Grid1.SetRow(2);
    f.Grid1.SetCol(1);
    f.Grid1.SetCellBackColor(vbRed);
    // The tab-separated cells fill a new row 1; the old row 2, whose cell 1 was colored, moves to
    // row 3.
    f.Grid1.AddItem("a\tb\tc", 1);
    EXPECT_EQ(f.Grid1.Rows(), 5);
    EXPECT_EQ(f.Grid1.TextMatrix(1, 2), "c");
    EXPECT_EQ(f.Grid1.CellBackColorAt(3, 1), vbRed);  // moved down with its row
    EXPECT_NE(f.Grid1.CellBackColorAt(2, 1), vbRed);
}

TEST(ControlEvents, AChartOfCountsStepsByWholeNumbers) {
    struct Case {
        std::vector<double> values;
        Chart::Scale scale;
    };
    // Empty, all-zero and single-one data all give {1, 1}, and a fractional value keeps the scale
    // stated in its own comment.
    const Case cases[] = {
        {{}, {1, 1}},      {{0, 0}, {1, 1}},     {{1, 0}, {1, 1}},  // not 0,25 0,50 0,75
        {{3, 1}, {3, 3}},  {{12, 4}, {12, 6}},   {{37}, {40, 8}},
        {{101}, {120, 6}}, {{2.5, 1}, {2.5, 0}},  // average days: the front end's own steps
    };
    ScreenTestKit kit;
    auto& f = kit.app.Screen<SampleForm>();
    Chart chart(f, "Chart1");
    for (const Case& c : cases) {
        std::vector<Chart::Row> rows;
        // Labels are left empty; only the values are checked against the scale.
        for (const double v : c.values) rows.push_back({"", v});
        chart.SetData(rows);
        // Prints the values of a failing case, since the cases carry no names.
        EXPECT_EQ(chart.ValueScale(), c.scale) << ::testing::PrintToString(c.values);
    }
}

}  // namespace
}  // namespace kavorin::forms::testing
