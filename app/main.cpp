// Starts the Qt front end with the program folder of the executable and the shell's start-up;
// with --sunucuya-tasi, moves the data folder onto a server instead, without a window.
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/print/Printer.h"
#include "platform/qt/QtApp.h"
#include "program/ServerMove.h"
#include "shell/Startup.h"

int main(int argc, char** argv) {
    using namespace kavorin;
    if (argc > 1 && std::string_view(argv[1]) == program::kMoveToServerOption) {
        std::error_code ec;
        const auto programDir = std::filesystem::canonical("/proc/self/exe", ec).parent_path();
        const std::vector<std::string> settings(argv + 2, argv + argc);
        return program::MoveToServer(programDir, settings, std::cout, std::cerr);
    }
    return qt::runApplication(argc, argv, {&shell::InstallServices, &shell::ShowStartScreen});
}
