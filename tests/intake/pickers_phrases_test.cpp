// The phrase pickers: their query texts, appending to the opener's box, the list after a pick
// and closing on a full box.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "intake/PhrasePicker.h"
#include "intake/pickers_support.h"

namespace kavorin::intake::pickers_test {
namespace {

// Describes one picker: how to open it over its caller, the list code its phrases are stored
// under, the box it appends to and the form it disables. It also gives the grid header text and
// column-1 width it must show. The tests loop over every row, so all pickers are held to the same
// behaviour.
struct PickerCase {
    const char* name;
    std::function<PhrasePicker&(PickerFixture&)> open;
    const char* code;
    std::function<forms::TextBox&(PickerFixture&)> target;
    std::function<forms::Form&(PickerFixture&)> opener;
    const char* title;
    int entryWidth;
};

// The first three open over the intake caller (key "1"), the last over the record caller (key
// "7"). Widths are 7800 for the complaint and work-done lists and 5100 for the others.
const PickerCase kPickers[] = {
    {"complaint",
     [](PickerFixture& fx) -> PhrasePicker& { return fx.OpenPicker<frm_sikayet_ekle>(fx.intake); },
     "17", [](PickerFixture& fx) -> forms::TextBox& { return fx.intake.Text8; },
     [](PickerFixture& fx) -> forms::Form& { return fx.intake; }, "SABİT ŞİKAYET BİLGİSİ", 7800},
    {"accessory",
     [](PickerFixture& fx) -> PhrasePicker& { return fx.OpenPicker<frm_aksesuar_ekle>(fx.intake); },
     "18", [](PickerFixture& fx) -> forms::TextBox& { return fx.intake.Text20; },
     [](PickerFixture& fx) -> forms::Form& { return fx.intake; }, "AKSESUAR BİLGİSİ", 5100},
    {"damage",
     [](PickerFixture& fx) -> PhrasePicker& { return fx.OpenPicker<frm_hasar_ekle>(fx.intake); },
     "19", [](PickerFixture& fx) -> forms::TextBox& { return fx.intake.Text25; },
     [](PickerFixture& fx) -> forms::Form& { return fx.intake; }, "FİZİKSEL HASAR BİLGİSİ", 5100},
    {"work done",
     [](PickerFixture& fx) -> PhrasePicker& { return fx.OpenPicker<frm_yapislem_ekle>(fx.record); },
     "10", [](PickerFixture& fx) -> forms::TextBox& { return fx.record.Text10; },
     [](PickerFixture& fx) -> forms::Form& { return fx.record; }, "SABİT YAPILAN İŞLEM BİLGİSİ",
     7800},
};

// The base query every picker must build for its list code. Tests append the LIKE clause and ORDER
// BY, or just ";". For example, "17" gives "... WHERE genkod='17'".
std::string Filter(const std::string& code) {
    return "SELECT genkod,gentan FROM tblgeneltan WHERE genkod='" + code + "'";
}

TEST(PickersPhrases, QueriesListAndLayoutOfEachPicker) {
    for (const auto& p : kPickers) {
        SCOPED_TRACE(p.name);
        PickerFixture fx;
        // Inserted out of order, so the sorted list expected below proves the grid follows ORDER
        // BY gentan.
        fx.AddListEntries(p.code, {"KIRIK KAPAK", "AÇILMIYOR", "SES YOK", "KAPAK ÇİZİK"});
        PhrasePicker& d = p.open(fx);
        EXPECT_EQ(d.Data2.RecordSource(), Filter(p.code) + " ORDER BY gentan;");
        EXPECT_EQ(Entries(d.Grid1),
                  (std::vector<std::string>{"AÇILMIYOR", "KAPAK ÇİZİK", "KIRIK KAPAK", "SES YOK"}));
        EXPECT_EQ(d.Grid1.TextMatrix(0, 1), p.title);
        EXPECT_EQ(d.Grid1.ColWidth(0), 0);
        EXPECT_EQ(d.Grid1.ColWidth(1), p.entryWidth);
        ScreenTestKit::ExpectCleanLayout(d);
        EXPECT_FALSE(d.Image1.Picture().Empty());  // the search symbol of the top band

        // The search matches anywhere in the phrase.
        fx.kit.Type(d.Text10, "kap");
        // Lower-case "kap" must become upper-case '*KAP*', wildcarded on both sides, so matches
        // may occur anywhere in the phrase.
        EXPECT_EQ(d.Data2.RecordSource(),
                  Filter(p.code) + " AND gentan LIKE '*KAP*' ORDER BY gentan;");
        // The grid drops to its header row as soon as the text changes; rows arrive only after the
        // delayed search.
        EXPECT_EQ(d.Grid1.Rows(), 1);
        // 500 ms lets the delayed search run and refill the grid.
        fx.kit.Advance(500);
        EXPECT_EQ(Entries(d.Grid1), (std::vector<std::string>{"KAPAK ÇİZİK", "KIRIK KAPAK"}));
        EXPECT_EQ(d.Grid1.TextMatrix(0, 1), p.title);

        // Whitespace-only text drops both the LIKE clause and the ORDER BY, leaving the bare
        // filter with ";".
        d.Text10.SetText("  ");
        EXPECT_EQ(d.Data2.RecordSource(), Filter(p.code) + ";");
    }
}

TEST(PickersPhrases, AppendsToTheOpenersBoxAndEnablesItOnClosing) {
    for (const auto& p : kPickers) {
        SCOPED_TRACE(p.name);
        PickerFixture fx;
        // Lower-case on purpose: the appended text is expected upper-cased.
        fx.AddListEntries(p.code, {"kırık ekran", "ŞARJ ALETİ"});
        forms::TextBox& box = p.target(fx);
        // With "  ESKİ NOT  " the leading blanks are dropped and the trailing two are kept. One
        // more joining blank is then added, giving three spaces before "KIRIK EKRAN".
        box.SetText("  ESKİ NOT  ");
        PhrasePicker& d = p.open(fx);

        // Row 1 is the first phrase under the header. A pick appends it to the box and removes it
        // from the grid, so the next pick at row 1 takes the following phrase.
        fx.kit.DblClickCell(d.Grid1, 1, 1);
        EXPECT_EQ(box.Text(), "ESKİ NOT   KIRIK EKRAN");
        EXPECT_EQ(Entries(d.Grid1), (std::vector<std::string>{"ŞARJ ALETİ"}));
        fx.kit.DblClickCell(d.Grid1, 1, 1);
        EXPECT_EQ(box.Text(), "ESKİ NOT   KIRIK EKRAN ŞARJ ALETİ");
        EXPECT_EQ(d.Grid1.Rows(), 1) << "the last phrase leaves the header row";
        EXPECT_FALSE(d.IsUnloaded()) << "the picker stays open for more phrases";
        // The opener stays disabled for as long as the picker is open, even after the list runs
        // out.
        EXPECT_FALSE(p.opener(fx).Enabled());

        // Nothing to pick: nothing changes; a new search brings the picked phrases back.
        d.Grid1_DblClick();
        EXPECT_EQ(box.Text(), "ESKİ NOT   KIRIK EKRAN ŞARJ ALETİ");
        // Both picked phrases contain "A", and a new search lists them again (header plus two
        // rows). Picked phrases are hidden only until the next query.
        fx.kit.Type(d.Text10, "A");
        fx.kit.Advance(500);
        EXPECT_EQ(d.Grid1.Rows(), 3);

        // Taken before the close, since the picker is unloaded afterwards and d must not be used.
        const std::string name = d.Name();
        fx.kit.Click(d.Command2);
        // Command2 unloads the picker (no form of that name remains) and re-enables the opener.
        EXPECT_EQ(fx.app().FindForm(name), nullptr);
        EXPECT_TRUE(p.opener(fx).Enabled());
    }
}

// One row of the full-box test: how full the box is before the pick, and the text its end must
// show afterwards.
struct FillCase {
    const char* name;
    int shortBy;  // characters free in the box before the pick
    const char* expectedTail;
};

// Uses the accessory picker, whose box Text20 has a limit of 100 set by IntakeCaller.
TEST(PickersPhrases, ABoxAtItsLimitKeepsWhatFitsAndClosesThePicker) {
    const FillCase cases[] = {
        {"room for the blank and four characters", 5, " ABCD"},
        {"already full", 0, "X"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PickerFixture fx;
        fx.AddListEntries("18", {"ABCDEFG", "ZZZ"});
        // With shortBy 5 the box holds 95 X's; " ABCDEFG" is cut to " ABCD" to reach exactly 100.
        // With 0 the box is already full, nothing is added and it still ends in "X".
        fx.intake.Text20.SetText(std::string(100 - c.shortBy, 'X'));
        auto& d = fx.OpenPicker<frm_aksesuar_ekle>(fx.intake);
        fx.kit.DblClickCell(d.Grid1, 1, 1);
        EXPECT_EQ(fx.intake.Text20.TextLength(), 100);
        const std::string& text = fx.intake.Text20.Text();
        EXPECT_EQ(text.substr(text.size() - std::string(c.expectedTail).size()), c.expectedTail);
        // In both cases the pick closes the picker and re-enables the intake caller, unlike a pick
        // that fits.
        EXPECT_FALSE(fx.app().IsLoaded<frm_aksesuar_ekle>());
        EXPECT_TRUE(fx.intake.Enabled());
    }
}

}  // namespace
}  // namespace kavorin::intake::pickers_test
