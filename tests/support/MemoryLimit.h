#pragma once
// Work run where memory runs out: in a child process whose address space may grow by a little
// more than it holds, so that an allocation of tens of megabytes (the password hash's) fails as
// on a machine out of memory. The child reports in text; the parent goes on untouched.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace kavorin::testing {

// Whether the build lets a test limit its address space: AddressSanitizer reserves terabytes of
// it up front.
constexpr bool kAddressSpaceLimitable =
#if defined(__SANITIZE_ADDRESS__)
    false;
#else
    true;
#endif

// Runs `work` in a child process that may map `room` bytes beyond what it holds at the fork, and
// gives what `work` returned; nothing when the child did not end normally.
inline std::optional<std::string> WithLittleMemory(std::size_t room,
                                                   const std::function<std::string()>& work) {
    int out[2];
    if (::pipe(out) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        ::close(out[0]);
        std::size_t pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlim_t limit = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + room;
        const rlimit r{limit, limit};
        if (::setrlimit(RLIMIT_AS, &r) != 0) ::_exit(2);
        const std::string report = work();
        for (std::size_t at = 0; at < report.size();) {
            const ssize_t n = ::write(out[1], report.data() + at, report.size() - at);
            if (n <= 0) ::_exit(3);
            at += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(out[1]);
    std::string report;
    char buf[4096];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;)
        report.append(buf, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return report;
}

}  // namespace kavorin::testing
