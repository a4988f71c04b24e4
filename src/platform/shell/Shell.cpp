#include "platform/shell/Shell.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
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
    DesktopShell(Launcher starter, Launcher opener)
        : launcher_(std::move(starter)), opener_(std::move(opener)) {}

    std::optional<Failure> Open(std::string_view target) override {
        if (target.empty() || HasControlCharacters(target)) {
            return Failure{kFileNotFound, "Dosya bulunamadı"};
        }
        if (const auto scheme = SchemeOf(target)) {
            if (std::find(kOpenSchemes.begin(), kOpenSchemes.end(), *scheme) ==
                kOpenSchemes.end()) {
                return Failure{kNoAssociation, "Bu adresi açacak program yok: " + *scheme};
            }
            return opener_({"xdg-open", std::string(target)});
        }
        std::error_code error;
        // An absolute path also keeps a name that starts with "-" from reading as an option.
        const fs::path path = fs::absolute(fs::path(target), error);
        if (error || !fs::exists(path, error)) {
            return Failure{kFileNotFound, "Dosya bulunamadı: " + std::string(target)};
        }
        return opener_({"xdg-open", path.string()});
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
    Launcher launcher_;
    Launcher opener_;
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

}  // namespace

Launcher SpawnLauncher() {
    return [](const std::vector<std::string>& argv) -> std::optional<Failure> {
        const auto spawned = Spawn(argv);
        if (const auto* failure = std::get_if<Failure>(&spawned)) return *failure;
        ReapLater(std::get<pid_t>(spawned));
        return std::nullopt;
    };
}

Launcher OpenerLauncher(std::chrono::milliseconds settle) {
    return [settle](const std::vector<std::string>& argv) -> std::optional<Failure> {
        const auto spawned = Spawn(argv);
        if (const auto* failure = std::get_if<Failure>(&spawned)) return *failure;
        const pid_t pid = std::get<pid_t>(spawned);
        const auto deadline = std::chrono::steady_clock::now() + settle;
        constexpr std::chrono::milliseconds kPoll{20};
        for (;;) {
            int status = 0;
            const pid_t ended = ::waitpid(pid, &status, WNOHANG);
            if (ended == pid) {
                if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return std::nullopt;
                return OpenerFailure(status);
            }
            if (ended < 0) return std::nullopt;  // nothing left to wait for
            if (std::chrono::steady_clock::now() >= deadline) break;
            std::this_thread::sleep_for(kPoll);
        }
        ReapLater(pid);
        return std::nullopt;
    };
}

std::unique_ptr<ShellService> MakeDesktopShell(Launcher starter, Launcher opener) {
    return std::make_unique<DesktopShell>(std::move(starter), std::move(opener));
}

std::optional<Failure> RecordingShell::Open(std::string_view target) {
    opened_.emplace_back(target);
    return result_;
}

std::optional<Failure> RecordingShell::Start(const fs::path& program) {
    started_.push_back(program);
    return result_;
}

}  // namespace kavorin::shell
