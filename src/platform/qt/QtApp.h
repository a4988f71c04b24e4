#pragma once

namespace kavorin::qt {

// Starts Qt, finds the program folder (the executable's folder) and shows the start-up screen.
int runApplication(int argc, char** argv);

}  // namespace kavorin::qt
