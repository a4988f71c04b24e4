#include "platform/db/JetLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace kavorin::db {
namespace {

// The log file, opened once for appending; -1 when the variable is unset.
int LogFile() {
    static const int fd = [] {
        const char* path = std::getenv("KAVORIN_JET_LOG");
        return path && *path ? ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644) : -1;
    }();
    return fd;
}

}  // namespace

void LogJet(std::string_view jet) {
    const int fd = LogFile();
    if (fd < 0) return;
    std::string line;
    line.reserve(jet.size() + 1);
    for (const char c : jet) {
        if (c == '\\')
            line += "\\\\";
        else if (c == '\n')
            line += "\\n";
        else if (c == '\r')
            line += "\\r";
        else
            line += c;
    }
    line += '\n';
    // One write per line: the test binaries that run at the same time append whole lines.
    for (std::size_t done = 0; done < line.size();) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

std::string UnescapeJetLogLine(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '\\' || i + 1 == line.size()) {
            out += line[i];
            continue;
        }
        const char next = line[++i];
        out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

}  // namespace kavorin::db
