// The program-wide values: one store per application, settings arrays counted from one, and the
// pick-lists in Turkish order or in the order they were filled.
#include <gtest/gtest.h>

#include <stdexcept>

#include "program/ProgramValues.h"
#include "support/ScreenTestKit.h"

namespace kavorin::program {
namespace {

using forms::testing::ScreenTestKit;

TEST(ProgramValues, StartCleanPerApplicationAndCountFromOne) {
    ScreenTestKit kit;
    ProgramValues& v = Values(kit.app);
    // Values hands back the same store on each call for one application, so writes through v are
    // seen by later lookups.
    EXPECT_EQ(&Values(kit.app), &v);
    v.ServiceLabelSettings[60] = "12";
    v.Letterhead[3].X[25] = "5";
    EXPECT_THROW(v.SmsSettings[21], std::out_of_range);
    // OptionOn(n) reads the nth character counted from one: in "0100000001" positions 2 and 10
    // hold '1', position 1 holds '0', and 11 lies past the end and reads as off.
    v.optionFlags = "0100000001";
    EXPECT_TRUE(v.OptionOn(2));
    EXPECT_TRUE(v.OptionOn(10));
    EXPECT_FALSE(v.OptionOn(1));
    EXPECT_FALSE(v.OptionOn(11));
    ScreenTestKit other;
    // A second application gets a store of its own with no earlier writes in it.
    EXPECT_EQ(Values(other.app).ServiceLabelSettings[60], "");
    EXPECT_FALSE(Values(other.app).OptionOn(2));
}

TEST(PickList, SortedInTurkishOrderOrKeptInTheOrderAdded) {
    PickList sorted;
    PickList asAdded(PickList::Order::AsAdded);
    // ÇAĞRI is added twice, so both lists must keep duplicates.
    for (const char* entry : {"ZEYNEP", "ÇAĞRI", "CEM", "İLKER", "IŞIK", "ÇAĞRI"}) {
        sorted.Add(entry);
        asAdded.Add(entry);
    }
    EXPECT_EQ(sorted.Items(),
              (std::vector<std::string>{"CEM", "ÇAĞRI", "ÇAĞRI", "IŞIK", "İLKER", "ZEYNEP"}));
    EXPECT_EQ(asAdded.Items(),
              (std::vector<std::string>{"ZEYNEP", "ÇAĞRI", "CEM", "İLKER", "IŞIK", "ÇAĞRI"}));
    ScreenTestKit kit;
    forms::Form form(kit.app, "Liste");
    forms::ComboBox list(form, "Combo1");
    asAdded.CopyTo(list);
    ASSERT_EQ(list.ListCount(), 6);
    EXPECT_EQ(list.List(0), "ZEYNEP");
    sorted.Clear();
    EXPECT_TRUE(sorted.empty());
}

}  // namespace
}  // namespace kavorin::program
