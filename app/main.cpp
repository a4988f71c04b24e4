// Starts the Qt front end with the program folder of the executable and the shell's start-up.
#include "platform/print/Printer.h"
#include "platform/qt/QtApp.h"
#include "shell/Startup.h"

int main(int argc, char** argv) {
    using namespace kavorin;
    return qt::runApplication(argc, argv, {&shell::InstallServices, &shell::ShowStartScreen});
}
