// The layout check of screens.

#include <gtest/gtest.h>

#include "platform/forms/Forms.h"
#include "platform/forms/Layout.h"
#include "support/ScreenTestKit.h"

namespace kavorin::forms::testing {
namespace {

class LayoutForm : public Form {
  public:
    explicit LayoutForm(App& app) : Form(app, "LayoutForm") {
        SetClientSize(5000, 3000);
        Frame1.Move(100, 100, 2500, 1500);
        Label1.Move(0, 0, 800, 255);  // over the frame's border: fine
        Label1.SetContainer(Frame1);
        Text1.Move(900, 300, 1400, 300);
        Text1.SetContainer(Frame1);
        Command1.Move(2800, 100, 1200, 375);
        Command2.Move(2800, 600, 1200, 375);
        Holder.Move(100, 1700, 2500, 1000);
        Holder.SetVisible(false);
        Hidden1.Move(0, 0, 5000, 5000);  // inside a hidden holder: not looked at
        Hidden1.SetContainer(Holder);
    }
    Frame Frame1{*this, "Frame1"};
    Label Label1{*this, "Label1"};
    TextBox Text1{*this, "Text1"};
    CommandButton Command1{*this, "Command1"};
    CommandButton Command2{*this, "Command2"};
    Frame Holder{*this, "Holder"};
    TextBox Hidden1{*this, "Hidden1"};
    Timer Timer1{*this, "Timer1"};
};

std::vector<std::string> Messages(const Form& f) {
    std::vector<std::string> out;
    for (const auto& p : CheckLayout(f)) out.push_back(p.message);
    return out;
}

TEST(Layout, FindsOverlapsAndControlsOutsideTheirWindowOrFrame) {
    struct Case {
        const char* name;
        std::function<void(LayoutForm&)> change;
        std::vector<std::string> problems;
    };
    const std::vector<Case> cases = {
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
             f.Command2.SetTop(300);
             f.Command2.SetVisible(false);
         },
         {}},
        {"stacked panels may opt out",
         [](LayoutForm& f) {
             f.Command2.SetTop(300);
             f.Command2.SetAllowOverlap(true);
         },
         {}},
        {"a shown holder is looked at with its content",
         [](LayoutForm& f) { f.Holder.SetVisible(true); },
         {"Hidden1 (0,0 5000x5000) leaves Holder (2500x1000)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenTestKit kit;
        auto& f = kit.app.Screen<LayoutForm>();
        c.change(f);
        EXPECT_EQ(Messages(f), c.problems);
    }
}

}  // namespace
}  // namespace kavorin::forms::testing
