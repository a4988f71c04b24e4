#pragma once
// The program's log: its standard error. Each entry is one line with the time, what the user was
// told (or what the program did) and, in brackets, what the platform below it said (an engine,
// libpq or the server, a library, the print system).

#include <algorithm>
#include <ctime>
#include <iostream>
#include <string>
#include <string_view>

namespace kavorin::platform {

inline void WriteLog(std::string_view told, std::string_view said) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    std::string line = "kavorin " + std::string(stamp) + " " + std::string(told);
    if (!said.empty()) line += " [" + std::string(said) + "]";
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::cerr << line << std::endl;
}

}  // namespace kavorin::platform
