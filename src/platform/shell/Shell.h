#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PlatformError.h"

namespace kavorin::shell {

// Failure numbers of the shell (those of the system's shell open).
inline constexpr int kFileNotFound = 2;
inline constexpr int kAccessDenied = 5;
inline constexpr int kNoAssociation = 31;

// Opening documents and addresses with the desktop's programs, and starting programs.
class ShellService {
  public:
    virtual ~ShellService() = default;

    // Opens an existing file, or an "http:", "https:" or "mailto:" address, with the desktop's
    // program. Other addresses are refused. Returns the failure, or nothing when it started.
    virtual std::optional<Failure> Open(std::string_view target) = 0;
    // Starts an executable program by its path.
    virtual std::optional<Failure> Start(const std::filesystem::path& program) = 0;
};

// Starts a process from an argument vector (argv[0] is the program); never through a shell.
using Launcher = std::function<std::optional<Failure>(const std::vector<std::string>& argv)>;

// The launcher that spawns the process and reaps it when it ends.
Launcher SpawnLauncher();

// How long the desktop's opener may take to say that it cannot open a file. A desktop's own
// opener hands the file over at once; the generic one of a bare window manager first looks for
// a program among the desktop files and the browsers, which takes seconds on a busy machine, and
// then runs the program it found until that ends (the wait ends here, the file is open).
inline constexpr std::chrono::milliseconds kOpenerSettle{8000};

// The launcher of the desktop's opener (`xdg-open`): it spawns the opener and waits up to
// `settle` for it. An opener that ends with a failure in that time found no program for the
// file, or its program did not start: that failure is given back in words. One that ends well,
// or still runs (it waits for the program it started), has opened the file.
Launcher OpenerLauncher(std::chrono::milliseconds settle = kOpenerSettle);

// The desktop shell: files and addresses go to `xdg-open` through `opener`, programs are started
// through `starter`.
std::unique_ptr<ShellService> MakeDesktopShell(Launcher starter = SpawnLauncher(),
                                               Launcher opener = OpenerLauncher());

// A shell for tests: it records what was opened and started and answers with a set result.
class RecordingShell : public ShellService {
  public:
    std::optional<Failure> Open(std::string_view target) override;
    std::optional<Failure> Start(const std::filesystem::path& program) override;

    const std::vector<std::string>& Opened() const { return opened_; }
    const std::vector<std::filesystem::path>& Started() const { return started_; }
    // The answer of every later call (nothing: success).
    void SetResult(std::optional<Failure> result) { result_ = std::move(result); }

  private:
    std::vector<std::string> opened_;
    std::vector<std::filesystem::path> started_;
    std::optional<Failure> result_;
};

}  // namespace kavorin::shell
