#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/PlatformError.h"

namespace kavorin::shell {

// Failure numbers of the shell (those of the system's shell open).
inline constexpr int kFileNotFound = 2;
inline constexpr int kAccessDenied = 5;
inline constexpr int kNoAssociation = 31;

// Told, on the program's own thread, that the desktop's opener gave up on a target after Open
// had returned (it found no program for the file, or the program did not start).
using LateFailure = std::function<void(const Failure&)>;
// Told once, on the program's own thread, how the opening of a file went: nothing when its
// program was started, or why the file could not be opened.
using OpenAnswer = std::function<void(const std::optional<Failure>&)>;

// The type names that the desktop knows files by.
inline constexpr std::string_view kCsvType = "text/csv";
inline constexpr std::string_view kXlsxType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

// Opening documents and addresses with the desktop's programs, and starting programs.
class ShellService {
  public:
    virtual ~ShellService() = default;

    // Opens an existing file, or an "http:", "https:" or "mailto:" address, with the desktop's
    // program, without waiting for it. Other addresses are refused. Returns the failure, or
    // nothing when the opener started; a failure the opener reports later goes to `lateFailure`.
    virtual std::optional<Failure> Open(std::string_view target, LateFailure lateFailure = {}) = 0;
    // Opens an existing file of the given type with the desktop's program for that type,
    // without making the screen wait: the desktop is asked first which program opens the type,
    // and a file that none opens is not handed to the opener. `answer` is told once, maybe
    // before this returns.
    virtual void OpenFile(const std::filesystem::path& file, std::string_view type,
                          OpenAnswer answer) = 0;
    // Starts an executable program by its path.
    virtual std::optional<Failure> Start(const std::filesystem::path& program) = 0;
};

// Starts a process from an argument vector (argv[0] is the program); never through a shell.
using Launcher = std::function<std::optional<Failure>(const std::vector<std::string>& argv)>;

// The launcher that spawns the process and reaps it when it ends.
Launcher SpawnLauncher();

// How a started opener ended: it opened the target, or gave up with `failure`.
struct OpenerEnd {
    std::optional<Failure> failure;
};

// A running desktop opener, looked at now and then without waiting. Dropping it leaves the
// process to run on (it is reaped when it ends).
class OpenerRun {
  public:
    virtual ~OpenerRun() = default;
    // Nothing while the opener runs; how it ended once it has.
    virtual std::optional<OpenerEnd> Ended() = 0;
};

// Starts the desktop's opener for an argument vector: the running opener, or why it did not start.
using OpenerStarter = std::function<std::variant<Failure, std::unique_ptr<OpenerRun>>(
    const std::vector<std::string>& argv)>;

// Starts `xdg-open` as a process. It ends well when the desktop took the file over; with a
// failure, in words, when it found no program for the file or its program did not start; or it
// runs on as long as the program it started (the generic opener of a bare window manager).
OpenerStarter SpawnOpener();

// A question put to the desktop by a process, looked at now and then without waiting.
class QueryRun {
  public:
    virtual ~QueryRun() = default;
    // Nothing while the process runs; what it wrote on its standard output once it has ended.
    virtual std::optional<std::string> Output() = 0;
};

// Starts a question process for an argument vector: the running question, or why it did not
// start.
using QueryStarter = std::function<std::variant<Failure, std::unique_ptr<QueryRun>>(
    const std::vector<std::string>& argv)>;

// Starts the process with its standard output read through a pipe.
QueryStarter SpawnQuery();

// Runs a call once on the program's own thread after a delay (the program's timers).
using Scheduler = std::function<void(std::chrono::milliseconds delay, std::function<void()> call)>;

// How often a running opener is looked at, and how long: the generic opener first looks for a
// program among the desktop files and the browsers, which takes seconds on a busy machine. One
// that still runs after the watch has opened the file with the program it waits for.
inline constexpr std::chrono::milliseconds kOpenerPoll{200};
inline constexpr std::chrono::milliseconds kOpenerWatch{30000};
// How often the question for a file type's program is looked at, and how long it is waited for
// before the file is taken as one that no program opens.
inline constexpr std::chrono::milliseconds kQueryPoll{50};
inline constexpr std::chrono::milliseconds kQueryWatch{10000};

// The desktop shell: files and addresses go to `xdg-open` through `opener`, which is watched on
// `schedule` for a late failure; the program of a file type is asked of `xdg-mime` through
// `query`, looked at on `schedule`; programs are started through `starter`.
std::unique_ptr<ShellService> MakeDesktopShell(Scheduler schedule,
                                               Launcher starter = SpawnLauncher(),
                                               OpenerStarter opener = SpawnOpener(),
                                               QueryStarter query = SpawnQuery());

// A shell for tests: it records what was opened and started and answers with a set result.
class RecordingShell : public ShellService {
  public:
    std::optional<Failure> Open(std::string_view target, LateFailure lateFailure = {}) override;
    std::optional<Failure> Start(const std::filesystem::path& program) override;
    // Records the file and answers with the set result, at once or, while answers are held,
    // when AnswerHeld is called.
    void OpenFile(const std::filesystem::path& file, std::string_view type,
                  OpenAnswer answer) override;

    const std::vector<std::string>& Opened() const { return opened_; }
    void HoldAnswers(bool hold) { hold_ = hold; }
    // Tells the held answers of OpenFile.
    void AnswerHeld();
    const std::vector<std::filesystem::path>& Started() const { return started_; }
    // The answer of every later call (nothing: success).
    void SetResult(std::optional<Failure> result) { result_ = std::move(result); }
    // The opener of the last Open gives up late: its caller is told.
    void FailLate(const Failure& failure) const {
        if (lateFailure_) lateFailure_(failure);
    }

  private:
    std::vector<std::string> opened_;
    LateFailure lateFailure_;
    std::vector<std::filesystem::path> started_;
    std::optional<Failure> result_;
    bool hold_ = false;
    std::vector<OpenAnswer> held_;
};

}  // namespace kavorin::shell
