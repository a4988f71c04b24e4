#pragma once
// What other screens ask of the main screen, which the shell's main screen implements: a status
// count at its next tick, the whole cache load again, the per-user printer file written a second
// later, and being shown again.

namespace kavorin::forms {
class App;
}

namespace kavorin::program {

class MainScreen {
  public:
    // The status counts run at the next tick of the count (a record may have changed).
    virtual void RecountSoon() = 0;
    // The cache load runs again (the settings changed).
    virtual void ReloadValues() = 0;
    // The printer names of the program-wide values go to the per-user printer file a second
    // later.
    virtual void SavePrinterNamesSoon() = 0;

  protected:
    ~MainScreen() = default;
};

// The main screen while it is loaded; nullptr when it is not.
MainScreen* LoadedMainScreen(forms::App& app);

// Shows the main screen (loading it when needed): a screen that hid it does so when it closes.
void ShowMainScreen(forms::App& app);

}  // namespace kavorin::program
