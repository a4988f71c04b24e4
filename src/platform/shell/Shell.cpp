#include "platform/shell/Shell.h"

#include <fcntl.h>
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

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isspace(c) != 0; });
}

Failure NoProgram() {
    return {kNoAssociation, "Bu dosyayı açacak bir program bulunamadı"};
}

// Starts the opener: the failure it gave at once, or the running opener (none when it has
// already opened the target).
std::variant<Failure, std::shared_ptr<OpenerRun>> StartOpener(
    const OpenerStarter& opener, const std::vector<std::string>& argv) {
    auto started = opener(argv);
    if (auto* failure = std::get_if<Failure>(&started)) return std::move(*failure);
    std::shared_ptr<OpenerRun> run = std::move(std::get<std::unique_ptr<OpenerRun>>(started));
    if (const auto end = run->Ended()) {
        if (end->failure) return *end->failure;
        return std::shared_ptr<OpenerRun>();
    }
    return run;
}

class DesktopShell : public ShellService {
  public:
    DesktopShell(Scheduler schedule, Launcher starter, OpenerStarter opener, QueryStarter query)
        : schedule_(std::move(schedule)),
          launcher_(std::move(starter)),
          opener_(std::move(opener)),
          query_(std::move(query)) {}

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

    void OpenFile(const fs::path& file, std::string_view type, OpenAnswer answer) override {
        std::error_code error;
        // An absolute path also keeps a name that starts with "-" from reading as an option.
        const fs::path path = fs::absolute(file, error);
        if (file.empty() || HasControlCharacters(file.string()) || error ||
            !fs::is_regular_file(path, error)) {
            answer(Failure{kFileNotFound, "Dosya bulunamadı: " + file.string()});
            return;
        }
        if (type.empty() || type.front() == '-' || HasControlCharacters(type)) {
            answer(NoProgram());
            return;
        }
        auto started = query_({"xdg-mime", "query", "default", std::string(type)});
        if (std::holds_alternative<Failure>(started)) {
            answer(NoProgram());
            return;
        }
        AwaitProgram(schedule_, opener_, std::move(std::get<std::unique_ptr<QueryRun>>(started)),
                     path, std::move(answer), kQueryWatch);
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
        auto started = StartOpener(opener_, argv);
        if (auto* failure = std::get_if<Failure>(&started)) return std::move(*failure);
        auto& run = std::get<std::shared_ptr<OpenerRun>>(started);
        if (run && lateFailure)
            Watch(schedule_, std::move(run), std::move(lateFailure), kOpenerWatch);
        return std::nullopt;
    }

    // Looks at the question for the file's program every kQueryPoll for `left`: with a program
    // named, the file goes to the opener, whose first answer is told; without one (or without
    // an answer in time) the file is told as one that no program opens. Calls nothing of the
    // shell, which may be gone by then.
    static void AwaitProgram(Scheduler schedule, OpenerStarter opener,
                             std::shared_ptr<QueryRun> query, fs::path file, OpenAnswer answer,
                             std::chrono::milliseconds left) {
        auto look = [schedule, opener, query, file, answer, left] {
            const auto program = query->Output();
            if (!program && left > kQueryPoll) {
                AwaitProgram(schedule, opener, query, file, answer, left - kQueryPoll);
            } else if (!program || IsBlank(*program)) {
                answer(NoProgram());
            } else {
                auto started = StartOpener(opener, {"xdg-open", file.string()});
                answer(std::holds_alternative<Failure>(started)
                           ? std::optional<Failure>(std::get<Failure>(started))
                           : std::nullopt);
            }
        };
        schedule(kQueryPoll, std::move(look));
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
    QueryStarter query_;
};

// Starts the process (with the file actions when given); its id, or the failure.
std::variant<pid_t, Failure> Spawn(const std::vector<std::string>& argv,
                                   const posix_spawn_file_actions_t* actions = nullptr) {
    if (argv.empty()) return Failure{kFileNotFound, "Dosya bulunamadı"};
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, args[0], actions, nullptr, args.data(), environ);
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

// A question process whose standard output comes through a pipe that is read without waiting;
// reaped on its end, or by a waiting thread once nobody looks at it any more.
class SpawnedQuery : public QueryRun {
  public:
    SpawnedQuery(pid_t pid, int output) : pid_(pid), output_(output) {}
    ~SpawnedQuery() override {
        ::close(output_);
        if (!reaped_) ReapLater(pid_);
    }
    SpawnedQuery(const SpawnedQuery&) = delete;
    SpawnedQuery& operator=(const SpawnedQuery&) = delete;

    std::optional<std::string> Output() override {
        Read();
        if (reaped_) return text_;
        int status = 0;
        const pid_t ended = ::waitpid(pid_, &status, WNOHANG);
        if (ended == 0 || (ended < 0 && errno == EINTR)) return std::nullopt;
        reaped_ = true;
        Read();
        return text_;
    }

  private:
    // Takes what the pipe holds now (the pipe never blocks).
    void Read() {
        std::array<char, 4096> buffer{};
        for (;;) {
            const ssize_t n = ::read(output_, buffer.data(), buffer.size());
            if (n > 0) {
                text_.append(buffer.data(), static_cast<std::size_t>(n));
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else {
                return;
            }
        }
    }

    pid_t pid_;
    int output_;
    bool reaped_ = false;
    std::string text_;
};

}  // namespace

QueryStarter SpawnQuery() {
    return [](const std::vector<std::string>& argv)
               -> std::variant<Failure, std::unique_ptr<QueryRun>> {
        std::array<int, 2> pipe{};
        if (::pipe2(pipe.data(), O_CLOEXEC) != 0)
            return Failure{kAccessDenied,
                           std::string("Program başlatılamadı: ") + std::strerror(errno)};
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
        ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        auto spawned = Spawn(argv, &actions);
        ::posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        if (auto* failure = std::get_if<Failure>(&spawned)) {
            ::close(pipe[0]);
            return std::move(*failure);
        }
        ::fcntl(pipe[0], F_SETFL, ::fcntl(pipe[0], F_GETFL) | O_NONBLOCK);
        return std::make_unique<SpawnedQuery>(std::get<pid_t>(spawned), pipe[0]);
    };
}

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
                                               OpenerStarter opener, QueryStarter query) {
    return std::make_unique<DesktopShell>(std::move(schedule), std::move(starter),
                                          std::move(opener), std::move(query));
}

std::optional<Failure> RecordingShell::Open(std::string_view target, LateFailure lateFailure) {
    opened_.emplace_back(target);
    lateFailure_ = std::move(lateFailure);
    return result_;
}

void RecordingShell::OpenFile(const fs::path& file, std::string_view, OpenAnswer answer) {
    opened_.push_back(file.string());
    if (hold_) {
        held_.push_back(std::move(answer));
        return;
    }
    answer(result_);
}

void RecordingShell::AnswerHeld() {
    for (const OpenAnswer& answer : std::exchange(held_, {})) answer(result_);
}

std::optional<Failure> RecordingShell::Start(const fs::path& program) {
    started_.push_back(program);
    return result_;
}

}  // namespace kavorin::shell
