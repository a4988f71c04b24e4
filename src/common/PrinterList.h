#pragma once
// The printer list of a printing or layout screen.

#include <string_view>

namespace kavorin::forms {
class ComboBox;
}
namespace kavorin::print {
class Printer;
}

namespace kavorin::common {

// Fills `list` with the installed printers (none without a printer service) and shows the user's
// printer for this use, `chosen`, also when no installed printer has that name. A user who has
// chosen none yet starts with the system's default printer.
void ShowPrinters(forms::ComboBox& list, const print::Printer* printer, std::string_view chosen);

}  // namespace kavorin::common
