// The layout check of screens.

#include <gtest/gtest.h>

#include "platform/forms/Forms.h"
#include "platform/forms/Layout.h"
#include "support/ScreenTestKit.h"

namespace kavorin::forms::testing {
namespace {

// Every case starts from this layout, which passes the check as designed, and changes one thing.
// Only the line of the window's client area and of each frame bounds a control.
class LayoutForm : public Form {
  public:
    explicit LayoutForm(App& app) : Form(app, "LayoutForm") {
        SetClientSize(5000, 3000);
        Frame1.Move(100, 100, 2500, 1500);
        // At (0,0) inside Frame1 the label lies over the frame's border, and the clean case shows
        // that this does not count as leaving the frame.
        Label1.Move(0, 0, 800, 255);  // over the frame's border: fine
        Label1.SetContainer(Frame1);
        Text1.Move(900, 300, 1400, 300);
        Text1.SetContainer(Frame1);
        Command1.Move(2800, 100, 1200, 375);
        Command2.Move(2800, 600, 1200, 375);
        Picture1.Move(2800, 1700, 400, 400);
        Note.Move(3300, 1700, 1000, 255);
        Holder.Move(100, 1700, 2500, 1000);
        Holder.SetVisible(false);
        // 5000x5000 is far larger than Holder's 2500x1000, yet only the case that shows Holder
        // reports it. So the children of a hidden container are skipped.
        Hidden1.Move(0, 0, 5000, 5000);  // inside a hidden holder: not looked at
        Hidden1.SetContainer(Holder);
    }
    Frame Frame1{*this, "Frame1"};
    Label Label1{*this, "Label1"};
    TextBox Text1{*this, "Text1"};
    CommandButton Command1{*this, "Command1"};
    CommandButton Command2{*this, "Command2"};
    Image Picture1{*this, "Picture1"};  // drawn after every control above it
    Label Note{*this, "Note"};          // drawn after the picture
    Frame Holder{*this, "Holder"};
    TextBox Hidden1{*this, "Hidden1"};
    // Timer1 is never moved, and the clean case expects no message naming it.
    Timer Timer1{*this, "Timer1"};
};

// Keeps only the text of each problem, in the order CheckLayout returns them. The cases therefore
// compare whole ordered lists.
std::vector<std::string> Messages(const Form& f) {
    std::vector<std::string> out;
    for (const auto& p : CheckLayout(f)) out.push_back(p.message);
    return out;
}

// A change of a screen and the problems the check then finds.
template <class F>
struct Case {
    const char* name;
    std::function<void(F&)> change;
    std::vector<std::string> problems;
};

// Each case gets a fresh kit, and its screen comes from app.Screen<F>() rather than Open.
// EXPECT_EQ on the vectors fails on any extra, missing or reordered message.
template <class F>
void ExpectProblems(const std::vector<Case<F>>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenTestKit kit;
        auto& f = kit.app.Screen<F>();
        c.change(f);
        EXPECT_EQ(Messages(f), c.problems);
    }
}

TEST(Layout, FindsOverlapsAndControlsOutsideTheirWindowOrFrame) {
    // Worked bounds: Command2 moved to left 4000 ends at 5200, past the width of 5000. Text1 at
    // 1700 wide ends at 2600 in a frame 2500 wide. Command1 at left 2500 spans 2500..3700, which
    // crosses Frame1's 100..2600, and the message names the frame first.
    ExpectProblems<LayoutForm>({
        {"designed layout is clean", [](LayoutForm&) {}, {}},
        {"buttons overlap",
         [](LayoutForm& f) { f.Command2.SetTop(300); },
         {"Command1 overlaps Command2"}},
        {"control leaves the window",
         [](LayoutForm& f) { f.Command2.SetLeft(4000); },
         {"Command2 (4000,600 1200x375) leaves the window (5000x3000)"}},
        {"control leaves its frame",
         [](LayoutForm& f) { f.Text1.SetWidth(1700); },
         {"Text1 (900,300 1700x300) leaves Frame1 (2500x1500)"}},
        {"a control on the form over a frame",
         [](LayoutForm& f) { f.Command1.SetLeft(2500); },
         {"Frame1 overlaps Command1"}},
        {"hidden controls are not looked at",
         [](LayoutForm& f) {
             // At top 300, Command2 spans 300..675 and crosses Command1's 100..475, as in the
             // overlap case. Hiding it takes that message away.
             f.Command2.SetTop(300);
             f.Command2.SetVisible(false);
         },
         {}},
        {"stacked panels may opt out",
         [](LayoutForm& f) {
             f.Command2.SetTop(300);
             // Marking only one of the two overlapping buttons is enough to silence the pair.
             f.Command2.SetAllowOverlap(true);
         },
         {}},
        {"a picture allowed to overlap is still never drawn over a box or a button",
         [](LayoutForm& f) {
             f.Picture1.SetAllowOverlap(true);
             // At 2700..3300 by 200..1000, the picture covers both buttons (x from 2800, y
             // 100..475 and 600..975). It is drawn after them, so allowing overlap does not excuse
             // it.
             f.Picture1.Move(2700, 200, 600, 800);
         },
         {"Picture1 is drawn over Command1", "Picture1 is drawn over Command2"}},
        {"in its frame the picture hides a text box",
         [](LayoutForm& f) {
             f.Picture1.SetAllowOverlap(true);
             // These coordinates are in the frame: 60..1260 by 60..660 covers Label1 (0..800 by
             // 0..255) and Text1 (900..2300 by 300..600).
             f.Picture1.SetContainer(f.Frame1);
             f.Picture1.Move(60, 60, 1200, 600);
         },
         {"Picture1 is drawn over Label1", "Picture1 is drawn over Text1"}},
        {"a picture behind a control drawn after it is fine",
         [](LayoutForm& f) {
             f.Picture1.SetAllowOverlap(true);
             f.Picture1.Move(2800, 2100, 1200, 600);
             // Note now lies inside the picture (2900..3900 by 2200..2455 within 2800..4000 by
             // 2100..2700). It is drawn after the picture, so the picture stays behind it and
             // nothing is reported.
             f.Note.Move(2900, 2200, 1000, 255);
         },
         {}},
        {"a shown holder is looked at with its content",
         [](LayoutForm& f) { f.Holder.SetVisible(true); },
         {"Hidden1 (0,0 5000x5000) leaves Holder (2500x1000)"}},
    });
}

// Three groups of two boxes: A and B in the left column, C at the right; a button below.
class GroupsForm : public Form {
  public:
    // Box i goes into frame i/2, so boxes 0 and 1 sit in A, 2 and 3 in B, and 4 and 5 in C. Each
    // pair has the same positions within its frame.
    explicit GroupsForm(App& app) : Form(app, "GroupsForm") {
        SetClientSize(5000, 3000);
        A.Move(100, 100, 2000, 1000);
        B.Move(100, 1200, 2000, 1000);
        C.Move(2200, 100, 2000, 2100);
        for (int i = 0; i < 6; ++i) {
            // Even indexes sit at y 240 and odd ones at 540. At 255 high the first ends at 495,
            // and at 120+1500 the boxes end at 1620, so the boxes stay clear of each other and of
            // their 2000-wide frames.
            box[i].Move(120, 240 + (i % 2) * 300, 1500, 255);
            box[i].SetContainer(i < 2 ? A : i < 4 ? B : C);
        }
        Command1.Move(100, 2400, 1200, 375);
    }
    Frame A{*this, "A"};
    Frame B{*this, "B"};
    Frame C{*this, "C"};
    ControlArray<CheckBox> box{*this, "box", 6, 0};
    CommandButton Command1{*this, "Command1"};

    // Gives the boxes the tab order of the indexes listed.
    void TabOrder(std::initializer_list<int> order) {
        // Listed indexes get tab indexes 0, 1, 2 and so on in list order, so {0, 2, 1} gives
        // box(2) tab index 1. Boxes left out keep the index they had.
        int tab = 0;
        for (int i : order) box[i].SetTabIndex(tab++);
    }
};

TEST(Layout, TabOrderGoesThroughEachGroupWholeAndAsTheGroupsAreDrawn) {
    ExpectProblems<GroupsForm>({
        {"down the left column, then the right", [](GroupsForm&) {}, {}},
        {"a hidden group is not looked at",
         [](GroupsForm& f) {
             f.B.SetVisible(false);
             // With B hidden, box(2) and box(3) drop out, and what remains (0, 1, 4, 5) passes
             // through A and C whole.
             f.TabOrder({0, 1, 2, 4, 5, 3});
         },
         {}},
        {"a box of a group reached between two boxes of another",
         [](GroupsForm& f) {
             // Order 0,2,1,3 goes from A to B and back to A, then from B to A and back to B, so
             // each group gets one message.
             f.TabOrder({0, 2, 1, 3, 4, 5});
         },
         {"the tab order leaves A for box(2) and comes back",
          "the tab order leaves B for box(1) and comes back"}},
        {"the group below before the one above",
         [](GroupsForm& f) {
             // B, at top 1200, is entered before A, at top 100.
             f.TabOrder({2, 3, 0, 1, 4, 5});
         },
         {"the tab order goes through B before A, which is drawn before it"}},
        {"the right group before the left column",
         [](GroupsForm& f) {
             // C comes first, and one message is given for each group drawn before it.
             f.TabOrder({4, 5, 0, 1, 2, 3});
         },
         {"the tab order goes through C before A, which is drawn before it",
          "the tab order goes through C before B, which is drawn before it"}},
        {"a box that is no tab stop is not looked at",
         [](GroupsForm& f) {
             f.TabOrder({0, 2, 1, 3, 4, 5});
             // Without box(2) the order is 0,1,3,4,5, which keeps each group whole.
             f.box[2].SetTabStop(false);
         },
         {}},
    });
}

}  // namespace
}  // namespace kavorin::forms::testing
