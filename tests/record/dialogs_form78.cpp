// The approval-kind dialog: selection on opening, the yellow highlight and the code handed back.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/forms/Forms.h"
#include "record/Form78.h"
#include "support/ScreenTestKit.h"

namespace kavorin::record {
namespace {

using forms::testing::ScreenTestKit;

constexpr forms::Color kWindowColor = 0x00E3DFE0;
constexpr forms::Color kYellow = 0x0000FFFF;

// The record screen's field that the dialog reads and writes.
class RecordScreen : public forms::Form {
  public:
    explicit RecordScreen(forms::App& app) : forms::Form(app, "Form7") {}
    forms::TextBox Text60{*this, "Text60"};
};

struct ApprovalDialog : ::testing::Test {
    ScreenTestKit kit;
    RecordScreen& screen = kit.Open<RecordScreen>();

    // Opens the dialog as the record screen's "BİLGİ" does.
    Form78& Open(const std::string& kind) {
        screen.Text60.SetText(kind);
        Form78& d = kit.app.Screen<Form78>();
        d.TakeHandOver({screen, {screen, &RecordScreen::Text60}});
        d.Show();
        screen.SetEnabled(false);
        kit.app.ProcessPending();
        return d;
    }
};

TEST_F(ApprovalDialog, OpensWithTheStoredKindHighlightedAfterTheTimer) {
    Form78& d = Open("3");
    EXPECT_TRUE(d.Option3.Value());
    EXPECT_EQ(d.SelectedCode(), "3");
    kit.Advance(200);
    for (forms::OptionButton* o :
         {&d.Option1, &d.Option2, &d.Option3, &d.Option4, &d.Option5, &d.Option6})
        EXPECT_EQ(o->BackColor(), o == &d.Option3 ? kYellow : kWindowColor) << o->Name();
    EXPECT_FALSE(d.Timer1.Enabled());

    // The yellow follows a new selection 200 ms later.
    kit.Click(d.Option4);
    EXPECT_EQ(d.Option4.BackColor(), kWindowColor);
    kit.Advance(200);
    EXPECT_EQ(d.Option4.BackColor(), kYellow);
    EXPECT_EQ(d.Option3.BackColor(), kWindowColor);
}

TEST_F(ApprovalDialog, NoKindOrAnUnknownTextSelectsNothing) {
    for (const char* kind : {"0", "", "7", " 3"}) {
        Form78& d = Open(kind);
        kit.Advance(200);
        EXPECT_EQ(d.SelectedCode(), "") << kind;
        for (forms::OptionButton* o :
             {&d.Option1, &d.Option2, &d.Option3, &d.Option4, &d.Option5, &d.Option6})
            EXPECT_EQ(o->BackColor(), kWindowColor) << kind << " " << o->Name();
        kit.Click(d.Command1);
        EXPECT_EQ(screen.Text60.Text(), kind);
        EXPECT_TRUE(screen.Enabled());
    }
}

// However the dialog closes, the selected code reaches Text60 and the record screen is enabled.
TEST_F(ApprovalDialog, ClosingHandsTheSelectionBack) {
    struct Case {
        const char* name;
        const char* before;
        std::function<void(ScreenTestKit&, Form78&)> act;
        const char* after;
    };
    const Case cases[] = {
        {"close at once", "3", [](ScreenTestKit& k, Form78& d) { k.Click(d.Command1); }, "3"},
        {"click then KAPAT", "2",
         [](ScreenTestKit& k, Form78& d) {
             k.Click(d.Option4);
             k.Click(d.Command1);
         },
         "4"},
        {"double click", "0", [](ScreenTestKit& k, Form78& d) { k.DblClick(d.Option5); }, "5"},
        {"close box", "1",
         [](ScreenTestKit& k, Form78& d) {
             k.Click(d.Option6);
             k.Close(d);
         },
         "6"},
        {"Yönetim", "6",
         [](ScreenTestKit& k, Form78& d) {
             k.Click(d.Option1);
             k.Close(d);
         },
         "1"},
    };
    for (const Case& c : cases) {
        Form78& d = Open(c.before);
        c.act(kit, d);
        EXPECT_FALSE(kit.app.IsLoaded<Form78>()) << c.name;
        EXPECT_EQ(screen.Text60.Text(), c.after) << c.name;
        EXPECT_TRUE(screen.Enabled()) << c.name;
    }
}

TEST_F(ApprovalDialog, CaptionsAndLayout) {
    Form78& d = Open("0");
    EXPECT_EQ(d.Caption(), "Beklediği Onay Bilgisi");
    EXPECT_EQ(d.ScaleWidth(), 6285);
    EXPECT_EQ(d.ScaleHeight(), 1395);
    const std::pair<forms::OptionButton*, const char*> captions[] = {
        {&d.Option1, "Yönetim Onayı"}, {&d.Option2, "Ücret Onayı"}, {&d.Option3, "Değişim Onayı"},
        {&d.Option4, "Garanti Onayı"}, {&d.Option5, "İade Onayı"},  {&d.Option6, "Diğer Onay"}};
    for (const auto& [option, caption] : captions) EXPECT_EQ(option->Caption(), caption);
    ScreenTestKit::ExpectCleanLayout(d);
}

// With the keys alone the focus goes with the choice: the arrows choose the option they move to
// and nothing takes the focus away after it, so Space and the close hand back the kind shown
// chosen. Tab leaves the options, one stop, for the button.
TEST_F(ApprovalDialog, KeysAloneHandBackTheKindShownChosen) {
    Form78& d = Open("3");
    kit.Advance(200);
    EXPECT_EQ(d.ActiveControl(), &d.Option3);
    d.PressKey(forms::vbKeyUp);  // "Garanti Onayı", drawn above
    kit.Advance(200);
    EXPECT_TRUE(d.Option4.Value());
    EXPECT_EQ(d.ActiveControl(), &d.Option4);
    EXPECT_EQ(d.Option4.BackColor(), kYellow);
    d.PressKey(forms::vbKeySpace);
    kit.Advance(200);
    EXPECT_TRUE(d.Option4.Value());
    EXPECT_EQ(d.ActiveControl(), &d.Option4);
    kit.Tab(d);
    EXPECT_EQ(d.ActiveControl(), &d.Command1);
    kit.Enter(d.Command1);
    EXPECT_EQ(screen.Text60.Text(), "4");
}

}  // namespace
}  // namespace kavorin::record
