// Compiles the wheel adapters of the list screens with the library.
#include "common/WheelGrid.h"
