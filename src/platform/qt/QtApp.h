#pragma once

#include <filesystem>
#include <functional>
#include <memory>

namespace kavorin::forms {
class App;
}
namespace kavorin::print {
class Printer;
}

namespace kavorin::qt {

// What the program does with the front end's application object: installs its services (with
// the front end's printer) and shows its first window for the program folder.
struct Program {
    std::function<void(forms::App&, std::unique_ptr<print::Printer>)> installServices;
    std::function<void(forms::App&, const std::filesystem::path& programDir)> start;
};

// Starts Qt, finds the program folder (the executable's folder) and starts the program.
int runApplication(int argc, char** argv, const Program& program);

}  // namespace kavorin::qt
