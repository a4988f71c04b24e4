#pragma once
// The program as a workshop runs it, headless, on the benchmark's data: a signed-in manager, the
// main screen loaded with its cache filled from the data and its timers stopped (no start-up
// chain, no periodic count), every screen registered. Time is a manual clock: a screen's wait
// (a search's pause, a list's first query) passes when the benchmark lets it, so what is timed
// is the work alone. And the user's few moves the actions are made of.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/db/Database.h"
#include "platform/forms/App.h"
#include "platform/forms/Clock.h"
#include "platform/forms/Forms.h"

namespace kavorin::shell {
class Form8;
}

namespace kavorin::bench {

// Where the program finds its data: the main data (an SQLite file or a connection file naming a
// server schema) and the SMS data, and a folder for its other folders (files, reports, backups).
struct ProgramData {
    std::filesystem::path main;
    std::filesystem::path sms;
    std::filesystem::path folder;
};

// The SMS data beside the main data: an SQLite file made at `path` when the main data is a file,
// else the schema smsdata_bench of the same server with its connection file at `path`; made
// once.
void MakeSmsData(const std::filesystem::path& main, const std::filesystem::path& path);

class WorkshopProgram {
  public:
    explicit WorkshopProgram(const ProgramData& data);
    ~WorkshopProgram();
    WorkshopProgram(const WorkshopProgram&) = delete;
    WorkshopProgram& operator=(const WorkshopProgram&) = delete;

    forms::App& App() { return app_; }
    shell::Form8& Main() { return *main_; }
    // The program's own connections to its two data files.
    db::Database MainData() const;
    db::Database SmsData() const;

    // Lets `ms` milliseconds of the clock pass (every timer due meanwhile fires).
    void Pass(std::int64_t ms);
    // Lets the clock run until `timer` has fired (when it is armed).
    void Fire(const forms::Timer& timer);
    // Runs the work the program does while it waits for input (the rest of a long list) to its
    // end.
    void Idle();
    // The screen of type F, or the one named `name` (of type F), as it is loaded; throws
    // std::runtime_error when it is not (an action whose screen did not open).
    template <class F>
    F& Loaded() {
        return Found<F>(app_.IfLoaded<F>());
    }
    template <class F>
    F& Loaded(std::string_view name) {
        return Found<F>(dynamic_cast<F*>(app_.FindForm(name)));
    }
    // Opens a screen as the main screen's menu entry or button `route` does.
    void OpenRoute(std::string_view route);
    // Unloads every screen but the main screen, untimed between actions.
    void CloseScreens();
    // Messages a screen showed since the last call, joined ("" when none): an action that should
    // show none tells them, so that a table never hides one.
    std::string Messages();

  private:
    WorkshopProgram(std::unique_ptr<forms::ManualClock> clock, const ProgramData& data);
    template <class F>
    static F& Found(F* f) {
        if (!f) throw std::runtime_error("a screen did not open");
        return *f;
    }

    forms::ManualClock& clock_;
    forms::App app_;
    shell::Form8* main_ = nullptr;
};

// What the user acts with; each throws std::runtime_error when the control refuses the input
// (disabled, hidden), so that an action that did nothing is never timed as done.
void Type(forms::Control& box, std::string_view text);
void Click(forms::Control& control);
void Choose(forms::ComboBox& list, std::string_view entry);

// The cell texts of a grid as the user sees them: its first screenful of rows, or every row
// (the program reads the rest of a long list while it waits, `program.Idle()`, first); the length
// of the texts read.
long Screenful(const forms::FlexGrid& grid);
long WholeGrid(WorkshopProgram& program, const forms::FlexGrid& grid);

}  // namespace kavorin::bench
