// Starts the Qt front end with the program folder of the executable.
#include "platform/qt/QtApp.h"

int main(int argc, char** argv) { return kavorin::qt::runApplication(argc, argv); }
