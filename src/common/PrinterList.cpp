/*
 * Fills a printer combo box from the print service and sets its text: the chosen name as given, or
 * the system default when a service exists and the choice is nothing but blanks.
 */
#include "common/PrinterList.h"

#include <string>

#include "common/Utf8.h"
#include "platform/forms/ComboBox.h"
#include "platform/print/Printer.h"

namespace kavorin::common {

void ShowPrinters(forms::ComboBox& list, const print::Printer* printer, std::string_view chosen) {
    list.Clear();
    if (printer)
        for (const std::string& name : printer->PrinterNames()) list.AddItem(name);
    if (printer && TrimBlanks(chosen).empty())
        list.SetText(printer->DefaultPrinterName());
    else
        list.SetText(chosen);
}

}  // namespace kavorin::common
