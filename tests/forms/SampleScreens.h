/*
 * Two test screens that record what happens to them, so tests can compare event order against
 * expected lists. SampleForm lays out one control of each kind, puts four of them inside Frame1,
 * and hooks every event to Log, which appends a named entry to events. Take hands the recorded
 * entries back and empties the log, so each check sees only new events. DialogForm keeps a hidden
 * text box and notes its text at load time and on each change, showing whether an opener's write
 * landed before or after Form_Load.
 */
#pragma once
// Small screens used by the tests of the screen model.

#include <string>
#include <vector>

#include "platform/forms/Forms.h"

namespace kavorin::forms::testing {

// A screen that writes down the events it receives.
class SampleForm : public Form {
  public:
    // Text1, Check1, Option1 and Option2 are placed in Frame1 with SetContainer, while Option3
    // stays directly on the form.
    explicit SampleForm(App& app) : Form(app, "SampleForm") {
        SetClientSize(6000, 4000);
        Frame1.Move(100, 100, 3000, 2000);
        Text1.Move(120, 300, 1500, 300);
        Text1.SetContainer(Frame1);
        Check1.Move(120, 700, 1500, 255);
        Check1.SetContainer(Frame1);
        Option1.Move(120, 1000, 1200, 255);
        Option1.SetContainer(Frame1);
        Option2.Move(120, 1300, 1200, 255);
        Option2.SetContainer(Frame1);
        Option3.Move(3300, 100, 1200, 255);
        Text2.Move(3300, 500, 1500, 300);
        Combo1.Move(3300, 900, 1500, 315);
        Command1.Move(3300, 1400, 1200, 375);
        Label1.Move(3300, 2000, 1200, 255);
        M1.Move(3300, 2400, 1200, 300);
        Grid1.Move(100, 2300, 3000, 1500);
        Timer1.SetInterval(100);

        Text1.Change = [this] { Log("Text1_Change"); };
        Text1.KeyPress = [this](int& k) { Text1_KeyPress(k); };
        Text1.GotFocus = [this] { Log("Text1_GotFocus"); };
        Text1.LostFocus = [this] { Log("Text1_LostFocus"); };
        Text2.Change = [this] { Log("Text2_Change"); };
        Text2.GotFocus = [this] { Log("Text2_GotFocus"); };
        Check1.Click = [this] { Log("Check1_Click"); };
        Option1.Click = [this] { Log("Option1_Click"); };
        Option2.Click = [this] { Log("Option2_Click"); };
        Option3.Click = [this] { Log("Option3_Click"); };
        Combo1.Click = [this] { Log("Combo1_Click"); };
        Combo1.Change = [this] { Log("Combo1_Change"); };
        Command1.Click = [this] { Log("Command1_Click"); };
        Label1.Change = [this] { Log("Label1_Change"); };
        M1.Change = [this] { Log("M1_Change"); };
        // The row is read when the double click fires, so the entry names the row current at that
        // moment.
        Grid1.DblClick = [this] { Log("Grid1_DblClick " + std::to_string(Grid1.Row())); };
        Timer1.OnTimer = [this] { Log("Timer1_Timer"); };
        Timer2.OnTimer = [this] { Log("Timer2_Timer"); };
    }

    void Form_Load() override { Log("Form_Load"); }
    // Returning cancelUnload lets a test keep the screen loaded by setting it to true.
    bool Form_Unload() override {
        Log("Form_Unload");
        return cancelUnload;
    }
    // The key is logged before it is changed. For example, 'b' is logged as its own code and
    // passed on as 'B'. A quote becomes 0 and is dropped. Return is also dropped, after a Tab is
    // sent through the app.
    void Text1_KeyPress(int& k) {
        Log("Text1_KeyPress " + std::to_string(k));
        if (k == '"') k = 0;                          // refused
        if (k >= 'a' && k <= 'z') k = k - 'a' + 'A';  // upper case
        if (k == vbKeyReturn) {
            app().SendKey(vbKeyTab);
            k = 0;
        }
    }

    void Log(std::string s) { events.push_back(std::move(s)); }
    std::vector<std::string> Take() {
        // A moved-from vector is valid but its contents are unspecified, so the clear guarantees
        // the log starts empty.
        auto e = std::move(events);
        events.clear();
        return e;
    }

    Frame Frame1{*this, "Frame1"};
    TextBox Text1{*this, "Text1"};
    CheckBox Check1{*this, "Check1"};
    OptionButton Option1{*this, "Option1"};
    OptionButton Option2{*this, "Option2"};
    OptionButton Option3{*this, "Option3"};
    TextBox Text2{*this, "Text2"};
    ComboBox Combo1{*this, "Combo1"};
    CommandButton Command1{*this, "Command1"};
    Label Label1{*this, "Label1"};
    MaskedBox M1{*this, "M1"};
    FlexGrid Grid1{*this, "Grid1"};
    Timer Timer1{*this, "Timer1"};
    // The third argument gives Timer2 a 250 ms interval, while Timer1 gets 100 ms in the
    // constructor body.
    Timer Timer2{*this, "Timer2", 250};

    std::vector<std::string> events;
    bool cancelUnload = false;
};

// A dialog that an opener fills before showing it.
class DialogForm : public Form {
  public:
    explicit DialogForm(App& app) : Form(app, "DialogForm") {
        txtCaller.SetVisible(false);
        txtCaller.Change = [this] { seen.push_back("Change:" + txtCaller.Text()); };
    }
    // loads counts how often Form_Load ran, so a test can tell whether the dialog was loaded more
    // than once.
    void Form_Load() override {
        ++loads;
        seen.push_back("Load:" + txtCaller.Text());
    }
    TextBox txtCaller{*this, "txtCaller"};
    int loads = 0;
    std::vector<std::string> seen;
};

}  // namespace kavorin::forms::testing
