// A stand-in start screen until the start-up window of the shell takes its place: it shows the
// program folder and a close button.
#include "shell/StartScreen.h"

#include "platform/forms/Forms.h"

namespace kavorin::shell {

namespace {

class StartPlaceholder : public forms::Form {
  public:
    explicit StartPlaceholder(forms::App& app) : Form(app, "StartPlaceholder") {
        SetCaption(app.Globals().gAppTitle);
        SetClientSize(6000, 1800);
        SetBorderStyle(forms::BorderStyle::FixedSingle);
        SetStartUpPosition(forms::StartPosition::CenterScreen);
        Label1.Move(240, 240, 5520, 700);
        Label1.SetWordWrap(true);
        Command1.Move(4560, 1140, 1200, 420);
        Command1.SetCaption("Kapat");
        Command1.Click = [this] { Unload(); };
    }
    void Form_Load() override { Label1.SetCaption(app().Globals().gProgramDir); }

    forms::Label Label1{*this, "Label1"};
    forms::CommandButton Command1{*this, "Command1"};
};

}  // namespace

void ShowStartScreen(forms::App& app) {
    app.Screen<StartPlaceholder>().Show();
}

}  // namespace kavorin::shell
