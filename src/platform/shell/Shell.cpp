#include "platform/shell/Shell.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>
#include <variant>

#include "platform/AsciiCase.h"

extern char** environ;

namespace kavorin::shell {

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 3> kOpenSchemes = {"http", "https", "mailto"};

std::string Lower(std::string_view text) {
    return AsciiLower(text);
}

// The scheme of an address ("http" of "http://..."); nothing for a path. A single letter
// before the colon is a drive, not a scheme.
std::optional<std::string> SchemeOf(std::string_view target) {
    const auto colon = target.find(':');
    if (colon == std::string_view::npos || colon < 2) return std::nullopt;
    const std::string_view scheme = target.substr(0, colon);
    if (!std::isalpha(static_cast<unsigned char>(scheme.front()))) return std::nullopt;
    for (const unsigned char c : scheme) {
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
    }
    return Lower(scheme);
}

bool HasControlCharacters(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

class DesktopShell : public ShellService {
  public:
    DesktopShell(Scheduler schedule, Launcher starter, OpenerStarter opener)
        : schedule_(std::move(schedule)),
          launcher_(std::move(starter)),
          opener_(std::move(opener)) {}

    std::optional<Failure> Open(std::string_view target, LateFailure lateFailure) override {
        if (target.empty() || HasControlCharacters(target)) {
            return Failure{kFileNotFound, "Dosya bulunamadı"};
        }
        if (const auto scheme = SchemeOf(target)) {
            if (std::find(kOpenSchemes.begin(), kOpenSchemes.end(), *scheme) ==
                kOpenSchemes.end()) {
                return Failure{kNoAssociation, "Bu adresi açacak program yok: " + *scheme};
            }
            return RunOpener({"xdg-open", std::string(target)}, std::move(lateFailure));
        }
        std::error_code error;
        // An absolute path also keeps a name that starts with "-" from reading as an option.
        const fs::path path = fs::absolute(fs::path(target), error);
        if (error || !fs::exists(path, error)) {
            return Failure{kFileNotFound, "Dosya bulunamadı: " + std::string(target)};
        }
        return RunOpener({"xdg-open", path.string()}, std::move(lateFailure));
    }

    std::optional<Failure> Start(const fs::path& program) override {
        std::error_code error;
        const fs::path path = fs::absolute(program, error);
        if (error || !fs::is_regular_file(path, error)) {
            return Failure{kFileNotFound, "Dosya bulunamadı: " + program.string()};
        }
        if (::access(path.c_str(), X_OK) != 0) {
            return Failure{kAccessDenied, "Erişim engellendi: " + program.string()};
        }
        return launcher_({path.string()});
    }

  private:
    // Starts the opener and returns at once: an opener that has already given up answers here,
    // one that gives up later is told to `lateFailure` (nobody listening: it is left to run).
    std::optional<Failure> RunOpener(const std::vector<std::string>& argv,
                                     LateFailure lateFailure) {
        auto started = opener_(argv);
        if (auto* failure = std::get_if<Failure>(&started)) return std::move(*failure);
        std::shared_ptr<OpenerRun> run = std::move(std::get<std::unique_ptr<OpenerRun>>(started));
        if (const auto end = run->Ended()) return end->failure;
        if (lateFailure) Watch(schedule_, std::move(run), std::move(lateFailure), kOpenerWatch);
        return std::nullopt;
    }

    // Looks at the opener every kOpenerPoll for `left`; it calls nothing of the shell, which
    // may be gone by then.
    static void Watch(Scheduler schedule, std::shared_ptr<OpenerRun> run, LateFailure told,
                      std::chrono::milliseconds left) {
        auto look = [schedule, run, told, left] {
            if (const auto end = run->Ended()) {
                if (end->failure) told(*end->failure);
            } else if (left > kOpenerPoll) {
                Watch(schedule, run, told, left - kOpenerPoll);
            }
        };
        schedule(kOpenerPoll, std::move(look));
    }

    Scheduler schedule_;
    Launcher launcher_;
    OpenerStarter opener_;
};

// Starts the process; its id, or the failure.
std::variant<pid_t, Failure> Spawn(const std::vector<std::string>& argv) {
    if (argv.empty()) return Failure{kFileNotFound, "Dosya bulunamadı"};
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        const int number = rc == ENOENT ? kFileNotFound : kAccessDenied;
        return Failure{number, std::string("Program başlatılamadı: ") + std::strerror(rc)};
    }
    return pid;
}

// The process runs on its own; a thread waits for its end so that no zombie stays.
void ReapLater(pid_t pid) {
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
}

// The failure of an opener that ended with this wait status, in words (the exit codes of
// `xdg-open`).
Failure OpenerFailure(int status) {
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    switch (code) {
        case 2:
            return {kFileNotFound, "Dosya bulunamadı"};
        case 3:
            return {kNoAssociation, "Bu dosyayı açacak bir program bulunamadı"};
        case 4:
            return {kNoAssociation, "Dosyayı açacak program çalıştırılamadı"};
        default:
            return {kNoAssociation,
                    "Dosya açılamadı (xdg-open çıkış kodu " + std::to_string(code) + ")"};
    }
}

// The opener as a child process: looked at with a wait that does not block; reaped on its end,
// or by a waiting thread once nobody looks at it any more.
class SpawnedOpener : public OpenerRun {
  public:
    explicit SpawnedOpener(pid_t pid) : pid_(pid) {}
    ~SpawnedOpener() override {
        if (!reaped_) ReapLater(pid_);
    }
    SpawnedOpener(const SpawnedOpener&) = delete;
    SpawnedOpener& operator=(const SpawnedOpener&) = delete;

    std::optional<OpenerEnd> Ended() override {
        if (reaped_) return end_;
        int status = 0;
        const pid_t ended = ::waitpid(pid_, &status, WNOHANG);
        if (ended == 0 || (ended < 0 && errno == EINTR)) return std::nullopt;
        reaped_ = true;
        // A process that cannot be waited for any more (reaped elsewhere) is taken as opened.
        if (ended == pid_ && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            end_.failure = OpenerFailure(status);
        return end_;
    }

  private:
    pid_t pid_;
    bool reaped_ = false;
    OpenerEnd end_;
};

}  // namespace

Launcher SpawnLauncher() {
    return [](const std::vector<std::string>& argv) -> std::optional<Failure> {
        const auto spawned = Spawn(argv);
        if (const auto* failure = std::get_if<Failure>(&spawned)) return *failure;
        ReapLater(std::get<pid_t>(spawned));
        return std::nullopt;
    };
}

OpenerStarter SpawnOpener() {
    return [](const std::vector<std::string>& argv)
               -> std::variant<Failure, std::unique_ptr<OpenerRun>> {
        auto spawned = Spawn(argv);
        if (auto* failure = std::get_if<Failure>(&spawned)) return std::move(*failure);
        return std::make_unique<SpawnedOpener>(std::get<pid_t>(spawned));
    };
}

std::unique_ptr<ShellService> MakeDesktopShell(Scheduler schedule, Launcher starter,
                                               OpenerStarter opener) {
    return std::make_unique<DesktopShell>(std::move(schedule), std::move(starter),
                                          std::move(opener));
}

std::optional<Failure> RecordingShell::Open(std::string_view target, LateFailure lateFailure) {
    opened_.emplace_back(target);
    lateFailure_ = std::move(lateFailure);
    return result_;
}

std::optional<Failure> RecordingShell::Start(const fs::path& program) {
    started_.push_back(program);
    return result_;
}

}  // namespace kavorin::shell
