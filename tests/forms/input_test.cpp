// What the user does: typing, keys, focus and clicks.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SampleScreens.h"
#include "support/ScreenTestKit.h"

namespace kavorin::forms::testing {
namespace {

using ::testing::ElementsAre;

TEST(Input, TypingRunsKeyPressThenRespectsMaxLengthLockedAndSelection) {
    struct Case {
        const char* name;
        int maxLength;
        bool locked;
        std::string start;
        int selStart, selLength;
        std::string typed;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"upper-cased by KeyPress", 0, false, "", 0, 0, "ab1", "AB1"},
        {"dropped key", 0, false, "", 0, 0, "a\"b", "AB"},
        {"max length in characters", 3, false, "", 0, 0, "şğüç", "şğü"},
        {"locked", 0, true, "X", 1, 0, "a", "X"},
        {"replaces the selection", 4, false, "ABCD", 1, 2, "z", "AZD"},
        {"full box takes a key over a selection", 2, false, "AB", 0, 2, "c", "C"},
        {"backspace", 0, false, "ABC", 3, 0, "\b\b", "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenTestKit kit;
        auto& f = kit.Open<SampleForm>();
        f.Text1.SetMaxLength(c.maxLength);
        f.Text1.SetText(c.start);
        f.Text1.SetLocked(c.locked);
        f.Text1.SetSelStart(c.selStart);
        f.Text1.SetSelLength(c.selLength);
        EXPECT_TRUE(kit.Type(f.Text1, c.typed));
        EXPECT_EQ(f.Text1.Text(), c.expected);
    }
}

// A text box keeps only text that can be stored and looked up again: whether typed, pasted or
// set by code, NUL is dropped and malformed UTF-8 becomes U+FFFD, one per stray byte.
TEST(Input, EntryFieldsDropNulAndReplaceMalformedUtf8) {
    const std::string fffd = "\xEF\xBF\xBD";
    const struct {
        const char* name;
        std::string given;
        std::string kept;
    } cases[] = {
        {"NUL inside", std::string("AB\0C", 4), "ABC"},
        {"stray byte",
         "A\xFF"
         "B",
         "A" + fffd + "B"},
        {"cut sequence", "A\xC4", "A" + fffd},
        {"overlong NUL", "A\xC0\x80", "A" + fffd + fffd},
        {"surrogate", "\xED\xA0\x80", fffd + fffd + fffd},
        {"beyond Unicode", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
        {"Turkish text stays", "ÇİĞ ış " + fffd, "ÇİĞ ış " + fffd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenTestKit kit;
        auto& f = kit.Open<SampleForm>();
        f.Text2.SetText(c.given);
        EXPECT_EQ(f.Text2.Text(), c.kept);
        f.Combo1.SetText(c.given);
        EXPECT_EQ(f.Combo1.Text(), c.kept);
        f.Text2.SetText("");
        f.Text2.SetSelText(c.given);
        EXPECT_EQ(f.Text2.Text(), c.kept);
        f.Text2.SetText("");
        EXPECT_TRUE(kit.Type(f.Text2, c.given));
        EXPECT_EQ(f.Text2.Text(), c.kept);
    }
    // A key that is no character at all (a surrogate code) is typed as U+FFFD.
    ScreenTestKit kit;
    auto& f = kit.Open<SampleForm>();
    EXPECT_TRUE(kit.Key(f.Text2, 0xD800));
    EXPECT_TRUE(kit.Key(f.Combo1, 0x110000));
    EXPECT_EQ(f.Text2.Text(), fffd);
    EXPECT_EQ(f.Combo1.Text(), fffd);
}

TEST(Input, EnterSendsATabThatArrivesAfterTheHandler) {
    ScreenTestKit kit;
    auto& f = kit.Open<SampleForm>();
    f.Text1.SetFocus();
    f.Take();
    kit.Enter(f.Text1);
    EXPECT_THAT(f.Take(), ElementsAre("Text1_KeyPress 13", "Text1_LostFocus"));
    EXPECT_EQ(f.ActiveControl(), &f.Check1);
}

TEST(Input, AScreenOpensWithTheFocusOnItsFirstTabStop) {
    ScreenTestKit kit;
    auto& f = kit.Open<SampleForm>();
    EXPECT_THAT(f.Take(), ElementsAre("Form_Load", "Text1_GotFocus"));
    EXPECT_EQ(f.ActiveControl(), &f.Text1);

    ScreenTestKit other;
    auto& g = other.app.Screen<SampleForm>();
    g.Text1.SetEnabled(false);
    g.Show();
    EXPECT_EQ(g.ActiveControl(), &g.Check1);  // the first that can take it
    // Asked from anywhere in the order, the focus goes back to where the order starts.
    g.Command1.SetFocus();
    EXPECT_TRUE(g.FocusFirstTabStop());
    EXPECT_EQ(g.ActiveControl(), &g.Check1);
}

TEST(Input, TabFollowsTabIndexAndSkipsWhatCannotTakeTheFocus) {
    ScreenTestKit kit;
    auto& f = kit.Open<SampleForm>();
    // Order by hand: Text2, Text1, Combo1, Command1; everything else is no tab stop.
    for (Control* c : f.Controls()) c->SetTabStop(false);
    Control* order[] = {&f.Text2, &f.Text1, &f.Combo1, &f.Command1};
    for (int i = 0; i < 4; ++i) {
        order[i]->SetTabIndex(i);
        order[i]->SetTabStop(true);
    }
    f.Combo1.SetEnabled(false);
    f.Text2.SetFocus();
    kit.Tab(f);
    EXPECT_EQ(f.ActiveControl(), &f.Text1);
    kit.Tab(f);
    EXPECT_EQ(f.ActiveControl(), &f.Command1);
    kit.Tab(f);
    EXPECT_EQ(f.ActiveControl(), &f.Text2);  // wraps around
    f.PressKey(vbKeyTab, vbShiftMask);
    EXPECT_EQ(f.ActiveControl(), &f.Command1);
}

TEST(Input, ABoxEnteredWithTabHasItsTextSelectedSoTypingReplacesIt) {
    ScreenTestKit kit;
    auto& f = kit.Open<SampleForm>();
    for (Control* c : f.Controls()) c->SetTabStop(false);
    f.Text1.SetTabIndex(0);
    f.Text2.SetTabIndex(1);
    f.Text1.SetTabStop(true);
    f.Text2.SetTabStop(true);
    f.Text1.SetFocus();
    f.Text2.SetText("0");
    kit.Tab(f);
    ASSERT_EQ(f.ActiveControl(), &f.Text2);
    kit.Type(f.Text2, "5");
    EXPECT_EQ(f.Text2.Text(), "5");

    // A GotFocus that puts the caret at the end keeps it there.
    f.Text1.SetText("AB");
    f.Text1.GotFocus = [&] { f.Text1.SetSelStart(f.Text1.TextLength()); };
    kit.Tab(f);
    ASSERT_EQ(f.ActiveControl(), &f.Text1);
    kit.Type(f.Text1, "c");
    EXPECT_EQ(f.Text1.Text(), "ABC");
}

TEST(Input, ADisabledOrHiddenContainerTakesNoInputForItsChildren) {
    ScreenTestKit kit;
    auto& f = kit.Open<SampleForm>();
    f.Frame1.SetEnabled(false);
    f.Take();
    EXPECT_FALSE(f.Text1.EffectiveEnabled());
    EXPECT_TRUE(f.Text1.Enabled());
    EXPECT_FALSE(kit.Type(f.Text1, "a"));
    EXPECT_FALSE(kit.Click(f.Check1));
    EXPECT_FALSE(f.Text1.SetFocus());
    EXPECT_EQ(f.Text1.Text(), "");
    EXPECT_EQ(f.Check1.Value(), vbUnchecked);

    f.Frame1.SetEnabled(true);
    f.Frame1.SetVisible(false);
    EXPECT_FALSE(kit.Click(f.Option1));
    f.Frame1.SetVisible(true);
    f.SetEnabled(false);  // the whole form
    EXPECT_FALSE(kit.Click(f.Command1));
    EXPECT_TRUE(f.Take().empty());
    f.SetEnabled(true);  // without a focused control: the first tab stop gets it
    EXPECT_TRUE(kit.Click(f.Command1));
    EXPECT_THAT(f.Take(), ElementsAre("Text1_GotFocus", "Text1_LostFocus", "Command1_Click"));
}

TEST(Input, ClicksMoveTheFocusFirstAndToggleOrSelect) {
    ScreenTestKit kit;
    auto& f = kit.Open<SampleForm>();
    f.Text1.SetFocus();
    f.Take();
    kit.Click(f.Check1);
    kit.Click(f.Check1);
    kit.Click(f.Option2);
    kit.Click(f.Option2);
    EXPECT_THAT(f.Take(),
                ElementsAre("Text1_LostFocus", "Check1_Click", "Check1_Click", "Option2_Click"));
    EXPECT_EQ(f.Check1.Value(), vbUnchecked);
    EXPECT_TRUE(f.Option2.Value());
}

// An option group of three in a frame, with an option of its own beside it.
class OptionGroup : public Form {
  public:
    explicit OptionGroup(App& app) : Form(app, "OptionGroup") {
        SetClientSize(6000, 3000);
        Frame1.Move(100, 100, 3000, 1500);
        for (OptionButton* o : {&A, &B, &C}) {
            o->SetContainer(Frame1);
            o->Click = [this, o] { clicked.push_back(o->Name()); };
        }
        // Drawn side by side, B last; the tab order goes A, B, C.
        A.Move(120, 300, 900, 255);
        C.Move(1020, 300, 900, 255);
        B.Move(1920, 300, 900, 255);
        Other.Move(3300, 300, 1200, 255);
        Other.SetValue(true);
    }
    Frame Frame1{*this, "Frame1"};
    OptionButton A{*this, "A"};
    OptionButton C{*this, "C"};
    OptionButton B{*this, "B"};
    OptionButton Other{*this, "Other"};
    std::vector<std::string> clicked;
};

TEST(Input, TheArrowKeysChooseTheNextOptionOfTheGroupAndSpaceTheFocusedOne) {
    ScreenTestKit kit;
    auto& f = kit.Open<OptionGroup>();
    f.A.SetTabIndex(0);
    f.B.SetTabIndex(1);
    f.C.SetTabIndex(2);
    f.A.SetValue(true);
    f.A.SetFocus();
    f.clicked.clear();
    struct Step {
        int key;
        OptionButton* chosen;
    };
    for (const Step& s : {Step{vbKeyDown, &f.B}, Step{vbKeyRight, &f.C},
                          Step{vbKeyRight, &f.A},  // round to the first
                          Step{vbKeyLeft, &f.C}, Step{vbKeyUp, &f.B}}) {
        f.PressKey(s.key);
        EXPECT_EQ(f.ActiveControl(), s.chosen) << s.key;
        EXPECT_TRUE(s.chosen->Value()) << s.key;
    }
    EXPECT_THAT(f.clicked, ElementsAre("B", "C", "A", "C", "B"));
    EXPECT_TRUE(f.Other.Value());  // another group
    // An option that cannot take the focus is passed over.
    f.C.SetEnabled(false);
    f.PressKey(vbKeyDown);
    EXPECT_TRUE(f.A.Value());
    // Space chooses the focused option that is not chosen.
    f.B.SetValue(true);
    f.clicked.clear();
    f.PressKey(vbKeySpace);
    EXPECT_TRUE(f.A.Value());
    EXPECT_THAT(f.clicked, ElementsAre("A"));
}

// An option group is one tab stop, as a group of the window is: Tab enters it at its chosen
// option (at the first one reached while none is chosen) and leaves it for the next stop, either
// way; the arrow keys go through its options.
TEST(Input, AnOptionGroupIsOneTabStop) {
    ScreenTestKit kit;
    auto& f = kit.Open<OptionGroup>();
    f.A.SetTabIndex(0);
    f.B.SetTabIndex(1);
    f.C.SetTabIndex(2);
    f.Other.SetTabIndex(3);
    for (OptionButton* chosen : {&f.A, &f.B, &f.C}) {
        SCOPED_TRACE(chosen->Name());
        chosen->SetValue(true);
        f.Other.SetFocus();
        kit.Tab(f);
        EXPECT_EQ(f.ActiveControl(), chosen);
        kit.Tab(f);
        EXPECT_EQ(f.ActiveControl(), &f.Other);
        f.PressKey(vbKeyTab, vbShiftMask);
        EXPECT_EQ(f.ActiveControl(), chosen);
        f.PressKey(vbKeyTab, vbShiftMask);
        EXPECT_EQ(f.ActiveControl(), &f.Other);
    }
    // Its chosen option cannot take the focus: the first one that can stands for the group.
    f.C.SetEnabled(false);
    kit.Tab(f);
    EXPECT_EQ(f.ActiveControl(), &f.A);
    kit.Tab(f);
    EXPECT_EQ(f.ActiveControl(), &f.Other);
    EXPECT_TRUE(f.C.Value());
}

TEST(Input, DoubleClickOnAGridRowMakesItCurrentBeforeDblClick) {
    ScreenTestKit kit;
    auto& f = kit.Open<SampleForm>();
    f.Grid1.SetRows(5);
    f.Take();
    EXPECT_TRUE(kit.DblClickCell(f.Grid1, 3, 1));
    EXPECT_THAT(f.Take(), ElementsAre("Text1_LostFocus", "Grid1_DblClick 3"));
    EXPECT_EQ(f.Grid1.MouseRow(), 3);
    kit.DblClickCell(f.Grid1, 0, 1);  // the header row is not current
    EXPECT_EQ(f.Grid1.Row(), 3);
}

TEST(Input, EnterOrSpaceOnAFocusedButtonClicksItAndEnterOnAGridChoosesTheCurrentRow) {
    struct Case {
        const char* name;
        int key;
        bool dropInKeyPress;
        std::vector<std::string> button;  // events when the button has the focus
        std::vector<std::string> grid;    // and when the grid has it, on its fourth row
    };
    const std::vector<Case> cases = {
        {"Enter acts at once, unseen by the key events",
         vbKeyReturn,
         false,
         {"Command1_Click"},
         {"Grid1_KeyDown 13", "Grid1_KeyPress 13", "Grid1_DblClick 3 mouse 3"}},
        {"Space is typed first",
         vbKeySpace,
         false,
         {"Command1_KeyPress 32", "Command1_Click"},
         {"Grid1_KeyDown 32", "Grid1_KeyPress 32"}},
        {"a key dropped in KeyPress does nothing",
         vbKeySpace,
         true,
         {"Command1_KeyPress 32"},
         {"Grid1_KeyDown 32", "Grid1_KeyPress 32"}},
        {"Enter dropped in the grid's KeyPress",
         vbKeyReturn,
         true,
         {"Command1_Click"},
         {"Grid1_KeyDown 13", "Grid1_KeyPress 13"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenTestKit kit;
        auto& f = kit.Open<SampleForm>();
        f.Command1.KeyPress = [&](int& k) {
            f.Log("Command1_KeyPress " + std::to_string(k));
            if (c.dropInKeyPress) k = 0;
        };
        f.Grid1.KeyDown = [&](int& k, int) { f.Log("Grid1_KeyDown " + std::to_string(k)); };
        f.Grid1.KeyPress = [&](int& k) {
            f.Log("Grid1_KeyPress " + std::to_string(k));
            if (c.dropInKeyPress) k = 0;
        };
        f.Grid1.DblClick = [&] {
            f.Log("Grid1_DblClick " + std::to_string(f.Grid1.Row()) + " mouse " +
                  std::to_string(f.Grid1.MouseRow()));
        };
        f.Command1.SetFocus();
        f.Take();
        f.PressKey(c.key);
        EXPECT_EQ(f.Take(), c.button);
        f.Grid1.SetRows(5);
        f.Grid1.SetRow(3);
        f.Grid1.SetFocus();
        f.Take();
        f.PressKey(c.key);
        EXPECT_EQ(f.Take(), c.grid);
    }
}

TEST(Input, AButtonPressedWithEnterLeavesTheFocusWhereItsClickPutIt) {
    // A save that starts the next entry at the first box: the rest of the key does not take
    // the focus back to the button.
    ScreenTestKit kit;
    auto& f = kit.Open<SampleForm>();
    f.Command1.Click = [&] { f.Text1.SetFocus(); };
    f.Command1.SetFocus();
    f.PressKey(vbKeyReturn);
    EXPECT_EQ(f.ActiveControl(), &f.Text1);
}

TEST(Input, EnterOnAGridWithoutRowsOrOnItsTitleRowChoosesNothing) {
    ScreenTestKit kit;
    auto& f = kit.Open<SampleForm>();
    f.Grid1.SetRows(1);
    f.Grid1.SetFocus();
    f.Take();
    f.PressKey(vbKeyReturn);
    f.Grid1.SetRows(3);
    f.Grid1.SetFixedRows(2);
    f.PressKey(vbKeyDown);
    f.PressKey(vbKeyReturn);
    EXPECT_THAT(f.Take(), ElementsAre("Grid1_DblClick 2"));  // the first scrollable row
}

TEST(Input, PickingTheItemAlreadyShownClicksAgain) {
    ScreenTestKit kit;
    auto& f = kit.Open<SampleForm>();
    f.Combo1.SetStyle(ComboStyle::DropDownList);
    f.Combo1.AddItem("AHMET");
    f.Combo1.SetListIndex(0);
    f.Take();
    EXPECT_TRUE(kit.Select(f.Combo1, 0));
    EXPECT_THAT(f.Take(), ElementsAre("Text1_LostFocus", "Combo1_Click"));
}

TEST(Input, EditableComboTakesTypingAndDropDownListJumpsByFirstLetter) {
    ScreenTestKit kit;
    auto& f = kit.Open<SampleForm>();
    f.Combo1.AddItem("ANKARA");
    f.Combo1.AddItem("İZMİR");
    f.Take();
    kit.Type(f.Combo1, "An");
    EXPECT_EQ(f.Combo1.Text(), "An");
    EXPECT_THAT(f.Take(), ElementsAre("Text1_LostFocus", "Combo1_Change", "Combo1_Change"));
    f.Combo1.SetStyle(ComboStyle::DropDownList);
    kit.Key(f.Combo1, U'i');
    EXPECT_EQ(f.Combo1.Text(), "İZMİR");
    EXPECT_THAT(f.Take(), ElementsAre("Combo1_Click"));
}

TEST(Input, MenusTakeClicksOnlyWhenTheyAndTheirParentsAreOn) {
    struct MenuForm : Form {
        explicit MenuForm(App& a) : Form(a, "MenuForm") {
            mnAc.Click = [this] { ++clicks; };
        }
        Menu mnDosya{*this, "mnDosya", "&Dosya"};
        Menu mnAc{*this, "mnAc", "Aç", &mnDosya};
        Menu mnSep{*this, "mnSep", "-", &mnDosya};
        int clicks = 0;
    };
    ScreenTestKit kit;
    auto& f = kit.Open<MenuForm>();
    EXPECT_TRUE(kit.Choose(f.mnAc));
    f.mnDosya.SetEnabled(false);
    EXPECT_FALSE(kit.Choose(f.mnAc));
    f.mnDosya.SetEnabled(true);
    f.mnDosya.SetVisible(false);
    EXPECT_FALSE(kit.Choose(f.mnAc));
    EXPECT_FALSE(kit.Choose(f.mnSep));
    EXPECT_EQ(f.clicks, 1);
}

}  // namespace
}  // namespace kavorin::forms::testing
