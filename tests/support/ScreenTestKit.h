#pragma once
// Test support for screens: an application object with the manual clock, the scripted dialogs
// and the regional display formatter the program installs (a money box shows "1.234,50" as it
// does in the window), and the actions of a user.
//
//   ScreenTestKit kit;
//   auto& f = kit.app.Screen<Form7>();
//   f.Show();
//   kit.Type(f.Text12, "123");
//   kit.Enter(f.Text12);
//   kit.Click(f.Command1);
//   kit.Advance(100);
//   auto msg = kit.PopMessage();

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/Numbers.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Layout.h"
#include "platform/forms/ScriptedDialogs.h"

namespace kavorin::forms::testing {

class ScreenTestKit {
  public:
    explicit ScreenTestKit(DateTime now = {2024, 3, 15, 10, 30, 0, 0})
        : ScreenTestKit(std::make_unique<ManualClock>(now), std::make_unique<ScriptedDialogs>()) {}
    ScreenTestKit(std::unique_ptr<ManualClock> c, std::unique_ptr<ScriptedDialogs> d)
        : clock(*c), dialogs(*d), app(std::move(c), std::move(d)) {
        app.SetDisplayFormatter(&common::FormatForDisplay);
    }

    ManualClock& clock;
    ScriptedDialogs& dialogs;
    App app;

    template <class F>
    F& Open() {
        F& f = app.template Screen<F>();
        f.Show();
        app.ProcessPending();
        return f;
    }

    // Each action runs what waits for the handler (sent keys, unloads) and reports whether the
    // control took the input.
    bool Click(Control& c) { return Done(c.UserClick()); }
    bool DblClick(Control& c) { return Done(c.UserDblClick()); }
    bool Choose(Menu& m) { return Done(m.UserChoose()); }
    bool Type(Control& c, std::string_view text) { return Done(c.TypeText(text)); }
    bool Key(Control& c, char32_t ch) { return Done(c.TypeKey(ch)); }
    // Enter as a keyboard gives it: KeyDown, KeyPress 13, KeyUp.
    bool Enter(Control& c) {
        const bool ok = c.UserKeyDown(vbKeyReturn) && c.TypeKey(U'\r');
        return Done(ok);
    }
    bool Tab(Form& f) {
        f.PressKey(vbKeyTab);
        return Done(true);
    }
    bool Select(ComboBox& c, int index) { return Done(c.UserSelect(index)); }
    bool Select(ComboBox& c, std::string_view text) { return Done(c.UserSelect(text)); }
    bool ClickCell(FlexGrid& g, int row, int col) { return Done(g.UserClickCell(row, col)); }
    bool DblClickCell(FlexGrid& g, int row, int col) { return Done(g.UserDblClickCell(row, col)); }
    bool Close(Form& f) { return Done(f.UserClose()); }
    void Advance(std::int64_t ms) { clock.advance(ms); }

    // Message boxes: answer the next one; pop the oldest shown.
    void Answer(int vb) { dialogs.Answer(vb); }
    std::optional<MessageRequest> PopMessage() { return dialogs.PopMessage(); }
    std::size_t PendingMessages() const { return dialogs.PendingMessages(); }

    // Fails the test with the list of layout problems of the screen.
    static void ExpectCleanLayout(const Form& f) {
        const auto problems = CheckLayout(f);
        EXPECT_TRUE(problems.empty()) << f.Name() << ":\n" << Describe(problems);
    }

  private:
    bool Done(bool ok) {
        app.ProcessPending();
        return ok;
    }
};

}  // namespace kavorin::forms::testing
