#pragma once
// A second process of the running test program: the tests of shared data start themselves again
// as another workstation, sharing nothing with the parent but what the role names.

#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace kavorin::testing {

// Starts this test program again with `role` in the environment variable `variable`, running
// the tests of `filter` alone (whichever shard of the run started it); its output is dropped.
inline pid_t StartSelf(const char* variable, const std::string& role, const std::string& filter) {
    const pid_t pid = fork();
    if (pid == 0) {
        setenv(variable, role.c_str(), 1);
        unsetenv("GTEST_TOTAL_SHARDS");
        unsetenv("GTEST_SHARD_INDEX");
        if (FILE* null = std::fopen("/dev/null", "w")) dup2(fileno(null), STDOUT_FILENO);
        const std::string arg = "--gtest_filter=" + filter;
        execl("/proc/self/exe", "/proc/self/exe", arg.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

}  // namespace kavorin::testing
